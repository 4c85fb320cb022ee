#include "io/outputs/handsteuerung.h"

#include <array>

namespace sudlino {

namespace {

using S = Steuer;

struct Knoepfe {
    Steuer schaltknopf, modusknopf;
};
constexpr std::array<Knoepfe, 4> knoepfe = {{
    {S::Button9, S::Button13},
    {S::Button8, S::Button14},
    {S::Button10, S::Button15},
    {S::Button11, S::Button16},
}};

const Knoepfe& zu(Ausgang a) { return knoepfe[static_cast<size_t>(a)]; }

}  // namespace

Handsteuerung::Handsteuerung(Aktoren& aktoren, Regelung& regelung, const Brauprozess& bp, Steuerbefehle& befehle)
    : aktoren_(aktoren), regelung_(regelung), schalt_(regelung.schalt), bp_(bp) {
    befehle.beiKlick(S::BitBtn10, [this] { ManuelleAnsicht(); });
    befehle.beiKlick(S::BitBtn11, [this] { AutomatischeAnsicht(); });
    for (Ausgang a : alleAusgaenge) {
        befehle.beiKlick(zu(a).schaltknopf, [this, a] { Schaltknopf(a); });
        befehle.beiKlick(zu(a).modusknopf, [this, a] { Modusknopf(a); });
    }
    knoepfeZuruecksetzen();
}

Steuer Handsteuerung::schaltknopf(Ausgang a) { return zu(a).schaltknopf; }
Steuer Handsteuerung::modusknopf(Ausgang a) { return zu(a).modusknopf; }

void Handsteuerung::knopfBeschriften(Ausgang a, bool schaltetEin) {
    zeigtEin_[static_cast<size_t>(a)] = schaltetEin;
    haken.knopf(a);
}

void Handsteuerung::knoepfeZuruecksetzen() {
    // Nothing stays on behind a button that reads " Ein": the pump its button switched on
    // while the process ran (in its role "Pumpe" the brewer switches it), an alarm switched
    // on by hand.
    bool ausgeschaltet = false;
    for (Ausgang a : alleAusgaenge) {
        knopfBeschriften(a, true);
        if (!aktoren_.ein(a)) continue;
        aktoren_[a] = 0;
        haken.geschaltet(a, false);
        ausgeschaltet = true;
    }
    if (ausgeschaltet) schalt_.relaisAusgabe();
}

void Handsteuerung::Schaltknopf(Ausgang a) {
    const bool einschalten = zeigtEin(a);
    aktoren_[a] = einschalten ? schalt_.einwert(a) : 0;
    knopfBeschriften(a, !einschalten);
    haken.geschaltet(a, einschalten);
    schalt_.relaisAusgabe();
}

void Handsteuerung::ausschalten(Ausgang a) {
    aktoren_[a] = 0;
    knopfBeschriften(a, true);
    haken.geschaltet(a, false);
    schalt_.relaisAusgabe();
}

void Handsteuerung::setzeHand(Ausgang a, bool hand) {
    aktoren_.Handsteuerung[static_cast<size_t>(a)] = hand;
    haken.modus(a);
}

void Handsteuerung::setzeSchaltbar(Ausgang a, bool aktiv) { haken.schaltbar(a, aktiv); }

void Handsteuerung::zurAutomatik(Ausgang a) {
    setzeHand(a, false);
    setzeSchaltbar(a, false);
    ausschalten(a);
    regelung_.uebernehmen(a);
}

void Handsteuerung::Modusknopf(Ausgang a) {
    if (aktoren_.hand(a)) {
        zurAutomatik(a);
        return;
    }
    setzeHand(a, true);
    setzeSchaltbar(a, true);
    ausschalten(a);
}

void Handsteuerung::ManuelleAnsicht() { haken.ansicht(true); }

void Handsteuerung::AutomatischeAnsicht() {
    haken.ansicht(false);
    if (bp_.zustand == Zustand::Beendet) {
        // After a stop no output stays under manual control: a heater switched on by hand would
        // stay on behind a button reading "Heizung Ein", and the next start (also the next
        // recipe of a queue) would leave it to nobody. The on/off buttons stay usable.
        for (Ausgang a : alleAusgaenge) {
            if (!aktoren_.hand(a)) continue;
            setzeHand(a, false);
            ausschalten(a);
        }
    }
    if (bp_.zustand != Zustand::Laeuft) return;
    // Every output back to its regulator, also one already automatic (it is switched off first).
    for (Ausgang a : alleAusgaenge) zurAutomatik(a);
}

}  // namespace sudlino
