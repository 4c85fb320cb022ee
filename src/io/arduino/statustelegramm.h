#pragma once
// The Statustelegramm the program sends to the board: 19 bytes with the four outputs,
// the process state and sensor type, both temperatures and the ten add-on functions.
// The board's own readers (and the emulator) take it apart with statusLesen.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/auswahlen.h"
#include "core/brauprozess.h"

namespace sudlino {

// The sensor type of ComboBox35 (`Sonstiger`, a free text, counts as "NTC10000" in the telegram).
// Only these two deliver temperatures; "Display" (and a free text) only shows.
inline bool liefertTemperatur(Sensortyp t) { return t == Sensortyp::NTC10000 || t == Sensortyp::DS18B20; }

struct Statuswerte {
    std::array<bool, 4> ausgaenge{};  // Heizung, Ruehrwerk, Pumpe, Alarm
    Zustand zustand = Zustand::Beendet;
    Sensortyp sensortyp = Sensortyp::NTC10000;
    double Solltemperatur = 0.0;
    double Isttemperatur = 0.0;
    std::array<bool, 10> zusatzfunktionen{};  // function 1 … 10
};

inline constexpr size_t Statuslaenge = 19;
inline constexpr std::string_view Statusende = "----------c";

std::string Statustelegramm(const Statuswerte& w);

// One telegram of exactly 19 bytes back into its values, the temperatures as the
// bytes carry them (the target whole, the actual value in tenths, both unsigned);
// nothing when the frame is not one.
std::optional<Statuswerte> statusLesen(std::string_view bytes);

// Frames telegrams in a serial stream, which has no line ends: a "C" followed by 18
// bytes ending in "----------c". Bytes before a frame are skipped.
class Statusleser {
public:
    void hinzufuegen(std::string_view bytes);
    std::optional<Statuswerte> naechstes();
    size_t uebersprungen() const { return uebersprungen_; }

private:
    std::string puffer_;
    size_t uebersprungen_ = 0;
};

}  // namespace sudlino
