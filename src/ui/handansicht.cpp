/*
 * Keeps the process page in step with manual control. The constructor hooks into the signals of
 * Handsteuerung, and each signal then redraws captions, pictures, locks or panels through Anzeige.
 * Apart from what a signal carries, the state shown is read afresh from the controller, actuators,
 * process and settings; no copy is held here.
 */
#include "ui/handansicht.h"

#include <array>
#include <string_view>

namespace sudlino {

namespace {

using S = Steuer;

struct Ausgangsbild {
    Steuer bild;
    std::string_view name, bildstamm;  // empty: the third output's name
};
constexpr std::array<Ausgangsbild, 4> bilder = {{
    {S::Image2, "Heizung", "Feuer"},
    {S::Image3, "Rührwerk", "Ruehrwerk"},
    {S::Image4, "", ""},
    {S::Image6, "Alarm", "Alarm"},
}};

// The enum's numeric value is the index, unchecked, so the rows must keep the order of Ausgang:
// value 2 gives Image4.
const Ausgangsbild& zu(Ausgang a) { return bilder[static_cast<size_t>(a)]; }

}  // namespace

Handansicht::Handansicht(Handsteuerung& hand, Anzeige& anzeige, const Aktoren& aktoren, const Schaltaktionen& schalt,
                         const Brauprozess& bp, const Einstellungen& einst)
    : hand_(hand), anzeige_(anzeige), aktoren_(aktoren), schalt_(schalt), bp_(bp), einst_(einst) {
    auto& h = hand.haken;
    h.knopf.verbinden([this](Ausgang a) { knopfZeigen(a); });
    h.geschaltet.verbinden([this](Ausgang a, bool ein) { anzeige_.setzeBild(zu(a).bild, bild(a, ein)); });
    h.modus.verbinden([this](Ausgang a) { modusZeigen(a); });
    h.schaltbar.verbinden([this](Ausgang a, bool an) { anzeige_.setzeAktiv(Handsteuerung::schaltknopf(a), an); });
    h.ansicht.verbinden([this](bool manuell) { manuell ? manuelleAnsicht() : automatischeAnsicht(); });
    // Captions get their first text here, without waiting for a signal; pictures and panels are
    // not touched until one arrives.
    for (Ausgang a : alleAusgaenge) {
        modusZeigen(a);
        knopfZeigen(a);
    }
}

std::string Handansicht::beschriftung(Ausgang a) const {
    return zu(a).name.empty() ? schalt_.relais4Name() : std::string(zu(a).name);
}

// The stem "Ruehrwerk" with ein = true gives "Graphics\Ruehrwerk-ein.bmp"; an empty stem leaves
// the choice of file to Schaltaktionen.
std::string Handansicht::bild(Ausgang a, bool ein) const {
    if (zu(a).bildstamm.empty()) return schalt_.relais4Bild(ein);
    return "Graphics\\" + std::string(zu(a).bildstamm) + (ein ? "-ein.bmp" : "-aus.bmp");
}

void Handansicht::knopfZeigen(Ausgang a) {
    anzeige_.setzeText(Handsteuerung::schaltknopf(a), beschriftung(a) + (hand_.zeigtEin(a) ? " Ein" : " Aus"));
}

void Handansicht::modusZeigen(Ausgang a) {
    anzeige_.setzeText(Handsteuerung::modusknopf(a), aktoren_.hand(a) ? "Auto" : "Manuell");
}

void Handansicht::funktionsknoepfe() {
    // Without the flag both buttons keep the visibility they had.
    if (!einst_.flag(EZ::ArduinoZusatzfunktionen)) return;
    anzeige_.zeigen(S::BitBtn65);
    anzeige_.verbergen(S::BitBtn66);
}

void Handansicht::manuelleAnsicht() {
    for (const Steuer p : {S::Panel6, S::Panel8, S::Panel10, S::Panel14, S::Panel13, S::Panel15}) anzeige_.verbergen(p);
    anzeige_.zeigen(S::Panel12);
    anzeige_.verbergen(S::BitBtn10);
    anzeige_.zeigen(S::BitBtn11);
    funktionsknoepfe();
    // The mode buttons only while a process runs or waits.
    const bool prozess = bp_.zustand != Zustand::Beendet;
    for (Ausgang a : alleAusgaenge) anzeige_.setzeAktiv(Handsteuerung::modusknopf(a), prozess);
}

void Handansicht::automatischeAnsicht() {
    anzeige_.zeigen(S::Panel6);
    anzeige_.zeigen(S::Panel13);
    for (const Steuer p : {S::Panel8, S::Panel10, S::Panel14, S::Panel12}) anzeige_.verbergen(p);
    anzeige_.zeigen(S::Button29);
    anzeige_.verbergen(S::Button30);
    anzeige_.zeigen(S::BitBtn10);
    anzeige_.verbergen(S::BitBtn11);
    funktionsknoepfe();
    // The manual view hides Panel15; it is shown again here only if the process has ended,
    // otherwise its visibility is left as it is.
    if (bp_.zustand == Zustand::Beendet) anzeige_.zeigen(S::Panel15);
}

}  // namespace sudlino
