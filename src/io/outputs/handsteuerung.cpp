#include "io/outputs/handsteuerung.h"

#include <array>

namespace sudlino {

namespace {

using S = Steuer;

struct Ausgangssteuerung {
    Steuer schaltknopf, modusknopf, bild;
    std::string_view name, bildstamm;  // empty: the third output's name
};
constexpr std::array<Ausgangssteuerung, 4> steuerung = {{
    {S::Button9, S::Button13, S::Image2, "Heizung", "Feuer"},
    {S::Button8, S::Button14, S::Image3, "Rührwerk", "Ruehrwerk"},
    {S::Button10, S::Button15, S::Image4, "", ""},
    {S::Button11, S::Button16, S::Image6, "Alarm", "Alarm"},
}};

const Ausgangssteuerung& zu(Ausgang a) { return steuerung[static_cast<size_t>(a)]; }

}  // namespace

Handsteuerung::Handsteuerung(Aktoren& aktoren, Anzeige& anzeige, Regelung& regelung, const Brauprozess& bp,
                             const Einstellungen& einst, Steuerbefehle& befehle)
    : aktoren_(aktoren), anzeige_(anzeige), regelung_(regelung), schalt_(regelung.schalt), bp_(bp), einst_(einst) {
    befehle.beiKlick(S::BitBtn10, [this] { ManuelleAnsicht(); });
    befehle.beiKlick(S::BitBtn11, [this] { AutomatischeAnsicht(); });
    for (Ausgang a : alleAusgaenge) {
        befehle.beiKlick(zu(a).schaltknopf, [this, a] { Schaltknopf(a); });
        befehle.beiKlick(zu(a).modusknopf, [this, a] { Modusknopf(a); });
        anzeige_.setzeText(zu(a).modusknopf, "Manuell");
    }
    knoepfeZuruecksetzen();
}

Steuer Handsteuerung::schaltknopf(Ausgang a) { return zu(a).schaltknopf; }
Steuer Handsteuerung::modusknopf(Ausgang a) { return zu(a).modusknopf; }

std::string Handsteuerung::beschriftung(Ausgang a) const {
    return zu(a).name.empty() ? schalt_.relais4Name() : std::string(zu(a).name);
}

std::string Handsteuerung::bild(Ausgang a, bool ein) const {
    if (zu(a).bildstamm.empty()) return schalt_.relais4Bild(ein);
    return "Graphics\\" + std::string(zu(a).bildstamm) + (ein ? "-ein.bmp" : "-aus.bmp");
}

void Handsteuerung::knopfBeschriften(Ausgang a, bool schaltetEin) {
    zeigtEin_[static_cast<size_t>(a)] = schaltetEin;
    anzeige_.setzeText(zu(a).schaltknopf, beschriftung(a) + (schaltetEin ? " Ein" : " Aus"));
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
        anzeige_.setzeBild(zu(a).bild, bild(a, false));
        ausgeschaltet = true;
    }
    if (ausgeschaltet) schalt_.relaisAusgabe();
}

void Handsteuerung::Schaltknopf(Ausgang a) {
    const bool einschalten = zeigtEin_[static_cast<size_t>(a)];
    aktoren_[a] = einschalten ? schalt_.einwert(a) : 0;
    knopfBeschriften(a, !einschalten);
    anzeige_.setzeBild(zu(a).bild, bild(a, einschalten));
    schalt_.relaisAusgabe();
}

void Handsteuerung::ausschalten(Ausgang a) {
    aktoren_[a] = 0;
    knopfBeschriften(a, true);
    anzeige_.setzeBild(zu(a).bild, bild(a, false));
    schalt_.relaisAusgabe();
}

void Handsteuerung::setzeHand(Ausgang a, bool hand) {
    aktoren_.Handsteuerung[static_cast<size_t>(a)] = hand;
    anzeige_.setzeText(zu(a).modusknopf, hand ? "Auto" : "Manuell");
}

void Handsteuerung::zurAutomatik(Ausgang a) {
    setzeHand(a, false);
    anzeige_.setzeAktiv(zu(a).schaltknopf, false);
    ausschalten(a);
    regelung_.uebernehmen(a);
}

void Handsteuerung::Modusknopf(Ausgang a) {
    if (aktoren_.hand(a)) {
        zurAutomatik(a);
        return;
    }
    setzeHand(a, true);
    anzeige_.setzeAktiv(zu(a).schaltknopf, true);
    ausschalten(a);
}

void Handsteuerung::funktionsknoepfe() {
    if (!einst_.flag(EZ::ArduinoZusatzfunktionen)) return;
    anzeige_.zeigen(Steuer::BitBtn65);
    anzeige_.verbergen(Steuer::BitBtn66);
}

void Handsteuerung::ManuelleAnsicht() {
    for (const Steuer p : {S::Panel6, S::Panel8, S::Panel10, S::Panel14, S::Panel13, S::Panel15}) anzeige_.verbergen(p);
    anzeige_.zeigen(Steuer::Panel12);
    anzeige_.verbergen(Steuer::BitBtn10);
    anzeige_.zeigen(Steuer::BitBtn11);
    funktionsknoepfe();
    const bool prozess = bp_.zustand != Zustand::Beendet;
    for (Ausgang a : alleAusgaenge) anzeige_.setzeAktiv(zu(a).modusknopf, prozess);
}

void Handsteuerung::AutomatischeAnsicht() {
    anzeige_.zeigen(Steuer::Panel6);
    anzeige_.zeigen(Steuer::Panel13);
    for (const Steuer p : {S::Panel8, S::Panel10, S::Panel14, S::Panel12}) anzeige_.verbergen(p);
    anzeige_.zeigen(Steuer::Button29);
    anzeige_.verbergen(Steuer::Button30);
    anzeige_.zeigen(Steuer::BitBtn10);
    anzeige_.verbergen(Steuer::BitBtn11);
    funktionsknoepfe();
    if (bp_.zustand == Zustand::Beendet) {
        anzeige_.zeigen(Steuer::Panel15);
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
