/*
 * Drives the main window through its widgets, with clicks, keys, focus changes and Qt events, and
 * compares what arrives in the program's parts, and the other way round. A write to the display
 * registry (anzeige) reaches the widget at once, while changes to the plan, the settings or the
 * process state show after fenster->abgleichen(). Timers run when a test calls schleife.laufe()
 * with milliseconds. Questions to the user are answered from dialoge.folge and their texts
 * collected in dialoge.texte. Tests that need another state before the window exists drop the
 * fixture's window, change the settings and build a new one. The disabled test towards the end
 * writes pictures of the pages and dialogs instead of checking values.
 */
#include <gtest/gtest.h>

#include <chrono>

#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTabBar>
#include <QProgressBar>
#include <QSlider>
#include <QSystemTrayIcon>
#include <QStyle>
#include <QStyleOptionButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QUrl>
#include <QToolButton>
#include <QToolTip>
#include <QFileDialog>
#include <QFrame>
#include <QPrintDialog>
#include <QPrinter>
#include <QGroupBox>
#include <QPushButton>
#include <functional>
#include <type_traits>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <tuple>

#include "base/simschleife.h"
#include "gemeinsam/steuerausgabe.h"
#include "base/uhr.h"
#include "qt/bausteine.h"
#include "qt/bindung.h"
#include "qt/hauptfenster.h"
#include "qt/qtfunktionsdialog.h"
#include "qt/qtbrauerrufdialog.h"
#include "qt/qtdialoge.h"
#include <QTimer>
#include "qt/qtmultistartfenster.h"
#include "qt/qtzeitstartfenster.h"
#include <QDateEdit>
#include <QTimeEdit>
#include "qt/hauptfenstertest.h"
#include "qt/qtanwendung.h"
#include "ui/behaelter.h"
#include "ui/einstellungsfelder.h"
#include "ui/einstellungsseiten.h"
#include "ui/sudlino.h"
#include "gemeinsam/kbhdatenbanken.h"
#include "gemeinsam/listendialoge.h"
#include "gemeinsam/tempordner.h"
#include "gemeinsam/testzugang.h"

using namespace sudlino;
namespace fs = std::filesystem;

