#pragma once
// How well the kettle holds its rests (sudlino-sim --regelguete PRESET): a standard mash
// on a kettle preset, once per heater mode, each run measured against the kettle's own
// (true) mash temperature. Per rest: the heating time from the rest's start to the start
// of its rest phase against the physical minimum C·ΔT / (P − loss), and during the rest
// phase the overshoot, the RMS deviation, the time outside ±0.5 K and the heater's
// switchings-on per hour.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/rastplan.h"
#include "core/relaisversuch.h"
#include "sim/kessel.h"
#include "sim/laufeingriffe.h"
#include "sim/simoptionen.h"

namespace sudlino {

struct Rastguete {
    int soll = 0;
    int64_t heizzeit = 0;  // s; -1: the rest phase never began
    int64_t minimum = 0;   // s
    double ueberschwingen = 0, rms = 0;
    int64_t ausserhalb = 0;  // s beyond ±0.5 K
    double schaltungen = 0;  // switchings-on per hour of the rest phase
};

// A heater mode as the table lists it: its settings beside the factory values, and for
// the sweep the lines it tries and their candidate values.
struct Messmodus {
    std::string_view name;
    std::vector<Simeinstellung> einstellungen;
    struct Achse {
        std::vector<std::string> zeilen;  // set together (the pulse widths of every band)
        std::vector<std::string> werte;
    };
    std::vector<Achse> suchraum;
    bool selbstEinstellen = false;  // its line after "Selbst einstellen" on the kettle
};
const std::vector<Messmodus>& messmodi();

// Mash-in 52 °C 15 min, 63 °C 45 min, 72 °C 30 min, 78 °C 10 min, each "Bei
// Rasttemperaturüberschreitung", and a boil of 100 °C for 15 min; the stirrer on throughout.
Rastplan standardmaische();
inline constexpr int Maischrasten = 4;  // the rests the goals speak of (not the boil)

class Guetemessung : public Laufeingriffe {
public:
    void angeschlossen(Sudlino& s, SimSchleife&, SimUhr&, std::function<void(const std::string&)>) override { s_ = &s; }
    void kesselstand(int64_t sek, const Kessel& k, bool heizungEin) override;
    std::vector<Rastguete> auswerten(const Kesselparameter& p) const;

private:
    struct Probe {
        int rast;
        bool rastphase;
        double soll, maische;
        bool heizung;
    };
    Sudlino* s_ = nullptr;
    std::vector<Probe> proben_;
};

// A run that clicks "Selbst einstellen" once the program is up and keeps what it found.
class Selbstlauf : public Laufeingriffe {
public:
    explicit Selbstlauf(std::string_view kessel) : kessel_(kessel) {}
    void angeschlossen(Sudlino& s, SimSchleife&, SimUhr&, std::function<void(const std::string&)>) override { s_ = &s; }
    void hochgefahren() override;
    void beendet() override;
    const std::optional<Relaisergebnis>& ergebnis() const { return ergebnis_; }
    const std::string& text() const { return text_; }
    std::string_view kessel() const { return kessel_; }
    // The gains as settings lines, for the measuring run.
    const std::vector<Simeinstellung>& einstellungen() const { return einstellungen_; }

private:
    std::string_view kessel_;
    Sudlino* s_ = nullptr;
    std::optional<Relaisergebnis> ergebnis_;
    std::string text_;
    std::vector<Simeinstellung> einstellungen_;
};

// One number for the sweep, smaller is better: overshoot, RMS and time outside ±0.5 K of
// the mash rests, heating beyond 1.15 × the minimum, switchings beyond 60 per hour.
double guetezahl(const std::vector<Rastguete>& r);

// {"Kessel":…,"Modus":…,"Einstellungen":{…},"Rasten":[…]}
std::string guetezeile(std::string_view kessel, std::string_view modus, const std::vector<Simeinstellung>& einst,
                       const std::vector<Rastguete>& rasten);

}  // namespace sudlino
