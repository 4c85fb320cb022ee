// The page "Brauprozess": indicators, process bar, the rest table in its panels
// (several share one place and take turns), the view and recipe buttons and the totals.
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetricsF>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <string>

#include "qt/aufbau.h"
#include "qt/bausteine.h"

namespace sudlino {

namespace {

// A table panel is 345 high and holds just these rows: row 10 starts at 24 + 9 * 32 = 312 and its
// 22-pixel field ends at 334. An eleventh would start at 344.
constexpr int Zeilen = 10;
constexpr int KopfY = 3;
constexpr int KopfH = 18;
// Top of row n (1 … 10) inside a table panel.
constexpr int zeileY(int n) { return 24 + (n - 1) * 32; }
constexpr int FeldH = 22;

using S = Steuer;

std::string nr(int n) { return std::to_string(n); }
// The control of series r in row n, counted from 1. The qualifier is needed to reach past the
// zeile() of this anonymous namespace, which makes rectangles.
Steuer z(Reihe r, int n) { return sudlino::zeile(r, n); }

// Centres a control of another height on the line of the 22-pixel fields: a bar of height 20 in
// row 2 gets the top 56 + (22 - 20) / 2 = 57.
QRect zeile(int x, int n, int breite, int hoehe = FeldH) { return {x, zeileY(n) + (FeldH - hoehe) / 2, breite, hoehe}; }

void kopf(Aufbau& a, QWidget* panel, int x, int breite, const QString& text) {
    a.label(panel, {}, {x, KopfY, breite, KopfH}, text, Qt::AlignCenter);
}

void baueAnzeigen(Aufbau& a, QWidget* seite) {
    auto* p = a.panel(seite, S::Panel2, {8, 8, 753, 97});
    const Steuer bilder[] = {S::Image2, S::Image3, S::Image4, S::Image5, S::Image6};
    for (int i = 0; i < 5; ++i) a.bild(p, bilder[i], {8 + i * 89, 8, 81, 81});
    // Lies on the lower edge of the fourth picture, which starts at 8 + 3 * 89 = 275 too. It is
    // made after the pictures because later siblings are drawn on top.
    auto* countdown = a.label(p, S::Label136, {275, 70, 81, 16}, {}, Qt::AlignCenter);
    QFont fett = countdown->font();
    fett.setBold(true);
    countdown->setFont(fett);
    countdown->hide();
    a.knopf(p, S::Button1, {470, 12, 150, 32}, QStringLiteral("Alarm pulsen"));
    a.knopf(p, S::Button17, {470, 54, 150, 32}, QStringLiteral("Settings speichern"));
    // These two share one spot and both start hidden; if both were shown, the second would cover
    // the first.
    a.knopf(p, S::BitBtn65, {660, 24, 48, 48})->hide();
    a.knopf(p, S::BitBtn66, {660, 24, 48, 48}, QStringLiteral("X"))->hide();
}

void baueProzessleiste(Aufbau& a, QWidget* seite) {
    auto* p = a.panel(seite, S::Panel6, {8, 109, 753, 67});
    // The order here is the order on the bar from left to right, not that of the numbers. The
    // ninth button ends at 5 + 8 * 61 + 57 = 550, short of the text button at 566.
    const Steuer knoepfe[] = {S::BitBtn1, S::BitBtn2, S::BitBtn3, S::BitBtn17, S::BitBtn16,
                              S::BitBtn4, S::BitBtn5, S::BitBtn6, S::BitBtn7};
    for (int i = 0; i < 9; ++i) a.knopf(p, knoepfe[i], {5 + i * 61, 5, 57, 57});
    a.knopf(p, S::Button29, {566, 18, 180, 32}, QStringLiteral("Rast- und Brauerruftext"));
    // Takes turns with Button29 in the same place, so one of them has to be hidden whenever the
    // other shows.
    a.knopf(p, S::Button30, {566, 18, 180, 32}, QStringLiteral("Rasteinstellungen"))->hide();
}

// Rest selection, name, target and duration.
void baueRasttabelle(Aufbau& a, QWidget* seite) {
    // The table is split over three panels side by side, x = 8 to 289, 295 to 522 and 528 to 761.
    // They share top, height and row raster, so a rest reads as one line across them, and a part
    // can be swapped without touching the others.
    auto* p = a.panel(seite, S::Panel11, {8, 180, 281, 345});
    kopf(a, p, 140, 66, QStringLiteral("Temperatur"));
    kopf(a, p, 206, 54, QStringLiteral("Dauer"));
    for (int n = 1; n <= Zeilen; ++n) {
        const std::string k = nr(n);
        a.kaestchen(p, z(Reihe::Rastwahl, n), zeile(6, n, 18));
        a.label(p, z(Reihe::Rastname, n), zeile(26, n, 116), QString::fromStdString("Rast " + k));
        a.feld(p, z(Reihe::Solltempwahl, n), zeile(148, n, 36), true)->setText(QStringLiteral("20"));
        a.label(p, {}, zeile(187, n, 18), QStringLiteral("°C"));
        a.feld(p, z(Reihe::Solldauerwahl, n), zeile(206, n, 40), true)->setText(QStringLiteral("60"));
        a.label(p, z(Reihe::Dauereinheit, n), zeile(249, n, 30), QStringLiteral("min."));
    }
}

// Brewer call and stirrer cycle.
void baueRuehrwerk(Aufbau& a, QWidget* seite) {
    auto* p = a.panel(seite, S::Panel9, {295, 180, 227, 345});
    kopf(a, p, 2, 64, QStringLiteral("Brauerruf"));
    kopf(a, p, 70, 154, QStringLiteral("Rührwerk (EIN/AUS)"));
    for (int n = 1; n <= Zeilen; ++n) {
        const std::string k = nr(n);
        a.kaestchen(p, z(Reihe::Brauerrufwahl, n), zeile(26, n, 18));
        a.kaestchen(p, z(Reihe::Ruehrwerkwahl, n), zeile(72, n, 18));
        a.feld(p, z(Reihe::RWEinWahl, n), zeile(94, n, 44), true)->setText(QStringLiteral("60"));
        a.label(p, {}, zeile(139, n, 10), QStringLiteral("/"), Qt::AlignCenter);
        a.feld(p, z(Reihe::RWAusWahl, n), zeile(150, n, 44), true)->setText(QStringLiteral("60"));
        a.label(p, z(Reihe::Ruehreinheit, n), zeile(197, n, 28), QStringLiteral("sek."));
    }
}

// Progress and remaining time per rest.
void baueFortschritt(Aufbau& a, QWidget* seite) {
    auto* p = a.panel(seite, S::Panel13, {528, 180, 233, 345});
    kopf(a, p, 6, 130, QStringLiteral("Fortschritt"));
    kopf(a, p, 142, 86, QStringLiteral("Restdauer"));
    for (int n = 1; n <= Zeilen; ++n) {
        a.balken(p, z(Reihe::Balken, n), zeile(6, n, 130, 20));
        auto* rest = a.feld(p, z(Reihe::Restdauerfeld, n), zeile(142, n, 50));
        rest->setReadOnly(true);
        rest->setText(QStringLiteral("0"));
        a.label(p, z(Reihe::Resteinheit, n), zeile(196, n, 32), QStringLiteral("min."));
    }
}

// Rest type, insert, delete and move.
void baueRasteditor(Aufbau& a, QWidget* seite) {
    // Has the same rectangle as Panel13 and, being built later, lies over it while both are shown.
    auto* p = a.panel(seite, S::Panel15, {528, 180, 233, 345});
    for (int n = 1; n <= Zeilen; ++n) {
        const std::string k = nr(n);
        // The buttons are 28 high against 22 for a field; starting 3 pixels higher keeps both on
        // one centre line.
        const int y = zeileY(n) - 3;
        a.knopf(p, z(Reihe::RastTypBtn, n), {6, y, 40, 28});
        a.knopf(p, z(Reihe::PlusBtn, n), {50, y, 40, 28}, QStringLiteral("+"));
        a.knopf(p, z(Reihe::XBtn, n), {94, y, 40, 28}, QStringLiteral("X"));
        // The last row has no button down and the first none up, as there is no row to move to.
        // Code that walks these two series must expect the gaps; the other buttons keep their
        // columns.
        if (n < Zeilen) a.knopf(p, z(Reihe::DwnBtn, n), {138, y, 40, 28}, QStringLiteral("↓"));
        if (n > 1) a.knopf(p, z(Reihe::UpBtn, n), {182, y, 40, 28}, QStringLiteral("↑"));
    }
}

// Manual switching of the four outputs and the temperature simulation.
void baueHandbetrieb(Aufbau& a, QWidget* seite) {
    // A third user of the place of Panel13 and Panel15, hidden until it is wanted.
    auto* p = a.panel(seite, S::Panel12, {528, 180, 233, 345});
    struct Paar {
        Steuer schalter;
        const char* text;
        Steuer modus;
    };
    const Paar paare[] = {{S::Button9, "Heizung Ein", S::Button13},
                          {S::Button8, "Rührwerk Ein", S::Button14},
                          {S::Button10, "Pumpe Ein", S::Button15},
                          {S::Button11, "Alarm Ein", S::Button16}};
    // The pairs start at 30, 82, 134 and 186; the last ends at 222, above the simulation button at
    // 270.
    int y = 30;
    for (const auto& pa : paare) {
        a.knopf(p, pa.schalter, {10, y, 130, 36}, QString::fromUtf8(pa.text));
        a.knopf(p, pa.modus, {146, y, 77, 36}, QStringLiteral("Manuell"));
        y += 52;
    }
    a.knopf(p, S::Button20, {10, 270, 213, 36}, QStringLiteral("Simulation Ein"));
    p->hide();
}

void baueTexte(Aufbau& a, QWidget* seite) {
    // Covers the rest names of Panel11: its fields run from x = 31 + 2 = 33 to 150, the labels
    // beneath from 34 to 150. The second panel continues at 152 and covers the rest of the table
    // up to 761. Both use the row raster of the table, so each text stands in the line of its
    // rest.
    auto* namen = a.panel(seite, S::Panel8, {31, 180, 121, 345});
    auto* rufe = a.panel(seite, S::Panel10, {152, 180, 609, 345});
    kopf(a, rufe, 4, 601, QStringLiteral("Brauerruf Texte"));
    for (int n = 1; n <= Zeilen; ++n) {
        a.feld(namen, z(Reihe::RastNameWahl, n), zeile(2, n, 117))->setText(QStringLiteral("Rast"));
        a.feld(rufe, z(Reihe::RastMeldeWahl, n), zeile(4, n, 601));
    }
    namen->hide();
    rufe->hide();
}

void baueZusatzfunktionen(Aufbau& a, QWidget* seite) {
    // Reaches from 296 to 761 and so covers the stirrer panel and whatever shows to the right of
    // it, while the rest names and targets in Panel11 stay in view.
    auto* p = a.panel(seite, S::Panel14, {296, 180, 465, 345});
    constexpr int Spalten[] = {4, 158, 312};
    constexpr int Textrand = 4;  // a drop-down's text starts this far inside it
    const QString kopftext =
        QStringLiteral("Start Heiz-/Kühlphase        Start Rastphase                   Ende Rastphase");
    auto* kopfzeile = a.label(p, {}, {Spalten[0] + Textrand, KopfY, 450 - Spalten[0] - Textrand, KopfH}, kopftext);
    // The runs of spaces put the three headings over the columns; in this font the
    // letters are spread a little so that the last one starts over its column too.
    QFont schrift = kopfzeile->font();
    // Width of everything before the third heading, measured in the font really in use. If it is
    // 280 pixels and the columns lie 312 - 4 = 308 apart, the spacing becomes 110 percent. A width
    // of 0 leaves the font as it is, since it would be a divisor.
    const double bisEnde = QFontMetricsF(schrift).horizontalAdvance(kopftext.left(kopftext.indexOf("Ende")));
    if (bisEnde > 0) schrift.setLetterSpacing(QFont::PercentageSpacing, 100.0 * (Spalten[2] - Spalten[0]) / bisEnde);
    kopfzeile->setFont(schrift);
    // Opens the dialog for the functions' names; the panel closes by BitBtn66.
    a.knopf(p, S::BitBtn67, {440, 2, 20, 20}, QStringLiteral("…"));
    // "keine Funktion" comes first, so the index in the list equals the number of the function and
    // 0 means none.
    QStringList funktionen{QStringLiteral("keine Funktion")};
    for (int f = 1; f <= 10; ++f) funktionen << QStringLiteral("Funktion %1").arg(f);
    for (int n = 1; n <= Zeilen; ++n) {
        a.auswahl(p, z(Reihe::ZF_HA, n), zeile(Spalten[0], n, 146), funktionen);
        a.auswahl(p, z(Reihe::ZF_RA, n), zeile(Spalten[1], n, 146), funktionen);
        a.auswahl(p, z(Reihe::ZF_RE, n), zeile(Spalten[2], n, 146), funktionen);
    }
    p->hide();
}

void baueAnsichtUndRezept(Aufbau& a, QWidget* seite) {
    auto* p = a.panel(seite, S::Panel7, {8, 530, 385, 53});
    // The two view buttons take turns in one place; the page starts with "Manuell" showing.
    a.knopf(p, S::BitBtn10, {8, 10, 115, 34}, QStringLiteral("  Manuell  "));
    a.knopf(p, S::BitBtn11, {8, 10, 115, 34}, QStringLiteral("Automatik "))->hide();
    a.knopf(p, S::BitBtn8, {135, 10, 115, 34}, QStringLiteral("  Laden    "));
    a.knopf(p, S::BitBtn9, {262, 10, 115, 34}, QStringLiteral("Speichern"));
}

void baueGesamtanzeige(Aufbau& a, QWidget* seite) {
    auto* p = a.panel(seite, S::Panel3, {400, 530, 361, 53});
    a.knopf(p, S::Button31, {8, 11, 105, 32}, QStringLiteral("Gesamtrast"));
    a.balken(p, S::Gauge11, {120, 15, 140, 24});
    auto* gesamt = a.feld(p, S::Edit53, {266, 15, 50, 24});
    gesamt->setReadOnly(true);
    gesamt->setText(QStringLiteral("90"));
    a.label(p, S::Label60, {320, 15, 36, 24}, QStringLiteral("min."));
    // The date needs more room than the gauge; field and unit are hidden while it shows.
    a.digital(p, S::Panel5, {120, 8, 234, 38}, QColor(0, 255, 0), 29, 0)->hide();
}

}  // namespace

// The order of the calls sets the stacking: panels that share a place are siblings, and the one
// built later lies on top. Panel8, Panel10 and Panel14 therefore have to come after the table
// panels they cover.
void baueSeiteBrauprozess(Aufbau& a, QWidget* seite) {
    baueAnzeigen(a, seite);
    baueProzessleiste(a, seite);
    baueRasttabelle(a, seite);
    baueRuehrwerk(a, seite);
    baueFortschritt(a, seite);
    baueRasteditor(a, seite);
    baueHandbetrieb(a, seite);
    baueTexte(a, seite);
    baueZusatzfunktionen(a, seite);
    baueAnsichtUndRezept(a, seite);
    baueGesamtanzeige(a, seite);
}

}  // namespace sudlino