namespace {

using test::Hauptfenstertest;

TEST_F(Hauptfenstertest, RahmenSeitenUndNamen) {
    EXPECT_EQ(fenster->size(), QSize(977, 632));
    // Equal minimum and maximum make the window fixed for the user; its size changes through the
    // scaling factor.
    EXPECT_EQ(fenster->minimumSize(), fenster->maximumSize());
    const auto flags = fenster->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(fenster->font().family(), "Arial");
    EXPECT_EQ(fenster->font().pixelSize(), 12);
    EXPECT_EQ(fenster->frameGeometry().topLeft(), QPoint(20, 20));

    auto* seiten = w<QTabWidget>("PageControl1");
    ASSERT_NE(seiten, nullptr);
    EXPECT_EQ(seiten->geometry(), QRect(8, 8, 777, 617));
    const QStringList titel{"Brauprozess", "Log Auswertung", "Einstellungen", "Arduino", "Rezept Import", "Hilfe"};
    // Fatal, because the loop below indexes the list of titles by tab number and would run past
    // its end with an extra page.
    ASSERT_EQ(seiten->count(), titel.size());
    for (int i = 0; i < seiten->count(); ++i) EXPECT_EQ(seiten->tabText(i), titel[i]) << i;
    EXPECT_EQ(seiten->currentIndex(), 0);
    EXPECT_EQ(seiten->widget(3)->objectName(), "TabSheet8");
    EXPECT_EQ(seiten->widget(4)->objectName(), "TabSheetKBH");

    // Compared with geometry(), which is relative to the direct parent: Image1 and Panel1 are
    // measured in the window, Image2 in its panel. Panel12, Panel13 and Panel15 have the same
    // rectangle on purpose, as they take turns.
    const struct {
        const char* name;
        QRect platz;
    } plaetze[] = {
        {"Image1", {792, 27, 177, 470}},  {"Panel1", {792, 503, 177, 45}},  {"Panel4", {792, 552, 177, 45}},
        {"Panel2", {8, 8, 753, 97}},      {"Panel6", {8, 109, 753, 67}},    {"Panel11", {8, 180, 281, 345}},
        {"Panel9", {295, 180, 227, 345}}, {"Panel13", {528, 180, 233, 345}}, {"Panel15", {528, 180, 233, 345}},
        {"Panel12", {528, 180, 233, 345}}, {"Panel8", {31, 180, 121, 345}},  {"Panel10", {152, 180, 609, 345}},
        {"Panel14", {296, 180, 465, 345}}, {"Panel7", {8, 530, 385, 53}},    {"Panel3", {400, 530, 361, 53}},
        {"Image2", {8, 8, 81, 81}},       {"BitBtn1", {5, 5, 57, 57}},
    };
    for (const auto& p : plaetze) {
        if (auto* x = w(p.name)) {
            EXPECT_EQ(x->geometry(), p.platz) << p.name;
        }
    }

    std::vector<std::string> namen = {
        "Label66", "Image7", "TrackBar1", "Label63", "Label64", "UpDown1", "UpDown2", "Edit51", "Edit52",
        "Image3", "Image4", "Image5", "Image6", "Label136", "Button1", "Button17", "BitBtn65", "BitBtn66",
        "BitBtn2", "BitBtn3", "BitBtn17", "BitBtn16", "BitBtn4", "BitBtn5", "BitBtn6", "BitBtn7", "Button29",
        "Button30", "Button9", "Button8", "Button10", "Button11", "Button13", "Button14", "Button15", "Button16",
        "Button20", "BitBtn67", "BitBtn10", "BitBtn11", "BitBtn8", "BitBtn9", "Button31", "Gauge11", "Edit53",
        "Label60", "Panel5", "TabSheet1", "TabSheet2", "TabSheet3", "TabSheet6"};
    // The labels of rest n follow three number series beside the edit field. For n = 3 the names
    // are Edit23, Label28, Label8 (2 + 2 * 3) and Label39; over ten rests the middle series runs
    // from Label4 to Label22 in even numbers.
    for (int n = 1; n <= 10; ++n) {
        const std::string k = std::to_string(n);
        for (const char* stamm : {"Rastwahl", "Rastname", "Solltempwahl", "Solldauerwahl", "Brauerrufwahl",
                                  "Ruehrwerkwahl", "RWEinWahl", "RWAusWahl", "Gauge", "RastTypBtn", "PlusBtn",
                                  "XBtn", "RastNameWahl", "RastMeldeWahl", "ZF_HA", "ZF_RA", "ZF_RE"})
            namen.push_back(stamm + k);
        namen.push_back("Edit" + std::to_string(20 + n));
        namen.push_back("Label" + std::to_string(25 + n));
        namen.push_back("Label" + std::to_string(2 + 2 * n));
        namen.push_back("Label" + std::to_string(36 + n));
        if (n < 10) namen.push_back("DwnBtn" + k);
        if (n > 1) namen.push_back("UpBtn" + k);
    }
    for (const auto& n : namen) w(n);
    // The ends of the table: rest 10 cannot move down and rest 1 cannot move up, so these two
    // buttons must not exist at all.
    EXPECT_EQ(fenster->findChild<QWidget*>("DwnBtn10"), nullptr);
    EXPECT_EQ(fenster->findChild<QWidget*>("UpBtn1"), nullptr);

    // Entry 0 is "keine Funktion" and ten functions follow, so the index of an entry is the number
    // of its function, and the plan can store the index as it is.
    if (auto* zf = w<QComboBox>("ZF_RE10")) {
        ASSERT_EQ(zf->count(), 11);
        EXPECT_EQ(zf->itemText(0), "keine Funktion");
        EXPECT_EQ(zf->itemText(10), "Funktion 10");
    }
    // The scale runs from 0 to 1000, but smaller values are the higher temperatures, as the key
    // test further down shows; 790 is the start position that test counts from.
    if (auto* schieber = w<QSlider>("TrackBar1")) {
        EXPECT_EQ(schieber->orientation(), Qt::Vertical);
        EXPECT_EQ(schieber->minimum(), 0);
        EXPECT_EQ(schieber->maximum(), 1000);
        EXPECT_EQ(schieber->tickInterval(), 100);
        EXPECT_EQ(schieber->value(), 790);
    }
}

TEST_F(Hauptfenstertest, AnfangszustandDesRegistersIstAngewandt) {
    EXPECT_TRUE(w("Panel12")->isHidden());
    EXPECT_TRUE(w("UpDown2")->isHidden());
    // Not hidden although the user sees Panel15 at the same place: Panel13 lies beneath it.
    // Starting the process hides Panel15 and so uncovers the progress view.
    EXPECT_FALSE(w("Panel13")->isHidden());
    EXPECT_EQ(w<QAbstractButton>("Button10")->text(), "Kühlung Ein");
    // The start-up ends in the settings view: the labels show the start-up rest program's names.
    EXPECT_EQ(w<QLabel>("Rastname3")->text().toStdString(), test::teile(*logik).plan[3].RastName);
    EXPECT_NE(test::teile(*logik).plan[3].RastName, "Rast");
    EXPECT_EQ(static_cast<Digitalanzeige*>(w("Panel4"))->text(), "72.0 °C");
    // Seven-segment digits, as large as the panel allows.
    for (const char* name : {"Panel1", "Panel4"}) {
        auto* d = static_cast<Digitalanzeige*>(w(name));
        EXPECT_EQ(d->schrift().family(), Digitalanzeige::Familie);
        EXPECT_TRUE(d->schrift().bold());
        EXPECT_LE(d->schrift().pixelSize(), 48);
        // The font size is chosen to suit the panel, so the text must fit the width as well as
        // stay within the 48 pixels.
        EXPECT_LE(QFontMetrics(d->schrift()).horizontalAdvance(d->text()), d->width());
    }
    EXPECT_EQ(fenster->windowTitle().toStdString(), test::teile(*logik).titel.fenstertitel());
    // The play glyph is drawn at build time; it must have reached the start button.
    EXPECT_FALSE(w<QAbstractButton>("BitBtn1")->icon().isNull());
    EXPECT_FALSE(w<QLabel>("Image1")->pixmap().isNull());
}

// Every change here goes through the registry and none is followed by abgleichen(): the window has
// to listen to the registry itself. The cases cover one control of most widget kinds, since each
// kind shows text, value and colour in its own way.
TEST_F(Hauptfenstertest, RegisteraenderungErreichtDieWidgets) {
    auto& a = test::teile(*logik).anzeige;
    a.verbergen(Steuer::Panel13);
    EXPECT_TRUE(w("Panel13")->isHidden());
    a.zeigen(Steuer::Panel12);
    EXPECT_FALSE(w("Panel12")->isHidden());
    a.setzeText(Steuer::Button31, "Gesamtheizzeit");
    EXPECT_EQ(w<QAbstractButton>("Button31")->text(), "Gesamtheizzeit");
    a.setzeAktiv(Steuer::BitBtn1, false);
    EXPECT_FALSE(w("BitBtn1")->isEnabled());
    a.setzeText(Steuer::Edit53, "42");
    EXPECT_EQ(w<QLineEdit>("Edit53")->text(), "42");
    a.setzeText(Steuer::Panel1, "63.5 °C");
    EXPECT_EQ(static_cast<Digitalanzeige*>(w("Panel1"))->text(), "63.5 °C");

    // An entry that only changes the enabled state must not wipe the caption.
    a.setzeAktiv(Steuer::PlusBtn4, false);
    EXPECT_EQ(w<QAbstractButton>("PlusBtn4")->text(), "+");
    // A caption cleared by the registry is cleared.
    a.setzeText(Steuer::Label136, "00:10");
    a.setzeText(Steuer::Label136, "");
    EXPECT_EQ(w<QLabel>("Label136")->text(), "");

    a.setzeFarbe(Steuer::Rastwahl2, Farbe::hinweis());
    auto* kaestchen = w("Rastwahl2");
    // The hint colour is a role of the system palette and not a fixed value, so the expectation is
    // read from the running application.
    EXPECT_EQ(kaestchen->palette().color(QPalette::Window), QApplication::palette().color(QPalette::ToolTipBase));
    // Without this flag Qt does not paint the Window colour of the palette behind a child widget,
    // and the colour would be set but not seen.
    EXPECT_TRUE(kaestchen->autoFillBackground());
    a.setzeFarbe(Steuer::Rastname2, Farbe::rgb(1, 2, 3));
    EXPECT_EQ(w("Rastname2")->palette().color(QPalette::Window), QColor(1, 2, 3));

    a.setzeWert(Steuer::Gauge3, 40);
    EXPECT_EQ(w<QProgressBar>("Gauge3")->value(), 40);
    a.setzeFarbe(Steuer::Gauge3, Farbe::rgb(255, 140, 140));
    // Progress bars are coloured through a style sheet and not through the palette, so the colour
    // appears as hex text: 255, 140, 140 is ff, 8c, 8c.
    EXPECT_TRUE(w("Gauge3")->styleSheet().contains("#ff8c8c"));
    EXPECT_TRUE(w("Gauge3")->styleSheet().contains("#c0dcc0"));  // bar colour kept
    a.setzeWert(Steuer::UpDown2, 63);
    EXPECT_EQ(static_cast<AufAb*>(w("UpDown2"))->position(), 63);

    a.verbergen(Steuer::TabSheetKBH);
    // The tab is made invisible and not removed, so the pages behind it keep their index; the help
    // page stays number 5 either way.
    EXPECT_FALSE(fenster->seiten()->isTabVisible(4));
    a.zeigen(Steuer::TabSheetKBH);
    EXPECT_TRUE(fenster->seiten()->isTabVisible(4));

    a.setzeText(Steuer::Hauptfenster, "Sudlino V 1.64 - Kessel 2");
    EXPECT_EQ(fenster->windowTitle(), "Sudlino V 1.64 - Kessel 2");
    // The taskbar text is an entry of its own in the registry. Setting it changes the icon text of
    // the window and is kept apart from the title set just before.
    a.setzeText(Steuer::Taskleiste, "Kessel 2 - 64°C, 40%");
    EXPECT_EQ(fenster->windowIconText(), "Kessel 2 - 64°C, 40%");
}

// The widget class of a kind (ours have no meta object, so no qobject_cast).
template <class W>
bool istArt(QWidget* w) {
    // Each instantiation is a plain function of one signature, which lets the table below keep the
    // checks for different classes in one map.
    return dynamic_cast<W*>(w) != nullptr;
}

// The catalogue and the window agree in both directions: every control of the catalogue
// has its widget of the right kind under its name (only those of pages still to come have
// none), and every named widget of the window is a control of the catalogue.
TEST_F(Hauptfenstertest, KatalogUndWidgetsStimmenUeberein) {
    // Pages behind the first are built when they are first shown. Without this call the controls
    // of pages not yet opened would have no widget and the comparison would fail for them.
    fenster->alleSeitenBauen();
    const std::set<Steuer> ohneWidget = {Steuer::Hauptfenster, Steuer::Taskleiste,
                                         // a chart series, and KBH import
                                         Steuer::Series5, Steuer::Label125};
    // Several kinds share a class: text and picture are both QLabel, both sorts of button are
    // QPushButton, and a page may be any widget. A kind that is absent here makes at() throw, so a
    // new kind needs a line in this table.
    const std::map<Steuerart, bool (*)(QWidget*)> passt = {
        {Steuerart::Seitensteuerung, &istArt<QTabWidget>}, {Steuerart::Seite, &istArt<QWidget>},
        {Steuerart::Panel, &istArt<QFrame>},               {Steuerart::Gruppe, &istArt<QGroupBox>},
        {Steuerart::Beschriftung, &istArt<QLabel>},        {Steuerart::Bild, &istArt<QLabel>},
        {Steuerart::Digital, &istArt<Digitalanzeige>},     {Steuerart::Knopf, &istArt<QPushButton>},
        {Steuerart::Bildknopf, &istArt<QPushButton>},      {Steuerart::Kaestchen, &istArt<QCheckBox>},
        {Steuerart::Feld, &istArt<QLineEdit>},             {Steuerart::Auswahl, &istArt<QComboBox>},
        {Steuerart::Balken, &istArt<QProgressBar>},        {Steuerart::Schieber, &istArt<QSlider>},
        {Steuerart::AufAb, &istArt<AufAb>},                {Steuerart::Memo, &istArt<QPlainTextEdit>},
        {Steuerart::Browser, &istArt<QTextBrowser>},       {Steuerart::Rollbalken, &istArt<QScrollBar>},
    };
    for (size_t i = 0; i < Steueranzahl; ++i) {
        const auto s = static_cast<Steuer>(i);
        // The name is handed over with its length, so the conversion does not depend on a
        // terminating zero.
        const auto treffer = eigene(QString::fromUtf8(name(s).data(), name(s).size()));
        if (ohneWidget.count(s)) {
            // The list of exceptions is checked too: once such a control gets a widget, the test
            // fails until its entry is taken out.
            EXPECT_TRUE(treffer.empty()) << s << " hat nun ein Widget";
            continue;
        }
        // Exactly one: a missing control and a name given twice both fail. It also guards the
        // front() on the next line.
        ASSERT_EQ(treffer.size(), 1) << s;
        EXPECT_TRUE(passt.at(art(s))(treffer.front())) << s << " ist " << treffer.front()->metaObject()->className();
    }
    // Now the opposite direction, from the widgets to the catalogue: a misspelt or new name in the
    // window is found here.
    for (auto* w : eigene()) {
        const QString n = w->objectName();
        // Qt's own parts of a page control and a combo box carry names of their own.
        if (n.isEmpty() || n.startsWith("qt_") || n.startsWith("Scroll")) continue;
        EXPECT_TRUE(steuerNachName(n.toStdString())) << n.toStdString();
    }
}

TEST_F(Hauptfenstertest, BildAusDerInstallationFehlendesBildLaesstDasAlte) {
    // The odd size of 7 by 5 serves as a mark: finding it in the label proves that this very file
    // was loaded.
    QImage bild(7, 5, QImage::Format_RGB32);
    bild.fill(Qt::red);
    fs::create_directories(inst.pfad() / "Graphics");
    ASSERT_TRUE(bild.save(QString::fromStdString((inst.pfad() / "Graphics" / "Probe.bmp").string()), "BMP"));

    auto& a = test::teile(*logik).anzeige;
    // The registry names the picture with a backslash while the file was created through a path
    // with the system's own separator, so the window has to translate the path to find it.
    a.setzeBild(Steuer::Image2, "Graphics\\Probe.bmp");
    auto* bildfeld = w<QLabel>("Image2");
    ASSERT_FALSE(bildfeld->pixmap().isNull());
    EXPECT_EQ(bildfeld->pixmap().size(), QSize(7, 5));
    // The cache key changes when another pixmap takes its place, so an equal key means that the
    // old picture was left untouched.
    const auto vorher = bildfeld->pixmap().cacheKey();
    a.setzeBild(Steuer::Image2, "Graphics\\fehlt.bmp");
    EXPECT_EQ(bildfeld->pixmap().cacheKey(), vorher);

    // The same file on a button arrives as its icon instead of a pixmap. Buttons also differ when
    // a file is missing: they lose their picture, as the test of the start modes shows.
    a.setzeBild(Steuer::RastTypBtn1, "Graphics\\Probe.bmp");
    EXPECT_FALSE(w<QAbstractButton>("RastTypBtn1")->icon().isNull());
}

TEST_F(Hauptfenstertest, FelderInBeideRichtungen) {
    auto* solltemp = w<QLineEdit>("Solltempwahl1");
    ASSERT_NE(solltemp, nullptr);
    // The delivered start-up recipe fills the table; the widgets show it.
    EXPECT_EQ(solltemp->text().toStdString(), test::teile(*logik).plan[1].Solltemp);
    // With everything selected, the first accepted key replaces the old text; otherwise the digits
    // would be added to the recipe's value.
    solltemp->setFocus();
    solltemp->selectAll();
    tippen(solltemp, "6x5");  // the letter is refused
    EXPECT_EQ(solltemp->text(), "65");
    EXPECT_EQ(test::teile(*logik).plan[1].Solltemp, "65");

    tippen(w("RastMeldeWahl2"), "Jod");
    EXPECT_EQ(test::teile(*logik).plan[2].RastMelde, "Jod");

    // The new value must differ from what is shown, or the sync could not be seen to work:
    // normally "90", and "91" when the recipe already holds "90". The tick box below is turned
    // over for the same reason.
    const QString dauerVorher = w<QLineEdit>("Solldauerwahl2")->text();
    test::teile(*logik).plan[2].Solldauer = dauerVorher == "90" ? "91" : "90";
    const QString dauerNeu = QString::fromStdString(test::teile(*logik).plan[2].Solldauer);
    test::teile(*logik).plan[3].Rastwahl = !w<QCheckBox>("Rastwahl3")->isChecked();
    const bool wahlNeu = test::teile(*logik).plan[3].Rastwahl;
    test::teile(*logik).plan[4].ZF_RA = 3;
    // Shown in Edit25, since the remaining time of rest n belongs to Edit20+n.
    test::teile(*logik).plan[5].Restdauer = "-2";
    EXPECT_EQ(w<QLineEdit>("Solldauerwahl2")->text(), dauerVorher);  // not before the sync
    fenster->abgleichen();
    EXPECT_EQ(w<QLineEdit>("Solldauerwahl2")->text(), dauerNeu);
    EXPECT_EQ(w<QCheckBox>("Rastwahl3")->isChecked(), wahlNeu);
    EXPECT_EQ(w<QComboBox>("ZF_RA4")->currentIndex(), 3);
    EXPECT_EQ(w<QLineEdit>("Edit25")->text(), "-2");

    // Clicked twice, so both directions of the box are checked and the plan ends as it began.
    w<QCheckBox>("Brauerrufwahl6")->click();
    EXPECT_TRUE(test::teile(*logik).plan[6].Brauerruf);
    w<QCheckBox>("Brauerrufwahl6")->click();
    EXPECT_FALSE(test::teile(*logik).plan[6].Brauerruf);

    auto* zf = w<QComboBox>("ZF_HA7");
    // One step down from "keine Funktion" selects function 1, and the choice must reach the plan
    // at once, without a sync.
    taste(zf, Qt::Key_Down);
    EXPECT_EQ(test::teile(*logik).plan[7].ZF_HA, 1);

    // A sync reaching the field after a model change from a loop event.
    test::teile(*logik).plan[1].Solltemp = "72";
    schleife.laufe(1000);
    fenster->abgleichen();
    EXPECT_EQ(solltemp->text(), "72");
}

TEST_F(Hauptfenstertest, StartknopfStartetDenProzess) {
    // The process needs a rest to run. The click is conditional because it would switch off a rest
    // that the recipe has already chosen.
    if (!w<QCheckBox>("Rastwahl1")->isChecked()) w<QCheckBox>("Rastwahl1")->click();
    ASSERT_TRUE(test::teile(*logik).plan[1].Rastwahl);
    w<QAbstractButton>("BitBtn1")->click();
    EXPECT_EQ(test::teile(*logik).bp.zustand, Zustand::Laeuft);
    EXPECT_TRUE(w("Panel15")->isHidden());

    // The target nudge reaches the current rest's field through the model.
    auto* nudge = static_cast<AufAb*>(w("UpDown2"));
    ASSERT_FALSE(nudge->isHidden());
    const int vorher = nudge->position();
    // One click has to arrive at three places: the position of the control, the target in the plan
    // and the text of the field. From 57 these become 58, "58" and "58".
    nudge->auf()->click();
    EXPECT_EQ(nudge->position(), vorher + 1);
    EXPECT_EQ(test::teile(*logik).plan[1].Solltemp, std::to_string(vorher + 1));
    EXPECT_EQ(w<QLineEdit>("Solltempwahl1")->text().toStdString(), std::to_string(vorher + 1));
}

// Taskbars show the window title: while a process runs it is the taskbar text; the tray
// icon shows the state, the alarm bell while a brewer call waits, the same text as tooltip.
TEST_F(Hauptfenstertest, TitelleisteUndTrayFolgenDemProzess) {
    // Kept to compare at the end: after the stop, the window must show exactly this title again
    // and not the last taskbar text.
    const QString ruhe = fenster->windowTitle();
    EXPECT_TRUE(ruhe.startsWith("Sudlino V 1.64 - ")) << ruhe.toStdString();
    QSystemTrayIcon* tray = fenster->tray();
    ASSERT_NE(tray, nullptr);
    EXPECT_EQ(tray->objectName(), "Tray");
    EXPECT_EQ(tray->toolTip().toStdString(), logik->fenster().taskleistentitel());
    ASSERT_FALSE(tray->icon().isNull());
    // Icons cannot be compared with ==, so the test tells the pictures apart by their cache keys.
    const qint64 ruhebild = tray->icon().cacheKey();

    if (!w<QCheckBox>("Rastwahl1")->isChecked()) w<QCheckBox>("Rastwahl1")->click();
    w<QAbstractButton>("BitBtn1")->click();
    ASSERT_EQ(test::teile(*logik).bp.zustand, Zustand::Laeuft);
    // Lets the program's timers run for two simulated seconds so that it computes its running
    // text; the sync then carries it to the title and the tray.
    schleife.laufe(2000);
    fenster->abgleichen();
    const std::string leiste = logik->fenster().taskleistentitel();
    EXPECT_TRUE(leiste.starts_with("Kessel 1 - ") && leiste.ends_with("%")) << leiste;
    EXPECT_EQ(fenster->windowTitle().toStdString(), leiste);
    EXPECT_EQ(tray->toolTip().toStdString(), leiste);
    const qint64 laufbild = tray->icon().cacheKey();
    EXPECT_NE(laufbild, ruhebild);

    // The waiting call is set directly in the process state, which spares running a rest to its
    // end. It is taken back below so that the stop starts from an ordinary running process.
    test::teile(*logik).bp.Brauerrufoffen = true;
    fenster->abgleichen();
    EXPECT_NE(tray->icon().cacheKey(), laufbild);
    test::teile(*logik).bp.Brauerrufoffen = false;

    w<QAbstractButton>("BitBtn3")->click();
    schleife.laufe(1000);
    fenster->abgleichen();
    ASSERT_EQ(test::teile(*logik).bp.zustand, Zustand::Beendet);
    EXPECT_EQ(fenster->windowTitle(), ruhe);
}

TEST_F(Hauptfenstertest, SchieberMeldetSeinePosition) {
    auto* schieber = w<QSlider>("TrackBar1");
    // The slider is hidden outside the simulation, and a hidden widget cannot take the keyboard
    // focus.
    test::teile(*logik).anzeige.zeigen(Steuer::TrackBar1);
    schieber->setFocus();
    // One page is 100 units and goes down in value: 790 - 100 = 690.
    taste(schieber, Qt::Key_PageUp);  // towards the top end, the higher temperatures
    EXPECT_EQ(schieber->value(), 690);
    EXPECT_EQ(test::teile(*logik).anzeige.wert(Steuer::TrackBar1), 690);
}

TEST_F(Hauptfenstertest, HinweisBleibtFuenfzigMillisekundenProZeichen) {
    // 100 characters times 50 ms are 5000 ms, and an empty hint comes out as 0.
    EXPECT_EQ(hinweisDauer(QString(100, QChar('x'))), 5000);
    EXPECT_EQ(hinweisDauer(QString()), 0);

    auto* start = w("BitBtn1");
    QHelpEvent frage(QEvent::ToolTip, QPoint(5, 5), start->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(start, &frage);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), "Start-Button:\nBrauprozeß beginnen.");
    QToolTip::hideText();
}

