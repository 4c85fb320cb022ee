// The page "Einstellungen" on the offscreen platform: every settings control exists by
// name and is bound to the model in both directions.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QTabWidget>
#include <QKeyEvent>
#include <QPushButton>
#include <chrono>
#include <filesystem>

#include "base/simschleife.h"
#include "base/uhr.h"
#include "qt/qtanwendung.h"
#include "qt/qtfunktionsdialog.h"
#include "qt/seiteeinstellungen.h"
#include "ui/einstellungsfelder.h"
#include "ui/sudlino.h"
#include "gemeinsam/testzugang.h"

using namespace sudlino;

namespace {

// Answers each message with Ok at once, so no message box can hold up a test, and keeps the texts
// in order so that a test can count what was reported.
struct Still : Dialoge {
    std::vector<std::string> texte;
    int zeige(const Meldung& m) override {
        texte.push_back(m.text);
        return Ergebnis::Ok;
    }
};

// Both pages hang below one window, fenster, so a search by name from there reaches the controls
// of either. The model behind them runs on a simulated loop and clock and gets a directory of its
// own, named after the steady clock.
class Einstellungsseite : public ::testing::Test {
protected:
    // The comma expression runs qtAnwendung() while the first member is initialised, because a
    // QWidget such as fenster may only be built once the application object exists.
    Einstellungsseite()
        : qt((qtAnwendung(), true)),
          ordner(std::filesystem::temp_directory_path() /
                 ("sudlino-einstseite-" +
                  std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()))),
          uhr(schleife),
          logik(schleife, uhr, dialoge, ordner) {
        // The main window's font.
        QFont schrift(QStringLiteral("Arial"));
        schrift.setPixelSize(12);
        fenster.setFont(schrift);
        fenster.resize(777, 617);
        seite = new QWidget(&fenster);
        seite->setGeometry(0, 0, 769, 590);
        arduino = new QWidget(&fenster);
        arduino->setGeometry(0, 0, 769, 590);
        // Both pages have the same geometry, so the second stays hidden until a test shows it.
        arduino->hide();
        baueEinstellungsseite(seite, logik);
        baueArduinoseite(arduino, logik);
    }
    // The body runs before the members are destroyed, so the directory is removed while logik
    // still exists. The error_code overload reports a failed removal instead of throwing from a
    // destructor.
    ~Einstellungsseite() override {
        std::error_code e;
        std::filesystem::remove_all(ordner, e);
    }
    // Typing as the user does, so the edit reports textEdited.
    static void tippe(QWidget* w, const QString& text) {
        // Key code 0 is enough because the line edit inserts the text the event carries. sendEvent
        // delivers synchronously, so the edit's handlers have run when tippe returns.
        for (QChar c : text) {
            QKeyEvent druck(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(w, &druck);
        }
    }
    template <class W>
    W* finde(const char* name) {
        // Yields null if there is no child of this name or if it is not a W.
        return fenster.findChild<W*>(QString::fromUtf8(name));
    }

    // The order of the members matters: schleife, uhr, dialoge and ordner are handed to logik and
    // must come before it. fenster comes after logik, so the widgets bound to the model are
    // destroyed first.
    bool qt;
    std::filesystem::path ordner;
    SimSchleife schleife;
    SimUhr uhr;
    Still dialoge;
    Sudlino logik;
    QWidget fenster;
    // Owned by fenster through the Qt parent, like arduino, so neither is deleted here.
    QWidget* seite = nullptr;
    QWidget* arduino = nullptr;
};

TEST_F(Einstellungsseite, JedesSteuerelementDerTabelleIstDa) {
    for (const auto& f : einstellungsfelder()) {
        const std::string_view n = name(f.name);
        // Exactly one hit catches a missing control as well as a name given twice. The string_view
        // need not end in a null byte, hence the explicit length.
        EXPECT_EQ(fenster.findChildren<QWidget*>(QString::fromUtf8(n.data(), static_cast<qsizetype>(n.size()))).size(), 1)
            << f.zeile << " " << n;
    }
    for (const char* name : {"PageControl2", "PageControl3", "PageControl4", "GroupBox5", "GroupBox6", "GroupBox9",
                             "Button2", "Label69", "Label70", "Label78", "Label83", "Label138", "Label141"})
        EXPECT_NE(finde<QWidget>(name), nullptr) << name;
    auto* pc2 = finde<QTabWidget>("PageControl2");
    ASSERT_EQ(pc2->count(), 5);
    EXPECT_EQ(pc2->tabText(4), QStringLiteral("Erweiterte Parameter"));
    EXPECT_EQ(finde<QTabWidget>("PageControl3")->tabText(4), QStringLiteral("Arduino"));
    EXPECT_TRUE(finde<QLineEdit>("Edit105")->echoMode() == QLineEdit::Password);
    EXPECT_EQ(finde<QComboBox>("ComboBox28")->currentText(), QStringLiteral("Heizung, Rührwerk, Kühlung, Alarm"));
    EXPECT_EQ(finde<QComboBox>("ComboBox31")->currentText(), QStringLiteral("Bei Rasttemperaturüberschreitung"));
}

TEST_F(Einstellungsseite, AenderungenErreichenDasModellUndZurueck) {
    auto* k = finde<QCheckBox>("CheckBox34");
    ASSERT_TRUE(k->isChecked());
    // click() emits clicked as a user's click does; setChecked would emit only toggled.
    k->click();
    EXPECT_FALSE(test::teile(logik).einst.flag(EZ::GepulsteHeizung));
    k->click();
    EXPECT_TRUE(test::teile(logik).einst.flag(EZ::GepulsteHeizung));

    // The owner's apply operations run and the page follows them.
    finde<QCheckBox>("CheckBox43")->click();
    // CheckBox43 has to end up unchecked without a call of gleicheEinstellungenAb in between.
    finde<QCheckBox>("CheckBox42")->click();
    EXPECT_FALSE(finde<QCheckBox>("CheckBox43")->isChecked());

    auto* relais = finde<QComboBox>("ComboBox28");
    relais->setCurrentIndex(1);
    // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the test
    // emits it itself.
    emit relais->activated(1);
    EXPECT_EQ(test::teile(logik).einst.wert(EZ::Relais4), "Pumpe");
    EXPECT_EQ(finde<QLabel>("Label78")->text(), QStringLiteral("Pumpe Relais:"));
    EXPECT_EQ(finde<QCheckBox>("CheckBox48")->text(), QStringLiteral("Pumpe"));

    auto* stufe = finde<QLineEdit>("Edit83");
    // With everything selected, the first typed character replaces the old text; otherwise 75
    // would be added to it.
    stufe->selectAll();
    tippe(stufe, QStringLiteral("75"));
    // While typing, the model takes the raw 75. The field is corrected to 35 once editing
    // finishes, which the test signals by hand.
    EXPECT_EQ(test::teile(logik).einst.wert(EZ::Pulstemperatur1), "75");
    emit stufe->editingFinished();
    EXPECT_EQ(stufe->text(), QStringLiteral("35"));

    // From the model to the widgets.
    test::teile(logik).einst.setzeWert(EZ::Fensterfarbe, "blau");
    test::teile(logik).einst.setzeWert(EZ::Rastzeiteinheit, "Stunden");
    test::teile(logik).einst.setzeWert(EZ::AlarmPauseDauer, "8");
    test::teile(logik).einst.setzeWert(EZ::ArduinoUDPOut, "7777");
    // Starts from the window rather than from seite, so that both pages lie below it.
    gleicheEinstellungenAb(&fenster, logik);
    EXPECT_EQ(finde<QComboBox>("ComboBox54")->currentText(), QStringLiteral("blau"));
    EXPECT_EQ(finde<QComboBox>("ComboBox30")->currentText(), QStringLiteral("Stunden"));
    EXPECT_EQ(finde<QSlider>("TrackBar3")->value(), 8);
    EXPECT_EQ(finde<QComboBox>("ComboBox36")->currentText(), QStringLiteral("7777"));
}

TEST_F(Einstellungsseite, GruppeFolgtDerTemperaturquelle) {
    test::teile(logik).einst.setzeWert(EZ::Temperaturmessung, "DIGITEMP");
    auto* quelle = finde<QComboBox>("ComboBox39");
    gleicheEinstellungenAb(&fenster, logik);
    // The abgleich before this has selected the entry for DIGITEMP, so the current index is the
    // one to report as the user's choice.
    emit quelle->activated(quelle->currentIndex());
    // The window is not shown in this test, so isVisible() would be false for both groups.
    // isVisibleTo(seite) asks whether the group would show if the page did.
    EXPECT_TRUE(finde<QWidget>("GroupBox9")->isVisibleTo(seite));
    EXPECT_FALSE(finde<QWidget>("GroupBox5")->isVisibleTo(seite));
}

TEST_F(Einstellungsseite, ExpertenseiteUndFunktionsnamen) {
    finde<QTabWidget>("PageControl2")->setCurrentIndex(4);
    ASSERT_EQ(dialoge.texte.size(), 1u);
    EXPECT_EQ(test::teile(logik).anzeige.text(Steuer::PageControl2), "Erweiterte Parameter");

    // The lists of the process page take the new names and keep their choices.
    auto* liste = new QComboBox(&fenster);
    // Entry 0 is "keine Funktion", so function f sits at index f and index 3 is "Funktion 3".
    liste->setObjectName(QStringLiteral("ZF_RE7"));
    liste->addItem(QStringLiteral("keine Funktion"));
    for (int f = 1; f <= 10; ++f) liste->addItem(QStringLiteral("Funktion %1").arg(f));
    liste->setCurrentIndex(3);

    // Has to exist before the click, which opens it through the model; isVisible() is checked
    // straight afterwards.
    QtFunktionsdialog dialog(logik, &fenster);
    logik.klick("BitBtn67");
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.size(), QSize(500, 250));
    EXPECT_EQ(dialog.feld(3)->text(), QStringLiteral("Funktion 3"));
    dialog.feld(3)->setText(QStringLiteral("Pumpe Läuterbottich"));
    dialog.findChild<QPushButton*>(QStringLiteral("BitBtnOk"))->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(test::teile(logik).anzeige.aktiv(Steuer::Hauptfenster));
    EXPECT_EQ(liste->itemText(3), QStringLiteral("Pumpe Läuterbottich"));
    // The entry is renamed in place: the choice stays at index 3 although its text has changed.
    EXPECT_EQ(liste->currentIndex(), 3);

