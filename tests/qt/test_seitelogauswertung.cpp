// The page "Log Auswertung" in the real window on the offscreen platform: the sample log
// of the installation, a live log zoomed by clicks, and the printout as a PDF page
// rasterised by pdftoppm.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QAreaSeries>
#include <QChart>
#include <QChartView>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QImage>
#include <QLegend>
#include <QLabel>
#include <QLineSeries>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "base/simschleife.h"
#include "base/textdatei.h"
#include "base/uhr.h"
#include "gemeinsam/listendialoge.h"
#include "gemeinsam/tempordner.h"
#include "gemeinsam/testzugang.h"
#include "qt/bausteine.h"
#include "qt/hauptfenster.h"
#include "qt/qtanwendung.h"
#include "qt/seitelogauswertung.h"
#include "ui/sudlino.h"

using namespace sudlino;
namespace fs = std::filesystem;

namespace {

// The program on a copy of the build's installation, with its window; the page is in front.
struct Logseite : ::testing::Test {
    // Widgets need an application object. The constructor body runs before SetUp(), which builds
    // the window.
    Logseite() { qtAnwendung(); }

    // Copies only the subfolders of the installation, so tests may change or delete files freely.
    // The copy must be complete before the program starts on it, and the window is built on logic
    // that has already started up. The page has to be in front because isVisible() is also false
    // for a widget whose parent page is hidden.
    void SetUp() override {
        for (const auto& e : fs::directory_iterator(SUDLINO_DATEN))
            if (e.is_directory())
                fs::copy(e.path(), ordner / e.path().filename().string(), fs::copy_options::recursive);
        logik = std::make_unique<Sudlino>(schleife, uhr, dialoge, ordner.pfad);
        logik->hochfahren();
        fenster = std::make_unique<Hauptfenster>(*logik);
        fenster->show();
        fenster->seiten()->setCurrentIndex(1);
        QApplication::processEvents();
    }
    void TearDown() override {
        // The window was built on a reference to the logic, so it goes first.
        fenster.reset();
        logik.reset();
    }

    SeiteLogAuswertung& seite() { return *fenster->logseite(); }
    // The cast is unchecked: pass only controls that really are push buttons, and use element()
    // for the others.
    QPushButton* knopf(Steuer s) { return static_cast<QPushButton*>(fenster->steuerelement(s)); }
    QWidget* element(Steuer s) { return fenster->steuerelement(s); }
    const LogAnsicht& ansicht() { return logik->trockenlauf().logansicht(); }
    QLineSeries* linie(const char* name) { return seite().diagramm(0)->chart()->findChild<QLineSeries*>(name); }
    // Band i sits in diagram i + 1 and its series is named from 3 upwards: i = 0 is Series3 in
    // diagram 1, i = 3 is Series6 in diagram 4. Diagram 0 holds the two temperature lines.
    QAreaSeries* flaeche(int i) {
        return seite().diagramm(i + 1)->chart()->findChild<QAreaSeries*>(QStringLiteral("Series%1").arg(i + 3));
    }
    // Saves into the working directory instead of the temporary folder, so the picture is there to
    // look at after the test. Pending events are processed first so that the grab shows the
    // current state.
    fs::path bildSpeichern(const char* name) {
        QApplication::processEvents();
        const fs::path p = fs::current_path() / name;
        fenster->grab().save(QString::fromStdString(p.string()));
        return p;
    }

    // Order matters: the logic is given the loop, the clock, the dialogs and the folder, so these
    // are declared before it and destroyed after it.
    SimSchleife schleife;
    SimUhr uhr{schleife, 0, {2026, 3, 14, 9, 0, 0, 0}};
    test::Listendialoge dialoge;
    test::Tempordner ordner{"sudlino-logseite"};
    std::unique_ptr<Sudlino> logik;
    std::unique_ptr<Hauptfenster> fenster;
};

// Runs a shell command and returns what it wrote to standard output. Error output and exit status
// are not returned, and the text is empty if the command could not be started; callers notice
// failure by checking the text or the file they expect.
std::string ausfuehren(const std::string& befehl) {
    std::string aus;
    if (FILE* f = ::popen(befehl.c_str(), "r")) {
        char b[4096];
        size_t n;
        while ((n = std::fread(b, 1, sizeof b, f)) > 0) aus.append(b, n);
        ::pclose(f);
    }
    return aus;
}

bool dunkel(QRgb c) { return qGray(c) < 200; }  // small text at 60 dpi is grey, not black
// Greys from 200 to 250 are neither dark nor white, so faint edge pixels count as occupied for the
// frames but not as text.
bool weiss(QRgb c) { return qGray(c) > 250; }

}  // namespace

