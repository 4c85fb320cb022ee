// The main window against its layout tables: every region, page, panel and control
// with its holder, place, caption and hint; the pages of every page control; which of
// the panels that share a place is seen in which view; and every timer of the loop
// with its interval and its state at start.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolTip>
#include <map>
#include <optional>
#include <set>

#include "qt/bausteine.h"
#include "qt/hauptfenstertest.h"

namespace sudlino::test {
namespace {

// Each of the four numbers is skipped on its own: {Frei, Frei, 81, 81} checks the size alone,
// {789, 8, Frei, Frei} the corner alone. With Frei in all four, the row still checks the holder
// and whichever texts it gives.
constexpr int Frei = -99999;  // no size given: only the corner counts

// One row of the table. It is an aggregate filled by position, so the order of the members is the
// order inside the braces; caption and hint have defaults, and a row may stop after platz.
struct Zeile {
    std::string name;
    // Compared with the result of halter(), not with the direct Qt parent, so a container without
    // a catalogue name may lie between a control and the holder named here.
    std::string eltern;  // nearest named holder; "" for the window itself
    // QRect keeps its right edge, not its width, yet Frei survives the round trip: x and width of
    // -99999 give a right edge of -199999, and width() computes -199999 + 99999 + 1 = -99999
    // again.
    QRect platz;         // in the holder; width or height Frei for a place without size
    // An empty string means "not checked", so a row cannot demand that a caption is empty.
    std::string text = {};  // caption, design text or group title; "" for none to check
    // May be written with CR LF, as in the row of Image1; pruefe() drops the CR from the expected
    // text before it compares.
    std::string hinweis = {};
};

// Adds to the window fixture the questions the tables ask: who holds a control, what it says,
// which hint it gives, what stands beside it and which panel is seen at a place. The helpers look
// at the live widgets, so their answers depend on the view the window is in at that moment.
class Fenstertafel : public Hauptfenstertest {
protected:
    // The nearest ancestor that is a control of the catalogue, or the window.
    QWidget* halter(QWidget* x) const {
        // The walk starts at the parent, so a control is not taken for its own holder. Ancestors
        // without a name, or with one the catalogue does not know, are passed over.
        for (QWidget* p = x->parentWidget(); p; p = p->parentWidget()) {
            // Tested before the name, so the window ends the walk whatever its object name is;
            // pruefe() turns this case into the "" of the table.
            if (p == fenster.get()) return p;
            if (!p->objectName().isEmpty() && steuerNachName(p->objectName().toStdString())) return p;
        }
        // Reached when x does not lie below the window at all; pruefe() treats that as a fatal
        // failure of the row.
        return nullptr;
    }

    // Asks for one widget class after the other, because text and title have no common accessor in
    // Qt. A combo box, a slider or a plain panel gives "", so a table row with a caption for such
    // a control fails.
    static QString beschriftung(QWidget* x) {
        if (auto* k = dynamic_cast<QAbstractButton*>(x)) return k->text();
        if (auto* l = dynamic_cast<QLabel*>(x)) return l->text();
        if (auto* e = dynamic_cast<QLineEdit*>(x)) return e->text();
        if (auto* g = dynamic_cast<QGroupBox*>(x)) return g->title();
        if (auto* d = dynamic_cast<Digitalanzeige*>(x)) return d->text();
        return {};
    }

    // The hint the window shows when the pointer rests on x.
    static QString gezeigterHinweis(QWidget* x) {
        QToolTip::hideText();
        // The middle in the widget's own coordinates. The help event wants the same point twice,
        // local and on the screen, hence the mapToGlobal below.
        const QPoint mitte(x->width() / 2, x->height() / 2);
        QHelpEvent frage(QEvent::ToolTip, mitte, x->mapToGlobal(mitte));
        // Sent, not posted: the event has been handled when the call returns, so the next line can
        // read the result without running the event loop.
        QApplication::sendEvent(x, &frage);
        const QString t = QToolTip::isVisible() ? QToolTip::text() : QString();
        QToolTip::hideText();
        return t;
    }

