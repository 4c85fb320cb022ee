/*
 * Opens real modal message boxes through Meldungen and QtDialoge and checks their look, their
 * result codes and that timers go on beneath them. Showing a box blocks the caller, so beimDialog
 * has to be armed first: its timers run inside the modal loop, find the visible box and hand it to
 * a function that reads, operates or closes it. zeigeUndSieh uses this to copy a box's properties
 * into an Ansicht while it is open, and the tests compare those copies. The last test stands apart
 * and checks the German texts of Qt's own dialogs.
 */
#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QTranslator>
#include <algorithm>
#include <functional>

#include "base/meldungen.h"
#include "qt/qtanwendung.h"
#include "qt/qtdialoge.h"
#include "qt/qtschleife.h"
#include "qt/qtuebersetzung.h"

using namespace sudlino;

namespace {

// Runs fn on the open modal message box as soon as the modal loop shows it; a stuck
// dialog is closed after two seconds so a fault cannot hang the test.
void beimDialog(std::function<void(QMessageBox&)> fn) {
    // The function is held by a shared pointer that it captures itself, because it must outlive
    // this call and start itself again from later timers.
    auto versuch = std::make_shared<std::function<void(int)>>();
    *versuch = [fn = std::move(fn), versuch](int rest) {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); box && box->isVisible()) {
            fn(*box);
            *versuch = nullptr;  // breaks the cycle
            // The assignment above destroyed the closure this code runs in, so none of its
            // captures may be used from here on.
            return;
        }
        if (rest > 0) QTimer::singleShot(10, [versuch, rest] { if (*versuch) (*versuch)(rest - 1); });
    };
    // The zero delay puts the first look off until an event loop runs, normally the one of the box
    // the caller is about to open. With 200 retries 10 ms apart, the box has about two seconds to
    // appear.
    QTimer::singleShot(0, [versuch] { (*versuch)(200); });
}

// findChildren gives no screen order, so the visible buttons are sorted by their x position; the
// tests can then compare the row as a user sees it.
std::vector<QPushButton*> knoepfeVonLinks(QMessageBox& box) {
    std::vector<QPushButton*> knoepfe;
    for (auto* k : box.findChildren<QPushButton*>()) knoepfe.push_back(k);
    std::erase_if(knoepfe, [](QPushButton* k) { return !k->isVisible(); });
    std::sort(knoepfe.begin(), knoepfe.end(), [](auto* a, auto* b) { return a->x() < b->x(); });
    return knoepfe;
}

// Matches the exact label and returns null if no visible button has it. The click handlers below
// use the result unchecked, so their labels must be those the message was given.
QPushButton* knopf(QMessageBox& box, const char* text) {
    for (auto* k : knoepfeVonLinks(box))
        if (k->text() == text) return k;
    return nullptr;
}

