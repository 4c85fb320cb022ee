/*
 * Joins the timers, the switch actions and three regulators into one control loop. The Set timers
 * call the regulators; the Ein and Aus timers call the switch actions, each of which stops its own
 * timer and starts its partner, so an output keeps cycling between two decisions. Start, Pause,
 * Resume and Stop therefore mostly decide which timers in zeit run.
 */
#include "core/regelung.h"

namespace sudlino {

namespace {
using T = Regeltimer;
// The timers a pause stops and the resume starts again, in the order of Brauprozess::gemerkt.
constexpr std::array<Timer T::*, 6> gemerkteTimer = {&T::TimerKEin, &T::TimerKAus, &T::TimerKSet,
                                                     &T::TimerHEin, &T::TimerHAus, &T::TimerHSet};
constexpr std::array<Timer T::*, 6> schalttimer = {&T::TimerHEin, &T::TimerHAus, &T::TimerKEin,
                                                   &T::TimerKAus, &T::TimerREin, &T::TimerRAus};
// Every timer of the control loops that Stop stops.
constexpr std::array<Timer T::*, 9> regeltimer = {&T::TimerKEin, &T::TimerKAus, &T::TimerKSet,
                                                  &T::TimerHEin, &T::TimerHAus, &T::TimerHSet,
                                                  &T::TimerREin, &T::TimerRAus, &T::TimerRSet};
}  // namespace

// zeit has to stay the first member in the header: members are built in order of declaration, and
// the others are handed a reference to it.
Regelung::Regelung(Schleife& schleife, Aktoren& aktoren, Anzeige& anzeige, Einstellungen& einst,
                   const Brauprozess& bp, const Messwerte& mw, const Rastplan& plan)
    : zeit(schleife),
      schalt(aktoren, anzeige, zeit, einst),
      heiz(zeit, schalt, bp, mw, plan, einst),
      kuehl(zeit, schalt, aktoren, bp, mw, plan, einst),
      ruehr(zeit, schalt, aktoren, bp, plan, einst) {
    verdrahten();
}

void Regelung::verdrahten() {
    zeit.TimerHEin.setzeHandler([this] { schalt.HeizungEinschalten(); });
    zeit.TimerHAus.setzeHandler([this] { schalt.HeizungAusschalten(); });
    zeit.TimerKEin.setzeHandler([this] { schalt.KuehlungEinschalten(); });
    zeit.TimerKAus.setzeHandler([this] { schalt.KuehlungAusschalten(); });
    zeit.TimerREin.setzeHandler([this] { schalt.RuehrwerkEinschalten(); });
    zeit.TimerRAus.setzeHandler([this] { schalt.RuehrwerkAusschalten(); });
    zeit.TimerAEin.setzeHandler([this] { schalt.AlarmEinschalten(); });
    zeit.TimerAAus.setzeHandler([this] { schalt.AlarmAusschalten(); });
    zeit.TimerHSet.setzeHandler([this] { heiz.Regeln(); });
    zeit.TimerKSet.setzeHandler([this] { kuehl.Regeln(); });
    zeit.TimerRSet.setzeHandler([this] { ruehr.Regeln(); });
    zeit.HendiTimer.setzeHandler([this] { heiz.HendiAbgelaufen(); });
    zeit.HendiBreakTimer.setzeHandler([this] { heiz.HendiPauseEnde(); });
}

// The 1000 ms also replace a 999 left in TimerHEin or TimerKEin, with which a switch-off would not
// start the on-timer.
void Regelung::starten(bool kuehlung) {
    for (auto t : schalttimer) (zeit.*t).setzeIntervall(1000);
    zeit.TimerHSet.starten();
    zeit.TimerRSet.starten();
    if (kuehlung) zeit.TimerKSet.starten();
}

void Regelung::pausieren(bool kuehlung, bool (&gemerkt)[6]) {
    // Has to come before the loop: switching off starts TimerHEin, unless its interval is 999, and
    // the loop then remembers and stops it. A pause while heating thus sets gemerkt[3], and the
    // resume starts TimerHEin, not TimerHAus.
    schalt.HeizungAusschalten();
    if (kuehlung) schalt.KuehlungAusschalten();
    for (size_t i = 0; i < gemerkteTimer.size(); ++i) {
        Timer& t = zeit.*gemerkteTimer[i];
        if (!t.aktiv()) continue;
        gemerkt[i] = true;
        t.stoppen();
    }
}

void Regelung::fortsetzen(bool (&gemerkt)[6]) {
    for (size_t i = 0; i < gemerkteTimer.size(); ++i) {
        if (!gemerkt[i]) continue;
        (zeit.*gemerkteTimer[i]).starten();
        // pausieren only sets marks, so an old one would start a timer that was idle at the next
        // pause.
        gemerkt[i] = false;
    }
}

void Regelung::stoppen() {
    for (auto t : regeltimer) (zeit.*t).stoppen();
}

void Regelung::uebernehmen(Ausgang a) {
    switch (a) {
        case Ausgang::Heizung:
            zeit.TimerHEin.setzeIntervall(0);  // matches no mode, so the next decision switches
            if (zeit.TimerHSet.aktiv()) heiz.Regeln();
            break;
        case Ausgang::Ruehrwerk:
            // While either timer is active, Regeln takes the cycle as running and does not switch
            // on; with both stopped it can begin an on phase at once.
            zeit.TimerRAus.stoppen();
            zeit.TimerREin.stoppen();
            if (zeit.TimerRSet.aktiv()) ruehr.Regeln();
            break;
        case Ausgang::Pumpe:
            zeit.TimerKEin.setzeIntervall(0);
            if (zeit.TimerKSet.aktiv()) kuehl.Regeln();
            break;
        case Ausgang::Alarm:
            break;
    }
}

}  // namespace sudlino
