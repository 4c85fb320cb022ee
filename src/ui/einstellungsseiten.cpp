/*
 * Ties single settings to their immediate effect on the display, the window size and the working
 * copies. The constructor hands callbacks to Einstellungen and Steuerbefehle; they run when a
 * setting is read, changed or left or a button is clicked, and fetch the present value from
 * einst_. Scale and pulse-stage input that fails its check is replaced in einst_ and reported
 * through meldungen_. Sizes and visibility of the main window and the function dialog go into
 * plain structs, whose geaendert() is called last so that the listener finds finished values.
 */
#include "ui/einstellungsseiten.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "base/zahltext.h"
#include "io/outputs/relaisverwendung.h"
#include "ui/kartenfelder.h"

namespace sudlino {

namespace {

constexpr const char* UnerlaubteEingabe = "Unerlaubte Eingabe!";
constexpr const char* Expertenhinweis =
    "    Im normalen Maischeprozeß sind hier keine Änderungen erforderlich!!!    ";
constexpr double SkalaMin = 0.6, SkalaMax = 1.6;

// The contents scale relative to the current width, rounded to hundredths.
double inhaltsfaktor(int referenz, int aktuelleBreite, double skala) {
    // aktuelleBreite has to be the width before the change. Going from 1182 back to scale 1.0
    // gives 985 / 1182 * 100 = 83.3, so 0.83; when the width already matches the scale the result
    // is 1.0 and the contents keep their size.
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

}  // namespace

// Grau and a missing choice both leave the switch and share the return at the end.
Farbe fensterfarbe(std::optional<Fensterfarbe> wahl) {
    switch (wahl.value_or(Fensterfarbe::Grau)) {
        case Fensterfarbe::Weiss: return Farbe::hervorhebung();
        case Fensterfarbe::Gruen: return Farbe::rgb(192, 220, 192);
        case Fensterfarbe::Blau: return Farbe::rgb(166, 202, 240);
        case Fensterfarbe::Rot: return Farbe::rgb(255, 140, 140);
        case Fensterfarbe::Grau: break;
    }
    return Farbe::schaltflaeche();
}

Einstellungsseiten::Einstellungsseiten(Einstellungen& einst, Anzeige& anzeige, Meldungen& meldungen,
                                       const Aktoren& aktoren, Handsteuerung& hand, Prozessansicht& ansicht,
                                       Steuerbefehle& befehle)
    : einst_(einst), anzeige_(anzeige), meldungen_(meldungen), aktoren_(aktoren), hand_(hand), ansicht_(ansicht) {
    registrieren(befehle);
}

// The callbacks capture this, so the object has to stay at its address for as long as they can be
// called; the class therefore cannot be copied.
void Einstellungsseiten::registrieren(Steuerbefehle& befehle) {
    using A = Anlass;
    auto& e = einst_;
    // Einstellungssicherung::einlesen raises Gelesen for this line after a complete file read.
    e.beiAnlass(EZ::Fensterfarbe, {A::Aenderung, A::Gelesen}, [this] { FensterfarbeAnwenden(); });
    e.beiAnlass(EZ::Kartentyp, {A::Lesen, A::Aenderung}, [this] { KartenfelderZeigen(einst_, anzeige_); });
    e.beiAnlass(EZ::Relais4, {A::Aenderung}, [this] { RelaisverwendungUebernehmen(); });
    e.beiAnlass(EZ::Rastzeiteinheit, {A::Aenderung}, [this] { RastzeiteinheitAnwenden(); });
    e.beiAnlass(EZ::Ruehrzeiteinheit, {A::Aenderung}, [this] { RuehrzeiteinheitAnwenden(); });
    e.beiAnlass(EZ::SchalthystereseHeizung, {A::Aenderung},
                [this] { hystereseUebernehmen(EZ::SchalthystereseHeizung, &Arbeitskopien::heizungshysterese); });
    e.beiAnlass(EZ::SchalthystereseKuehlung, {A::Aenderung},
                [this] { hystereseUebernehmen(EZ::SchalthystereseKuehlung, &Arbeitskopien::kuehlungshysterese); });
    e.beiAnlass(EZ::RuehrwerkKoppeln, {A::Aenderung},
                [this] { ausschliessen(EZ::RuehrwerkKoppeln, EZ::RuehrwerkDurchgehend); });
    e.beiAnlass(EZ::RuehrwerkDurchgehend, {A::Aenderung},
                [this] { ausschliessen(EZ::RuehrwerkDurchgehend, EZ::RuehrwerkKoppeln); });
    e.beiAnlass(EZ::ArduinoZusatzfunktionen, {A::Lesen, A::Aenderung}, [this] { ZusatzfunktionenAnzeigen(); });
    e.beiAnlass(EZ::Fensterskalierungsfaktor, {A::Lesen, A::Verlassen}, [this] { FensterskalierungAnwenden(); });
    // stufe is captured by value because the loop variable is gone by the time a field is left.
    // Stage 1 sits at index 0.
    for (int stufe = 1; stufe <= 4; ++stufe)
        e.beiAnlass(EZ::Pulstemperaturen[static_cast<size_t>(stufe - 1)], {A::Verlassen}, [this, stufe] { PulsstufePruefen(stufe); });
    befehle.beiKlick(Steuer::BitBtn65, [this] { FunktionspanelOeffnen(); });
    befehle.beiKlick(Steuer::BitBtn66, [this] { FunktionspanelSchliessen(); });
    befehle.beiKlick(Steuer::BitBtn67, [this] { FunktionsdialogZeigen(); });
}

// The whole-number check of the rest table with the bounds 0 … 99 and "fail" as
// replacement: an empty field becomes "0".
void Einstellungsseiten::ganzzahlPruefen(int zeile) {
    const std::string& t = einst_.wert(zeile);
    if (t.empty()) {
        einst_.setzeWert(zeile, "0");
        return;
    }
    // Text that is no whole number and a number out of range end alike: "100" becomes "fail" and
    // the message appears. PulsstufePruefen looks for exactly this word and puts a number in its
    // place.
    const auto v = alsGanzzahl(t);
    if (!v || *v < 0 || *v > 99) {
        einst_.setzeWert(zeile, "fail");
        meldungen_.hinweis(UnerlaubteEingabe);
    }
}

void Einstellungsseiten::ausschliessen(int zeile, int andere) {
    // Only switching on clears the other option. Should the cleared one report its change in turn,
    // its own callback finds the flag off and does nothing, so the two cannot chase each other.
    if (einst_.flag(zeile)) einst_.setzeFlag(andere, false);
}

void Einstellungsseiten::hystereseUebernehmen(int zeile, double Arbeitskopien::*kopie) {
    // The pointer to member lets one method serve heating and cooling. kopieAendern() is called
    // only when the value really differs, so an unchanged hysteresis does not touch the working
    // copies.
    const double neu = einst_.zahl(zeile, einst_.kopie().*kopie);
    if (einst_.kopie().*kopie != neu) einst_.kopieAendern().*kopie = neu;
}

void Einstellungsseiten::FensterskalierungAnwenden() {
    const auto wert = alsZahl(einst_.wert(EZ::Fensterskalierungsfaktor));
    // The bounds themselves are allowed. Unreadable text and a value such as 1.7 are both
    // overwritten with "1.0", and the method goes on with that scale.
    double skala = wert.value_or(0.0);
    if (!wert || skala > SkalaMax || skala < SkalaMin) {
        einst_.setzeWert(EZ::Fensterskalierungsfaktor, "1.0");
        meldungen_.hinweis(UnerlaubteEingabe);
        skala = 1.0;
    }
    // Steps of 0.1 as the setting offers them, down to 1.0 at most: a small screen
    // scrolls rather than shrinks the window below its reference size.
    while (skala > 1.0 + 1e-9 && bildschirmBreite_ > 0 &&
           (skaliert(Fenstergroesse::Breite, skala) > bildschirmBreite_ ||
            skaliert(Fenstergroesse::Hoehe, skala) > bildschirmHoehe_))
        skala = std::max(1.0, std::round(skala * 10 - 1) / 10);
    // With a desktop of 1100 x 1000 a setting of 1.3 needs a width of 1281, 1.2 needs 1182, and
    // 1.1 at 1084 x 729 fits. Only this field takes the reduced value; the setting keeps 1.3.
    // While the desktop size is unknown (0) nothing is reduced.
    wirksameSkala_ = skala;
    auto& g = fenstergroesse;
    // Must come before g.breite is overwritten, since the factor is relative to the old width.
    g.inhaltsfaktor = inhaltsfaktor(Fenstergroesse::Breite, g.breite, skala);
    g.breite = skaliert(Fenstergroesse::Breite, skala);
    g.hoehe = skaliert(Fenstergroesse::Hoehe, skala);
    g.geaendert();
}

// Starts again from the setting, not from the reduced scale, so a larger desktop brings the chosen
// size back.
void Einstellungsseiten::bildschirmSetzen(int breite, int hoehe) {
    bildschirmBreite_ = breite;
    bildschirmHoehe_ = hoehe;
    FensterskalierungAnwenden();
}

void Einstellungsseiten::FensterfarbeAnwenden() {
    anzeige_.setzeFarbe(Steuer::Hauptfenster, fensterfarbe(einst_.auswahl<Fensterfarbe>(EZ::Fensterfarbe)));
}

void Einstellungsseiten::RelaisverwendungUebernehmen() {
    // Runs first because the name it returns goes into the captions and the picture path below.
    const std::string name = RelaisverwendungAnwenden(einst_, aktoren_, hand_);
    std::string titel = name;
    // Chart legend column: 12 characters (an umlaut counts as one).
    const auto zeichen = static_cast<size_t>(
        std::count_if(name.begin(), name.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
    // Continuation bytes of UTF-8 were left out of the count: "Kühlung" has 8 bytes but 7
    // characters and gets 5 blanks.
    titel.append(12 - zeichen, ' ');
    anzeige_.setzeText(Steuer::Series5, titel);
    anzeige_.setzeText(Steuer::CheckBox48, name);
    // The picture follows the present state of the output, so renaming it does not change whether
    // it is shown as on or off. Each name needs its pair of bitmaps ending in -Ein and -Aus.
    const bool ein = aktoren_.ein(Ausgang::Pumpe);
    anzeige_.setzeBild(Steuer::Image4, "Graphics\\" + name + (ein ? "-Ein.bmp" : "-Aus.bmp"));
    anzeige_.setzeText(Steuer::Label69, name + " Ein:");
    anzeige_.setzeText(Steuer::Label70, name + " Aus:");
    anzeige_.setzeText(Steuer::Label78, name + " Relais:");
    anzeige_.setzeText(Steuer::Label83, name + " Relais:");
}

void Einstellungsseiten::RastzeiteinheitAnwenden() {
    // Without a selected entry the rest times count as minutes, while the stirrer times below fall
    // back to seconds.
    const std::string einheit(
        kurzzeichen(einst_.auswahl<Zeiteinheit>(EZ::Rastzeiteinheit).value_or(Zeiteinheit::Minuten)));
    for (const Steuer l : rastzeitLabels()) anzeige_.setzeText(l, einheit);
    // The totals display shows "Gesamtrast" in the new unit.
    ansicht_.gesamtrastZeigen();
}

void Einstellungsseiten::RuehrzeiteinheitAnwenden() {
    const std::string einheit(
        kurzzeichen(einst_.auswahl<Zeiteinheit>(EZ::Ruehrzeiteinheit).value_or(Zeiteinheit::Sekunden)));
    for (const Steuer l : ruehrzeitLabels()) anzeige_.setzeText(l, einheit);
}

void Einstellungsseiten::ZusatzfunktionenAnzeigen() {
    anzeige_.setzeSichtbar(Steuer::BitBtn65, einst_.flag(EZ::ArduinoZusatzfunktionen));
}

// Keeps a stage between its neighbours, equality allowed; a rejected value becomes their middle.
// With neighbours 20 and 60, "150" turns into "fail" and then 40; an emptied field turns into "0",
// lies below 20 and also ends at 40.
void Einstellungsseiten::PulsstufePruefen(int stufe) {
    const auto& stufen = EZ::Pulstemperaturen;
    const auto i = static_cast<size_t>(stufe - 1);
    const int zeile = stufen[i];
    // The frame fields Edit88 "0" and Edit87 "100"; a neighbour that is no number counts as its frame.
    const int unten = stufe == 1 ? 0 : static_cast<int>(ganzzahlOder(einst_.wert(stufen[i - 1]), 0));
    const int oben = stufe == 4 ? 100 : static_cast<int>(ganzzahlOder(einst_.wert(stufen[i + 1]), 100));
    ganzzahlPruefen(zeile);
    const std::string mitte = ganzzahlText(runde((oben + unten) / 2.0));
    // ganzzahlPruefen has already shown the message here, so returning at once avoids a second
    // one.
    if (einst_.wert(zeile) == "fail") {
        einst_.setzeWert(zeile, mitte);
        return;
    }
    if (einst_.ganzzahl(zeile) < unten) {
        einst_.setzeWert(zeile, mitte);
        meldungen_.hinweis(UnerlaubteEingabe);
    }
    if (einst_.ganzzahl(zeile) > oben) {
        einst_.setzeWert(zeile, mitte);
        meldungen_.hinweis(UnerlaubteEingabe);
    }
}

void Einstellungsseiten::EinstellungsseiteGewechselt(std::string_view seite) {
    // The page is recognised by its title, so renaming the tab means changing this text too.
    if (seite == "Erweiterte Parameter") meldungen_.hinweis(Expertenhinweis, 30, 90);
}

void Einstellungsseiten::FunktionspanelOeffnen() {
    anzeige_.zeigen(Steuer::Panel14);
    anzeige_.verbergen(Steuer::BitBtn65);
    anzeige_.zeigen(Steuer::BitBtn66);
}

void Einstellungsseiten::FunktionspanelSchliessen() {
    anzeige_.verbergen(Steuer::Panel14);
    anzeige_.verbergen(Steuer::BitBtn66);
    anzeige_.zeigen(Steuer::BitBtn65);
}

void Einstellungsseiten::FunktionsdialogZeigen() {
    auto& d = funktionsdialog;
    const Fensterlage haupt = meldungen_.fenster();
    d.links = haupt.links + 250;
    d.oben = haupt.oben + 150;
    // Filled from the settings at each opening, so edits dropped by an abort do not reappear.
    for (size_t k = 0; k < d.felder.size(); ++k)
        d.felder[k] = einst_.wert(EZ::Funktionsbeschreibungen[k]);
    const double skala = meldungen_.skala();
    // As with the main window, the factor is taken from the old width before the new one is
    // stored.
    d.inhaltsfaktor = inhaltsfaktor(Funktionsdialog::Breite, d.breite, skala);
    d.breite = skaliert(Funktionsdialog::Breite, skala);
    d.hoehe = skaliert(Funktionsdialog::Hoehe, skala);
    d.sichtbar = true;
    // Disabling the main window makes the dialog modal; FunktionsdialogSchliessen has to undo this
    // on every way out.
    anzeige_.setzeAktiv(Steuer::Hauptfenster, false);
    d.geaendert();
}

void Einstellungsseiten::FunktionsdialogOk(const std::array<std::string, 10>& felder) {
    // The thirty lists take their entries 1 … 10 from these lines; their choices are entry numbers.
    for (size_t k = 0; k < felder.size(); ++k)
        einst_.setzeWert(EZ::Funktionsbeschreibungen[k], felder[k]);
    // OK and abort share the closing step; they differ only in the values stored before it.
    funktionsdialog.felder = felder;
    FunktionsdialogSchliessen();
}

void Einstellungsseiten::FunktionsdialogSchliessen() {
    funktionsdialog.sichtbar = false;
    anzeige_.setzeAktiv(Steuer::Hauptfenster, true);
    funktionsdialog.geaendert();
}

}  // namespace sudlino