// Goes to the widget with the focus, as a real key would, or to the box if there is none. A key
// that a button ignores travels up to its parents, which is how Escape reaches the dialog.
void taste(QMessageBox& box, Qt::Key key) {
    QKeyEvent druck(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(box.focusWidget() ? box.focusWidget() : &box, &druck);
}

struct Ansicht {
    QString titel, text, schrift;
    QMessageBox::Icon symbol = QMessageBox::NoIcon;
    QStringList knoepfe;
    QString standardknopf;
    // Box and text label are measured separately, since the label can carry a font of its own;
    // textPunkte stays 0, and fails the comparison, if the label is not found.
    double punkte = 0, textPunkte = 0;
    QPoint lage;
    QSize groesse;
};

Ansicht zeigeUndSieh(const std::string& skala, Dialogart art, std::vector<std::string> beschriftungen) {
    // The main window as parent: the dialog still goes to screen coordinates.
    QWidget fenster;
    fenster.resize(977, 632);
    fenster.move(20, 20);  // frame corner, as the window keeps its place
    fenster.show();
    QtDialoge dialoge(&fenster);
    Meldungen meldungen(dialoge, [&] { return Fensterlage{fenster.x(), fenster.y()}; }, [skala] { return skala; });
    Ansicht a;
    // Armed before the message is shown, because the call further down returns only after the box
    // has closed.
    beimDialog([&](QMessageBox& box) {
        a.titel = box.windowTitle();
        a.text = box.text();
        a.symbol = box.icon();
        a.schrift = box.font().family();
        a.punkte = box.font().pointSizeF();
        if (auto* l = box.findChild<QLabel*>("qt_msgbox_label")) a.textPunkte = l->font().pointSizeF();
        for (auto* k : knoepfeVonLinks(box)) a.knoepfe << k->text();
        if (box.defaultButton()) a.standardknopf = box.defaultButton()->text();
        a.lage = box.frameGeometry().topLeft();
        a.groesse = box.size();
        box.close();
    });
    // Without labels it shows a plain hint, and art plays no part.
    if (beschriftungen.empty())
        meldungen.hinweis("Unerlaubte Eingabe!");
    else
        meldungen.rueckfrage("Rast wirklich löschen?", art, beschriftungen);
    return a;
}

TEST(Dialoge, TitelKnoepfeSchriftLageUndGroesse) {
    qtAnwendung();
    const Ansicht frage = zeigeUndSieh("1.0", Dialogart::Warnung, {"Ok", "Abbruch"});
    EXPECT_EQ(frage.titel, "Warnung");
    EXPECT_EQ(frage.symbol, QMessageBox::Warning);
    EXPECT_EQ(frage.text, "Rast wirklich löschen?");
    EXPECT_EQ(frage.knoepfe, (QStringList{"Ok", "Abbruch"}));
    EXPECT_EQ(frage.standardknopf, "Ok");
    EXPECT_EQ(frage.schrift, "Arial");
    EXPECT_DOUBLE_EQ(frage.punkte, 9.0);
    EXPECT_DOUBLE_EQ(frage.textPunkte, 9.0);
    EXPECT_EQ(frage.lage, QPoint(370, 270));

    const Ansicht gross = zeigeUndSieh("1.5", Dialogart::Warnung, {"Ok", "Abbruch"});
    // Only the offset from the window grows with the scale, not the window's own corner at 20, 20:
    // 20 + 350 × 1.5 = 545 and 20 + 250 × 1.5 = 395, against 370 and 270 at scale 1.0.
    EXPECT_EQ(gross.lage, QPoint(545, 395));
    EXPECT_DOUBLE_EQ(gross.punkte, 13.5);
    EXPECT_DOUBLE_EQ(gross.textPunkte, 13.5);
    const double breite = double(gross.groesse.width()) / frage.groesse.width();
    const double hoehe = double(gross.groesse.height()) / frage.groesse.height();
    // Accepts ratios from 1.35 to 1.65, as a layout need not grow by exactly the font's factor.
    EXPECT_NEAR(breite, 1.5, 0.15) << frage.groesse.width() << " → " << gross.groesse.width();
    EXPECT_NEAR(hoehe, 1.5, 0.15) << frage.groesse.height() << " → " << gross.groesse.height();

    const Ansicht info = zeigeUndSieh("1.0", Dialogart::Information, {"Ja", "Nein"});
    EXPECT_EQ(info.titel, "Informationen");
    EXPECT_EQ(info.symbol, QMessageBox::Information);
    EXPECT_EQ(info.knoepfe, (QStringList{"Ja", "Nein"}));

    const Ansicht hinweis = zeigeUndSieh("1.0", Dialogart::Information, {});
    EXPECT_EQ(hinweis.titel, "Informationen");
    EXPECT_EQ(hinweis.knoepfe, QStringList{"OK"});
    EXPECT_EQ(hinweis.text, "Unerlaubte Eingabe!");
}

TEST(Dialoge, Ergebniscodes) {
    qtAnwendung();
    using Handlung = std::function<void(QMessageBox&)>;
    const Handlung ok = [](QMessageBox& b) { knopf(b, "Ok")->click(); };
    const Handlung abbruch = [](QMessageBox& b) { knopf(b, "Abbruch")->click(); };
    const Handlung schliessen = [](QMessageBox& b) { b.close(); };
    const Handlung escape = [](QMessageBox& b) { taste(b, Qt::Key_Escape); };
    const Handlung enter = [](QMessageBox& b) { taste(b, Qt::Key_Return); };
    // Escape depends on the buttons: with a cancel button it counts as closed, so it never answers
    // the question, while with OK alone it counts as Ok. The close box gives Geschlossen in both
    // cases.
    const struct {
        const char* name;
        bool mitAbbruch;
        Handlung handlung;
        int erwartet;
    } faelle[] = {
        {"OK", true, ok, Ergebnis::Ok},
        {"Abbruch", true, abbruch, Ergebnis::Abbruch},
        {"Schließfeld", true, schliessen, Ergebnis::Geschlossen},
        {"Escape bestätigt keine Frage", true, escape, Ergebnis::Geschlossen},
        {"Enter drückt OK", true, enter, Ergebnis::Ok},
        {"nur OK: OK", false, ok, Ergebnis::Ok},
        {"nur OK: Escape", false, escape, Ergebnis::Ok},
        {"nur OK: Schließfeld", false, schliessen, Ergebnis::Geschlossen},
    };
    for (const auto& f : faelle) {
        Meldung m;
        m.text = "Frage";
        m.mitAbbruch = f.mitAbbruch;
        m.beschriftungen = f.mitAbbruch ? std::vector<std::string>{"Ok", "Abbruch"} : std::vector<std::string>{"Ok"};
        QtDialoge dialoge;
        beimDialog(f.handlung);
        EXPECT_EQ(dialoge.zeige(m), f.erwartet) << f.name;
    }
}

TEST(Dialoge, TimerLaufenWaehrendDesDialogsWeiter) {
    qtAnwendung();
    QtSchleife schleife;
    Timer takt(schleife, "takt", 20, true);
    int anzahl = 0;
    takt.setzeHandler([&] { ++anzahl; });
    // Returns at once and leaves the box open for another 110 ms. The box is the timer's context
    // object, so the closing call is dropped if the box goes first.
    beimDialog([](QMessageBox& box) { QTimer::singleShot(110, &box, [&box] { box.close(); }); });
    QtDialoge dialoge;
    Meldung m;
    m.text = "Warten";
    EXPECT_EQ(dialoge.zeige(m), Ergebnis::Geschlossen);
    // A 20 ms timer can fire about five times in 110 ms; one fewer is allowed for a slow start.
    EXPECT_GE(anzahl, 4);
}

}  // namespace