TEST_F(Logseite, ZeigtDasBeispiellogInFuenfDiagrammen) {
    // An unreadable log becomes an empty text here, and the row check below then stops the test.
    const auto zeilen = zerlegeZeilen(leseBytes(ordner / "log" / "Test-Log.log").value_or(""));
    ASSERT_GT(zeilen.size(), 1000u);  // a brew of the example recipe
    ASSERT_EQ(ansicht().Zeilen(), static_cast<int64_t>(zeilen.size()));

    const Logkurven& k = ansicht().kurven();
    QLineSeries* ist = linie("Series1");
    ASSERT_NE(ist, nullptr);
    // The first and the last row of the log are not drawn, so 1000 rows would give 998 points.
    EXPECT_EQ(ist->count(), static_cast<int>(zeilen.size()) - 2);
    EXPECT_EQ(linie("Series2")->count(), static_cast<int>(k.soll.size()));
    EXPECT_EQ(ist->name(), "Ist Temp");
    EXPECT_EQ(linie("Series2")->name(), "Soll Temp");
    EXPECT_DOUBLE_EQ(ist->at(5).y(), k.ist[5].wert);
    // The trailing spaces are part of the series names and are compared too.
    const char* titel[] = {"Heizung     ", "Rührwerk  ", "Kühlung     ", "Alarm      "};
    for (int i = 0; i < 4; ++i) {
        ASSERT_NE(flaeche(i), nullptr);
        EXPECT_EQ(flaeche(i)->upperSeries()->count(), static_cast<int>(k.baender[static_cast<size_t>(i)].size()));
        EXPECT_EQ(flaeche(i)->name(), QString::fromUtf8(titel[i]));
    }
    // The time axis reads the log's clock, whatever the machine's time zone: rows 1 … N − 2.
    auto* achse = qobject_cast<QDateTimeAxis*>(seite().diagramm(0)->chart()->axes(Qt::Horizontal).first());
    // The format is 20 characters long with both semicolons, just like the first two columns of a
    // log row, so the texts can be compared directly.
    EXPECT_EQ(achse->min().toString("dd.MM.yyyy;hh:mm:ss;").toStdString(), zeilen[1].substr(0, 20));
    EXPECT_EQ(achse->max().toString("dd.MM.yyyy;hh:mm:ss;").toStdString(), zeilen[zeilen.size() - 2].substr(0, 20));

    // The third relay's title follows its function on the settings page.
    logik->trockenlauf().einstellungen().setzeWert(EZ::Relais4, "Pumpe");
    // Storing the setting is followed by the change notice of its combo box, as when the brewer
    // picks a value; the title is checked only after that notice.
    ASSERT_TRUE(logik->wertGeaendert(Steuer::ComboBox28));
    EXPECT_EQ(flaeche(2)->name(), "Pumpe       ");

    // With the whole log on view only zooming in is possible. The live test below sees Button19
    // and BitBtn14 become enabled once a section is shown.
    EXPECT_TRUE(knopf(Steuer::Button24)->isEnabled());
    EXPECT_FALSE(knopf(Steuer::Button19)->isEnabled());
    EXPECT_FALSE(knopf(Steuer::Button18)->isEnabled());
    EXPECT_FALSE(knopf(Steuer::BitBtn14)->isEnabled());
    EXPECT_EQ(knopf(Steuer::Button23)->text(), "AutoUpdate Ein");
    EXPECT_EQ(knopf(Steuer::BitBtn12)->text(), "  Log laden  ");
    EXPECT_FALSE(knopf(Steuer::BitBtn15)->icon().isNull());
    EXPECT_FALSE(element(Steuer::Label61)->isVisible());
    EXPECT_FALSE(element(Steuer::ProgressBar1)->isVisible());
    bildSpeichern("logauswertung_beispiel.png");
}