    // Compares one row with the window. The ASSERT leaves this method alone, not the test that
    // loops over the table, so one broken row does not keep the later rows from being checked; the
    // trace puts the control's name into each message.
    void pruefe(const Zeile& z) {
        SCOPED_TRACE(z.name);
        QWidget* x = w(z.name);
        if (!x) return;
        QWidget* h = halter(x);
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(h == fenster.get() ? std::string() : h->objectName().toStdString(), z.eltern);
        // Mapped to the holder instead of read from geometry(), which is relative to the direct
        // parent. If an unnamed container at (4, 4) lies between them, a control at (10, 10)
        // inside it stands at (14, 14) for the table.
        const QPoint ecke = x->mapTo(h, QPoint(0, 0));
        const int soll[] = {z.platz.x(), z.platz.y(), z.platz.width(), z.platz.height()};
        const int ist[] = {ecke.x(), ecke.y(), x->width(), x->height()};
        const char* was[] = {"links", "oben", "Breite", "Höhe"};
        // Each number gets its own check with its name, so a failure tells whether left, top,
        // width or height is off.
        for (int i = 0; i < 4; ++i) {
            if (soll[i] != Frei) {
                EXPECT_EQ(ist[i], soll[i]) << was[i];
            }
        }
        if (!z.text.empty()) {
            EXPECT_EQ(beschriftung(x).toStdString(), z.text);
        }
        // The hint is asked for last and by a real help event, so this checks what the user is
        // shown and not merely a stored property.
        if (!z.hinweis.empty()) {
            QString erwartet = QString::fromStdString(z.hinweis);
            erwartet.remove(QLatin1Char('\r'));
            EXPECT_EQ(gezeigterHinweis(x).toStdString(), erwartet.toStdString());
        }
    }

    // The caption of the label right beside x on its holder (within 10 pixels, on the
    // same line); "" when there is none.
    static std::string nachbar(QWidget* x, bool rechts) {
        // Works on geometry() directly, which is allowed because just the siblings of x are
        // searched: both rectangles are relative to the same parent. The first label that fits is
        // the answer.
        const QRect g = x->geometry();
        for (auto* l : x->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
            const QRect r = l->geometry();
            // Same line means that the two vertical ranges overlap, not that the tops are equal: a
            // label of 16 pixels beside a field of 22 still counts.
            const bool gleicheZeile = r.top() < g.bottom() && r.bottom() > g.top();
            // right() is the last pixel inside the rectangle, hence the - 1. A field at x 100 with
            // width 50 has right() 149; a label starting at 153 is then 153 - 149 - 1 = 3 pixels
            // away.
            const int abstand = rechts ? r.left() - g.right() - 1 : g.left() - r.right() - 1;
            // A label that overlaps x has a negative distance and is no neighbour. isHidden() asks
            // whether the label itself was hidden, so labels on a page that is not in front are
            // still found.
            if (l != x && !l->isHidden() && gleicheZeile && abstand >= 0 && abstand <= 10)
                return l->text().toStdString();
        }
        return {};
    }