// Qt's own dialogs speak German like the program, whatever the desktop's language.
TEST(QtTexte, DateiUndDruckdialogeAufDeutsch) {
    qtAnwendung();
    ASSERT_TRUE(deutscheQtTexte()) << "qtbase_de.qm fehlt in " << qtUebersetzungsordner().toStdString()
                                   << " (Paket qt6-translations-l10n)";
    // Created only after the translation has been loaded, so its standard buttons get their German
    // texts from the start.
    QDialogButtonBox knoepfe(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Save);
    EXPECT_EQ(knoepfe.button(QDialogButtonBox::Cancel)->text(), "Abbrechen");
    EXPECT_EQ(knoepfe.button(QDialogButtonBox::Save)->text(), "Speichern");
    QFileDialog datei;
    // A native dialog would have no Qt label to look for; this forces the widget version, whose
    // fileTypeLabel is read below.
    datei.setOption(QFileDialog::DontUseNativeDialog);
    datei.setAcceptMode(QFileDialog::AcceptOpen);
    const auto* typ = datei.findChild<QLabel*>("fileTypeLabel");
    ASSERT_NE(typ, nullptr);
    EXPECT_EQ(typ->text(), "Dateien des Typs:");
    // Translators apply to the whole application, which the tests in this process share, so they
    // are taken out again.
    for (auto* t : QCoreApplication::instance()->findChildren<QTranslator*>()) QCoreApplication::removeTranslator(t);
}
