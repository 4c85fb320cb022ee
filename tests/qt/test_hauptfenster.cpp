#include <gtest/gtest.h>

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
#include <QProgressBar>
#include <QSlider>
#include <QTabWidget>
#include <QToolButton>
#include <QToolTip>
#include <deque>
#include <filesystem>
#include <memory>

#include "base/simschleife.h"
#include "base/uhr.h"
#include "qt/bausteine.h"
#include "qt/bindung.h"
#include "qt/hauptfenster.h"
#include "qt/qtanwendung.h"
#include "ui/sudlino.h"

using namespace sudlino;
namespace fs = std::filesystem;

namespace {

// Answers every dialog from a script (Ok when the script is empty) and keeps the texts.
class Antworten : public Dialoge {
public:
    int zeige(const Meldung& m) override {
        texte.push_back(m.text);
        if (folge.empty()) return Ergebnis::Ok;
        const int a = folge.front();
        folge.pop_front();
        return a;
    }
    std::deque<int> folge;
    std::vector<std::string> texte;
};

// A fresh installation: the folders of the build tree's installation copied into a
// temporary directory (the programs beside them are left out).
class Installationskopie {
public:
    Installationskopie() {
        pfad_ = fs::temp_directory_path() /
                ("sudlino_fenster_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                 std::to_string(reinterpret_cast<uintptr_t>(this)));
        fs::create_directories(pfad_);
        for (const auto& e : fs::directory_iterator(SUDLINO_DATEN))
            if (e.is_directory()) fs::copy(e.path(), pfad_ / e.path().filename(), fs::copy_options::recursive);
    }
    ~Installationskopie() {
        std::error_code ec;
        fs::remove_all(pfad_, ec);
    }
    const fs::path& pfad() const { return pfad_; }

private:
    fs::path pfad_;
};

class Hauptfenstertest : public ::testing::Test {
protected:
    Hauptfenstertest() : uhr(schleife) { qtAnwendung(); }

    void SetUp() override {
        logik = std::make_unique<Sudlino>(schleife, uhr, dialoge, inst.pfad());
        logik->hochfahren();
        fenster = std::make_unique<Hauptfenster>(*logik);
        fenster->show();
        QApplication::processEvents();
    }

    void TearDown() override {
        if (HasFailure()) {
            const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
            const fs::path bild = fs::temp_directory_path() / (std::string("hauptfenster_") + info->name() + ".png");
            fenster->grab().save(QString::fromStdString(bild.string()));
            std::cerr << "Bildschirmfoto: " << bild << "\n";
        }
        // For looking at the window by eye: SUDLINO_FENSTERFOTO=/tmp/fenster.png test_qt --gtest_filter=…
        if (const char* foto = std::getenv("SUDLINO_FENSTERFOTO")) fenster->grab().save(QString::fromUtf8(foto));
        fenster->hide();
        fenster.reset();
        logik.reset();
    }

    template <class W = QWidget>
    W* w(const std::string& name) {
        auto* x = fenster->findChild<W*>(QString::fromStdString(name));
        EXPECT_NE(x, nullptr) << name;
        return x;
    }