// A brew in the window: the live log, refreshed, zoomed and scrolled by clicks; each
// redraw replaces every series once, never point by point.
TEST_F(Logseite, LiveLogGezoomtErsetztJedeReiheGanz) {
    logik->trockenlauf().rezeptUebernehmen(ordner / "Rezepte" / "Pils.rzt");
    logik->trockenlauf().timer("Timer1").stoppen();  // the temperature comes from the crude kettle below
    auto& teile = test::teile(*logik);
    // Both supervisions are off so that the invented temperature curve is not judged by them.
    teile.einst.setzeFlag(EZ::HeizungUeberwachen, false);
    teile.einst.setzeFlag(EZ::Sensorueberwachung, false);
    teile.mw.Isttemperatur = 18;
    knopf(Steuer::BitBtn1)->click();
    ASSERT_EQ(logik->trockenlauf().prozesszustand().zustand, Zustand::Laeuft);
    // 4500 passes of one simulated second make 75 minutes. The kettle gains 0.03 degrees per pass
    // while the heating output is on, 1.8 a minute, and loses 0.004 otherwise. The 900 rows
    // expected below come to one row per five seconds.
    for (int s = 0; s < 75 * 60; ++s) {
        teile.mw.Isttemperatur += teile.aktoren.ein(Ausgang::Heizung) ? 0.03 : -0.004;
        schleife.laufe(1000);
    }
    knopf(Steuer::Button18)->click();
    ASSERT_EQ(ansicht().Zeilen(), 900);
    EXPECT_TRUE(element(Steuer::Label61)->isVisible());
    // Rests count from 1 to Anzahl inclusive. The bars on this page must match the logic in
    // visibility and in value.
    for (int n = 1; n <= Rastplan::Anzahl; ++n) {
        const bool balken = logik->trockenlauf().anzeige().sichtbar(zeile(Reihe::Balken, n));
        EXPECT_EQ(element(zeile(Reihe::ProgressBar, n))->isVisible(), balken) << n;
        EXPECT_EQ(static_cast<QProgressBar*>(element(zeile(Reihe::ProgressBar, n)))->value(),
                  logik->trockenlauf().rastplan()[n].Fortschritt);
    }

    // Qt emits pointsReplaced once for a whole replace() and pointAdded for each append(), so the
    // two counters tell a single exchange from drawing point by point.
    int ersetzt = 0, einzeln = 0;
    std::vector<QXYSeries*> reihen = {linie("Series1"), linie("Series2")};
    for (int i = 0; i < 4; ++i) reihen.push_back(flaeche(i)->upperSeries());
    for (QXYSeries* r : reihen) {
        QObject::connect(r, &QXYSeries::pointsReplaced, [&] { ++ersetzt; });
        QObject::connect(r, &QXYSeries::pointAdded, [&] { ++einzeln; });
    }
    knopf(Steuer::Button24)->click();
    // 900 rows leave 898 to draw, from 1 up to but not including 899. A quarter goes on each side:
    // 1 + 224 = 225 and 899 - 224 = 675. The half in 224.5 is rounded to the even number.
    EXPECT_EQ(ansicht().ErsteZeile(), 225);  // W = 898, q = rnd(224.5) = 224
    EXPECT_EQ(ansicht().LetzteZeile(), 675);
    knopf(Steuer::Button24)->click();
    // Six series, two lines and four bands, times two zoom steps.
    EXPECT_EQ(ersetzt, 12);
    EXPECT_EQ(einzeln, 0);
    // LetzteZeile() is exclusive, so the plain difference is the number of points.
    EXPECT_EQ(linie("Series1")->count(), ansicht().LetzteZeile() - ansicht().ErsteZeile());
    EXPECT_TRUE(knopf(Steuer::Button19)->isEnabled());
    ASSERT_TRUE(knopf(Steuer::BitBtn14)->isEnabled());
    knopf(Steuer::BitBtn14)->click();
    // If the second zoom follows the same rule, 450 rows with q = rnd(112.5) = 112 leave 337 to
    // 563. The click then moves the start on by 113, half of that section, to 450.
    EXPECT_EQ(ansicht().ErsteZeile(), 450);
    bildSpeichern("logauswertung_gezoomt.png");

    knopf(Steuer::SpeedButton1)->click();
    ASSERT_FALSE(dialoge.gezeigt.empty());
    // Searching backwards from position 0 can match only there, so this tests the beginning of the
    // text.
    EXPECT_EQ(dialoge.gezeigt.back().text.rfind("Einschaltzeiten (hh:mm:ss):\r", 0), 0u);
}

