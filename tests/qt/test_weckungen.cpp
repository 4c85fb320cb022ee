// The window while brewing on the real loop and clock, its sensor writing the file once a
// second: the process wakes only a few times a second. The bound is generous so that a
// busy machine cannot make it flake; the benchmark of the window reports the figure.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <iostream>
#include <memory>
#include <string>

#include "gemeinsam/weckungen.h"
#include "qt/hauptfenster.h"
#include "qt/hauptfenstertest.h"
#include "qt/qtanwendung.h"
#include "qt/qtschleife.h"
#include "qt/qtuhr.h"
#include "ui/sudlino.h"

using namespace sudlino;

namespace {
void laufe(int ms) {
    QEventLoop l;
    QTimer::singleShot(ms, Qt::PreciseTimer, &l, &QEventLoop::quit);
    l.exec();
}
}  // namespace

TEST(Weckungen, FensterBeimBrauenWachtHoechstensFuenfmalJeSekunde) {
    qtAnwendung();
    test::Installationskopie inst;
    QtSchleife schleife;
    QtUhr uhr;
    test::Antworten dialoge;
    Sudlino logik(schleife, uhr, dialoge, inst.pfad());
    Hauptfenster fenster(logik);
    schleife.nachEreignis = [&fenster] { fenster.abgleichen(); };
    logik.hochfahren();
    fenster.show();
    test::dreiRastenStarten(logik);
    test::Sekundensensor sensor(logik.trockenlauf().temperaturdatei());
    ASSERT_TRUE(sensor.laeuft());
    // Past the start of the process and its first readings.
    laufe(3000);

    const std::string vorherZeile = logik.trockenlauf().temperatureingang().LetzteTemperaturzeile();
    const uint64_t vorher = test::weckungenDesProzesses();
    QElapsedTimer wand;
    wand.start();
    laufe(5000);
    const double sekunden = static_cast<double>(wand.nsecsElapsed()) / 1e9;
    const double jeSekunde = static_cast<double>(test::weckungenDesProzesses() - vorher) / sekunden;
    schleife.nachEreignis = nullptr;

    // The program did read the sensor's new lines meanwhile.
    EXPECT_NE(logik.trockenlauf().temperatureingang().LetzteTemperaturzeile(), vorherZeile);
    EXPECT_LE(jeSekunde, 5.0);
    std::cout << "Weckungen je Sekunde: " << jeSekunde << "\n";
}