    // Types text into a field by key presses, as the user does.
    static void tippen(QWidget* feld, const QString& text) {
        for (const QChar c : text) {
            QKeyEvent druck(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(feld, &druck);
        }
    }
    static void taste(QWidget* ziel, int t) {
        QKeyEvent druck(QEvent::KeyPress, t, Qt::NoModifier);
        QApplication::sendEvent(ziel, &druck);
    }

    SimSchleife schleife;
    SimUhr uhr;
    Antworten dialoge;
    Installationskopie inst;
    std::unique_ptr<Sudlino> logik;
    std::unique_ptr<Hauptfenster> fenster;
};

TEST_F(Hauptfenstertest, RahmenSeitenUndNamen) {
    EXPECT_EQ(fenster->size(), QSize(977, 632));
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
    const QStringList titel{"Brauprozess", "Log Auswertung", "Einstellungen", "Arduino", "KBH Rezept Import", "Hilfe"};
    ASSERT_EQ(seiten->count(), titel.size());
    for (int i = 0; i < seiten->count(); ++i) EXPECT_EQ(seiten->tabText(i), titel[i]) << i;
    EXPECT_EQ(seiten->currentIndex(), 0);
    EXPECT_EQ(seiten->widget(3)->objectName(), "TabSheet8");
    EXPECT_EQ(seiten->widget(4)->objectName(), "TabSheetKBH");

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
    EXPECT_EQ(fenster->findChild<QWidget*>("DwnBtn10"), nullptr);
    EXPECT_EQ(fenster->findChild<QWidget*>("UpBtn1"), nullptr);

    if (auto* zf = w<QComboBox>("ZF_RE10")) {
        ASSERT_EQ(zf->count(), 11);
        EXPECT_EQ(zf->itemText(0), "keine Funktion");
        EXPECT_EQ(zf->itemText(10), "Funktion 10");
    }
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
    EXPECT_FALSE(w("Panel13")->isHidden());
    EXPECT_EQ(w<QAbstractButton>("Button10")->text(), "Kühlung Ein");
    EXPECT_EQ(w<QLabel>("Rastname3")->text(), "Rast 3");
    EXPECT_EQ(static_cast<Digitalanzeige*>(w("Panel4"))->text(), "72.0 °C");
    // Seven-segment digits, as large as the panel allows.
    for (const char* name : {"Panel1", "Panel4"}) {
        auto* d = static_cast<Digitalanzeige*>(w(name));
        EXPECT_EQ(d->schrift().family(), Digitalanzeige::Familie);
        EXPECT_TRUE(d->schrift().bold());
        EXPECT_LE(d->schrift().pixelSize(), 48);
        EXPECT_LE(QFontMetrics(d->schrift()).horizontalAdvance(d->text()), d->width());
    }
    EXPECT_EQ(fenster->windowTitle().toStdString(), logik->fenstertitel());
    // The play glyph is drawn at build time; it must have reached the start button.
    EXPECT_FALSE(w<QAbstractButton>("BitBtn1")->icon().isNull());
    EXPECT_FALSE(w<QLabel>("Image1")->pixmap().isNull());
}

TEST_F(Hauptfenstertest, RegisteraenderungErreichtDieWidgets) {
    auto& a = logik->anzeige;
    a.verbergen("Panel13");
    EXPECT_TRUE(w("Panel13")->isHidden());
    a.zeigen("Panel12");
    EXPECT_FALSE(w("Panel12")->isHidden());
    a.setzeText("Button31", "Gesamtheizzeit");
    EXPECT_EQ(w<QAbstractButton>("Button31")->text(), "Gesamtheizzeit");
    a.setzeAktiv("BitBtn1", false);
    EXPECT_FALSE(w("BitBtn1")->isEnabled());
    a.setzeText("Edit53", "42");
    EXPECT_EQ(w<QLineEdit>("Edit53")->text(), "42");
    a.setzeText("Panel1", "63.5 °C");
    EXPECT_EQ(static_cast<Digitalanzeige*>(w("Panel1"))->text(), "63.5 °C");

    // An entry that only changes the enabled state must not wipe the caption.
    a.setzeAktiv("PlusBtn4", false);
    EXPECT_EQ(w<QAbstractButton>("PlusBtn4")->text(), "+");
    // A caption cleared by the registry is cleared.
    a.setzeText("Label136", "00:10");
    a.setzeText("Label136", "");
    EXPECT_EQ(w<QLabel>("Label136")->text(), "");

    a.setzeFarbe("Rastwahl2", Farbe::hinweis());
    auto* kaestchen = w("Rastwahl2");
    EXPECT_EQ(kaestchen->palette().color(QPalette::Window), QApplication::palette().color(QPalette::ToolTipBase));
    EXPECT_TRUE(kaestchen->autoFillBackground());
    a.setzeFarbe("Rastname2", Farbe::rgb(1, 2, 3));
    EXPECT_EQ(w("Rastname2")->palette().color(QPalette::Window), QColor(1, 2, 3));

    a.setzeWert("Gauge3", 40);
    EXPECT_EQ(w<QProgressBar>("Gauge3")->value(), 40);
    a.setzeFarbe("Gauge3", Farbe::rgb(255, 140, 140));
    EXPECT_TRUE(w("Gauge3")->styleSheet().contains("#ff8c8c"));
    EXPECT_TRUE(w("Gauge3")->styleSheet().contains("#c0dcc0"));  // bar colour kept
    a.setzeWert("UpDown2", 63);
    EXPECT_EQ(static_cast<AufAb*>(w("UpDown2"))->position(), 63);

    a.verbergen("TabSheetKBH");
    EXPECT_FALSE(fenster->seiten()->isTabVisible(4));
    a.zeigen("TabSheetKBH");
    EXPECT_TRUE(fenster->seiten()->isTabVisible(4));

    a.setzeText("Hauptfenster", "Sudlino V 1.64 - Kessel 2");
    EXPECT_EQ(fenster->windowTitle(), "Sudlino V 1.64 - Kessel 2");
    a.setzeText("Taskleiste", "Kessel 2 - 64°C, 40%");
    EXPECT_EQ(fenster->windowIconText(), "Kessel 2 - 64°C, 40%");
}

TEST_F(Hauptfenstertest, BildAusDerInstallationFehlendesBildLaesstDasAlte) {
    QImage bild(7, 5, QImage::Format_RGB32);
    bild.fill(Qt::red);
    fs::create_directories(inst.pfad() / "Graphics");
    ASSERT_TRUE(bild.save(QString::fromStdString((inst.pfad() / "Graphics" / "Probe.bmp").string()), "BMP"));

    auto& a = logik->anzeige;
    a.setzeBild("Image2", "Graphics\\Probe.bmp");
    auto* bildfeld = w<QLabel>("Image2");
    ASSERT_FALSE(bildfeld->pixmap().isNull());
    EXPECT_EQ(bildfeld->pixmap().size(), QSize(7, 5));
    const auto vorher = bildfeld->pixmap().cacheKey();
    a.setzeBild("Image2", "Graphics\\fehlt.bmp");
    EXPECT_EQ(bildfeld->pixmap().cacheKey(), vorher);

    a.setzeBild("RastTypBtn1", "Graphics\\Probe.bmp");
    EXPECT_FALSE(w<QAbstractButton>("RastTypBtn1")->icon().isNull());
}

TEST_F(Hauptfenstertest, FelderInBeideRichtungen) {
    auto* solltemp = w<QLineEdit>("Solltempwahl1");
    ASSERT_NE(solltemp, nullptr);
    EXPECT_EQ(solltemp->text(), "20");
    solltemp->setFocus();
    solltemp->selectAll();
    tippen(solltemp, "6x5");  // the letter is refused
    EXPECT_EQ(solltemp->text(), "65");
    EXPECT_EQ(logik->plan[1].Solltemp, "65");

    tippen(w("RastMeldeWahl2"), "Jod");
    EXPECT_EQ(logik->plan[2].RastMelde, "Jod");

    logik->plan[2].Solldauer = "90";
    logik->plan[3].Rastwahl = true;
    logik->plan[4].ZF_RA = 3;
    logik->plan[5].Restdauer = "-2";
    EXPECT_EQ(w<QLineEdit>("Solldauerwahl2")->text(), "60");  // not before the sync
    fenster->abgleichen();
    EXPECT_EQ(w<QLineEdit>("Solldauerwahl2")->text(), "90");
    EXPECT_TRUE(w<QCheckBox>("Rastwahl3")->isChecked());
    EXPECT_EQ(w<QComboBox>("ZF_RA4")->currentIndex(), 3);
    EXPECT_EQ(w<QLineEdit>("Edit25")->text(), "-2");

    w<QCheckBox>("Brauerrufwahl6")->click();
    EXPECT_TRUE(logik->plan[6].Brauerruf);
    w<QCheckBox>("Brauerrufwahl6")->click();
    EXPECT_FALSE(logik->plan[6].Brauerruf);

    auto* zf = w<QComboBox>("ZF_HA7");
    taste(zf, Qt::Key_Down);
    EXPECT_EQ(logik->plan[7].ZF_HA, 1);

    // A sync reaching the field after a model change from a loop event.
    logik->plan[1].Solltemp = "72";
    schleife.laufe(1000);
    fenster->abgleichen();
    EXPECT_EQ(solltemp->text(), "72");
}

TEST_F(Hauptfenstertest, StartknopfStartetDenProzess) {
    w<QCheckBox>("Rastwahl1")->click();
    ASSERT_TRUE(logik->plan[1].Rastwahl);
    w<QAbstractButton>("BitBtn1")->click();
    EXPECT_EQ(logik->bp.zustand, Zustand::Laeuft);
    EXPECT_TRUE(w("Panel15")->isHidden());

    // The target nudge reaches the current rest's field through the model.
    auto* nudge = static_cast<AufAb*>(w("UpDown2"));
    ASSERT_FALSE(nudge->isHidden());
    const int vorher = nudge->position();
    nudge->auf()->click();
    EXPECT_EQ(nudge->position(), vorher + 1);
    EXPECT_EQ(logik->plan[1].Solltemp, std::to_string(vorher + 1));
    EXPECT_EQ(w<QLineEdit>("Solltempwahl1")->text().toStdString(), std::to_string(vorher + 1));
}

TEST_F(Hauptfenstertest, SchieberMeldetSeinePosition) {
    auto* schieber = w<QSlider>("TrackBar1");
    logik->anzeige.zeigen("TrackBar1");
    schieber->setFocus();
    taste(schieber, Qt::Key_PageUp);  // towards the top end, the higher temperatures
    EXPECT_EQ(schieber->value(), 690);
    EXPECT_EQ(logik->anzeige.wert("TrackBar1"), 690);
}

TEST_F(Hauptfenstertest, HinweisBleibtFuenfzigMillisekundenProZeichen) {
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
    dialoge.folge = {Ergebnis::Abbruch};
    EXPECT_FALSE(fenster->close());
    EXPECT_TRUE(fenster->isVisible());
    ASSERT_EQ(dialoge.texte.size(), 1u);

    fenster->move(100, 60);
    QApplication::processEvents();
    EXPECT_EQ(logik->fenster.links, fenster->frameGeometry().x());
    EXPECT_EQ(logik->fenster.oben, fenster->frameGeometry().y());
    EXPECT_EQ(logik->fenster.links, 100);

    dialoge.folge = {Ergebnis::Ok};
    EXPECT_TRUE(fenster->close());
    EXPECT_FALSE(fenster->isVisible());
}

}  // namespace
