// The brew log in the program: opened by a fresh start under the recipe's name, written
// while the process runs and pauses, closed by the stop after a last refresh of the page;
// a log that cannot be made leaves the process running and is told in the red label.
#include <gtest/gtest.h>

#include <map>

#include "base/textdatei.h"
#include "gemeinsam/testzugang.h"
#include "ui/kessel.h"

namespace sudlino::test {
namespace {

namespace fs = std::filesystem;

struct Brau : Kessel {
    Brau() : Kessel(0, {2026, 3, 14, 10, 0, 0, 0}) {
        rasten({{63, "1"}, {72, "1"}});
        teile(s).titel.setzeRezeptname("Pils");
        temperatur(20);
    }
    fs::path logdatei() const { return verzeichnis / "log" / "log_Pils_14032026100000.log"; }
    std::vector<std::string> logzeilen() const { return zerlegeZeilen(leseRoh(logdatei())); }
};

TEST(Brauprotokoll, StartOeffnetPauseSchreibtWeiterStoppSchliesst) {
    Brau b;
    ASSERT_TRUE(b.s.klick("BitBtn1"));
    EXPECT_TRUE(fs::exists(b.logdatei()));  // the folder "log" is made
    EXPECT_TRUE(b.s.trockenlauf().timer("LogTimer").aktiv());
    b.laufe(20 * Sekunde);
    ASSERT_TRUE(b.s.klick("BitBtn2"));
    b.laufe(10 * Sekunde);
    EXPECT_EQ(b.logzeilen().size(), 6u);
    EXPECT_EQ(b.logzeilen()[0], "14.03.2026;10:00:05;1;0;0;0;20;63;");
    ASSERT_TRUE(b.s.klick("BitBtn1"));  // resumed: the same log
    b.laufe(4 * Sekunde);
    ASSERT_TRUE(b.s.klick("Button23"));
    EXPECT_TRUE(b.s.trockenlauf().timer("LogUpdateTimer").aktiv());
    ASSERT_TRUE(b.s.klick("BitBtn3"));
    // The stop refreshed the page from the log before closing it.
    EXPECT_EQ(b.s.trockenlauf().logansicht().Zeilen(), 6);
    EXPECT_FALSE(b.s.trockenlauf().timer("LogTimer").aktiv());
    EXPECT_FALSE(b.s.trockenlauf().timer("LogUpdateTimer").aktiv());
    EXPECT_EQ(b.s.trockenlauf().anzeige().text(Steuer::Button23), "AutoUpdate Ein");
    EXPECT_FALSE(b.s.trockenlauf().anzeige().aktiv(Steuer::Button18));
    b.laufe(60 * Sekunde);
    EXPECT_EQ(b.logzeilen().size(), 6u);
}

TEST(Brauprotokoll, OhneHakenKeinLog) {
    Brau b;
    teile(b.s).einst.setzeFlag(EZ::LogDateiSchreiben, false);
    ASSERT_TRUE(b.s.klick("BitBtn1"));
    b.laufe(60 * Sekunde);
    EXPECT_FALSE(fs::exists(b.verzeichnis / "log"));
    EXPECT_FALSE(b.s.trockenlauf().timer("LogTimer").aktiv());
    EXPECT_FALSE(b.s.trockenlauf().anzeige().aktiv(Steuer::Button18));
}

// The process starts whole without its log; the brewer reads why over the page tabs.
TEST(Brauprotokoll, LogDasNichtAngelegtWerdenKannLaesstDenProzessLaufen) {
    Brau b;
    schreibeRoh(b.verzeichnis / "log", "");
    ASSERT_TRUE(b.s.klick("BitBtn1"));
    EXPECT_EQ(b.zustand(), Zustand::Laeuft);
    EXPECT_TRUE(b.s.trockenlauf().timer("Timer2").aktiv());
    EXPECT_TRUE(b.s.trockenlauf().anzeige().sichtbar(Steuer::LabelSpeicherfehler));
    EXPECT_EQ(b.s.trockenlauf().anzeige().text(Steuer::LabelSpeicherfehler),
              "Brauvorgang ohne Brau-Log: Ordner log: Ein Teil des Pfades ist kein Ordner");
    EXPECT_TRUE(b.dialoge.gezeigt.empty());
    b.laufe(70 * Sekunde);
    EXPECT_EQ(teile(b.s).bp.AktuelleRast, 1);
    EXPECT_TRUE(b.s.klick("Button18"));  // refresh without a log to copy
    EXPECT_TRUE(b.dialoge.gezeigt.empty());
}

// A serial start: each program writes its own log under its own name and start moment;
// the finished program's log is closed when the next one opens, the last at the end.
TEST(Brauprotokoll, JedesProgrammDerSchlangeHatSeinLog) {
    Brau b;
    auto& m = teile(b.s).prozess.multistart;
    for (const char* name : {"Erstes.rzt", "Zweites.rzt"}) schreibeRoh(b.verzeichnis / name, "x");
    m.MultistartAktiv = true;
    m.Multistartzaehler = 1;
    m.dateien = {(b.verzeichnis / "Erstes.rzt").string(), (b.verzeichnis / "Zweites.rzt").string(), "", "", ""};
    teile(b.s).prozess.haken.rezeptLaden = [&b](const std::string&) {
        b.rasten({{20, "1", RastTyp::Unabhaengig}});
        return true;
    };
    ASSERT_TRUE(b.s.klick("BitBtn1"));
    b.laufe(3 * Minute);
    EXPECT_EQ(b.zustand(), Zustand::Beendet);
    EXPECT_FALSE(b.s.trockenlauf().timer("LogTimer").aktiv());
    std::map<std::string, size_t> logs;
    for (const auto& e : fs::directory_iterator(b.verzeichnis / "log"))
        if (e.path().filename() != "temp.log")
            logs[e.path().filename().string()] = zerlegeZeilen(leseRoh(e.path())).size();
    ASSERT_EQ(logs.size(), 2u);
    EXPECT_EQ(logs.begin()->first, "log_Erstes_14032026100000.log");
    EXPECT_EQ(logs.begin()->second, 12u);
    EXPECT_EQ(std::next(logs.begin())->first, "log_Zweites_14032026100101.log");  // after its minute
    EXPECT_EQ(std::next(logs.begin())->second, 12u);
}

// Page changes, the start-up and a reset refresh the page: the sample log shows
// while no process writes one.
TEST(Brauprotokoll, SeitenwechselFrischtAuf) {
    Brau b;
    fs::create_directories(b.verzeichnis / "log");
    std::string beispiel;
    for (int i = 0; i < 30; ++i) beispiel += "14.03.2026;09:00:" + std::to_string(10 + i) + ";1;0;0;0;20;63;\r\n";
    schreibeRoh(b.verzeichnis / "log" / "Test-Log.log", beispiel);
    EXPECT_EQ(b.s.trockenlauf().logansicht().Zeilen(), 1);
    b.s.trockenlauf().programmhaken().hauptseiteGewechselt();
    EXPECT_EQ(b.s.trockenlauf().logansicht().Zeilen(), 30);
    EXPECT_TRUE(b.s.trockenlauf().anzeige().aktiv(Steuer::Button24));
}

}  // namespace
}  // namespace sudlino::test
