// "Log laden" of a log far longer than a brewing day on the real loop: it is parsed on
// the loop's worker thread, the loop's timers go on meanwhile, the page says so, and
// the rows and curves are those of a read on the loop.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <algorithm>
#include <filesystem>

#include "qt/echtlogansicht.h"
#include "qt/qtanwendung.h"

using namespace sudlino;


TEST(LogLaden, GrosserLogHaeltDieSchleifeNichtAuf) {
    qtAnwendung();
    test::Logumgebung u;
    const auto datei = u.logdatei("woche.log", test::loginhalt(600000));
    // The same log read on the loop, as before.
    ASSERT_TRUE(u.ansicht.dateiLesen(datei));
    u.ansicht.zeigeZeilen(1, u.ansicht.Zeilen() - 1);
    QElapsedTimer uhr;
    uhr.start();
    ASSERT_TRUE(u.ansicht.dateiLesen(datei));
    const int64_t aufDerSchleife = uhr.elapsed();

    test::Echtansicht e(u);
    int takte = 0;
    const int64_t gehalten = e.laden(datei, takte);
    ASSERT_FALSE(e.ansicht.laedt());
    EXPECT_EQ(e.anzeige.text(Steuer::lblLogdatei), "Datei: log\\woche.log");
    EXPECT_EQ(e.ansicht.Zeilen(), u.ansicht.Zeilen());
    EXPECT_EQ(e.ansicht.ErsteZeile(), u.ansicht.ErsteZeile());
    EXPECT_EQ(e.ansicht.LetzteZeile(), u.ansicht.LetzteZeile());
    EXPECT_EQ(e.ansicht.kurven().ist, u.ansicht.kurven().ist);
    EXPECT_EQ(e.ansicht.kurven().baender, u.ansicht.kurven().baender);
    EXPECT_EQ(e.ansicht.einschaltzeiten().ein, u.ansicht.einschaltzeiten().ein);
    // The loop went on firing its timer; it was never held for as long as the read takes.
    EXPECT_GE(takte, 2);
    EXPECT_LT(gehalten, std::max<int64_t>(aufDerSchleife / 2, 50)) << aufDerSchleife << " ms auf der Schleife";
}

TEST(LogLaden, ZeigtDasLadenUndBehaeltBeiFehlerDieZeilen) {
    qtAnwendung();
    test::Logumgebung u;
    test::Echtansicht e(u);
    int takte = 0;
    e.laden(u.logdatei("tag.log", test::loginhalt(50)), takte);
    const int64_t zeilen = e.ansicht.Zeilen();
    ASSERT_GT(zeilen, 40);

    u.dateiwahl.antworten.push_back(u.tmp.pfad / "log" / "fehlt.log");
    ASSERT_TRUE(e.befehle.klick(Steuer::BitBtn12));
    EXPECT_EQ(e.anzeige.text(Steuer::lblLogdatei), LogAnsicht::Ladetext);
    EXPECT_TRUE(e.ansicht.laedt());
    QElapsedTimer uhr;
    uhr.start();
    while (e.ansicht.laedt() && uhr.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    EXPECT_EQ(e.anzeige.text(Steuer::lblLogdatei), "Datei: log\\tag.log");
    EXPECT_EQ(e.ansicht.Zeilen(), zeilen);
}