// The printout as a PDF, rasterised: title, the five charts and the footer lie where
// the layout puts them, and the texts name the first and the last drawn row.
TEST_F(Logseite, DruckAlsPdfNachDemSeitenlayout) {
    if (std::system("command -v pdftoppm >/dev/null && command -v pdftotext >/dev/null") != 0)
        GTEST_SKIP() << "poppler-utils fehlen (scripts/abhaengigkeiten.sh)";
    // Zoomed first, so that the printout shows a section and not the whole log.
    knopf(Steuer::Button24)->click();

    const fs::path pdf = ordner / "Ausdruck.pdf";
    // The replaced hook stands in for the modal print dialog, which would block the test.
    // Returning false plays the brewer's cancel, true lets the printing go on.
    seite().druckdialog = [](QPrinter&) { return false; };
    knopf(Steuer::BitBtn13)->click();
    EXPECT_FALSE(fs::exists(pdf));  // cancelled: nothing printed
    Druckseite layout;
    seite().druckdialog = [&](QPrinter& d) {
        pdfEinrichten(d, QString::fromStdString(pdf.string()));
        // Taken from the printer after it has been set up for the PDF, so that the checks below
        // measure against the layout of the very device that is printed on.
        layout = seite().druckseiteFuer(d);
        return true;
    };
    knopf(Steuer::BitBtn13)->click();
    ASSERT_TRUE(fs::exists(pdf));
    EXPECT_TRUE(dialoge.gezeigt.empty());
    fs::copy_file(pdf, fs::current_path() / "logauswertung_druck.pdf", fs::copy_options::overwrite_existing);

    const std::string text = ausfuehren("pdftotext -layout '" + pdf.string() + "' -");
    EXPECT_NE(text.find(ansicht().kurven().titel), std::string::npos) << text;
    EXPECT_NE(text.find(ansicht().kurven().fusszeile), std::string::npos) << text;
    EXPECT_EQ(ansicht().kurven().titel, "Dokumentation des Brauvorgangs vom 14.03.2026");

    constexpr int Dpi = 60;
    ausfuehren("pdftoppm -r " + std::to_string(Dpi) + " -png -singlefile '" + pdf.string() + "' '" +
               (ordner / "seite").string() + "'");
    // With -singlefile pdftoppm adds no page number to the name, so the picture is seite.png.
    QImage bild(QString::fromStdString((ordner / "seite.png").string()));
    ASSERT_FALSE(bild.isNull());
    // One pixel is 20 device units: 60 / 1200 = 0.05, so the right margin of 600 units becomes 30
    // pixels. px() cuts off fractions, which is one reason why the comparisons below allow a few
    // pixels.
    const double m = Dpi / 1200.0;  // HighResolution PDF: 1200 device units per inch
    auto px = [&](int v) { return static_cast<int>(v * m); };
    EXPECT_NEAR(bild.width(), px(layout.seite.rechts + 600), 2);

    // Down the charts' left edge: the five chart frames and nothing else between them.
    const int rand = px(layout.seite.links);
    // Each entry is the first and last row of an unbroken occupied stretch: occupied rows 10, 11,
    // 12 and 20 would give {10, 12} and {20, 20}. Two neighbouring columns are read because
    // rounding can put the frame line one pixel beside the computed edge.
    std::vector<std::pair<int, int>> laeufe;
    for (int y = px(layout.diagramme[0].oben) - 3; y < px(layout.fusszeile.y); ++y) {
        const bool belegt = !weiss(bild.pixel(rand, y)) || !weiss(bild.pixel(rand + 1, y));
        if (belegt && (laeufe.empty() || laeufe.back().second != y - 1)) laeufe.push_back({y, y});
        else if (belegt) laeufe.back().second = y;
    }
    // Must stop the test on a wrong count, since the loop below indexes five entries.
    ASSERT_EQ(laeufe.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_NEAR(laeufe[i].first, px(layout.diagramme[i].oben), 2) << i;
        EXPECT_NEAR(laeufe[i].second, px(layout.diagramme[i].unten), 2) << i;
    }
    // Title and footer: dark text starting at their left edge, within their line.
    auto linkesterText = [&](int oben, int unten) {
        int links = bild.width();
        for (int y = oben; y <= unten; ++y)
            for (int x = 0; x < bild.width(); ++x)
                if (dunkel(bild.pixel(x, y))) links = std::min(links, x);
        return links;
    };
    // Ends two rows early to keep the frame of the first chart out of the title strip.
    const int titelUnten = px(layout.diagramme[0].oben) - 2;
    EXPECT_NEAR(linkesterText(px(layout.titel.y), titelUnten), px(layout.titel.x), 3);
    EXPECT_EQ(linkesterText(0, px(layout.titel.y) - 1), bild.width());  // nothing above the title
    const int fussOben = px(layout.fusszeile.y);
    EXPECT_NEAR(linkesterText(fussOben, fussOben + 10), px(layout.fusszeile.x), 3);
    EXPECT_EQ(linkesterText(px(layout.diagramme[4].unten) + 2, fussOben - 1), bild.width());
    EXPECT_EQ(linkesterText(fussOben + 12, bild.height() - 1), bild.width());  // nothing below the footer
}