    logik.klick("BitBtn67");
    dialog.feld(3)->setText(QStringLiteral("anders"));
    dialog.findChild<QPushButton*>(QStringLiteral("BitBtnAbbruch"))->click();
    // feld counts from 1 and Funktionsbeschreibungen from 0, so feld(3) belongs to element 2.
    // After Abort it still holds the name accepted before.
    EXPECT_EQ(test::teile(logik).einst.wert(EZ::Funktionsbeschreibungen[2]), "Pumpe Läuterbottich");

    // Escape is Abort: the dialog goes and the main window is usable again.
    logik.klick("BitBtn67");
    // Without a disabled main window here, the check below that it is usable again would prove
    // nothing.
    ASSERT_FALSE(test::teile(logik).anzeige.aktiv(Steuer::Hauptfenster));
    dialog.feld(3)->setText(QStringLiteral("anders"));
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Sent to the edit, as if the user were typing there. The line edit ignores Escape, so the
    // event travels up to the dialog.
    QApplication::sendEvent(dialog.feld(3), &escape);
    EXPECT_FALSE(dialog.isVisible());
    // The model keeps its own visible flag, which has to fall together with the widget.
    EXPECT_FALSE(logik.fenster().einstellungsseiten().funktionsdialog.sichtbar);
    EXPECT_TRUE(test::teile(logik).anzeige.aktiv(Steuer::Hauptfenster));
    EXPECT_EQ(test::teile(logik).einst.wert(EZ::Funktionsbeschreibungen[2]), "Pumpe Läuterbottich");
}

