#include "ui/einstellungsseiten.h"

#include <utility>
#include <vector>

#include "base/zahltext.h"
#include "io/outputs/relaisverwendung.h"
#include "ui/rasttypen.h"
#include "ui/sudlino.h"

namespace sudlino {

namespace {

constexpr const char* UnerlaubteEingabe = "Unerlaubte Eingabe!";
constexpr const char* Expertenhinweis =
    "    Im normalen Maischeprozeß sind hier keine Änderungen erforderlich!!!    ";
constexpr double SkalaMin = 0.6, SkalaMax = 1.6;

// The contents scale relative to the current width, rounded to hundredths.
double inhaltsfaktor(int referenz, int aktuelleBreite, double skala) {
    return static_cast<double>(runde(static_cast<double>(referenz) / aktuelleBreite * skala * 100)) / 100.0;
}

int skaliert(int referenz, double skala) { return static_cast<int>(runde(referenz * skala)); }

// The unit labels beside the rest times, the remaining times and the total.
std::vector<Steuer> rastzeitLabels() {
    std::vector<Steuer> l;
    for (int n = 1; n <= Rastplan::Anzahl; ++n) l.push_back(zeile(Reihe::Dauereinheit, n));
    for (int n = 1; n <= Rastplan::Anzahl; ++n) l.push_back(zeile(Reihe::Resteinheit, n));
    l.push_back(Steuer::Label60);
    return l;
}

// Beside the stirrer times of the rest table and of the KBH import.
std::vector<Steuer> ruehrzeitLabels() {
    std::vector<Steuer> l;
    for (int n = 1; n <= Rastplan::Anzahl; ++n) l.push_back(zeile(Reihe::Ruehreinheit, n));
    l.push_back(Steuer::Label125);
    return l;
}

// The whole-number check of the rest table with the bounds 0 … 99 and "fail" as
// replacement: an empty field becomes "0".
void ganzzahlPruefen(Sudlino& s, int zeile) {
    const std::string& t = s.einst.wert(zeile);
    if (t.empty()) {
        s.einst.setzeWert(zeile, "0");
        return;
    }
    const auto v = alsGanzzahl(t);
    if (!v || *v < 0 || *v > 99) {
        s.einst.setzeWert(zeile, "fail");
        s.meldungen.hinweis(UnerlaubteEingabe);
    }
}

void ausschliessen(Sudlino& s, int zeile, int andere) {
    if (s.einst.flag(zeile)) s.einst.setzeFlag(andere, false);
}

}  // namespace

Farbe fensterfarbe(std::string_view eintrag) {
    if (eintrag == "weiß") return Farbe::hervorhebung();
    if (eintrag == "grün") return Farbe::rgb(192, 220, 192);
    if (eintrag == "blau") return Farbe::rgb(166, 202, 240);
    if (eintrag == "rot") return Farbe::rgb(255, 140, 140);
    return Farbe::schaltflaeche();
}

void FensterskalierungAnwenden(Sudlino& s) {
    const auto wert = alsZahl(s.einst.wert(EZ::Fensterskalierungsfaktor));
    double skala = wert.value_or(0.0);
    if (!wert || skala > SkalaMax || skala < SkalaMin) {
        s.einst.setzeWert(EZ::Fensterskalierungsfaktor, "1.0");
        s.meldungen.hinweis(UnerlaubteEingabe);
        skala = 1.0;
    }
    auto& g = s.fenstergroesse;
    g.inhaltsfaktor = inhaltsfaktor(Fenstergroesse::Breite, g.breite, skala);
    g.breite = skaliert(Fenstergroesse::Breite, skala);
    g.hoehe = skaliert(Fenstergroesse::Hoehe, skala);
    g.geaendert();
}

void FensterfarbeAnwenden(Sudlino& s) {
    s.anzeige.setzeFarbe(Steuer::Hauptfenster, fensterfarbe(s.einst.wert(EZ::Fensterfarbe)));
}

void RelaisverwendungUebernehmen(Sudlino& s) { RelaisverwendungAnwenden(s.einst, s.aktoren, s.anzeige, s.handsteuerung); }

void RastzeiteinheitAnwenden(Sudlino& s) {
    const std::string einheit = s.einst.wert(EZ::Rastzeiteinheit) == "Stunden" ? "std." : "min.";
    for (const Steuer l : rastzeitLabels()) s.anzeige.setzeText(l, einheit);
    // The totals display shows "Gesamtrast" in the new unit.
    s.prozessansicht.gesamtrastZeigen();
}

void RuehrzeiteinheitAnwenden(Sudlino& s) {
    const std::string& wahl = s.einst.wert(EZ::Ruehrzeiteinheit);
    const std::string einheit = wahl == "Stunden" ? "std." : wahl == "Minuten" ? "min." : "sek.";
    for (const Steuer l : ruehrzeitLabels()) s.anzeige.setzeText(l, einheit);
}

void ZusatzfunktionenAnzeigen(Sudlino& s) {
    s.anzeige.setzeSichtbar(Steuer::BitBtn65, s.einst.flag(EZ::ArduinoZusatzfunktionen));
}

void PulsstufePruefen(Sudlino& s, int stufe) {
    const int zeile = EZ::Pulstemperatur1 + stufe - 1;
    // The frame fields Edit88 "0" and Edit87 "100"; a neighbour that is no number counts as its frame.
    const int unten = stufe == 1 ? 0 : static_cast<int>(ganzzahlOder(s.einst.wert(zeile - 1), 0));
    const int oben = stufe == 4 ? 100 : static_cast<int>(ganzzahlOder(s.einst.wert(zeile + 1), 100));
    ganzzahlPruefen(s, zeile);
    const std::string mitte = ganzzahlText(runde((oben + unten) / 2.0));
    if (s.einst.wert(zeile) == "fail") {
        s.einst.setzeWert(zeile, mitte);
        return;
    }
    if (s.einst.ganzzahl(zeile) < unten) {
        s.einst.setzeWert(zeile, mitte);
        s.meldungen.hinweis(UnerlaubteEingabe);
    }
    if (s.einst.ganzzahl(zeile) > oben) {
        s.einst.setzeWert(zeile, mitte);
        s.meldungen.hinweis(UnerlaubteEingabe);
    }
}

void EinstellungsseiteGewechselt(Sudlino& s, std::string_view seite) {
    if (seite == "Erweiterte Parameter") s.meldungen.hinweis(Expertenhinweis, 30, 90);
}

void FunktionspanelOeffnen(Sudlino& s) {
    s.anzeige.zeigen(Steuer::Panel14);
    s.anzeige.verbergen(Steuer::BitBtn65);
    s.anzeige.zeigen(Steuer::BitBtn66);
}

void FunktionspanelSchliessen(Sudlino& s) {
    s.anzeige.verbergen(Steuer::Panel14);
    s.anzeige.verbergen(Steuer::BitBtn66);
    s.anzeige.zeigen(Steuer::BitBtn65);
}

void FunktionsdialogZeigen(Sudlino& s) {
    auto& d = s.funktionsdialog;
    const Fensterlage haupt = s.meldungen.fenster();
    d.links = haupt.links + 250;
    d.oben = haupt.oben + 150;
    for (size_t k = 0; k < d.felder.size(); ++k)
        d.felder[k] = s.einst.wert(EZ::Funktionsbeschreibung1 + static_cast<int>(k));
    const double skala = s.meldungen.skala();
    d.inhaltsfaktor = inhaltsfaktor(Funktionsdialog::Breite, d.breite, skala);
    d.breite = skaliert(Funktionsdialog::Breite, skala);
    d.hoehe = skaliert(Funktionsdialog::Hoehe, skala);
    d.sichtbar = true;
    s.anzeige.setzeAktiv(Steuer::Hauptfenster, false);
    d.geaendert();
}

void FunktionsdialogOk(Sudlino& s, const std::array<std::string, 10>& felder) {
    // The thirty lists take their entries 1 … 10 from these lines; their choices are entry numbers.
    for (size_t k = 0; k < felder.size(); ++k)
        s.einst.setzeWert(EZ::Funktionsbeschreibung1 + static_cast<int>(k), felder[k]);
    s.funktionsdialog.felder = felder;
    FunktionsdialogSchliessen(s);
}

void FunktionsdialogSchliessen(Sudlino& s) {
    s.funktionsdialog.sichtbar = false;
    s.anzeige.setzeAktiv(Steuer::Hauptfenster, true);
    s.funktionsdialog.geaendert();
}

bool einstellungGeaendert(Sudlino& s, Steuer name) {
    using S = Sudlino;
    using St = Steuer;
    static const std::vector<std::pair<Steuer, void (*)(S&)>> tabelle = {
        {St::ComboBox54, FensterfarbeAnwenden},
        {St::Edit1, [](S& x) { x.titelSetzen(); }},
        {St::ComboBox28, RelaisverwendungUebernehmen},
        {St::ComboBox30, RastzeiteinheitAnwenden},
        {St::ComboBox32, RuehrzeiteinheitAnwenden},
        {St::ComboBox26, [](S& x) { x.einst.kopie.heizungshysterese = x.einst.zahl(EZ::SchalthystereseHeizung, x.einst.kopie.heizungshysterese); }},
        {St::ComboBox29, [](S& x) { x.einst.kopie.kuehlungshysterese = x.einst.zahl(EZ::SchalthystereseKuehlung, x.einst.kopie.kuehlungshysterese); }},
        {St::CheckBox42, [](S& x) { ausschliessen(x, EZ::RuehrwerkKoppeln, EZ::RuehrwerkDurchgehend); }},
        {St::CheckBox43, [](S& x) { ausschliessen(x, EZ::RuehrwerkDurchgehend, EZ::RuehrwerkKoppeln); }},
        {St::CheckBox31, ZusatzfunktionenAnzeigen},
        {St::TrackBar2, [](S& x) { x.brauerruf.AlarmpulsAnwenden(); }},
        {St::TrackBar3, [](S& x) { x.brauerruf.AlarmpauseAnwenden(); }},
        {St::ComboBox39, [](S& x) { x.temperatur.QuelleWechseln(); }},
        {St::ComboBox31, AlleTypenSetzen},
    };
    for (const auto& [n, f] : tabelle) {
        if (n == name) {
            f(s);
            return true;
        }
    }
    return false;
}

bool einstellungsfeldVerlassen(Sudlino& s, Steuer name) {
    if (name == Steuer::Edit95) {
        FensterskalierungAnwenden(s);
        return true;
    }
    static constexpr std::array<Steuer, 4> stufen{Steuer::Edit83, Steuer::Edit84, Steuer::Edit85, Steuer::Edit86};
    for (size_t k = 0; k < stufen.size(); ++k) {
        if (stufen[k] == name) {
            PulsstufePruefen(s, static_cast<int>(k) + 1);
            return true;
        }
    }
    return false;
}

bool einstellungsklick(Sudlino& s, Steuer name) {
    if (name == Steuer::BitBtn65) FunktionspanelOeffnen(s);
    else if (name == Steuer::BitBtn66) FunktionspanelSchliessen(s);
    else if (name == Steuer::BitBtn67) FunktionsdialogZeigen(s);
    else return false;
    return true;
}

}  // namespace sudlino