// A brewer without a printer: "Als PDF speichern" beside the print dialog's own buttons,
// then the file dialog for the PDF, starting in the folder "log".
// "Brauprotokoll als PDF": recipe, kettle, rests with their brewer-call texts, on-times and
// warnings on the first page, the charts on the second; read back by pdftotext.
TEST_F(Logseite, BrauprotokollAlsPdf) {
    if (std::system("command -v pdftoppm >/dev/null && command -v pdftotext >/dev/null") != 0)
        GTEST_SKIP() << "poppler-utils fehlen (scripts/abhaengigkeiten.sh)";
    // Answers the program's file dialogs from a list and records each request, so no real dialog
    // opens.
    test::Listendateidialoge dateien;
    logik->trockenlauf().setzeDateidialoge(dateien);
    auto& plan = test::teile(*logik).plan;
    // Only rests 1 and 2 are chosen; the check for "Rast 3" further down relies on the others
    // staying unselected.
    plan[1].Rastwahl = true;
    plan[1].RastName = "Eiweißrast";
    plan[1].Solltemp = "57";
    plan[1].Solldauer = "15";
    plan[2].Rastwahl = true;
    plan[2].RastName = "Kochen";
    plan[2].Solltemp = "99";
    plan[2].Solldauer = "70";
    plan[2].Brauerruf = true;
    plan[2].RastMelde = "20.24 g Tettnanger";
    test::teile(*logik).warnungen.melden("Temperatur", "Temperaturdatei nicht lesbar: log.txt: Keine Berechtigung");
    knopf(Steuer::Button18)->click();  // the sample log of the installation

    const fs::path pdf = ordner / "log" / "Brauprotokoll.pdf";
    // The answer carries no extension, yet the file is expected as Brauprotokoll.pdf: the ending
    // has to be added by the program.
    dateien.antworten = {ordner / "log" / "Brauprotokoll"};
    ASSERT_NE(knopf(Steuer::btnBrauprotokoll), nullptr);
    EXPECT_EQ(knopf(Steuer::btnBrauprotokoll)->text(), "Brauprotokoll als PDF");
    knopf(Steuer::btnBrauprotokoll)->click();
    ASSERT_EQ(dateien.anfragen.size(), 1u);
    EXPECT_EQ(dateien.anfragen[0].titel, "Brauprotokoll als PDF");
    ASSERT_TRUE(fs::exists(pdf)) << "Hinweise: " << dialoge.gezeigt.size();
    fs::copy_file(pdf, fs::current_path() / "brauprotokoll.pdf", fs::copy_options::overwrite_existing);

    // -f and -l limit the text to one page, which proves that the entries stand on the first page
    // and the charts' title on the second.
    const std::string seite1 = ausfuehren("pdftotext -f 1 -l 1 -layout '" + pdf.string() + "' -");
    for (const char* erwartet :
         {"Brauprotokoll Test-Log", "Kessel: Kessel 1", "Log-Datei: log\\Test-Log.log", "Rasten",
          "1. Eiweißrast: 57 °C, 15 min., ", "2. Kochen: 99 °C, 70 min., ", "Brauerruf", "20.24 g Tettnanger",
          "Einschaltzeiten", "Heizung: ", "Alarm: ", "Warnungen", "Temperaturdatei nicht lesbar: log.txt: Keine Berechtigung"})
        EXPECT_NE(seite1.find(erwartet), std::string::npos) << erwartet << "\n" << seite1;
    EXPECT_EQ(seite1.find("Rast 3"), std::string::npos) << "a rest not chosen is not listed";
    const std::string seite2 = ausfuehren("pdftotext -f 2 -l 2 -layout '" + pdf.string() + "' -");
    EXPECT_NE(seite2.find(ansicht().kurven().titel), std::string::npos) << seite2;
    // The sheet renders: pdftoppm draws page 1 with dark text on it.
    ausfuehren("pdftoppm -r 40 -png -f 1 -l 1 -singlefile '" + pdf.string() + "' '" + (ordner / "blatt").string() + "'");
    QImage blatt(QString::fromStdString((ordner / "blatt.png").string()));
    ASSERT_FALSE(blatt.isNull());
    int dunkle = 0;
    for (int y = 0; y < blatt.height(); ++y)
        for (int x = 0; x < blatt.width(); ++x) dunkle += dunkel(blatt.pixel(x, y));
    // A blank sheet would give 0; the threshold only asks for a fair amount of text, not for a
    // certain look.
    EXPECT_GT(dunkle, 200);
}

