#include "core/kuehlregler.h"

#include "core/heizregler.h"

namespace sudlino {

namespace M = Heizmarke;

Kuehlregler::Kuehlregler(Regeltimer& zeit, Schaltaktionen& schalt, const Aktoren& aktoren, const Brauprozess& bp,
                         const Messwerte& mw, const Rastplan& plan, const Einstellungen& einst)
    : zeit_(zeit), schalt_(schalt), aktoren_(aktoren), bp_(bp), mw_(mw), plan_(plan), einst_(einst) {}

void Kuehlregler::Regeln() {
    double e = mw_.Isttemperatur - mw_.Solltemperatur;
    const bool rastphase = bp_.AktuelleRast > 0 && plan_[bp_.AktuelleRast].RastphaseBegonnen;
    if (zeit_.TimerKEin.intervall() == M::Ziel && einst_.flag(EZ::HystereseVerwenden) && rastphase)
        e -= einst_.kopie().kuehlungshysterese;
    // The PID holds the rest by heating less; cooling at the first tenth above the target
    // would fight it (every cooling costs a heat pulse, and each a switching of both relays).
    if (einst_.flag(EZ::PidRegler)) e -= PidKuehlabstand;

    // Heating and cooling never run together, nor while the brewer overrides the heater.
    if (bp_.Heizungszwang != 0 || aktoren_.ein(Ausgang::Heizung)) {
        zeit_.TimerKEin.setzeIntervall(M::Nie);
        zeit_.TimerKAus.setzeIntervall(M::Ein);
        schalt_.KuehlungAusschalten();
        return;
    }
    if (e > 0) {
        if (zeit_.TimerKEin.intervall() != M::Ein) {
            zeit_.TimerKEin.setzeIntervall(M::Ein);
            zeit_.TimerKAus.setzeIntervall(M::Nie);
            schalt_.KuehlungEinschalten();
        }
        return;
    }
    if (zeit_.TimerKEin.intervall() != M::Ziel) {
        zeit_.TimerKEin.setzeIntervall(M::Ziel);
        zeit_.TimerKAus.setzeIntervall(M::Ziel);
        schalt_.KuehlungAusschalten();
        zeit_.TimerKEin.stoppen();
    }
}

}  // namespace sudlino