TEST_F(Einstellungsseite, Bild) {
    fenster.show();
    // findChildren also reaches nested page controls, so each one starts on its first page.
    for (auto* t : fenster.findChildren<QTabWidget*>()) t->setCurrentIndex(0);
    const QImage bild = seite->grab().toImage();
    EXPECT_FALSE(bild.isNull());
    bild.save(QStringLiteral("/tmp/einstellungen.png"));
    // Every page of the page controls, for a look at each.
    int n = 0;
    // The number runs on across the three controls: the five pages of PageControl2 give 1 to 5,
    // and PageControl3 starts at 6.
    for (const char* name : {"PageControl2", "PageControl3", "PageControl4"}) {
        auto* t = finde<QTabWidget>(name);
        for (int i = 0; i < t->count(); ++i) {
            t->setCurrentIndex(i);
            t->grab().save(QStringLiteral("/tmp/einstellungen-%1.png").arg(++n));
        }
    }
    test::teile(logik).einst.setzeWert(EZ::Temperaturmessung, "DIGITEMP");
    // The source is switched in the model first, then the page is brought into line and the group
    // is drawn.
    test::teile(logik).temperatur.QuelleWechseln();
    gleicheEinstellungenAb(&fenster, logik);
    finde<QWidget>("GroupBox9")->grab().save(QStringLiteral("/tmp/einstellungen-digitemp.png"));
    arduino->show();
    arduino->grab().save(QStringLiteral("/tmp/einstellungen-arduino.png"));
}

}  // namespace
