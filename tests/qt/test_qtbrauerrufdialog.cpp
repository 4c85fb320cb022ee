// The real brewer-call dialog and the alarm sound on Qt's offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <cmath>
#include <functional>

#include "core/brauerruf.h"
#include "qt/qtalarmton.h"
#include "qt/qtbrauerrufdialog.h"

namespace sudlino {
namespace {

// Creates the one QApplication of the process on first use and hands back the same instance later.
// The argument data is static because QApplication keeps references to argc and argv for as long
// as it lives. The platform variable has to be set before the constructor runs, and a value
// already in the environment wins.
QApplication& anwendung() {
    if (!QApplication::instance()) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "test_ruf_qt";
        static char* argv[] = {name, nullptr};
        static QApplication* a = new QApplication(argc, argv);
        (void)a;
    }
    return *qApp;
}

// Shows the dialog and acts on it once it is open.
int zeigeUnd(const Brauerrufanfrage& a, std::function<void(QDialog&)> tun) {
    anwendung();
    QtBrauerrufdialoge port;
    // The closure holds a shared pointer to itself so that it can queue its own retry. Clearing it
    // after zeige() returns breaks that cycle. It looks for the modal dialog up to 200 more times,
    // 10 ms apart, so for about two seconds.
    auto versuch = std::make_shared<std::function<void(int)>>();
    *versuch = [versuch, tun](int rest) {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) return tun(*d);
        if (rest > 0) QTimer::singleShot(10, [versuch, rest] { (*versuch)(rest - 1); });
    };
    // Queued before zeige(), which blocks until the dialog closes; the action therefore runs
    // inside the dialog's own event loop.
    QTimer::singleShot(0, [versuch] { (*versuch)(200); });
    const int r = port.zeige(a);
    *versuch = nullptr;
    return r;
}

Brauerrufanfrage anfrage(std::string text, double skala = 1.0) {
    return brauerrufanfrage(std::move(text), {"OK", "Alarm still", "Rührwerk Aus", "Heizung Aus"}, {20, 20}, skala);
}

TEST(QtBrauerrufdialog, KnoepfeGebenIhreErgebnisse) {
    // Results follow the button, not its position: Knopf1 to Knopf4 give 6, 7, 1 and 3.
    const int erwartet[] = {6, 7, 1, 3};
    for (int k = 1; k <= 4; ++k) {
        const int r = zeigeUnd(anfrage("Rast wurde beendet!\r\r- OK"), [k](QDialog& d) {
            d.findChild<QPushButton*>(QString("Knopf%1").arg(k))->click();
        });
        EXPECT_EQ(r, erwartet[k - 1]) << k;
    }
}

// An answer from the phone closes the open window with that button's result.
TEST(QtBrauerrufdialog, VonAussenGeschlossen) {
    anwendung();
    QtBrauerrufdialoge port;
    EXPECT_FALSE(port.schliessen(Ergebnis::Ja));  // no window open
    bool geschlossen = false;
    // Has to be armed before zeige() blocks. It fires inside the dialog's event loop, and
    // geschlossen is still alive then because zeige() has not returned.
    QTimer::singleShot(20, [&] { geschlossen = port.schliessen(Ergebnis::Abbruch); });
    EXPECT_EQ(port.zeige(anfrage("Rast wurde beendet!\r\r- OK")), Ergebnis::Abbruch);
    EXPECT_TRUE(geschlossen);
    EXPECT_FALSE(port.schliessen(Ergebnis::Ja));
}

TEST(QtBrauerrufdialog, TastenUndSchliessfeld) {
    struct Fall {
        std::function<void(QDialog&)> tun;
        int ergebnis;
    };
    auto taste = [](int key) {
        return [key](QDialog& d) {
            QKeyEvent druck(QEvent::KeyPress, key, Qt::NoModifier);
            QApplication::sendEvent(&d, &druck);
        };
    };
    // Return gives 1, the result of the default button Knopf3; Escape gives 7, the result of
    // Knopf2. Closing the window gives 2, which none of the four buttons returns.
    const Fall faelle[] = {{taste(Qt::Key_Return), 1}, {taste(Qt::Key_Escape), 7}, {[](QDialog& d) { d.close(); }, 2}};
    for (const Fall& f : faelle) EXPECT_EQ(zeigeUnd(anfrage("x"), f.tun), f.ergebnis);
}

TEST(QtBrauerrufdialog, GeometrieSkaliertUndPlatziert) {
    struct Fall {
        std::string text;
        double skala;
        int breite, links, knopfbreite, knopf2links;
    };
    // Sizes scale, the left position does not: 90 becomes 135 and 417 becomes 625.5, rounded to
    // 626, while 260 stays. The long text makes each button 100 wider and so the window 400 wider.
    const Fall faelle[] = {{"kurz", 1.0, 417, 260, 90, 110}, {std::string(120, 'w'), 1.0, 817, 120, 190, 210},
                           {"kurz", 1.5, 626, 260, 135, 165}};
    for (const Fall& f : faelle) {
        zeigeUnd(anfrage(f.text, f.skala), [&f](QDialog& d) {
            EXPECT_EQ(d.width(), f.breite);
            EXPECT_EQ(d.x(), f.links);
            EXPECT_EQ(d.y(), 270);
            auto* k2 = d.findChild<QPushButton*>("Knopf2");
            EXPECT_EQ(k2->width(), f.knopfbreite);
            EXPECT_EQ(k2->x(), f.knopf2links);
            EXPECT_EQ(k2->text(), "Alarm still");
            EXPECT_TRUE(d.findChild<QPushButton*>("Knopf3")->isDefault());
            EXPECT_EQ(d.font().family(), "Arial");
            EXPECT_DOUBLE_EQ(d.font().pointSizeF(), 9 * f.skala);
            // The icon grows with the rest, also past the size of the theme's picture.
            const int symbol = static_cast<int>(std::lround(32 * f.skala));
            EXPECT_EQ(d.findChild<QLabel*>("Symbol")->pixmap().size(), QSize(symbol, symbol));
            // Without this zeige() would not return; the result itself is of no interest here.
            d.close();
        });
    }
}

TEST(QtAlarmton, OhneDateiOderGeraetStill) {
    anwendung();
    QtAlarmton fehlt("/nicht/vorhanden/alarm.wav");
    fehlt.schalten(true);
    EXPECT_FALSE(fehlt.geladen());
    fehlt.schalten(false);

    QtAlarmton echt(SUDLINO_DATEN "/Sound/alarm.wav");
    echt.schalten(true);
    // The state must hold at once after schalten(), before any event has been processed.
    EXPECT_TRUE(echt.spielt());
    QApplication::processEvents();
    echt.schalten(false);
    EXPECT_FALSE(echt.spielt());
}

}  // namespace
}  // namespace sudlino