TEST_F(Hauptfenstertest, SchliessenFragtUndFensterlageFolgt) {
    // The next question will be answered with Abbruch. close() then has to return false and leave
    // the window open, after asking exactly once.
    dialoge.folge = {Ergebnis::Abbruch};
    EXPECT_FALSE(fenster->close());
    EXPECT_TRUE(fenster->isVisible());
    ASSERT_EQ(dialoge.texte.size(), 1u);

    fenster->move(100, 60);
    // The program learns the new position from the move event, so the event must have been handled
    // before the values are compared.
    QApplication::processEvents();
    // The position of the outer frame counts, not that of the contents, which would be off by the
    // title bar and border where the system draws them.
    EXPECT_EQ(test::teile(*logik).fenster.links, fenster->frameGeometry().x());
    EXPECT_EQ(test::teile(*logik).fenster.oben, fenster->frameGeometry().y());
    EXPECT_EQ(test::teile(*logik).fenster.links, 100);

    // The close box works while the function-name dialog holds the window disabled; the
    // dialog must go too, or the program would go on running without a window.
    test::teile(*logik).seiten.FunktionsdialogZeigen();
    ASSERT_TRUE(fenster->funktionsdialog()->isVisible());
    dialoge.folge = {Ergebnis::Ok};
    EXPECT_TRUE(fenster->close());
    EXPECT_FALSE(fenster->isVisible());
    EXPECT_FALSE(fenster->funktionsdialog()->isVisible());
}

