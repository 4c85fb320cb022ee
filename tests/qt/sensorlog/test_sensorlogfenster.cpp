// The window "HIDControl" on the offscreen platform over the logic with a recording device.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <filesystem>
#include <memory>

#include "base/simschleife.h"
#include "base/uhr.h"
#include "gemeinsam/tempordner.h"
#include "qt/qtanwendung.h"
#include "qt/sensorlog/sensorlogfenster.h"
#include "sensorlog/aufzeichnendegeraete.h"
#include "sensorlog/sensorlog.h"

using namespace sudlino;
namespace fs = std::filesystem;

namespace {

// Fixture that puts a real window over a real logic, with a simulated loop and recorded devices
// underneath. Member order matters: destruction runs backwards, so the window goes before the
// logic it was built on, and the logic before the devices, clock, loop and folder it was given.
class FensterTest : public ::testing::Test {
protected:
    // Qt demands a QApplication before the first widget. This body runs after the members are set
    // up, which works because both pointers are still empty then; SetUp makes the window.
    FensterTest() { qtAnwendung(); }
    test::Tempordner tmp{"sensorlog-fenster"};
    SimSchleife schleife;
    SimUhr uhr{schleife};
    test::Aufzeichnendegeraete geraete;
    std::unique_ptr<Sensorlog> logik;
    std::unique_ptr<Sensorlogfenster> fenster;

