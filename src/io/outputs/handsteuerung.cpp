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

Handsteuerung::Handsteuerung(Aktoren& aktoren, Anzeige& anzeige, Schaltaktionen& schalt, Zeitgeber& zeit,
                             const Brauprozess& bp, const Einstellungen& einst, Heizregler& heiz,
                             Kuehlregler& kuehl, Ruehrwerkregler& ruehr)
    : aktoren_(aktoren), anzeige_(anzeige), schalt_(schalt), zeit_(zeit), bp_(bp), einst_(einst), heiz_(heiz),
      kuehl_(kuehl), ruehr_(ruehr) {}

Steuer Handsteuerung::schaltknopf(Ausgang a) { return zu(a).schaltknopf; }
Steuer Handsteuerung::modusknopf(Ausgang a) { return zu(a).modusknopf; }

std::string Handsteuerung::beschriftung(Ausgang a) const {
    return zu(a).name.empty() ? schalt_.relais4Name() : std::string(zu(a).name);
}

std::string Handsteuerung::bild(Ausgang a, bool ein) const {
    if (zu(a).bildstamm.empty()) return schalt_.relais4Bild(ein);
    return "Graphics\\" + std::string(zu(a).bildstamm) + (ein ? "-ein.bmp" : "-aus.bmp");
}

void Handsteuerung::Schaltknopf(Ausgang a) {
    const Ausgangssteuerung& s = zu(a);
    const bool einschalten = anzeige_.text(s.schaltknopf) == beschriftung(a) + " Ein";
    aktoren_[a] = einschalten ? schalt_.einwert(a) : 0;
    anzeige_.setzeText(s.schaltknopf, beschriftung(a) + (einschalten ? " Aus" : " Ein"));
    anzeige_.setzeBild(s.bild, bild(a, einschalten));
    schalt_.relaisAusgabe();
}

void Handsteuerung::ausschalten(Ausgang a) {
    const Ausgangssteuerung& s = zu(a);
    aktoren_[a] = 0;
    anzeige_.setzeText(s.schaltknopf, beschriftung(a) + " Ein");
    anzeige_.setzeBild(s.bild, bild(a, false));
    schalt_.relaisAusgabe();
}

void Handsteuerung::Modusknopf(Ausgang a) {
    const Ausgangssteuerung& s = zu(a);
    const std::string& text = anzeige_.text(s.modusknopf);
    const auto i = static_cast<size_t>(a);
    if (text == "Manuell") {
        anzeige_.setzeText(s.modusknopf, "Auto");
        aktoren_.Handsteuerung[i] = true;
        anzeige_.setzeAktiv(s.schaltknopf, true);
        ausschalten(a);
        return;
    }
    if (text != "Auto") return;
    anzeige_.setzeText(s.modusknopf, "Manuell");
    aktoren_.Handsteuerung[i] = false;
    anzeige_.setzeAktiv(s.schaltknopf, false);
    ausschalten(a);
    // The regulator takes over at once, but only while it runs: a single step during a
    // pause or before the start would switch an output that nothing switches off again.
    switch (a) {
        case Ausgang::Heizung:
            zeit_.TimerHEin.setzeIntervall(0);  // matches no mode, so the next decision switches
            if (zeit_.TimerHSet.aktiv()) heiz_.Regeln();
            break;
        case Ausgang::Ruehrwerk:
            zeit_.TimerRAus.stoppen();
            zeit_.TimerREin.stoppen();
            if (zeit_.TimerRSet.aktiv()) ruehr_.Regeln();
            break;
        case Ausgang::Pumpe:
            zeit_.TimerKEin.setzeIntervall(0);
            if (zeit_.TimerKSet.aktiv()) kuehl_.Regeln();
            break;
        case Ausgang::Alarm:
            break;
    }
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
            anzeige_.setzeText(zu(a).modusknopf, "Manuell");
            aktoren_.Handsteuerung[static_cast<size_t>(a)] = false;
            ausschalten(a);
        }
    }
    if (bp_.zustand != Zustand::Laeuft) return;
    // Every output back to its regulator, also one already automatic (it is switched off first).
    for (Ausgang a : alleAusgaenge) {
        anzeige_.setzeText(zu(a).modusknopf, "Auto");
        Modusknopf(a);
    }
}

bool Handsteuerung::klick(Steuer name) {
    if (name == S::BitBtn10) {
        ManuelleAnsicht();
        return true;
    }
    if (name == S::BitBtn11) {
        AutomatischeAnsicht();
        return true;
    }
    for (Ausgang a : alleAusgaenge) {
        if (name == zu(a).schaltknopf) {
            Schaltknopf(a);
            return true;
        }
        if (name == zu(a).modusknopf) {
            Modusknopf(a);
            return true;
        }
    }
    return false;
}

}  // namespace sudlino