// Line n (1-based) of an installation file, without its CR LF.
std::string zeileDerDatei(const fs::path& datei, int n) {
    // Read as binary so that the CR stays in the line on every system and can be cut off in one
    // place below. If the file cannot be opened, the result is "".
    std::ifstream ein(datei, std::ios::binary);
    std::string zeile;
    // The body is empty on purpose: reading n lines in turn leaves the last one read in zeile.
    for (int i = 0; i < n && std::getline(ein, zeile); ++i) {
    }
    if (!zeile.empty() && zeile.back() == '\r') zeile.pop_back();
    return zeile;
}

TEST_F(Hauptfenstertest, EinstellungAufDerSeiteStehtEineSekundeSpaeterInDerDatei) {
    const fs::path setup = inst.pfad() / "Setup" / "Setup.txt";
    auto* gepulst = w<QCheckBox>("CheckBox34");
    ASSERT_NE(gepulst, nullptr);
    ASSERT_TRUE(gepulst->isChecked());
    ASSERT_EQ(zeileDerDatei(setup, 116), "Gepulste Heizung;1");
    gepulst->click();
    // The program saves on its timer and not on the click, so the file changes when one simulated
    // second has passed.
    schleife.laufe(1000);
    EXPECT_EQ(zeileDerDatei(setup, 116), "Gepulste Heizung;0");

    // The model changed elsewhere (a reset, a file read) reaches the box at the next sync.
    test::teile(*logik).einst.setzeFlag(EZ::GepulsteHeizung, true);
    fenster->abgleichen();
    EXPECT_TRUE(gepulst->isChecked());
}

TEST_F(Hauptfenstertest, SpeicherfehlerErscheintImFensterUndGehtWieder) {
    auto* fehler = w<QLabel>("LabelSpeicherfehler");
    ASSERT_NE(fehler, nullptr);
    EXPECT_TRUE(fehler->isHidden());
    // A file where the folder should be: the save cannot work.
    const fs::path ordner = inst.pfad() / "Setup";
    const fs::path weg = inst.pfad() / "Setup_weg";
    // The folder is moved aside and a plain file takes its name, so no path below "Setup" can be
    // opened. This stops any user, root included, which taking away write permission would not.
    fs::rename(ordner, weg);
    std::ofstream(ordner) << "x";
    schleife.laufe(1000);
    EXPECT_FALSE(fehler->isHidden());
    EXPECT_TRUE(fehler->text().startsWith(QString::fromUtf8("Einstellungen können nicht gespeichert werden")))
        << fehler->text().toStdString();
    // Seen on every page: it lies on the window, right of the page tabs.
    EXPECT_EQ(fehler->parentWidget(), fenster.get());
    // The label has to stand beside the tabs: its left edge is at or past the point where the tab
    // bar ends.
    EXPECT_GE(fehler->x(), fenster->seiten()->x() + fenster->seiten()->tabBar()->width());
    // A second reason at once: the label grows until every line is seen, and shrinks again.
    const int eineZeile = fehler->height();
    fs::remove(inst.pfad() / "Temperatur" / "log.txt");
    // A folder under the name of the temperature file makes reading fail while saving is still
    // broken, so two reasons are present together.
    fs::create_directory(inst.pfad() / "Temperatur" / "log.txt");
    schleife.laufe(1000);
    EXPECT_TRUE(fehler->text().contains(QString::fromUtf8("\nTemperaturdatei nicht lesbar: "))) << fehler->text().toStdString();
    EXPECT_GT(fehler->height(), eineZeile);
    // The height is compared with what the label needs for its text at its present width, so
    // wrapped lines count as well as the line break between the two reasons.
    EXPECT_GE(fehler->height(), fehler->heightForWidth(fehler->width()));
    fs::remove(inst.pfad() / "Temperatur" / "log.txt");

    // The plain file has to go first, since a folder cannot be renamed onto an existing file.
    // After the next simulated second the saving works again and the label disappears.
    fs::remove(ordner);
    fs::rename(weg, ordner);
    schleife.laufe(1000);
    EXPECT_TRUE(fehler->isHidden());
}

TEST_F(Hauptfenstertest, SkalierungVergroessertFensterUndInhaltUndDialoge) {
    auto* feld = w<QLineEdit>("Edit95");
    ASSERT_NE(feld, nullptr);
    fenster->seiten()->setCurrentIndex(2);
    fenster->activateWindow();
    QApplication::processEvents();
    const QRect panelVorher = w("Panel2")->geometry();
    const int schriftVorher = w("Button1")->font().pixelSize();
    const QSize glyphVorher = w<QAbstractButton>("BitBtn1")->iconSize();
    // The size of the tick square comes from the style and not from the geometry of the widget, so
    // it is asked for with the same style option the widget would be drawn with.
    auto kaestchenbreite = [this] {
        auto* k = w<QCheckBox>("Rastwahl1");
        QStyleOptionButton o;
        o.initFrom(k);
        return k->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &o, k).width();
    };
    const int kaestchenVorher = kaestchenbreite();
    feld->setFocus();
    feld->selectAll();
    tippen(feld, "1.6");
    // The factor takes effect when the field loses the focus, not while "1.6" is being typed;
    // otherwise the window would already react to the "1".
    w("CheckBox34")->setFocus();  // leaves the field
    QApplication::processEvents();

    // The factor applies to the outer size. The design is 977 + 8 by 632 + 31, so 985 by 663;
    // times 1.6 that is 1576 by 1060.8, rounded to 1061. Taking off the unscaled 8 and 31 again
    // leaves the 1568 by 1030 of the next line.
    EXPECT_EQ(fenster->aussengroesse(), QSize(1576, 1061));
    EXPECT_EQ(fenster->size(), QSize(1568, 1030));
    EXPECT_EQ(w("Panel2")->geometry(), QRect(qRound(panelVorher.x() * 1.6), qRound(panelVorher.y() * 1.6),
                                             qRound(panelVorher.width() * 1.6), qRound(panelVorher.height() * 1.6)));
    EXPECT_EQ(w("Button1")->font().pixelSize(), qRound(schriftVorher * 1.6));
    // Place and size are rounded one by one: 8 * 1.6 = 12.8 becomes 13, 777 * 1.6 = 1243.2 becomes
    // 1243 and 617 * 1.6 = 987.2 becomes 987.
    EXPECT_EQ(w("PageControl1")->geometry(), QRect(13, 13, 1243, 987));
    // Glyphs and check boxes grow with the rest (the style alone keeps them small).
    EXPECT_GT(w<QAbstractButton>("BitBtn1")->iconSize().width(), glyphVorher.width() * 3 / 2);
    EXPECT_GT(kaestchenbreite(), kaestchenVorher * 3 / 2);
    // A label inheriting its font is scaled once, not once per ancestor.
    EXPECT_EQ(w("Label66")->font().pixelSize(), qRound(12 * 1.6));

    // The question is cancelled so that the window stays for the second half of the test; what
    // matters here is that the dialog was handed the factor 1.6.
    dialoge.folge = {Ergebnis::Abbruch};
    fenster->close();
    ASSERT_FALSE(dialoge.faktoren.empty());
    EXPECT_DOUBLE_EQ(dialoge.faktoren.back(), 1.6);
    EXPECT_EQ(dialoge.texte.back(), "Programm wirklich beenden?");

    // Back to 1: the window takes its design size again.
    feld->setFocus();
    feld->selectAll();
    tippen(feld, "1.0");
    w("CheckBox34")->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(fenster->size(), QSize(977, 632));
    // The contents scale relative to their size before by a factor in hundredths, so
    // they come back only near their design places.
    const QRect zurueck = w("PageControl1")->geometry();
    // 1 / 1.6 is 0.625, in hundredths 0.62 or 0.63. From 1243 this gives about 771 or 783 instead
    // of 777, from 987 about 612 or 622 instead of 617, both within the 8 pixels.
    EXPECT_NEAR(zurueck.width(), 777, 8);
    EXPECT_NEAR(zurueck.height(), 617, 8);
}

TEST_F(Hauptfenstertest, FensterNachDemEinlesenGebautFolgtDerSkalierung) {
    // The window goes first, so the scaling below is applied while there is none to receive it.
    // The new window has to pick up the factor by itself when it is built.
    fenster.reset();
    test::teile(*logik).einst.setzeWert(EZ::Fensterskalierungsfaktor, "1.6");
    test::teile(*logik).seiten.FensterskalierungAnwenden();  // as the settings reading does, before the window exists
    fenster = std::make_unique<Hauptfenster>(*logik);
    // The same numbers as when a window is scaled while open, so both ways must lead to the same
    // result.
    EXPECT_EQ(fenster->aussengroesse(), QSize(1576, 1061));
    EXPECT_EQ(fenster->size(), QSize(1568, 1030));
    EXPECT_EQ(w("PageControl1")->geometry(), QRect(13, 13, 1243, 987));
}

