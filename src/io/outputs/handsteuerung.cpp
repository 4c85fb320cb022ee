#include "io/outputs/handsteuerung.h"

#include <array>

namespace sudlino {

namespace {

struct Ausgangssteuerung {
    std::string_view schaltknopf, modusknopf, bild, name, bildstamm;  // empty: the third output's name
};
constexpr std::array<Ausgangssteuerung, 4> steuerung = {{
    {"Button9", "Button13", "Image2", "Heizung", "Feuer"},
    {"Button8", "Button14", "Image3", "Rührwerk", "Ruehrwerk"},
    {"Button10", "Button15", "Image4", "", ""},
    {"Button11", "Button16", "Image6", "Alarm", "Alarm"},
}};

const Ausgangssteuerung& zu(Ausgang a) { return steuerung[static_cast<size_t>(a)]; }

}  // namespace

Handsteuerung::Handsteuerung(Aktoren& aktoren, Anzeige& anzeige, Schaltaktionen& schalt, Zeitgeber& zeit,
                             const Brauprozess& bp, const Einstellungen& einst, Heizregler& heiz,
                             Kuehlregler& kuehl, Ruehrwerkregler& ruehr)
    : aktoren_(aktoren), anzeige_(anzeige), schalt_(schalt), zeit_(zeit), bp_(bp), einst_(einst), heiz_(heiz),
      kuehl_(kuehl), ruehr_(ruehr) {}

std::string_view Handsteuerung::schaltknopfName(Ausgang a) { return zu(a).schaltknopf; }
std::string_view Handsteuerung::modusknopfName(Ausgang a) { return zu(a).modusknopf; }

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
    anzeige_.zeigen("BitBtn65");
    anzeige_.verbergen("BitBtn66");
}

void Handsteuerung::ManuelleAnsicht() {
    for (const char* p : {"Panel6", "Panel8", "Panel10", "Panel14", "Panel13", "Panel15"}) anzeige_.verbergen(p);
    anzeige_.zeigen("Panel12");
    anzeige_.verbergen("BitBtn10");
    anzeige_.zeigen("BitBtn11");
    funktionsknoepfe();
    const bool prozess = bp_.zustand != Zustand::Beendet;
    for (Ausgang a : alleAusgaenge) anzeige_.setzeAktiv(zu(a).modusknopf, prozess);
}

void Handsteuerung::AutomatischeAnsicht() {
    anzeige_.zeigen("Panel6");
    anzeige_.zeigen("Panel13");
    for (const char* p : {"Panel8", "Panel10", "Panel14", "Panel12"}) anzeige_.verbergen(p);
    anzeige_.zeigen("Button29");
    anzeige_.verbergen("Button30");
    anzeige_.zeigen("BitBtn10");
    anzeige_.verbergen("BitBtn11");
    funktionsknoepfe();
    if (bp_.zustand == Zustand::Beendet) {
        anzeige_.zeigen("Panel15");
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

bool Handsteuerung::klick(std::string_view name) {
    if (name == "BitBtn10") {
        ManuelleAnsicht();
        return true;
    }
    if (name == "BitBtn11") {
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
