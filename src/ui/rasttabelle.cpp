/*
 * Connects the controls of the rest table to the fields of the rest plan. The constructor builds
 * one list of bindings, each with a read and a write function on text, so callers can handle text,
 * flags and choices alike. The bindings keep no values: they reach into the plan on every call. A
 * reading or change of the default start mode rewrites the type of every row, then its picture,
 * and resets the totals display.
 */
#include "ui/rasttabelle.h"

#include "base/zahltext.h"

namespace sudlino {

std::string_view typbild(std::string_view rastTyp) {
    if (rastTyp == RastTyp::Ueber) return "Graphics\\Feuer.bmp";
    if (rastTyp == RastTyp::Unter) return "Graphics\\Eis.bmp";
    return "Graphics\\Uhr.bmp";
}

// Compares only the column, so the control of any row finds its bounds. The result points into a
// constant table and stays valid.
const Rastzahlfeld* rastzahlfeld(Steuer s) {
    const Reihe r = eintrag(s).reihe;
    for (const auto& f : rastzahlfelder)
        if (f.reihe == r) return &f;
    return nullptr;
}

Rasttabelle::Rasttabelle(Rastplan& plan, const Brauprozess& bp, Anzeige& anzeige, Einstellungen& einst,
                         Prozessansicht& ansicht)
    : plan_(plan), bp_(bp), anzeige_(anzeige), einst_(einst), ansicht_(ansicht) {
    felderAnlegen();
    einst.beiAnlass(EZ::RastbeginnStandard, {Anlass::Lesen, Anlass::Aenderung}, [this] { AlleTypenSetzen(); });
}

// The list is filled once in the constructor and not changed afterwards, so the returned pointer
// holds as long as the table lives.
const Feldbindung* Rasttabelle::feld(Steuer name) const {
    for (const auto& f : felder_)
        if (f.name == name) return &f;
    return nullptr;
}

void Rasttabelle::felderAnlegen() {
    using A = Feldbindung::Art;
    // Member and row are captured by value and the row is looked up at each call, so moved rests
    // appear without new bindings.
    auto text = [this](Steuer name, std::string Rast::*m, int n) {
        const bool zahl = rastzahlfeld(name) != nullptr;
        felder_.push_back({name, A::Text, [this, m, n] { return plan_[n].*m; },
                           [this, m, n, zahl](const std::string& v) {
                               // Clearing a target of "65" during a pause stores "0" at once, so
                               // the process does not meet an empty number. After the end the
                               // field may stay empty while typing. Other texts, even "abc", are
                               // stored unchanged here.
                               plan_[n].*m = zahl && v.empty() && bp_.zustand != Zustand::Beendet ? "0" : v;
                           }});
    };
    auto flag = [this](Steuer name, bool Rast::*m, int n) {
        // Only "1" switches a flag on; any other text, including an empty one, switches it off.
        felder_.push_back({name, A::Flag, [this, m, n] { return std::string(plan_[n].*m ? "1" : "0"); },
                           [this, m, n](const std::string& v) { plan_[n].*m = v == "1"; }});
    };
    auto auswahl = [this](Steuer name, int Rast::*m, int n) {
        // A text that is no number is stored as -1.
        felder_.push_back({name, A::Auswahl, [this, m, n] { return ganzzahlText(plan_[n].*m); },
                           [this, m, n](const std::string& v) { plan_[n].*m = static_cast<int>(ganzzahlOder(v, -1)); }});
    };
    for (int n = 1; n <= Rastplan::Anzahl; ++n) {
        flag(zeile(Reihe::Rastwahl, n), &Rast::Rastwahl, n);
        text(zeile(Reihe::RastNameWahl, n), &Rast::RastName, n);
        text(zeile(Reihe::Solltempwahl, n), &Rast::Solltemp, n);
        text(zeile(Reihe::Solldauerwahl, n), &Rast::Solldauer, n);
        flag(zeile(Reihe::Brauerrufwahl, n), &Rast::Brauerruf, n);
        text(zeile(Reihe::RastMeldeWahl, n), &Rast::RastMelde, n);
        flag(zeile(Reihe::Ruehrwerkwahl, n), &Rast::Ruehrwerk, n);
        text(zeile(Reihe::RWEinWahl, n), &Rast::RWEin, n);
        text(zeile(Reihe::RWAusWahl, n), &Rast::RWAus, n);
        auswahl(zeile(Reihe::ZF_HA, n), &Rast::ZF_HA, n);
        auswahl(zeile(Reihe::ZF_RA, n), &Rast::ZF_RA, n);
        auswahl(zeile(Reihe::ZF_RE, n), &Rast::ZF_RE, n);
        // Restdauer is not among the checked number fields, so an empty text is kept even during a
        // run.
        text(zeile(Reihe::Restdauerfeld, n), &Rast::Restdauer, n);
    }
}

void Rasttabelle::TypbildZeigen(int n) {
    anzeige_.setzeBild(zeile(Reihe::RastTypBtn, n), std::string(typbild(plan_[n].RastTyp)));
}

void Rasttabelle::TypbilderZeigen() {
    for (int n = 1; n <= Rastplan::Anzahl; ++n) TypbildZeigen(n);
}

void Rasttabelle::AlleTypenSetzen() {
    // The value in the copy serves as the default for the setting and is brought in line when the
    // two differ.
    const int modus = einst_.ganzzahl(EZ::RastbeginnStandard, einst_.kopie().raststartStandard);
    if (einst_.kopie().raststartStandard != modus) einst_.kopieAendern().raststartStandard = modus;
    const std::string_view typ = modus == 1 ? RastTyp::Ueber : modus == 2 ? RastTyp::Unter : RastTyp::Unabhaengig;
    // Overwrites start modes chosen for single rows. The pictures are drawn afterwards because
    // they are derived from these types.
    for (int n = 1; n <= Rastplan::Anzahl; ++n) plan_[n].RastTyp = std::string(typ);
    TypbilderZeigen();
    ansicht_.gesamtrastZeigen();
}

}  // namespace sudlino