// A page beside the first is built when it is first shown, in the scale then in force:
// its controls stand where they would had it been built with the window.
TEST_F(Hauptfenstertest, SpaeterGebauteSeiteFolgtDerSkalierung) {
    fenster.reset();
    test::teile(*logik).einst.setzeWert(EZ::Fensterskalierungsfaktor, "1.6");
    test::teile(*logik).seiten.FensterskalierungAnwenden();
    fenster = std::make_unique<Hauptfenster>(*logik);
    // Proves that the page really is still unbuilt; otherwise the rest of the test would look at a
    // field that was scaled together with the window.
    EXPECT_EQ(fenster->findChild<QWidget*>("Edit95"), nullptr);
    fenster->seiten()->setCurrentIndex(2);
    auto* feld = fenster->findChild<QLineEdit*>("Edit95");
    ASSERT_NE(feld, nullptr);
    const auto* f = einstellungsfeld(Steuer::Edit95);
    // The expectation is computed from the design place in the field table, with 22 as the design
    // height, and each number is rounded by itself as in the rest of the window.
    EXPECT_EQ(feld->geometry(), QRect(qRound(f->links * 1.6), qRound(f->oben * 1.6), qRound(f->breite * 1.6),
                                      qRound(22 * 1.6)));
    EXPECT_EQ(feld->font().pixelSize(), qRound(12 * 1.6));
    EXPECT_EQ(feld->text(), "1.6");  // and the value of the settings
    fenster->show();
    for (const char* sichtbar : {"PageControl2", "PageControl3", "PageControl4", "GroupBox6", "Button2", "ComboBox39"})
        EXPECT_TRUE(fenster->findChild<QWidget*>(sichtbar)->isVisible()) << sichtbar;
    // This group box belongs to the other temperature source. A page built late must therefore
    // also take over what the registry had hidden before the page existed.
    EXPECT_FALSE(fenster->findChild<QWidget*>("GroupBox9")->isVisible());
    // The registry reaches it from then on.
    test::teile(*logik).anzeige.setzeAktiv(Steuer::Edit95, false);
    EXPECT_FALSE(feld->isEnabled());

    // The help's text grows with the window, not only its frame.
    QTextBrowser* hilfe = fenster->hilfe();
    fenster->seiten()->setCurrentIndex(5);
    QApplication::processEvents();
    // Measures a paragraph as it was laid out, not just the font of the browser, since the
    // document could keep its text small. The two checks below make sure that the text was found
    // and has a line to measure.
    const QTextBlock absatz = hilfe->document()->find(QStringLiteral("Sudlino steuert")).block();
    ASSERT_TRUE(absatz.isValid());
    ASSERT_GT(absatz.layout()->lineCount(), 0);
    EXPECT_NEAR(absatz.layout()->lineAt(0).height(), QFontMetricsF(hilfe->font()).height(), 2);
    EXPECT_GE(hilfe->font().pixelSize(), qRound(12 * 1.6));
}

TEST_F(Hauptfenstertest, FarbeUndSperreDesHauptfensters) {
    // The colour is stored as a word in the settings; "rot" stands for the light red 255, 140,
    // 140. The fill flag is needed for it to be painted.
    test::teile(*logik).einst.setzeWert(EZ::Fensterfarbe, "rot");
    test::teile(*logik).seiten.FensterfarbeAnwenden();
    EXPECT_EQ(fenster->palette().color(QPalette::Window), QColor(255, 140, 140));
    EXPECT_TRUE(fenster->autoFillBackground());

    // The function-name dialog blocks the window until it goes.
    ASSERT_NE(fenster->funktionsdialog(), nullptr);
    test::teile(*logik).seiten.FunktionsdialogZeigen();
    // The window is disabled as a whole while the dialog must remain usable, so the two states are
    // checked separately.
    EXPECT_FALSE(fenster->isEnabled());
    EXPECT_TRUE(fenster->funktionsdialog()->isVisible());
    EXPECT_TRUE(fenster->funktionsdialog()->isEnabled());
    test::teile(*logik).seiten.FunktionsdialogSchliessen();
    EXPECT_TRUE(fenster->isEnabled());
    EXPECT_FALSE(fenster->funktionsdialog()->isVisible());
}

TEST_F(Hauptfenstertest, HilfeZeigtDieHilfedateiUndOeffnetWebverweiseDraussen) {
    auto* hilfe = fenster->hilfe();
    ASSERT_NE(hilfe, nullptr);
    EXPECT_EQ(hilfe->objectName(), "WebBrowser1");
    EXPECT_EQ(hilfe->geometry(), QRect(8, 8, 745, 561));
    EXPECT_FALSE(hilfe->document()->isEmpty());
    EXPECT_EQ(hilfe->documentTitle(), QString::fromUtf8("Sudlino – Hilfe"));
    EXPECT_TRUE(hilfe->toPlainText().contains(QString::fromUtf8("Sudlino – Hilfe")));
    EXPECT_TRUE(hilfe->toPlainText().contains(QString::fromUtf8("Sicherheit: Selbstabschaltung")));

    std::vector<std::string> geoeffnet;
    // Replaces the hook that opens a page outside the program, so the test records the addresses
    // and no browser is started.
    test::teile(*logik).programmhaken.seiteOeffnen = [&](const std::string& url) { geoeffnet.push_back(url); };
    const QUrl quelle = hilfe->source();
    // The signal is emitted directly, as if the link had been clicked. Of the three kinds, just
    // the web address may reach the hook.
    emit hilfe->anchorClicked(QUrl(QStringLiteral("https://example.org/brauen")));
    emit hilfe->anchorClicked(QUrl(QStringLiteral("#start")));
    emit hilfe->anchorClicked(QUrl(QStringLiteral("file:///tmp/Heizung-Ein.bat")));  // never started
    EXPECT_EQ(geoeffnet, std::vector<std::string>{"https://example.org/brauen"});
    // The browser must not follow a link itself either: after the three clicks it still shows the
    // help file.
    EXPECT_EQ(hilfe->source(), quelle);

    // The version check's result reaches the memo below.
    test::teile(*logik).anzeige.setzeText(Steuer::Memo2, "Version aktuell");
    EXPECT_EQ(w<QPlainTextEdit>("Memo2")->toPlainText(), "Version aktuell");
    EXPECT_TRUE(w<QPlainTextEdit>("Memo2")->isReadOnly());
}

TEST_F(Hauptfenstertest, SeitenwechselErreichenDieLogik) {
    int hauptseite = 0;
    // Counts the program's notice of a page change; choosing one tab must raise it once.
    test::teile(*logik).programmhaken.hauptseiteGewechselt.verbinden([&] { ++hauptseite; });
    fenster->seiten()->setCurrentIndex(2);
    EXPECT_EQ(hauptseite, 1);
    EXPECT_EQ(test::teile(*logik).anzeige.text(Steuer::PageControl1), "Einstellungen");

    auto* pc2 = w<QTabWidget>("PageControl2");
    ASSERT_NE(pc2, nullptr);
    // Emptied first, so that the count of one below belongs to opening the last page and to
    // nothing earlier.
    dialoge.texte.clear();
    pc2->setCurrentIndex(pc2->count() - 1);
    ASSERT_EQ(pc2->tabText(pc2->currentIndex()), "Erweiterte Parameter");
    ASSERT_EQ(dialoge.texte.size(), 1u);
    EXPECT_EQ(dialoge.texte[0],
              "    Im normalen Maischeprozeß sind hier keine Änderungen erforderlich!!!    ");

    auto* memo1 = w<QPlainTextEdit>("Memo1");
    ASSERT_NE(memo1, nullptr);
    EXPECT_EQ(memo1->geometry(), QRect(8, 16, 265, 561));
    EXPECT_TRUE(memo1->isReadOnly());
}