    void SetUp() override { oeffne(1.0); }
    // Builds logic and window anew, first for SetUp and again in tests that want another scale.
    // The folder tmp stays the same, so files written earlier in a test are still there.
    void oeffne(double skala) {
        // Explicit resets, window first: plain assignment from make_unique would construct the new
        // logic while the old one was still attached to the same loop and devices.
        fenster.reset();
        logik.reset();
        geraete = {};
        // The device has to be listed before hochfahren(), whose search result the tests expect as
        // "1 Gerät(e) gefunden".
        geraete.vorhanden = {test::geraet("/dev/hidraw0", "AVR Temp Sensor")};
        logik = std::make_unique<Sensorlog>(schleife, uhr, geraete, tmp.pfad);
        fenster = std::make_unique<Sensorlogfenster>(*logik, skala);
        logik->hochfahren();
        fenster->abgleichen();
    }
    // Looks a widget up by object name and type; a name of another type counts as not found.
    // EXPECT is used since ASSERT needs a void function, so after a miss the caller still gets
    // null.
    template <class W>
    W* finde(const char* name) {
        auto* w = fenster->findChild<W*>(QString::fromUtf8(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // Each character goes out as a key press with key code 0 and only its text, which a line edit
    // inserts at its cursor. sendEvent delivers at once to the given widget, so neither focus nor
    // a visible window is needed.
    void tippe(QWidget* w, const QString& text) {
        for (const QChar c : text) {
            QKeyEvent druck(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(w, &druck);
        }
    }
    // The counterpart for keys that act by their code and carry no text, such as Return or Down.
    void taste(QWidget* w, int taste) {
        QKeyEvent druck(QEvent::KeyPress, taste, Qt::NoModifier);
        QApplication::sendEvent(w, &druck);
    }
};

TEST_F(FensterTest, SteuerelementeImAnfangszustand) {
    EXPECT_EQ(fenster->windowTitle(), "HIDControl");
    EXPECT_EQ(finde<QLineEdit>("Edit5")->text().toStdString(), (tmp / "log.txt").string());
    auto* wahl = finde<QComboBox>("ComboBox1");
    ASSERT_EQ(wahl->count(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(wahl->itemText(i), QStringLiteral("Sensor %1").arg(i + 1));
    EXPECT_EQ(wahl->currentIndex(), 0);
    for (const char* name : {"Edit1", "Edit2", "Edit3", "Edit4"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(finde<QLineEdit>(name)->text(), "0.0");
        EXPECT_TRUE(finde<QLineEdit>(name)->isReadOnly());
    }
    struct Knopf {
        const char* name;
        const char* text;
        bool aktiv;
    };
    // Starten is disabled and Stoppen enabled because the logic is already running after
    // hochfahren().
    for (const Knopf& k : {Knopf{"Button1", "Speichern", true}, Knopf{"Button2", "Starten", false},
                           Knopf{"Button3", "Stoppen", true}}) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(finde<QPushButton>(k.name)->text(), k.text);
        EXPECT_EQ(finde<QPushButton>(k.name)->isEnabled(), k.aktiv);
    }
    auto* ausgabe = finde<QPlainTextEdit>("InputWindow");
    EXPECT_TRUE(ausgabe->isReadOnly());
    EXPECT_EQ(ausgabe->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(ausgabe->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_TRUE(ausgabe->toPlainText().startsWith("1 Gerät(e) gefunden\nGerätenummer  : 0\n"));

    QStringList beschriftungen;
    for (auto* l : fenster->findChildren<QLabel*>()) beschriftungen << l->text();
    // Sorted so that the order in which the labels were created doesn't matter. The degree sign
    // lies beyond ASCII, so the four units come last.
    beschriftungen.sort();
    EXPECT_EQ(beschriftungen, (QStringList{"Geräteausgabe:", "Sensor 1:", "Sensor 2:", "Sensor 3:", "Sensor 4:",
                                           "Temperatur-Log-Datei:", "°C", "°C", "°C", "°C"}));
}

// Nothing cut off, nothing on top of anything else, at both ends of the scale.
TEST_F(FensterTest, NichtsAbgeschnittenBeiJederSkala) {
    for (double skala : {1.0, 1.6}) {
        SCOPED_TRACE(skala);
        oeffne(skala);
        // At 1.6 this is 704 by 672.
        EXPECT_EQ(fenster->size(), QSize(qRound(440 * skala), qRound(420 * skala)));
        // Direct children only: the inner parts of a text edit or combo box lie within their
        // parent and would count as overlaps. It also keeps all geometries in the window's
        // coordinates.
        const auto kinder = fenster->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        for (auto* w : kinder) {
            SCOPED_TRACE(w->objectName().toStdString() + " " + w->metaObject()->className());
            EXPECT_TRUE(fenster->rect().contains(w->geometry()));
            if (auto* l = qobject_cast<QLabel*>(w)) {
                EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), l->width());
                EXPECT_LE(l->fontMetrics().height(), l->height());
            }
            if (auto* k = qobject_cast<QPushButton*>(w)) {
                EXPECT_LE(k->fontMetrics().horizontalAdvance(k->text()) + 8, k->width());
            }
            if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w)) {
                EXPECT_LE(w->minimumSizeHint().height(), w->height());
            }
            if (auto* c = qobject_cast<QComboBox*>(w)) {
                EXPECT_LE(c->sizeHint().width(), c->width());
            }
            for (auto* anderes : kinder) {
                if (anderes == w) continue;
                // Rectangles that merely touch share no pixel and don't intersect, so neighbours
                // may sit edge to edge.
                EXPECT_FALSE(w->geometry().intersects(anderes->geometry())) << anderes->objectName().toStdString();
            }
        }
        // The widest value a sensor can report fits its field.
        auto* feld = finde<QLineEdit>("Edit4");
        EXPECT_LE(feld->fontMetrics().horizontalAdvance("6552.6") + 8, feld->width());
    }
}

TEST_F(FensterTest, BedienungUeberDieLogik) {
    auto* stoppen = finde<QPushButton>("Button3");
    auto* starten = finde<QPushButton>("Button2");
    stoppen->click();
    EXPECT_FALSE(logik->Timer1.aktiv());
    EXPECT_FALSE(stoppen->isEnabled());
    EXPECT_TRUE(starten->isEnabled());
    // click() does nothing on a disabled button, so this step works only because stopping has
    // enabled Starten.
    starten->click();
    EXPECT_TRUE(logik->Timer1.aktiv());
    EXPECT_TRUE(stoppen->isEnabled());
    EXPECT_FALSE(starten->isEnabled());

    // Typed into Edit5, the path reaches the logic; left with a file that is not there,
    // the field gets the default back.
    auto* datei = finde<QLineEdit>("Edit5");
    test::schreibeRoh(tmp / "brau.txt", "");
    datei->clear();
    tippe(datei, QString::fromStdString((tmp / "brau.txt").string()));
    // Checked before Return: the logic follows the field while it is being typed into.
    EXPECT_EQ(logik->protokolldatei(), (tmp / "brau.txt").string());
    taste(datei, Qt::Key_Return);
    EXPECT_EQ(datei->text().toStdString(), (tmp / "brau.txt").string());
    // Appended at the cursor, this makes "brau.txtx", which doesn't exist, so Return brings back
    // log.txt.
    tippe(datei, "x");
    taste(datei, Qt::Key_Return);
    EXPECT_EQ(datei->text().toStdString(), (tmp / "log.txt").string());
    EXPECT_EQ(logik->protokolldatei(), (tmp / "log.txt").string());

    auto* wahl = finde<QComboBox>("ComboBox1");
    taste(wahl, Qt::Key_Down);
    taste(wahl, Qt::Key_Down);
    // The choice counts from 0: two steps down from "Sensor 1" give 2, which is "Sensor 3".
    EXPECT_EQ(logik->sensorwahl(), 2);

    // A report shows in its field and in the device output once the window follows the logic.
    geraete.sende(test::bericht(1, 631));
    fenster->abgleichen();
    // Reports carry tenths of a degree, so 631 shows as 63.1.
    EXPECT_EQ(finde<QLineEdit>("Edit1")->text(), "63.1");
    EXPECT_TRUE(finde<QPlainTextEdit>("InputWindow")->toPlainText().endsWith("\nSensor 1/2 - 63.1 °C"));
    auto* feld = finde<QLineEdit>("Edit1");
    // The field is read-only, so the key must change neither the display nor the logic's value.
    tippe(feld, "9");
    EXPECT_EQ(feld->text(), "63.1");
    EXPECT_EQ(logik->wert(1), "63.1");

    finde<QPushButton>("Button1")->click();
    EXPECT_TRUE(fs::exists(tmp / "Settings.txt"));
    // No abgleichen() in between: the click itself has to bring the output up to date.
    EXPECT_TRUE(finde<QPlainTextEdit>("InputWindow")->toPlainText().endsWith("Einstellungen gespeichert: " +
                                                                             QString::fromStdString((tmp / "Settings.txt").string())));
}

TEST_F(FensterTest, DieAusgabeFolgtDerNeuestenZeileAusserBeimZuruecklesen) {
    fenster->show();
    auto* leiste = finde<QPlainTextEdit>("InputWindow")->verticalScrollBar();
    for (unsigned i = 0; i < 40; ++i) geraete.sende(test::bericht(1, i));
    fenster->abgleichen();
    // Without a scroll range, value and maximum would both be 0 and the next check would pass
    // without proving anything.
    ASSERT_GT(leiste->maximum(), 0);
    EXPECT_EQ(leiste->value(), leiste->maximum());
    // Away from the end, as when someone reads back; a new line must not move the view.
    leiste->setValue(3);
    geraete.sende(test::bericht(1, 631));
    fenster->abgleichen();
    EXPECT_EQ(leiste->value(), 3);
    // Returning to the end is enough to make the output follow again.
    leiste->setValue(leiste->maximum());
    geraete.sende(test::bericht(1, 632));
    fenster->abgleichen();
    EXPECT_EQ(leiste->value(), leiste->maximum());
}

TEST_F(FensterTest, AppMoverRuecktDasFensterNachObenLinks) {
    fenster->move(300, 200);
    // Runs the simulated loop for the delay, so the test needs no real waiting.
    schleife.laufe(Sensorlog::Verschiebezeit);
    EXPECT_EQ(fenster->pos(), QPoint(30, 30));
}

// For looking at the window by eye: --gtest_also_run_disabled_tests --gtest_filter='*Fotos'
// writes /tmp/sensorlog_fenster_1.0.png and _1.6.png.
TEST_F(FensterTest, DISABLED_Fotos) {
    for (double skala : {1.0, 1.6}) {
        oeffne(skala);
        // Gives the four fields different values, from 62.5 to 70.0.
        for (int s = 1; s <= 4; ++s) geraete.sende(test::bericht(s, 600 + 25 * s, 4));
        fs::create_directories(tmp / "ordner");
        // A folder can't be written as a log file, so the picture shows the window after the logic
        // has run with an unusable path.
        logik->setzeProtokolldatei((tmp / "ordner").string());
        schleife.laufe(5000);
        fenster->abgleichen();
        fenster->show();
        const QString name = QStringLiteral("/tmp/sensorlog_fenster_%1.png").arg(skala, 0, 'f', 1);
        EXPECT_TRUE(fenster->grab().save(name));
    }
}

}  // namespace
