#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include "gemeinsam/ptypaar.h"
#include "io/outputs/icstation.h"
#include "qt/qtanwendung.h"
#include "qt/qtschleife.h"

using namespace sudlino;

// The half second between "P" and "Q" on the real loop: a timed step, not a sleep, and
// not shorter than the card needs.
TEST(ICStationEchtzeit, ZwischenPUndQLiegtEineHalbeSekundeUndDieSchleifeLaeuftWeiter) {
    qtAnwendung();
    test::Ptypaar kabel;
    ASSERT_TRUE(kabel.bereit());
    SeriellerPort karte;
    ASSERT_TRUE(karte.oeffnen(kabel.b, 9600));
    QtSchleife schleife;
    ICStation ic(schleife);

    std::string empfangen;
    qint64 beiP = -1, beiQ = -1;
    int takte = 0, takteBeiP = 0, takteBeiQ = 0;
    QElapsedTimer uhr;
    QEventLoop warten;
    QTimer lesen;
    lesen.setTimerType(Qt::PreciseTimer);
    QObject::connect(&lesen, &QTimer::timeout, [&] {
        ++takte;
        karte.lesen(empfangen);
        if (beiP < 0 && empfangen.find('P') != std::string::npos) {
            beiP = uhr.elapsed();
            takteBeiP = takte;
        }
        if (beiQ < 0 && empfangen.find('Q') != std::string::npos) {
            beiQ = uhr.elapsed();
            takteBeiQ = takte;
            warten.quit();
        }
    });
    QTimer::singleShot(3000, &warten, &QEventLoop::quit);
    uhr.start();
    ic.Neuinitialisieren(kabel.a);
    const qint64 zurueck = uhr.elapsed();
    lesen.start(1);
    warten.exec();

    EXPECT_LT(zurueck, 50);  // the call returns at once
    ASSERT_GE(beiP, 0);
    ASSERT_GE(beiQ, 0);
    EXPECT_EQ(empfangen, "PQ");
    EXPECT_GE(beiQ, ICStation::Initpause);  // counted from before the call
    EXPECT_LT(beiQ - beiP, 1500);
    // The loop went on during the pause: a blocked loop would tick once or twice; a loaded
    // machine still gives a 1-ms timer dozens of turns in half a second.
    EXPECT_GT(takteBeiQ - takteBeiP, 10);
}
