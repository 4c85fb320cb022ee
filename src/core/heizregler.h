#pragma once
// Heater regulator (TimerHSet, once a second). Its mode is carried by the interval pair
// of TimerHEin (off phase) and TimerHAus (on phase); a few interval values are markers
// that the regulator recognises so that it does not restart a mode it is already in.
#include <cstdint>

#include "core/aktoren.h"
#include "core/brauprozess.h"
#include "core/einstellungen.h"
#include "core/einstellungswert.h"
#include "core/pidregler.h"
#include "core/rastplan.h"
#include "core/schaltaktionen.h"
#include "core/regeltimer.h"

namespace sudlino {

namespace Heizmarke {
constexpr int64_t Nie = 9999999;        // practically never
constexpr int64_t Dauerheizen = 9999998;  // TimerHAus while heating for the boil
constexpr int64_t Ein = 900;             // TimerHEin when switched on for good
constexpr int64_t Ziel = 999;            // both timers: target reached
constexpr int64_t OhnePause = 800;       // pulse band with pause 0 (or pulse 0)
}  // namespace Heizmarke

enum class Heizmodus { Anfang, Vollheizen, Dauerheizen, Pulsen, Gradientstopp, ZielErreicht, Unbekannt };

class Heizregler {
public:
    Heizregler(Regeltimer& zeit, Schaltaktionen& schalt, const Brauprozess& bp, const Messwerte& mw,
               const Rastplan& plan, const Einstellungen& einst);

    void Regeln();             // TimerHSet
    void HendiAbgelaufen();    // HendiTimer: 100 minutes of uninterrupted heating
    void HendiPauseEnde();     // HendiBreakTimer

    bool Hendipause = false;

    // Start of the process: the PID begins without integral and without an earlier reading.
    void zuruecksetzen() { pid_.zuruecksetzen(); }
    const Pidregler& pid() const { return pid_; }
    PidWerte pidwerte() const { return pidwerte_(); }
    // The relay as the tuning experiment wants it (no brew runs then).
    void selbstSchalten(bool ein) { schalten(ein); }

    // The mode as read from the timer pair (for display and tests).
    Heizmodus modus() const;

private:
    void setze(int64_t ein, int64_t aus);
    void vollheizen();
    void pulsen();
    void pidRegeln();
    void schalten(bool ein);

    Regeltimer& zeit_;
    Schaltaktionen& schalt_;
    const Brauprozess& bp_;
    const Messwerte& mw_;
    const Rastplan& plan_;
    const Einstellungen& einst_;
    Einstellungswert<int> kochtemperatur_;
    Einstellungswert<PidWerte> pidwerte_;
    Pidregler pid_;
};

}  // namespace sudlino