// The brewer opens a KBH database on its page, steps to a brew, chooses a filter and
// imports the mash plan: the rest table shows it, the title names it.
TEST_F(Hauptfenstertest, KbhSeiteImportiertDenMaischplanInDieRasttabelle) {
    test::Tempordner tmp;
    // A small database is written into a temporary folder, which lives until the end of the test
    // and so outlasts the page that has it open.
    const fs::path db = test::schreibeKbh(tmp / "kb_daten.sqlite", test::Kbh::Sammlung);
    test::Listendateidialoge dateien;
    // The file dialog is replaced by a list of answers; the click on btnOpen takes this path from
    // it.
    dateien.antworten = {db};
    logik->trockenlauf().setzeDateidialoge(dateien);
    fenster->seiten()->setCurrentIndex(4);
    fenster->activateWindow();
    QApplication::processEvents();
    ASSERT_NE(w("btnOpen"), nullptr);
    EXPECT_FALSE(w("Button3")->isEnabled());  // no brew yet

    w<QPushButton>("btnOpen")->click();
    ASSERT_EQ(dateien.anfragen.size(), 1u);
    EXPECT_EQ(w<QLineEdit>("Edit90")->text().toStdString(), db.string());
    // The page opens at the last brew. The text counts from 1 and the scroll bar from 0, so "3 /
    // 3" belongs to value 2 of a maximum of 2.
    EXPECT_EQ(w<QLineEdit>("Edit89")->text(), "3 / 3");
    auto* balken = w<QScrollBar>("ScrollBar1");
    EXPECT_EQ(balken->maximum(), 2);
    EXPECT_EQ(balken->value(), 2);
    EXPECT_TRUE(w("Button3")->isEnabled());

    // Triggers the same action as a click on the bar's arrow, one step back from the third brew to
    // the second.
    balken->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(w<QLineEdit>("Edit89")->text(), "2 / 3");
    EXPECT_EQ(w<QLineEdit>("ebID")->text(), "42");
    EXPECT_EQ(w<QLineEdit>("ebName")->text(), "Frühlingsbock");
    EXPECT_TRUE(w<QPlainTextEdit>("memMaisch")->toPlainText().startsWith(
        "Einmaischen - 55°C - 0 min.\nEiweißrast - 52°C - 15 min.\n"));

    auto* filter = w<QComboBox>("ComboBox43");
    ASSERT_EQ(filter->count(), 5);
    filter->setCurrentIndex(2);
    // Setting the index from code does not emit activated, which Qt reserves for a choice by the
    // user, so the test emits it itself. Two brews remain, and 42 is the second of them, hence "2
    // / 2".
    emit filter->activated(2);  // "gebraut": 41, 42; the position stays
    EXPECT_EQ(w<QLineEdit>("Edit89")->text(), "2 / 2");
    EXPECT_EQ(w<QLineEdit>("ebName")->text(), "Frühlingsbock");

    // The stirrer options reach the plan: on while mashing, 30 s on and 90 s off.
    w<QCheckBox>("CheckBox44")->click();
    EXPECT_TRUE(w<QCheckBox>("CheckBox44")->isChecked());
    for (auto [name, text] : {std::pair{"Edit91", "30"}, std::pair{"Edit92", "90"}}) {
        auto* feld = w<QLineEdit>(name);
        feld->setFocus();
        feld->selectAll();
        tippen(feld, text);
        // The value is taken over when the field is left, so the focus moves on before the text is
        // checked and before the import uses it.
        w("ebName")->setFocus();  // leaves the field
        QApplication::processEvents();
        EXPECT_EQ(feld->text(), text);
    }

    w<QPushButton>("Button3")->click();
    // One step of the mash plan fills one row: "Eiweißrast - 52°C - 15 min." is the second step
    // and gives 52, 15 and its name in row 2. The stirrer times come from the two fields typed
    // above.
    const std::pair<const char*, const char*> felder[] = {
        {"Solltempwahl1", "55"}, {"Solldauerwahl1", "0"},  {"Solltempwahl2", "52"},
        {"Solldauerwahl2", "15"}, {"Solltempwahl5", "78"}, {"RWEinWahl3", "30"},
        {"RWAusWahl3", "90"},     {"RastNameWahl2", "Eiweißrast"},
        {"RastMeldeWahl5", "Maischeprozess beendet - Abmaischen"}};
    for (const auto& [name, wert] : felder) EXPECT_EQ(w<QLineEdit>(name)->text().toStdString(), wert) << name;
    for (int n = 1; n <= 10; ++n) {
        // The plan has five steps, so rows 1 to 5 are switched on with their stirrer, and rows 6
        // to 10 must be off even if the recipe before had used them.
        EXPECT_EQ(w<QCheckBox>("Rastwahl" + std::to_string(n))->isChecked(), n <= 5) << n;
        EXPECT_EQ(w<QCheckBox>("Ruehrwerkwahl" + std::to_string(n))->isChecked(), n <= 5) << n;
    }
    EXPECT_EQ(test::teile(*logik).titel.rezeptname(), "temp");
    EXPECT_TRUE(fenster->windowTitle().endsWith(" - Maischen - Frühlingsbock")) << fenster->windowTitle().toStdString();
    EXPECT_TRUE(dialoge.texte.empty());
}

// A rest edited as the brewer does it: inserted by a click; the target typed by keys
// (letters, signs and the point refused, Backspace works, Enter moves on and leaving
// checks the number); the start-mode button, also with its picture missing; the name in
// the texts view. While brewing an emptied field shows "0" at once.
TEST_F(Hauptfenstertest, RastMitKlicksUndTastenBearbeiten) {
    fenster->activateWindow();
    QApplication::processEvents();
    auto& plan = test::teile(*logik).plan;
    const std::string ersteVorher = plan[1].RastName;
    // Inserting at row 1 moves the former first rest to row 2 and fills row 1 with a new rest that
    // is switched on and starts at 20 degrees.
    w<QAbstractButton>("PlusBtn1")->click();
    EXPECT_EQ(plan[1].RastName, "neue Rast");
    EXPECT_EQ(plan[2].RastName, ersteVorher);
    EXPECT_EQ(w<QLabel>("Rastname1")->text(), "neue Rast");
    EXPECT_TRUE(w<QCheckBox>("Rastwahl1")->isChecked());

    auto* temp = w<QLineEdit>("Solltempwahl1");
    EXPECT_EQ(temp->text(), "20");
    const size_t meldungen = dialoge.texte.size();
    temp->setFocus();
    temp->selectAll();
    // Of the six keys three pass: 0, 7 and 5. The field holds "075", Backspace makes it "07", and
    // with the 8 it is "078" until leaving the field turns it into the plain number "78".
    tippen(temp, "0x-7.5");
    EXPECT_EQ(temp->text(), "075");
    taste(temp, Qt::Key_Backspace);
    EXPECT_EQ(temp->text(), "07");
    tippen(temp, "8");
    taste(temp, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_FALSE(temp->hasFocus());
    EXPECT_EQ(temp->text(), "78");
    EXPECT_EQ(plan[1].Solltemp, "78");
    EXPECT_EQ(dialoge.texte.size(), meldungen);
    temp->setFocus();
    temp->selectAll();
    // 111 consists of allowed keys and is refused when the field is left. The field then falls
    // back to 20, not to the 78 entered before, and exactly one message appears.
    tippen(temp, "111");
    taste(temp, Qt::Key_Enter);
    QApplication::processEvents();
    EXPECT_EQ(temp->text(), "20");
    ASSERT_EQ(dialoge.texte.size(), meldungen + 1);
    EXPECT_EQ(dialoge.texte.back(), "Unerlaubte Eingabe!");

    // Fire → ice → clock; without the clock's file the button shows no picture, not the old one.
    auto* typ = w<QAbstractButton>("RastTypBtn1");
    const auto feuer = typ->icon().cacheKey();
    ASSERT_FALSE(typ->icon().isNull());
    typ->click();
    EXPECT_EQ(plan[1].RastTyp, RastTyp::Unter);
    EXPECT_NE(typ->icon().cacheKey(), feuer);
    // Removed before the click that would load it. The step to the clock then finds no file, and
    // the start mode has to change all the same.
    fs::remove(inst.pfad() / "Graphics" / "Uhr.bmp");
    typ->click();
    EXPECT_EQ(plan[1].RastTyp, RastTyp::Unabhaengig);
    EXPECT_TRUE(typ->icon().isNull());
    typ->click();
    EXPECT_EQ(plan[1].RastTyp, RastTyp::Ueber);
    EXPECT_FALSE(typ->icon().isNull());

    w<QAbstractButton>("Button29")->click();
    EXPECT_TRUE(w("Panel8")->isVisible());
    EXPECT_TRUE(w("Panel10")->isVisible());
    EXPECT_TRUE(w("Button30")->isVisible());
    auto* name = w<QLineEdit>("RastNameWahl1");
    name->setFocus();
    name->selectAll();
    tippen(name, "Eiweißrast");
    taste(name, Qt::Key_Return);
    EXPECT_FALSE(name->hasFocus());
    // The name in the table is still the old one while the texts are being edited; going back with
    // Button30 brings the new name there.
    EXPECT_EQ(w<QLabel>("Rastname1")->text(), "neue Rast");
    w<QAbstractButton>("Button30")->click();
    EXPECT_FALSE(w("Panel8")->isVisible());
    EXPECT_EQ(w<QLabel>("Rastname1")->text(), "Eiweißrast");

    w<QAbstractButton>("BitBtn1")->click();
    ASSERT_EQ(test::teile(*logik).bp.zustand, Zustand::Laeuft);
    auto* ein = w<QLineEdit>("RWEinWahl1");
    ein->setFocus();
    ein->selectAll();
    taste(ein, Qt::Key_Backspace);
    EXPECT_EQ(ein->text(), "0");
    // The field is empty for a moment, but the plan already holds "0" and so does not change. The
    // "0" has to come back into the field nevertheless.
    taste(ein, Qt::Key_Backspace);  // the "0" the model holds already
    EXPECT_EQ(ein->text(), "0");
    EXPECT_EQ(plan[1].RWEin, "0");
}

// Every control the dry run reaches only through a holder lies inside that holder's
// widget, and every control inside a panel or group box of the window knows its holder.
TEST_F(Hauptfenstertest, BehaelterWieImFenster) {
    // All pages are needed, since controls of a page that was never opened would be missing from
    // the walk.
    fenster->alleSeitenBauen();
    // Counts the controls that really had a holder. The check at the end keeps the test from
    // passing because the loop found little or nothing to compare.
    int geprueft = 0;
    for (auto* kind : eigene()) {
        const auto s = steuerNachName(kind->objectName().toStdString());
        if (!s || kind->objectName().startsWith("qt_")) continue;
        QWidget* naechster = nullptr;
        // Looks for the nearest ancestor that is a panel, a group box or a digital display. Pages
        // and page controls are passed over, so a control that lies directly on a page has no such
        // holder.
        for (QWidget* p = kind->parentWidget(); p && !naechster; p = p->parentWidget()) {
            const auto ps = steuerNachName(p->objectName().toStdString());
            if (ps && (art(*ps) == Steuerart::Panel || art(*ps) == Steuerart::Gruppe || art(*ps) == Steuerart::Digital))
                naechster = p;
        }
        const auto b = behaelter(*s);
        if (naechster) {
            // Widget tree to table: whoever lies on a panel must have an entry, and it must name
            // the nearest one, not a panel further out.
            ASSERT_TRUE(b) << *s << " liegt auf " << naechster->objectName().toStdString();
            EXPECT_EQ(name(*b), naechster->objectName().toStdString()) << *s;
        }
        // Table to widget tree: the holder named by the table has to exist and to contain the
        // control, at any depth.
        if (b) {
            auto* halter = w(std::string(name(*b)));
            ASSERT_NE(halter, nullptr) << *b;
            EXPECT_TRUE(halter->isAncestorOf(kind)) << *s << " nicht auf " << *b;
            ++geprueft;
        }
    }
    EXPECT_GT(geprueft, 250);
}

}  // namespace

