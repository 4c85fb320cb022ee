#pragma once
// Cooling regulator (TimerKSet, once a second), used while the third output serves as
// cooling. Mode by the TimerKEin / TimerKAus pair: 900 / 9 999 999 cooling on, 999 / 999
// target reached, 9 999 999 / 900 forced off.
#include "core/aktoren.h"
#include "core/brauprozess.h"
#include "core/einstellungen.h"
#include "core/rastplan.h"
#include "core/schaltaktionen.h"
#include "core/regeltimer.h"

namespace sudlino {

// Above the target by this much the cooling joins the PID heater mode, K.
inline constexpr double PidKuehlabstand = 0.3;

class Kuehlregler {
public:
    Kuehlregler(Regeltimer& zeit, Schaltaktionen& schalt, const Aktoren& aktoren, const Brauprozess& bp,
                const Messwerte& mw, const Rastplan& plan, const Einstellungen& einst);

    void Regeln();  // TimerKSet

private:
    Regeltimer& zeit_;
    Schaltaktionen& schalt_;
    const Aktoren& aktoren_;
    const Brauprozess& bp_;
    const Messwerte& mw_;
    const Rastplan& plan_;
    const Einstellungen& einst_;
};

}  // namespace sudlino