    // Which of `kandidaten` the brewer sees over the whole of `platz` on `seite`: the
    // one under every probe point, "" when none is or the points disagree.
    std::string gesehen(const char* seite, QRect platz, const std::set<std::string>& kandidaten) {
        // platz and the probe points are in the coordinates of this page. The page has to be the
        // one in front, as childAt() passes over widgets that are not visible.
        QWidget* s = w(seite);
        // The centre and the four corners, drawn in by 12 pixels to stay clear of the borders. For
        // {31, 180, 121, 345} the centre is (91, 352) and the upper right probe (139, 192).
        const QPoint proben[] = {platz.center(), platz.topLeft() + QPoint(12, 12), platz.topRight() + QPoint(-12, 12),
                                 platz.bottomLeft() + QPoint(12, -12), platz.bottomRight() + QPoint(-12, -12)};
        // The optional tells "no point probed yet" from "the last point hit no candidate", which
        // is the empty string and has to agree with the other points as well.
        std::optional<std::string> ergebnis;
        for (const QPoint& p : proben) {
            std::string treffer;
            // childAt() gives the innermost widget, often a field or button on the panel, so the
            // walk goes up until a candidate is met. Reaching the page leaves treffer empty.
            for (QWidget* x = s->childAt(p); x && x != s; x = x->parentWidget())
                if (kandidaten.count(x->objectName().toStdString())) {
                    treffer = x->objectName().toStdString();
                    break;
                }
            // One point that differs spoils the whole place: with four probes on Panel15 and one
            // on Panel12 the answer is "", which matches no panel the tests expect.
            if (ergebnis && *ergebnis != treffer) return "";
            ergebnis = treffer;
        }
        return ergebnis.value_or("");
    }
};

// Exact places are fixed for the large parts in the table. Controls entered there with Frei are
// held by the relations checked afterwards: order in a row, common line, unit beside the field,
// heading above the column.
TEST_F(Fenstertafel, RegionenPanelsUndSteuerelemente) {
    using namespace std::string_literals;
    std::vector<Zeile> tafel = {
        // Beside the pages.
        {"PageControl1", "", {8, 8, 777, 617}},
        {"Label66", "", {789, 8, Frei, Frei}, "Temperaturmessung simuliert"},
        {"Image1", "", {792, 27, 177, 470}, "",
         "Analoge Ist-Temperatur-Anzeige:\r\nDurch Doppel-Klick auf diese Anzeige kann die Temperatur-\r\n"
         "messung im Störungsfall neu gestartet werden."},
        {"Panel1", "", {792, 503, 177, 45}, "", "Digitale Ist-Temperatur-Anzeige"},
        {"Label63", "Panel1", {Frei, Frei, Frei, Frei}, "IST"},
        {"UpDown1", "Panel1", {Frei, Frei, Frei, Frei}},
        {"Panel4", "", {792, 552, 177, 45}, "72.0 °C", "Digitale Soll-Temperatur-Anzeige"},
        {"Label64", "Panel4", {Frei, Frei, Frei, Frei}, "SOLL"},
        {"UpDown2", "Panel4", {Frei, Frei, Frei, Frei}},
        {"Edit51", "", {833, 602, Frei, Frei}, "0"},
        {"Edit52", "", {937, 602, Frei, Frei}, "0"},
        // Page "Brauprozess".
        {"Panel2", "TabSheet1", {8, 8, 753, 97}},
        {"Image2", "Panel2", {Frei, Frei, 81, 81}},
        {"Image3", "Panel2", {Frei, Frei, 81, 81}},
        {"Image4", "Panel2", {Frei, Frei, 81, 81}},
        {"Image5", "Panel2", {Frei, Frei, 81, 81}},
        {"Image6", "Panel2", {Frei, Frei, 81, 81}},
        {"Label136", "Panel2", {Frei, Frei, Frei, Frei}},
        {"Button1", "Panel2", {Frei, Frei, Frei, Frei}, "Alarm pulsen"},
        {"Button17", "Panel2", {Frei, Frei, Frei, Frei}, "Settings speichern"},
        {"BitBtn65", "Panel2", {Frei, Frei, Frei, Frei}},
        {"BitBtn66", "Panel2", {Frei, Frei, Frei, Frei}},
        {"Panel6", "TabSheet1", {8, 109, 753, 67}},
        {"Button29", "Panel6", {Frei, Frei, Frei, Frei}, "Rast- und Brauerruftext"},
        {"Button30", "Panel6", {Frei, Frei, Frei, Frei}, "Rasteinstellungen"},
        {"Panel11", "TabSheet1", {8, 180, 281, 345}},
        {"Panel9", "TabSheet1", {295, 180, 227, 345}},
        {"Panel13", "TabSheet1", {528, 180, 233, 345}},
        {"Panel15", "TabSheet1", {528, 180, 233, 345}},
        {"Panel12", "TabSheet1", {528, 180, 233, 345}},
        {"Button9", "Panel12", {Frei, Frei, Frei, Frei}, "Heizung Ein"},
        {"Button8", "Panel12", {Frei, Frei, Frei, Frei}, "Rührwerk Ein"},
        {"Button10", "Panel12", {Frei, Frei, Frei, Frei}},  // named after the third relay's role
        {"Button11", "Panel12", {Frei, Frei, Frei, Frei}, "Alarm Ein"},
        {"Button20", "Panel12", {Frei, Frei, Frei, Frei}, "Simulation Ein"},
        {"Panel8", "TabSheet1", {31, 180, 121, 345}},
        {"Panel10", "TabSheet1", {152, 180, 609, 345}},
        {"Panel14", "TabSheet1", {296, 180, 465, 345}},
        {"BitBtn67", "Panel14", {Frei, Frei, Frei, Frei}},
        {"Panel7", "TabSheet1", {8, 530, 385, 53}},
        {"BitBtn10", "Panel7", {Frei, Frei, Frei, Frei}, "  Manuell  "},
        {"BitBtn11", "Panel7", {Frei, Frei, Frei, Frei}, "Automatik "},
        {"BitBtn8", "Panel7", {Frei, Frei, Frei, Frei}, "  Laden    "},
        {"BitBtn9", "Panel7", {Frei, Frei, Frei, Frei}, "Speichern"},
        {"Panel3", "TabSheet1", {400, 530, 361, 53}},
        {"Button31", "Panel3", {Frei, Frei, Frei, Frei}, "Gesamtrast"},
        {"Gauge11", "Panel3", {Frei, Frei, Frei, Frei}},
        {"Edit53", "Panel3", {Frei, Frei, Frei, Frei}},
        {"Label60", "Panel3", {Frei, Frei, Frei, Frei}, "min."},
        {"Panel5", "Panel3", {Frei, Frei, Frei, Frei}},
        // Page "Log Auswertung".
        {"Chart1", "TabSheet2", {0, 0, 769, 393}},
        {"Chart2", "TabSheet2", {0, 400, 769, 25}},
        {"Chart3", "TabSheet2", {0, 432, 769, 25}},
        {"Chart4", "TabSheet2", {0, 464, 769, 25}},
        {"Chart5", "TabSheet2", {0, 496, 769, 25}},
        {"Label61", "Chart1", {Frei, Frei, Frei, Frei}, "Status Rast:"},
        {"SpeedButton1", "Chart1", {Frei, Frei, Frei, Frei}},
        {"Button18", "TabSheet2", {Frei, Frei, Frei, Frei}, "Aktualisieren"},
        {"Button19", "TabSheet2", {Frei, Frei, Frei, Frei}, "Zoom out"},
        {"Button23", "TabSheet2", {Frei, Frei, Frei, Frei}, "AutoUpdate Ein"},
        {"Button24", "TabSheet2", {Frei, Frei, Frei, Frei}, "Zoom in"},
        {"BitBtn12", "TabSheet2", {Frei, Frei, Frei, Frei}, "  Log laden  "},
        {"BitBtn13", "TabSheet2", {Frei, Frei, Frei, Frei}, "Log drucken"},
        {"BitBtn15", "TabSheet2", {Frei, Frei, Frei, Frei}},
        {"BitBtn14", "TabSheet2", {Frei, Frei, Frei, Frei}},
        // Page "Einstellungen".
        {"PageControl2", "TabSheet3", {8, 5, 449, 172}},
        {"PageControl3", "TabSheet3", {8, 184, 449, 265}},
        {"PageControl4", "TabSheet3", {472, 5, 289, 285}},
        {"GroupBox6", "TabSheet3", {472, 303, 289, 100}, "Heiz- und Kühlkurven-Information"},
        {"GroupBox5", "TabSheet3", {8, 456, 753, 121}, "Temperaturmessung über Textdatei"},
        {"GroupBox9", "TabSheet3", {8, 456, 753, 121}, "Digitemp Steuerung"},
        {"Button2", "TabSheet3", {Frei, Frei, Frei, Frei}, "Zurücksetzen"},
        // Pages "Arduino" and "Hilfe".
        {"Memo1", "TabSheet8", {8, 16, 265, 561}},
        {"WebBrowser1", "TabSheet6", {8, 8, 745, 561}},
        {"Memo2", "TabSheet6", {Frei, Frei, Frei, Frei}},
    };
    // The rest table repeats its controls ten times. Rest n has its remaining time in Edit20+n, so
    // rest 3 uses Edit23; the down button is left out for rest 10 and the up button for rest 1,
    // because there is no row to move to.
    for (int n = 1; n <= 10; ++n) {
        const std::string k = std::to_string(n);
        const QRect frei(Frei, Frei, Frei, Frei);
        for (const char* stamm : {"Rastwahl", "Rastname", "Solltempwahl", "Solldauerwahl"})
            tafel.push_back({stamm + k, "Panel11", frei});
        for (const char* stamm : {"Brauerrufwahl", "Ruehrwerkwahl", "RWEinWahl", "RWAusWahl"})
            tafel.push_back({stamm + k, "Panel9", frei});
        tafel.push_back({"Gauge" + k, "Panel13", frei});
        tafel.push_back({"Edit" + std::to_string(20 + n), "Panel13", frei});
        for (const char* stamm : {"RastTypBtn", "PlusBtn", "XBtn"}) tafel.push_back({stamm + k, "Panel15", frei});
        if (n < 10) tafel.push_back({"DwnBtn" + k, "Panel15", frei});
        if (n > 1) tafel.push_back({"UpBtn" + k, "Panel15", frei});
        tafel.push_back({"RastNameWahl" + k, "Panel8", frei});
        tafel.push_back({"RastMeldeWahl" + k, "Panel10", frei});
        for (const char* stamm : {"ZF_HA", "ZF_RA", "ZF_RE"}) tafel.push_back({stamm + k, "Panel14", frei});
        tafel.push_back({"ProgressBar" + k, "Chart1", frei});
    }
    for (const auto& z : tafel) pruefe(z);

    // Left to right in their panels, each clear of the one before.
    const std::vector<std::vector<std::string>> reihen = {
        {"Image2", "Image3", "Image4", "Image5", "Image6", "Button1"},
        {"BitBtn1", "BitBtn2", "BitBtn3", "BitBtn17", "BitBtn16", "BitBtn4", "BitBtn5", "BitBtn6", "BitBtn7", "Button29"},
        {"Button31", "Gauge11", "Edit53", "Label60"},
        {"BitBtn10", "BitBtn8", "BitBtn9"},
    };
    // Both positions are relative to the parent, so a row may list just controls of one panel.
    // Touching is allowed: an image at 8 with width 81 ends at pixel 88, and the next may start at
    // 89.
    for (const auto& reihe : reihen)
        for (size_t i = 1; i < reihe.size(); ++i)
            EXPECT_GT(w(reihe[i])->x(), w(reihe[i - 1])->geometry().right()) << reihe[i - 1] << " / " << reihe[i];
    for (const char* knopf : {"BitBtn1", "BitBtn2", "BitBtn3", "BitBtn17", "BitBtn16", "BitBtn4", "BitBtn5", "BitBtn6",
                              "BitBtn7"})
        EXPECT_EQ(w(knopf)->size(), QSize(57, 57)) << knopf;
    // Those that take turns share one place.
    for (auto [a, b] : {std::pair{"Button29", "Button30"}, std::pair{"BitBtn10", "BitBtn11"},
                        std::pair{"BitBtn65", "BitBtn66"}})
        EXPECT_EQ(w(a)->geometry(), w(b)->geometry()) << a << " / " << b;
    // The countdown over the status picture's lower edge; the date where the gauge is.
    const QRect status = w("Image5")->geometry(), countdown = w("Label136")->geometry();
    // Panel2 holds both controls according to the table above, so their rectangles can be compared
    // without mapping.
    EXPECT_TRUE(status.contains(countdown.center())) << countdown.x() << "," << countdown.y();
    EXPECT_GT(countdown.center().y(), status.center().y());
    EXPECT_TRUE(w<QLabel>("Label136")->font().bold());
    EXPECT_EQ(w("Panel5")->x(), w("Gauge11")->x());
    EXPECT_TRUE(w("Panel5")->geometry().contains(w("Gauge11")->geometry()));
    // The rest status bars at the chart's right edge.
    for (int n = 1; n <= 10; ++n) {
        // 769 is the width of Chart1 in the table. A bar whose last pixel is 760 leaves 769 - 760
        // - 1 = 8 pixels at the edge; its left side must be at 384 (769 / 2 in whole numbers) or
        // beyond.
        const QRect r = w("ProgressBar" + std::to_string(n))->geometry();
        EXPECT_LE(769 - r.right() - 1, 10) << n;
        EXPECT_GE(r.left(), 769 / 2) << n;
    }

    // Every row of the rest table on one line across the panels, with its units beside it.
    for (int n = 1; n <= 10; ++n) {
        const std::string k = std::to_string(n);
        // The centres are relative to different panels and can be compared because those panels
        // all start at y 180. Moving one panel up or down breaks this check although its rows
        // still fit each other.
        const int mitte = w("Solltempwahl" + k)->geometry().center().y();
        for (const std::string& name : {"Rastwahl"s, "Rastname"s, "Solldauerwahl"s, "Brauerrufwahl"s, "RWEinWahl"s,
                                       "Gauge"s, "RastTypBtn"s, "RastNameWahl"s, "RastMeldeWahl"s, "ZF_HA"s})
            EXPECT_NEAR(w(name + k)->geometry().center().y(), mitte, 2) << name << k;
        // The unit is looked up through nachbar() and is therefore tied to where the label stands:
        // "/" has to lie between the on and the off time, "sek." behind the off time.
        const std::pair<std::string, const char*> einheiten[] = {
            {"Solltempwahl" + k, "°C"}, {"Solldauerwahl" + k, "min."}, {"RWEinWahl" + k, "/"},
            {"RWAusWahl" + k, "sek."}, {"Edit" + std::to_string(20 + n), "min."}};
        for (const auto& [feld, einheit] : einheiten) EXPECT_EQ(nachbar(w(feld), true), einheit) << feld;
    }
    EXPECT_EQ(nachbar(w("Edit53"), true), "min.");
    EXPECT_EQ(nachbar(w("Edit51"), false), "Port:");
    EXPECT_EQ(nachbar(w("Edit52"), false), "Status:");
    for (const char* name : {"Edit51", "Edit52", "Edit53"}) EXPECT_TRUE(w<QLineEdit>(name)->isReadOnly()) << name;

    // Column captions over their columns.
    const struct {
        const char* panel;
        std::string text;
        const char* spalte;
    } koepfe[] = {
        {"Panel11", "Temperatur", "Solltempwahl1"},   {"Panel11", "Dauer", "Solldauerwahl1"},
        {"Panel9", "Brauerruf", "Brauerrufwahl1"},    {"Panel9", "Rührwerk (EIN/AUS)", "RWEinWahl1"},
        {"Panel13", "Fortschritt", "Gauge1"},         {"Panel13", "Restdauer", "Edit21"},
        {"Panel10", "Brauerruf Texte", "RastMeldeWahl1"},
        {"Panel14", "Start Heiz-/Kühlphase        Start Rastphase                   Ende Rastphase", "ZF_RA1"},
    };
    for (const auto& kopf : koepfe) {
        // Headings are found by their text. The ASSERT below comes before the first use of the
        // pointer and ends the whole test if a text has changed.
        QLabel* gefunden = nullptr;
        for (auto* l : w(kopf.panel)->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
            if (l->text().toStdString() == kopf.text) gefunden = l;
        ASSERT_NE(gefunden, nullptr) << kopf.text;
        const QRect spalte = w(kopf.spalte)->geometry();
        // The heading must end above the first row and share at least some pixels with the column
        // in width; it need not start at the column's left edge.
        EXPECT_LT(gefunden->geometry().bottom(), spalte.top()) << kopf.text;
        EXPECT_TRUE(gefunden->geometry().left() < spalte.right() && gefunden->geometry().right() > spalte.left())
            << kopf.text;
    }

    // The three headings of the add-on functions each start over their column.
    for (auto* l : w("Panel14")->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        // The three headings are one label with spaces between the words, so each direct label of
        // Panel14 must contain all three; a further label there would fail the ASSERT below.
        const QString t = l->text();
        const struct {
            const char* wort;
            const char* spalte;
        } koepfe[] = {{"Start Heiz", "ZF_HA1"}, {"Start Rast", "ZF_RA1"}, {"Ende", "ZF_RE1"}};
        for (const auto& k : koepfe) {
            const int i = t.indexOf(QString::fromUtf8(k.wort));
            ASSERT_GE(i, 0) << k.wort;
            // Start of the word = left edge of the label + drawn width of the text before it. With
            // 4 as the middle and 4 as tolerance, the word may begin 0 to 8 pixels right of the
            // column's edge, so a change of font or of the number of spaces shows up here.
            const double x = l->x() + QFontMetricsF(l->font()).horizontalAdvance(t.left(i));
            EXPECT_NEAR(x, w(k.spalte)->x() + 4, 4) << k.wort;
        }
    }

    // The seven-segment displays: green actual, red target, bold, 48 and 29 pixels at most.
    const struct {
        const char* name;
        int pixel;
    } anzeigen[] = {{"Panel1", 48}, {"Panel4", 48}, {"Panel5", 29}};
    for (const auto& a : anzeigen) {
        auto* d = static_cast<Digitalanzeige*>(w(a.name));
        EXPECT_EQ(d->schrift().family(), Digitalanzeige::Familie) << a.name;
        EXPECT_TRUE(d->schrift().bold()) << a.name;
        EXPECT_LE(d->schrift().pixelSize(), a.pixel) << a.name;
    }
}

// The lists give titles in tab order, and comparing them whole catches a missing, added or moved
// page alike. At start the first page of each control is in front.
TEST_F(Fenstertafel, SeitenDerSeitensteuerungen) {
    const struct {
        const char* name;
        QStringList seiten;
    } tafel[] = {
        {"PageControl1", {"Brauprozess", "Log Auswertung", "Einstellungen", "Arduino", "Rezept Import", "Hilfe"}},
        {"PageControl2", {"Basisparameter", "Optik", "Rührwerk", "Überwachung", "Erweiterte Parameter"}},
        {"PageControl3", {"USB-Relais", "LPT-Relais", "WLAN-Relais", "Batch-Datei", "Arduino", "Fernzugriff"}},
        {"PageControl4", {"Puls / Gradient", "Hysterese", "PID"}},
    };
    for (const auto& t : tafel) {
        auto* reiter = w<QTabWidget>(t.name);
        ASSERT_NE(reiter, nullptr);
        QStringList titel;
        for (int i = 0; i < reiter->count(); ++i) titel << reiter->tabText(i);
        EXPECT_EQ(titel, t.seiten) << t.name;
        EXPECT_EQ(reiter->currentIndex(), 0) << t.name;
    }
    // The numbers in the page names do not follow the tab order: index 3 is TabSheet8 and index 5
    // is TabSheet6. Code that selects a page by index depends on the order held here.
    const char* seiten[] = {"TabSheet1", "TabSheet2", "TabSheet3", "TabSheet8", "TabSheetKBH", "TabSheet6"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(fenster->seiten()->widget(i)->objectName(), seiten[i]);
}

// The three switches (rest settings vs. texts, manual vs. automatic, the running
// process) and the add-on panel decide which panel of a shared place is seen; the
// simulation shows its label, the ETA view its date.
TEST_F(Fenstertafel, GeteilteOrteZeigenJeEinPanel) {
    // The places overlap in part: Panel10 reaches from x 152 to 760 and so covers the middle, the
    // right and part of the left place. That is why the test asks gesehen() what is on top, and
    // not just whether a panel is visible.
    const QRect rechts(528, 180, 233, 345), mitte(295, 180, 227, 345), links(8, 180, 281, 345);
    const std::set<std::string> panels = {"Panel11", "Panel9", "Panel13", "Panel15", "Panel12",
                                          "Panel8",  "Panel10", "Panel14"};
    // A click toggles the box, so it is clicked just when it is off; rest 1 is then chosen when a
    // later step presses BitBtn1.
    if (!w<QCheckBox>("Rastwahl1")->isChecked()) w<QCheckBox>("Rastwahl1")->click();
    // click() also works on a hidden button, so visibility is required first: the step must be one
    // the user can take. The ASSERT leaves the lambda without a click, and the expectations of the
    // step then report the rest.
    auto klick = [this](const char* name) {
        auto* k = w<QAbstractButton>(name);
        ASSERT_TRUE(k->isVisible()) << name;
        k->click();
    };
    // One user action and what must be seen after it. Controls not named in a step are not checked
    // there.
    struct Schritt {
        std::function<void()> tun;
        const char* wozu;
        std::vector<std::pair<QRect, std::string>> ortePanels;
        std::vector<std::string> sichtbar, verborgen;
    };
    // The steps build on one another: each starts in the view the step before left behind, so none
    // can be removed or moved alone. "Gestoppt", for example, needs the process that "Laeuft"
    // started.
    const std::vector<Schritt> schritte = {
        {[] {}, "Anfang", {{links, "Panel11"}, {mitte, "Panel9"}, {rechts, "Panel15"}},
         {"Panel6", "Button29", "BitBtn10", "Gauge11", "Edit53"},
         {"Button30", "BitBtn11", "BitBtn65", "BitBtn66", "Label66", "TrackBar1", "Panel5", "UpDown2"}},
        {[&] { klick("Button29"); }, "Texte", {{{31, 180, 121, 345}, "Panel8"}, {{152, 180, 609, 345}, "Panel10"}},
         {"Button30"}, {"Button29", "Panel14"}},
        {[&] { klick("Button30"); }, "Rasteinstellungen", {{links, "Panel11"}, {rechts, "Panel15"}}, {"Button29"},
         {"Button30", "Panel8", "Panel10"}},
        {[&] { w<QCheckBox>("CheckBox31")->click(); }, "Zusatzsteuerung ein", {{rechts, "Panel15"}}, {"BitBtn65"},
         {"BitBtn66"}},
        {[&] { klick("BitBtn65"); }, "Zusatzfunktionen", {{{296, 180, 465, 345}, "Panel14"}}, {"BitBtn66"},
         {"BitBtn65"}},
        {[&] { klick("BitBtn66"); }, "Zusatzfunktionen zu", {{rechts, "Panel15"}}, {"BitBtn65"}, {"BitBtn66", "Panel14"}},
        {[&] { klick("BitBtn1"); }, "Laeuft", {{rechts, "Panel13"}, {mitte, "Panel9"}}, {"UpDown2"}, {"Panel15"}},
        {[&] { klick("BitBtn10"); }, "Laeuft, manuell", {{rechts, "Panel12"}}, {"BitBtn11"},
         {"Panel6", "BitBtn10", "Panel13", "Panel15"}},
        {[&] { klick("BitBtn11"); }, "Laeuft, automatisch", {{rechts, "Panel13"}}, {"Panel6", "BitBtn10"},
         {"Panel12", "Panel15"}},
        {[&] { klick("BitBtn3"); }, "Gestoppt", {{rechts, "Panel15"}}, {"Panel6"}, {"Panel12", "UpDown2"}},
        {[&] { klick("BitBtn10"); }, "Manuell", {{rechts, "Panel12"}}, {"Button20"}, {"Panel6", "Label66"}},
        {[&] { klick("Button20"); }, "Simulation", {{rechts, "Panel12"}}, {"Label66", "TrackBar1"}, {}},
        {[&] { klick("Button20"); }, "Simulation aus", {}, {}, {"Label66", "TrackBar1"}},
        {[&] { klick("BitBtn11"); }, "Automatik", {{rechts, "Panel15"}}, {"Panel6", "BitBtn10"}, {"Panel12"}},
        {[&] {
             // Button31 goes round through five views. Four clicks lead from "Gesamtrast" to the
             // date, the fifth in the next step leads back, which the check of its text after the
             // loop confirms.
             for (int i = 0; i < 4; ++i) klick("Button31");
         },
         "ETA", {}, {"Panel5"}, {"Gauge11", "Edit53", "Label60"}},
        {[&] { klick("Button31"); }, "Gesamtrast", {}, {"Gauge11", "Edit53", "Label60"}, {"Panel5"}},
    };
    for (const auto& s : schritte) {
        SCOPED_TRACE(s.wozu);
        s.tun();
        // Lets Qt deal with the show, hide and layout events of the click before the places are
        // probed.
        QApplication::processEvents();
        for (const auto& [ort, panel] : s.ortePanels) EXPECT_EQ(gesehen("TabSheet1", ort, panels), panel);
        for (const auto& n : s.sichtbar) EXPECT_TRUE(w(n)->isVisible()) << n;
        for (const auto& n : s.verborgen) EXPECT_FALSE(w(n)->isVisible()) << n;
    }
    EXPECT_EQ(w<QAbstractButton>("Button31")->text(), "Gesamtrast");

    // The temperature source decides which group box of the settings page is seen.
    fenster->seiten()->setCurrentIndex(2);
    for (const auto& [quelle, seen] : {std::pair{"DIGITEMP", "GroupBox9"}, std::pair{"Textdatei", "GroupBox5"}}) {
        // The value is put into the settings past the widget, so the change has to be announced by
        // hand; abgleichen() then brings the window in line.
        logik->trockenlauf().einstellungen().setzeWert(EZ::Temperaturmessung, quelle);
        logik->wertGeaendert(Steuer::ComboBox39);
        fenster->abgleichen();
        QApplication::processEvents();
        EXPECT_EQ(gesehen("TabSheet3", {8, 456, 753, 121}, {"GroupBox5", "GroupBox9"}), seen) << quelle;
    }
}

// Every timer of the loop with its interval and its state before start-up; start-up
// then enables the temperature tick and the start timer.
TEST_F(Fenstertafel, TimerDerSchleife) {
    // A second program with its own loop, clock, answers and installation copy, independent of the
    // fixture's. They are declared before neu and are therefore destroyed after it.
    SimSchleife frisch;
    SimUhr frischeUhr(frisch);
    Antworten stumm;
    Installationskopie andere;
    Sudlino neu(frisch, frischeUhr, stumm, andere.pfad());
    const struct {
        const char* name;
        // In milliseconds: the 6000000 of HendiTimer divided by 60000 gives 100 minutes.
        uint32_t intervall;
        bool aktiv;
    } tafel[] = {
        {"Timer1", 1000, false},           {"Timer2", 1000, false},          {"GesUpdateTimer", 1000, false},
        {"MessageTimer", 1000, true},      {"TimerAEin", 4000, false},       {"TimerAAus", 1000, false},
        {"TimerHSet", 1000, false},        {"TimerHEin", 100, false},        {"TimerHAus", 1000, false},
        // The 100-minute count of uninterrupted heating begins with the first switching-on.
        {"HendiTimer", 6000000, false},    {"HendiBreakTimer", 5000, false}, {"TimerKSet", 1000, false},
        {"TimerKEin", 100, false},         {"TimerKAus", 1000, false},       {"TimerRSet", 1000, false},
        {"TimerREin", 1000, false},        {"TimerRAus", 1000, false},       {"Ueberwachungstimer", 60000, true},
        {"Timer3", 10000, false},          {"ArduinoTimer", 500, true},      {"Tmr_Rcv", 1000, false},
        {"DigitempTimer", 5000, false},    {"USB_Update_Tmr", 5000, false},  {"Batch_Update_Tmr", 5000, false},
        {"LogTimer", 5000, false},         {"LogUpdateTimer", 30000, false}, {"StartTimer", 500, false},
        {"TimerTimer", 1000, false},       {"TimerDlgMove", 50, false},     {"Journaltakt", 60000, false},
        {"WaechterTimer", 1000, false},
        // The phone page's push, only while its server runs.
        {"FernTimer", 1000, false},        {"PushTimer", 1000, false},
        // The broker's state once a second, only while MQTT is on.
        {"MqttTimer", 1000, false},
        // "Selbst einstellen", only while its experiment runs.
        {"TimerSelbst", 1000, false},
    };
    // Collects the names while the table is checked, so that the loop after it can look the other
    // way: a timer the loop knows and the table does not fails the test.
    std::set<std::string> bekannt;
    for (const auto& t : tafel) {
        bekannt.insert(t.name);
        const Timer* timer = frisch.timer(t.name);
        ASSERT_NE(timer, nullptr) << t.name;
        EXPECT_EQ(timer->intervall(), t.intervall) << t.name;
        EXPECT_EQ(timer->aktiv(), t.aktiv) << t.name;
    }
    // No timer of the window beside those of the table.
    for (const Timer* t : frisch.timer()) EXPECT_TRUE(bekannt.count(t->name())) << t->name();

    // Must come after the table is compared, since it switches on Timer1 and StartTimer, which the
    // table lists as off.
    neu.hochfahren();
    EXPECT_TRUE(frisch.timer("Timer1")->aktiv());
    EXPECT_TRUE(frisch.timer("StartTimer")->aktiv());
}

}  // namespace
}  // namespace sudlino::test