namespace {

// Shows the modal dialog `oeffnen` opens, saves its picture as soon as it is on screen and
// closes it by its close box, or by the button `ende` where only that ends it; a dialog
// that never comes is given up after two seconds.
void dialogfoto(const std::string& datei, const std::function<void()>& oeffnen, const char* ende = nullptr) {
    // The call that opens a modal dialog does not return before the dialog closes, so the picture
    // must be taken from a timer that fires inside the dialog's own event loop. The function is
    // shared so that each attempt can schedule the next.
    auto versuch = std::make_shared<std::function<void(int)>>();
    *versuch = [datei, versuch, ende](int rest) {
        if (auto* d = QApplication::activeModalWidget(); d && d->isVisible()) {
            QApplication::processEvents();
            EXPECT_TRUE(d->grab().save(QString::fromStdString(datei))) << datei;
            // The button is used where the caller names one and the dialog has it; in the other
            // cases the dialog is closed like a window.
            if (auto* k = ende ? d->findChild<QPushButton*>(ende) : nullptr) k->click();
            else d->close();
            *versuch = nullptr;
            return;
        }
        // The dialog is not there yet: try again in 10 ms with one attempt less. 200 attempts make
        // the two seconds.
        if (rest > 0) QTimer::singleShot(10, [versuch, rest] { if (*versuch) (*versuch)(rest - 1); });
    };
    // Queued before the dialog is opened, because the next line blocks until the dialog is gone.
    QTimer::singleShot(0, [versuch] { (*versuch)(200); });
    oeffnen();
}

// For looking at every page, view, dialog and window by eye, at scale 1.0 and 1.6:
// test_qt --gtest_also_run_disabled_tests --gtest_filter='*DISABLED_Fotos' writes
// /tmp/fenster_1.0_*.png and /tmp/fenster_1.6_*.png.
TEST_F(Hauptfenstertest, DISABLED_Fotos) {
    QtDialoge echteDialoge(fenster.get());
    QtBrauerrufdialoge echteRufe(fenster.get());
    logik->trockenlauf().setzeBrauerrufdialoge(echteRufe);
    test::Listendateidialoge dateien;
    logik->trockenlauf().setzeDateidialoge(dateien);
    auto& t = test::teile(*logik);
    auto* seiten = fenster->seiten();
    std::string skala;
    // Takes the scale by reference, so the names follow the loop below without being passed the
    // factor.
    auto datei = [&skala](const std::string& name) { return "/tmp/fenster_" + skala + "_" + name + ".png"; };
    auto foto = [&](const std::string& name, QWidget* was = nullptr) {
        QApplication::processEvents();
        const QPixmap bild = (was ? was : fenster.get())->grab();
        ASSERT_FALSE(bild.isNull());
        EXPECT_TRUE(bild.save(QString::fromStdString(datei(name))));
    };
    auto klick = [this](const char* name) { w<QAbstractButton>(name)->click(); };

    for (const char* s : {"1.0", "1.6"}) {
        skala = s;
        t.einst.setzeWert(EZ::Fensterskalierungsfaktor, s);
        t.seiten.FensterskalierungAnwenden();
        seiten->setCurrentIndex(0);

        // The process page in every view, with every start mode on show.
        foto("brauprozess");
        // The start mode goes round in three steps. Rest 2 is moved on by one and rest 3 by two;
        // the clicks after the picture add two and one, so both are back where they were and the
        // second scale starts from the same table.
        klick("RastTypBtn2");
        for (int i = 0; i < 2; ++i) klick("RastTypBtn3");
        foto("rasttabelle_startarten");
        for (int i = 0; i < 2; ++i) klick("RastTypBtn2");
        klick("RastTypBtn3");
        klick("Button29");
        foto("rasttabelle_texte");
        klick("Button30");
        t.einst.setzeFlag(EZ::ArduinoZusatzfunktionen, true);
        // The flag is set in the settings directly, so the change is announced as if its box had
        // been clicked; BitBtn65 is shown after that.
        logik->wertGeaendert(Steuer::CheckBox31);
        klick("BitBtn65");
        foto("zusatzfunktionen");
        klick("BitBtn66");
        if (!w<QCheckBox>("Rastwahl1")->isChecked()) klick("Rastwahl1");
        klick("BitBtn1");
        schleife.laufe(3000);
        fenster->abgleichen();
        foto("laeuft");
        // Four clicks lead to the view with the date, and the single click after the picture
        // completes the round of five.
        for (int i = 0; i < 4; ++i) klick("Button31");
        foto("laeuft_eta");
        klick("Button31");
        seiten->setCurrentIndex(1);  // the live log with the rest status bars
        foto("log_laeuft");
        seiten->setCurrentIndex(0);
        klick("BitBtn10");
        foto("laeuft_manuell");
        klick("BitBtn11");
        klick("BitBtn3");
        klick("BitBtn10");
        klick("Button20");
        foto("manuell_simulation");
        klick("Button20");
        klick("BitBtn11");

        // The log page with the sample log.
        dateien.antworten = {inst.pfad() / "log" / "Test-Log.log"};
        seiten->setCurrentIndex(1);
        klick("BitBtn12");
        foto("log");
        klick("Button24");
        foto("log_zoom");

        // The settings page: every page of the three page controls, both groups of the
        // temperature source, and two relay cards with their own fields.
        seiten->setCurrentIndex(2);
        auto* pc2 = w<QTabWidget>("PageControl2");
        auto* pc3 = w<QTabWidget>("PageControl3");
        auto* pc4 = w<QTabWidget>("PageControl4");
        // The three page controls have 5, 6 and 3 pages. Six rounds show all pages of the second;
        // the first wraps round, and the last alternates between its first two, its third getting
        // a picture of its own below.
        for (int i = 0; i < 6; ++i) {
            pc2->setCurrentIndex(i % 5);
            pc3->setCurrentIndex(i);
            pc4->setCurrentIndex(i % 2);
            foto("einstellungen" + std::to_string(i + 1));
        }
        // The tab "Fernzugriff" scrolled to its MQTT part.
        if (auto* flaeche = qobject_cast<QScrollArea*>(pc3->currentWidget())) {
            flaeche->verticalScrollBar()->setValue(flaeche->verticalScrollBar()->maximum());
            foto("einstellungen6_mqtt", pc3);
        }
        // The heater's PID page with "Selbst einstellen".
        pc4->setCurrentIndex(pc4->count() - 1);
        foto("einstellungen_pid");
        pc2->setCurrentIndex(0);
        pc3->setCurrentIndex(0);
        pc4->setCurrentIndex(0);
        t.einst.setzeWert(EZ::USBPort, "/dev/serial/by-id/usb-1a86_USB2.0-Serial-if00-port0");
        for (const auto& [karte, quelle, name] : {std::tuple{"ICStation", "DIGITEMP", "usb_icstation_digitemp"},
                                                  std::tuple{"KMTronic", "Textdatei", "usb_kmtronic_textdatei"}}) {
            t.einst.setzeWert(EZ::Kartentyp, karte);
            logik->wertGeaendert(Steuer::ComboBox2);
            t.einst.setzeWert(EZ::Temperaturmessung, quelle);
            logik->wertGeaendert(Steuer::ComboBox39);
            fenster->abgleichen();
            foto(name);
        }
        // The page "WLAN-Relais" with plugs of every kind, one that cannot confirm its auto-off.
        const char* arten[] = {"Tasmota", "Shelly", "Shelly Plus", "Edimax"};
        for (int i = 0; i < 4; ++i) {
            // The first three plugs are switched on and the fourth is left off, so one picture
            // shows both states; the first address also carries a port.
            t.einst.setzeFlag(EZ::IPFlags[i], i != 3);
            t.einst.setzeWert(EZ::IPAdressen[i],
                              i == 0 ? "192.168.178.56:8080" : "192.168.178." + std::to_string(60 + i));
            t.einst.setzeWert(EZ::Steckdosentypen[i], arten[i]);
        }
        t.einst.setzeFlag(EZ::WLAN, true);
        // The warning is raised under a name and must be lifted under the same name after the
        // picture, or it would appear in the pictures that follow.
        t.warnungen.melden("Steckdose 2", "Steckdose Rührwerk: Selbstabschaltung nicht bestätigt");
        pc3->setCurrentIndex(2);
        fenster->abgleichen();
        foto("wlan_relais");
        t.warnungen.aufheben("Steckdose 2");
        pc3->setCurrentIndex(0);

        t.anzeige.zeigen(Steuer::TabSheet8);  // shown while an Arduino is in use
        seiten->setCurrentIndex(3);
        foto("arduino");
        seiten->setCurrentIndex(5);
        t.anzeige.setzeText(Steuer::Memo2, "Version aktuell");
        foto("hilfe");
        seiten->setCurrentIndex(4);
        foto("kbh_leer");
        test::Tempordner kbhOrdner;
        t.kbh.datenbankOeffnen(test::schreibeKbh(kbhOrdner / "kb_daten.sqlite", test::Kbh::Sammlung));
        t.kbh.scrollen(1);
        foto("kbh_sammlung");
        if (skala == "1.0") {
            t.kbh.datenbankOeffnen(test::schreibeKbh(kbhOrdner / "vorlage.sqlite", test::Kbh::Vorlage));
            foto("kbh_vorlage");
            t.kbh.datenbankOeffnen(test::schreibeKbh(kbhOrdner / "kb_aktuell.sqlite", test::Kbh::Aktuell));
            foto("kbh_aktuell");
        }

        seiten->setCurrentIndex(0);
        auto& warnungen = t.warnungen;
        // Three long warnings at once show how the label copes with its largest text.
        warnungen.melden("Temperatur", "Temperaturdatei nicht lesbar: /home/brauer/Sudlino/Temperatur/log.txt: Ist ein Ordner, keine Datei");
        warnungen.melden("Einstellungen", "Einstellungen können nicht gespeichert werden: Setup/Setup.txt: Kein Platz mehr auf dem Datenträger");
        warnungen.melden("Passwörter", "Passwörter können nicht geschützt gespeichert werden: "
                                       "/home/brauer/.config/sudlino: Keine Berechtigung");
        foto("warnungen");
        for (const char* grund : {"Temperatur", "Einstellungen", "Passwörter"}) warnungen.aufheben(grund);

        // The dialogs: the close question, a notice, the brewer call; then the windows.
        dialoge.echt = &echteDialoge;
        dialogfoto(datei("rueckfrage"), [this] { EXPECT_FALSE(fenster->close()); });
        dialogfoto(datei("hinweis"), [&] { t.meldungen.hinweis("Brauvorgang wurde beendet \r- mit OK fortsetzen!"); });
        dialoge.echt = nullptr;
        t.plan[1].RastMelde = "Jodprobe machen";
        // Sets up a waiting brewer call for rest 1 by hand, without running a process. The flag is
        // cleared afterwards so that the next scale does not begin with an open call.
        t.bp.AktuelleRast = 1;
        t.bp.Brauerrufoffen = true;
        dialogfoto(datei("brauerruf"), [&] { t.brauerruf.Brauerrufpruefen(); }, "Knopf1");
        t.bp.Brauerrufoffen = false;
        t.seiten.FunktionsdialogZeigen();
        foto("funktionsdialog", fenster->funktionsdialog());
        t.seiten.FunktionsdialogSchliessen();
        klick("BitBtn16");
        foto("zeitstart", fenster->zeitstartfenster());
        fenster->zeitstartfenster()->findChild<QAbstractButton*>("BitBtn2")->click();
        klick("BitBtn17");
        t.prozess.multistart.dateien[0] = (inst.pfad() / "Rezepte" / "Pils.rzt").string();
        fenster->abgleichen();
        foto("multistart", fenster->multistartfenster());
        fenster->multistartfenster()->findChild<QAbstractButton*>("BitBtn2")->click();
    }
}

}  // namespace

