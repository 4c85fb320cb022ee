#pragma once
// Stirrer regulator (TimerRSet, once a second): cycles the stirrer of the current rest
// RWEin on / RWAus off, optionally coupled to the heater or kept on while it heats.
#include <array>
#include <cstdint>

#include "core/aktoren.h"
#include "core/brauprozess.h"
#include "core/einstellungen.h"
#include "core/einstellungswert.h"
#include "core/rastplan.h"
#include "core/schaltaktionen.h"
#include "core/regeltimer.h"

namespace sudlino {

class Ruehrwerkregler {
public:
    Ruehrwerkregler(Regeltimer& zeit, Schaltaktionen& schalt, const Aktoren& aktoren, const Brauprozess& bp,
                    const Rastplan& plan, const Einstellungen& einst);

    void Regeln();  // TimerRSet

    // Seconds of the delay choice at `zeile` (lines 60 / 61), by item position.
    static int verzoegerung(const Einstellungen& einst, int zeile);

    int heizungEinZaehler() const { return heizEin_; }
    int heizungAusZaehler() const { return heizAus_; }

private:
    Regeltimer& zeit_;
    Schaltaktionen& schalt_;
    const Aktoren& aktoren_;
    const Brauprozess& bp_;
    const Rastplan& plan_;
    const Einstellungen& einst_;
    // Seconds per stirrer time unit and the coupling delays on and off.
    struct Takt {
        int64_t einheit = 1;
        int verzoegerungEin = 0, verzoegerungAus = 0;
    };
    Einstellungswert<Takt> takt_;
    int heizEin_ = 0, heizAus_ = 0;
    // Last RWEin / RWAus per row that could be read as a whole number (index 0 unused).
    std::array<int64_t, Rastplan::Anzahl + 1> letztesEin_, letztesAus_;
};

}  // namespace sudlino