// At the end of every brew its sheet lies beside its log.
TEST_F(Logseite, BrauprotokollAmEndeJedesSudsNebenDemLog) {
    if (std::system("command -v pdftotext >/dev/null") != 0) GTEST_SKIP() << "poppler-utils fehlen";
    test::teile(*logik).plan[1].Rastwahl = true;
    knopf(Steuer::BitBtn1)->click();
    ASSERT_EQ(logik->trockenlauf().prozesszustand().zustand, Zustand::Laeuft);
    // Two simulated minutes of brewing, so that there is a running log to ask for.
    schleife.laufe(120000);
    // The path is read while the brew is still running; the sheet must have the same name with the
    // ending .pdf and must not exist before the brew ends.
    const fs::path log = test::teile(*logik).braulog.pfad();
    ASSERT_FALSE(log.empty());
    fs::path pdf = log;
    pdf.replace_extension(".pdf");
    EXPECT_FALSE(fs::exists(pdf));
    knopf(Steuer::BitBtn3)->click();
    ASSERT_EQ(logik->trockenlauf().prozesszustand().zustand, Zustand::Beendet);
    ASSERT_TRUE(fs::exists(pdf)) << pdf;
    const std::string text = ausfuehren("pdftotext -layout '" + pdf.string() + "' -");
    // The heading uses the log's name without its first 4 and last 15 characters: of a
    // 30-character stem, 11 remain, starting at index 4.
    EXPECT_NE(text.find("Brauprotokoll " + log.stem().string().substr(4, log.stem().string().size() - 4 - 15)),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("Kessel: Kessel 1"), std::string::npos) << text;
    EXPECT_NE(text.find("Heizung: "), std::string::npos) << text;
}