namespace {
void foto(QWidget* w, const char* name) {
    w->grab().save(QString::fromStdString((fs::temp_directory_path() / name).string()));
}
}  // namespace

// The two windows of the process bar: opened by their buttons, armed and filled by clicks,
// at scale 1 and 1.6 (pictures in the temporary folder).
TEST_F(Hauptfenstertest, ZeitstartUndMultistartFenster) {
    QSize symbolBei1;
    // The second pass repeats everything with the same program, so each window must take the
    // factor in force when it is opened, not the one it had before.
    for (const double skala : {1.0, 1.6}) {
        logik->trockenlauf().einstellungen().setzeWert(EZ::Fensterskalierungsfaktor, skala == 1.0 ? "1.0" : "1.6");
        w<QAbstractButton>("BitBtn16")->click();
        QtZeitstartfenster* z = fenster->zeitstartfenster();
        ASSERT_TRUE(z->isVisible());
        // The design size is the outer one: the factor applies first, then the fixed frame of 8 by
        // 31 comes off. At 1.6 this is 474 - 8 = 466 by 394 - 31 = 363, at 1.0 it is 288 by 215.
        EXPECT_EQ(z->size(), QSize(qRound(296 * skala) - 8, qRound(246 * skala) - 31));
        EXPECT_EQ(z->windowTitle(), QStringLiteral("Timer-Steuerung"));
        // The symbols of OK and Abbruch grow with the window.
        const QSize symbol = z->findChild<QAbstractButton*>(QStringLiteral("BitBtn1"))->iconSize();
        // The first pass records the symbol size and the second compares with it, so the order of
        // the two factors matters.
        if (skala == 1.0) symbolBei1 = symbol;
        else EXPECT_EQ(symbol, (QSizeF(symbolBei1) * skala).toSize());
        auto* vorlauf = z->findChild<QLineEdit*>(QStringLiteral("Edit2"));
        ASSERT_NE(vorlauf, nullptr);
        EXPECT_EQ(vorlauf->text(), QStringLiteral("10"));
        z->findChild<QDateEdit*>(QStringLiteral("DateTimePicker1"))->setDate(QDate(2026, 1, 2));
        z->findChild<QTimeEdit*>(QStringLiteral("DateTimePicker2"))->setTime(QTime(6, 30, 0));
        // A different box in each pass, so that the sensor choice left over from the first cannot
        // satisfy the check in the second.
        const int kaestchen = skala == 1.0 ? 2 : 3;
        z->findChild<QCheckBox*>(QStringLiteral("CheckBox%1").arg(kaestchen))->click();
        foto(z, skala == 1.0 ? "zeitstart_1.0.png" : "zeitstart_1.6.png");
        z->findChild<QAbstractButton*>(QStringLiteral("BitBtn1"))->click();
        EXPECT_FALSE(z->isVisible());
        EXPECT_TRUE(logik->fenster().zeitstart().scharf());
        EXPECT_EQ(test::teile(*logik).rezeptbefehle.Sensorstartwahl, kaestchen);
        // While the timed start is armed, the ordinary start button is locked.
        EXPECT_FALSE(w("BitBtn1")->isEnabled());
        test::teile(*logik).prozess.StopKnopf();

        w<QAbstractButton>("BitBtn17")->click();
        QtMultistartfenster* m = fenster->multistartfenster();
        ASSERT_TRUE(m->isVisible());
        EXPECT_EQ(m->size(), QSize(qRound(582 * skala) - 8, qRound(265 * skala) - 31));
        // The list counts from 0 and the fields from 1, so index 2 appears in Edit3, after a sync
        // because the list was changed past the window.
        test::teile(*logik).prozess.multistart.dateien[2] = (inst.pfad() / "Rezepte" / "Pils.rzt").string();
        fenster->abgleichen();
        EXPECT_EQ(m->findChild<QLineEdit*>(QStringLiteral("Edit3"))->text().toStdString(),
                  (inst.pfad() / "Rezepte" / "Pils.rzt").string());
        foto(m, skala == 1.0 ? "multistart_1.0.png" : "multistart_1.6.png");
        m->findChild<QAbstractButton*>(QStringLiteral("Button6"))->click();  // "Löschen" of entry 3
        EXPECT_EQ(m->findChild<QLineEdit*>(QStringLiteral("Edit3"))->text(), QString());
        m->findChild<QAbstractButton*>(QStringLiteral("BitBtn2"))->click();
        EXPECT_FALSE(m->isVisible());
    }
}

// The program's placement reaches the file and print dialogs that are showing, and only those.
TEST_F(Hauptfenstertest, PlatzierungVerschiebtGezeigteDateiUndDruckdialoge) {
    QFileDialog datei(fenster.get());
    QPrinter drucker;
    QPrintDialog druck(&drucker, fenster.get());
    // Of the four widgets, this one has the right class but is not shown, and the plain widget
    // below is shown but of the wrong class; both must stay where they are.
    QFileDialog verborgen(fenster.get());
    QWidget anderes;
    for (QWidget* d : {static_cast<QWidget*>(&datei), static_cast<QWidget*>(&druck), &anderes}) {
        d->move(5, 5);
        d->show();
    }
    verborgen.move(5, 5);
    QApplication::processEvents();
    // The move is a function the window has hooked into the program. Calling it empty would throw,
    // so its presence is checked first.
    ASSERT_TRUE(logik->fenster().dialogplatzierung().verschieben);
    logik->fenster().dialogplatzierung().verschieben(320, 160);
    EXPECT_EQ(datei.pos(), QPoint(320, 160));
    EXPECT_EQ(druck.pos(), QPoint(320, 160));
    EXPECT_EQ(anderes.pos(), QPoint(5, 5));
    EXPECT_EQ(verborgen.pos(), QPoint(5, 5));
}

// A tab chosen in the window takes the program's one route of a page change (the dry
// run's tab click takes it too): the page control names the page, the log viewer hears
// of it once.
TEST_F(Hauptfenstertest, SeitenwechselNimmtDenWegDesProgramms) {
    // Compared after each of two changes: a page change reported by two routes would make the
    // count 2 after the first.
    int gewechselt = 0;
    logik->trockenlauf().programmhaken().hauptseiteGewechselt.verbinden([&] { ++gewechselt; });
    auto* seiten = w<QTabWidget>("PageControl1");
    seiten->setCurrentIndex(1);
    EXPECT_EQ(logik->trockenlauf().anzeige().text(Steuer::PageControl1), "Log Auswertung");
    EXPECT_EQ(gewechselt, 1);
    seiten->setCurrentIndex(4);
    EXPECT_EQ(logik->trockenlauf().anzeige().text(Steuer::PageControl1), "Rezept Import");
    EXPECT_EQ(gewechselt, 2);
}
