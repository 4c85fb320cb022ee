#pragma once
// The settings of the Arduino link as typed values: what the settings lines 6 and
// 77 … 83 hold, checked once where they are read.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/einstellungen.h"
#include "io/arduino/statustelegramm.h"

namespace sudlino {

// ComboBox38; a value that is neither entry sets up no link.
enum class Verbindungsart { LAN, USB, Keine };
Verbindungsart verbindungsartAus(std::optional<Arduinoanschluss> anschluss);

// A UDP port as typed, with its number when it is one (1 … 65535).
struct Portangabe {
    std::string text;
    std::optional<uint16_t> nummer;

    static Portangabe aus(std::string_view text);
    bool operator==(const Portangabe&) const = default;
};

struct Arduinoeinstellungen {
    bool kanal = false;                         // line 6: outputs over the Arduino
    bool quelle = false;                        // line 77 is "ARDUINO"
    Sensortyp sensortyp = Sensortyp::NTC10000;  // line 78
    Verbindungsart art = Verbindungsart::LAN;   // line 79
    std::string seriellerPort = "COM4";         // line 80
    std::string adresse = "192.168.178.255";    // line 81 as typed
    Portangabe portAus{"5000", 5000};           // line 82: the board listens here
    Portangabe portEin{"5001", 5001};           // line 83: the board sends here

    bool operator==(const Arduinoeinstellungen&) const = default;
    // The link is needed: the board is the temperature source or the switching channel.
    bool benoetigt() const { return quelle || kanal; }
    // Temperatures and commands are taken from the board.
    bool empfang() const { return quelle && liefertTemperatur(sensortyp); }
};

Arduinoeinstellungen arduinoeinstellungen(const Einstellungen& einst);

}  // namespace sudlino