TEST_F(Logseite, AlsPdfSpeichernAusDemDruckdialog) {
    const fs::path pdf = ordner / "log" / "Sud";
    std::vector<std::string> gesehen;
    QFileDialog* dateidialog = nullptr;
    // The click on BitBtn13 blocks in modal dialogs, so a timer plays the brewer from within their
    // event loops, looking every 20 ms at whichever dialog is in front.
    QTimer bediener;
    QObject::connect(&bediener, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* d = qobject_cast<QPrintDialog*>(modal)) {
            gesehen.push_back("Druckdialog");
            for (auto* b : d->findChildren<QPushButton*>())
                if (b->text() == "Als PDF speichern") b->click();
        } else if (auto* f = qobject_cast<QFileDialog*>(modal)) {
            // The name typed into the dialog's name field, as the brewer does; then accept
            // until it closes (a loaded machine may still be reading the folder).
            if (f != dateidialog) {
                dateidialog = f;
                gesehen.push_back("Dateidialog " + f->directory().absolutePath().toStdString());
            }
            // fileNameEdit is the object name of the name field in Qt's own file dialog. The name
            // is set again on each tick, before accepting.
            if (auto* name = f->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                name->setText(QString::fromStdString(pdf.filename().string()));
            // QFileDialog declares accept() as protected, so it is called by name through the
            // meta-object.
            QMetaObject::invokeMethod(f, "accept");
        }
    });
    bediener.start(20);
    knopf(Steuer::BitBtn13)->click();
    bediener.stop();
    ASSERT_EQ(gesehen.size(), 2u);
    EXPECT_EQ(gesehen[0], "Druckdialog");
    // The dialog's folder is expected with symbolic links resolved, hence canonical() on the
    // temporary path.
    EXPECT_EQ(gesehen[1], "Dateidialog " + fs::canonical(ordner / "log").string());
    const auto inhalt = leseBytes(ordner / "log" / "Sud.pdf");
    ASSERT_TRUE(inhalt);
    // Every PDF begins with this marker, so a real document was written and not just an empty
    // file.
    EXPECT_EQ(inhalt->substr(0, 5), "%PDF-");
}

// A log that cannot be made is told over the page tabs, readable in full.
TEST_F(Logseite, LogfehlerStehtLesbarUeberDenReitern) {
    // An ordinary file takes the place of the log folder, so no log can be created inside it. The
    // brew must start all the same; only the message appears.
    fs::remove_all(ordner / "log");
    test::schreibeRoh(ordner / "log", "");
    logik->trockenlauf().rezeptUebernehmen(ordner / "Rezepte" / "Pils.rzt");
    knopf(Steuer::BitBtn1)->click();
    ASSERT_EQ(logik->trockenlauf().prozesszustand().zustand, Zustand::Laeuft);
    auto* l = static_cast<QLabel*>(element(Steuer::LabelSpeicherfehler));
    ASSERT_TRUE(l->isVisible());
    EXPECT_EQ(l->text().toStdString(), logik->trockenlauf().anzeige().text(Steuer::LabelSpeicherfehler));
    // Measures the wrapped text with the label's own font. The result may grow beyond the given
    // rectangle, and that is how a text too long for the label shows up.
    const QRect noetig =
        l->fontMetrics().boundingRect(l->contentsRect(), Qt::TextWordWrap | Qt::AlignCenter, l->text());
    EXPECT_LE(noetig.height(), l->contentsRect().height()) << l->text().toStdString();
    EXPECT_LE(noetig.width(), l->contentsRect().width());
    bildSpeichern("logauswertung_logfehler.png");
}

// The window scales its contents by the brewer's window size; inside the charts too.
TEST_F(Logseite, DiagrammeSkalierenMitDemFenster) {
    // Taken before scaling, as the base for all comparisons below.
    const QRectF vorher = seite().diagramm(0)->chart()->plotArea();
    const QRectF band = seite().diagramm(1)->chart()->plotArea();
    inhaltSkalieren(fenster.get(), 1.25);
    // Lets the pending layout work finish before the new plot areas are read.
    QApplication::processEvents();
    const QRectF nachher = seite().diagramm(0)->chart()->plotArea();
    EXPECT_NEAR(nachher.left(), vorher.left() * 1.25, 1);
    EXPECT_NEAR(nachher.width(), vorher.width() * 1.25, 1);
    EXPECT_NEAR(nachher.height(), vorher.height() * 1.25, 1);
    EXPECT_NEAR(seite().diagramm(1)->chart()->plotArea().height(), band.height() * 1.25, 1);
    // 12.5 is 10 pixels times 1.25. Pixel sizes are whole numbers, so the tolerance accepts both
    // 12 and 13.
    EXPECT_NEAR(seite().diagramm(0)->chart()->legend()->font().pixelSize(), 12.5, 0.6);
    bildSpeichern("logauswertung_skaliert.png");
}
