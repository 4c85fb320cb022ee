#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <set>
#include <string>

#include "base/programmstarter.h"
#include "base/textdatei.h"
#include "base/simschleife.h"
#include "gemeinsam/listendialoge.h"
#include "gemeinsam/skripte.h"
#include "gemeinsam/tempordner.h"
#include "io/outputs/batchausgabe.h"
#include "werte.h"

using namespace sudlino;
using test::leseRoh;
using test::relaiswerte;
using test::warteBis;
namespace fs = std::filesystem;

namespace {

constexpr std::array<const char*, 8> Namen = {"Heizung-Ein",   "Heizung-Aus", "Ruehrwerk-Ein", "Ruehrwerk-Aus",
                                              "Pumpe-Ein",     "Pumpe-Aus",   "Alarm-Ein",     "Alarm-Aus"};

// Eight scripts in a temporary folder that note their name, one line each.
struct Skripte : ::testing::Test, test::Skriptinstallation {
    SimSchleife schleife;
    test::Listendialoge dialoge;
    Meldungen meldungen = test::meldungenFuer(dialoge);
    std::array<std::string, 8> dateien;
    Batchausgabe batch{schleife, starter, meldungen, dateien};

    void SetUp() override {
        for (size_t i = 0; i < Namen.size(); ++i) {
            dateien[i] = "Batch\\" + std::string(Namen[i]) + ".bat";
            test::schreibeSkript(t / "Batch" / (std::string(Namen[i]) + ".sh"), "echo " + std::string(Namen[i]) +
                                                                                   " >> \"" + protokollpfad() + "\"");
        }
    }
    std::string protokollpfad() const { return (t / "protokoll").string(); }
    std::string protokoll() const { return leseRoh(protokollpfad()); }
    size_t zeilenzahl() const {
        const std::string p = protokoll();
        return static_cast<size_t>(std::count(p.begin(), p.end(), '\n'));
    }
    // Waits until the scripts started so far have written their lines.
    bool zeilen(size_t n) {
        return warteBis([&] { return zeilenzahl() >= n; });
    }
    // All scripts but `bleiben` have ended.
    bool alleFertig(size_t bleiben = 0) {
        return warteBis([&] {
            starter.aufraeumen();
            return starter.laufende() <= bleiben;
        });
    }
    // The next step of the round, once the scripts before it have written and ended.
    void schritt(size_t n, size_t bleiben = 0) {
        ASSERT_TRUE(zeilen(n));
        ASSERT_TRUE(alleFertig(bleiben));
        schleife.laufe(Batchausgabe::Abstand);
    }
};

}  // namespace

TEST_F(Skripte, VierDateienInFesterReihenfolge50msAuseinander) {
    batch.senden(relaiswerte({0, 0, 0, 1}));  // only the alarm on
    ASSERT_TRUE(zeilen(1));
    EXPECT_EQ(protokoll(), "Ruehrwerk-Aus\n");
    schleife.laufe(Batchausgabe::Abstand - 1);
    ASSERT_TRUE(alleFertig());
    EXPECT_EQ(zeilenzahl(), 1u);
    schleife.laufe(1);
    schritt(2);
    schritt(3);
    ASSERT_TRUE(zeilen(4));
    EXPECT_EQ(protokoll(), "Ruehrwerk-Aus\nHeizung-Aus\nAlarm-Ein\nPumpe-Aus\n");
    EXPECT_TRUE(batch.beschaeftigt());  // the gap after the last file
    schleife.laufe(Batchausgabe::Abstand);
    EXPECT_FALSE(batch.beschaeftigt());
    EXPECT_TRUE(dialoge.gezeigt.empty());
}

TEST_F(Skripte, AmEndeStartetDerRestDerRundeSofort) {
    batch.senden(relaiswerte({1, 1, 1, 1}));
    ASSERT_TRUE(zeilen(1));
    batch.senden(relaiswerte({0, 0, 0, 0}));  // the all-off of the end, while the round runs
    EXPECT_TRUE(batch.abschliessen(0));
    EXPECT_FALSE(batch.beschaeftigt());
    // Without the loop running: every off script has been started (one still running
    // from a moment ago is not started beside itself), and nothing switches on.
    ASSERT_TRUE(zeilen(5));
    ASSERT_TRUE(alleFertig());
    const auto z = zerlegeZeilen(protokoll());
    EXPECT_EQ(z[0], "Ruehrwerk-Ein");
    const std::set<std::string> danach(z.begin() + 1, z.end());
    EXPECT_EQ(danach, (std::set<std::string>{"Alarm-Aus", "Heizung-Aus", "Pumpe-Aus", "Ruehrwerk-Aus"}));
    schleife.laufe(1000);
    EXPECT_EQ(zeilenzahl(), z.size());
}

TEST_F(Skripte, AufrufeWaehrendEinerRundeGebenEineWeitereMitDenNeuestenZustaenden) {
    batch.senden(relaiswerte({1, 0, 0, 0}));
    ASSERT_TRUE(zeilen(1));
    batch.senden(relaiswerte({0, 1, 0, 0}));
    batch.senden(relaiswerte({0, 0, 1, 0}));
    for (size_t n = 1; n < 8; ++n) schritt(n);
    ASSERT_TRUE(zeilen(8));
    // Every file started takes the newest states: the heater's second file already sees it off.
    EXPECT_EQ(protokoll(),
              "Ruehrwerk-Aus\nHeizung-Aus\nAlarm-Aus\nPumpe-Ein\n"
              "Ruehrwerk-Aus\nHeizung-Aus\nAlarm-Aus\nPumpe-Ein\n");
    schleife.laufe(1000);
    EXPECT_EQ(zeilenzahl(), 8u);
}

TEST_F(Skripte, FehlendeDateiEinHinweisZurZeitUndDieAnderenLaufen) {
    fs::remove(t / "Batch" / "Heizung-Ein.sh");
    dateien[0] = "C:\\Sudlino\\Batch\\Heizung-Ein.bat";
    // While the notice waits for the brewer, the next second fails the same way.
    dialoge.beimZeigen = [&] {
        batch.senden(relaiswerte({1, 0, 0, 0}));
        schleife.laufe(500);
    };
    batch.senden(relaiswerte({1, 0, 0, 0}));
    ASSERT_TRUE(zeilen(1));
    schleife.laufe(Batchausgabe::Abstand);  // the heater's file is the second
    EXPECT_EQ(dialoge.texte(),
              std::vector<std::string>{"Es ist ein Fehler beim ausführen von C:\\Sudlino\\Batch\\Heizung-Ein.bat aufgetreten"});
    EXPECT_EQ(dialoge.gezeigt[0].form, Meldung::Form::Hinweis);
    // Started 50 virtual ms apart, they run side by side in real time: any order, and the
    // round sent while the notice waited may already have written beside them.
    const std::set<std::string> andere{"Alarm-Aus", "Pumpe-Aus", "Ruehrwerk-Aus"};
    EXPECT_TRUE(warteBis([&] {
        const auto z = zerlegeZeilen(protokoll());
        return std::set<std::string>(z.begin(), z.end()) == andere;
    }));
    // Closed: the next failure is told again.
    batch.senden(relaiswerte({1, 0, 0, 0}));
    schleife.laufe(1000);
    EXPECT_EQ(dialoge.gezeigt.size(), 2u);
}

TEST_F(Skripte, NichtAusfuehrbarGibtDenHinweis) {
    fs::permissions(t / "Batch" / "Pumpe-Aus.sh", fs::perms(0644));
    batch.senden(relaiswerte({0, 0, 0, 0}));
    schleife.laufe(1000);
    EXPECT_EQ(dialoge.texte(), std::vector<std::string>{"Es ist ein Fehler beim ausführen von Batch\\Pumpe-Aus.bat aufgetreten"});
}

TEST_F(Skripte, EinHaengendesSkriptWirdNichtNebenSichSelbstGestartet) {
    test::schreibeSkript(t / "Batch" / "Heizung-Aus.sh", "echo $$ > \"" + (t / "pid").string() + "\"\necho Heizung-Aus >> \"" +
                                                           protokollpfad() + "\"\nexec sleep 100");
    size_t n = 0;
    for (int sekunde = 0; sekunde < 5; ++sekunde) {
        batch.senden(relaiswerte({0, 0, 0, 0}));
        // Four files the first second, three (the hanging one skipped) after that.
        for (int datei = 0; datei < (sekunde == 0 ? 4 : 3); ++datei) schritt(++n, sekunde == 0 && datei < 1 ? 0 : 1);
        schleife.laufe(1000);
    }
    const std::string p = protokoll();
    EXPECT_EQ(std::count(p.begin(), p.end(), 'H'), 1);
    EXPECT_EQ(zeilenzahl(), 4u + 4 * 3);
    EXPECT_EQ(starter.laufende(), 1u);
    EXPECT_TRUE(starter.beenden(std::stoi(leseRoh(t / "pid")), SIGKILL));
}

TEST_F(Skripte, NachEinemEinSkriptLaeuftDasAusSkriptAuchWennEinAelteresNochHaengt) {
    // The heater's off script hangs until it is let go.
    const auto frei = t / "frei";
    test::schreibeSkript(t / "Batch" / "Heizung-Aus.sh", "echo Heizung-Aus >> \"" + protokollpfad() +
                                                           "\"\nwhile [ ! -e \"" + frei.string() +
                                                           "\" ]; do sleep 0.01; done");
    size_t n = 0, haengend = 0;
    for (const auto& zustand : {std::array{0, 0, 0, 0}, std::array{1, 0, 0, 0}, std::array{0, 0, 0, 0}}) {
        batch.senden(relaiswerte(zustand));
        // Each file waits for the ones before it, so a slow machine skips none as still running;
        // the heater's is the second.
        for (int datei = 0; datei < 4; ++datei) {
            if (datei == 1 && zustand[0] == 0) ++haengend;
            schritt(++n, haengend);
        }
        ASSERT_FALSE(batch.beschaeftigt());
    }
    // Off, on, off: the last one the heater heard is off, though the first still runs.
    ASSERT_EQ(zeilenzahl(), 12u);
    const auto z = zerlegeZeilen(protokoll());
    EXPECT_EQ(std::count(z.begin(), z.end(), "Heizung-Aus"), 2);
    EXPECT_EQ(std::count(z.begin(), z.end(), "Heizung-Ein"), 1);
    test::schreibeRoh(frei, "");
    EXPECT_TRUE(alleFertig());
}

TEST(Batchskripte, DieMitgeliefertenSkripteUnterDenWerkspfadenSchreibenIhrProtokoll) {
    test::Tempordner t;
    fs::copy(std::string(SUDLINO_DATEN) + "/Batch", t / "Batch");
    Installation inst{t.pfad};
    Programmstarter starter{inst};
    SimSchleife schleife;
    test::Listendialoge dialoge;
    Meldungen meldungen = test::meldungenFuer(dialoge);
    std::array<std::string, 8> dateien;
    for (size_t i = 0; i < Namen.size(); ++i) dateien[i] = "C:\\Sudlino\\Batch\\" + std::string(Namen[i]) + ".bat";
    Batchausgabe batch{schleife, starter, meldungen, dateien};
    batch.senden(relaiswerte({0, 1, 0, 0}));
    const auto protokoll = t / "Batch" / "schaltprotokoll.txt";
    for (size_t n = 1; n <= 4; ++n) {
        ASSERT_TRUE(warteBis([&] {
            const std::string p = leseRoh(protokoll);
            return static_cast<size_t>(std::count(p.begin(), p.end(), '\n')) >= n;
        }));
        schleife.laufe(Batchausgabe::Abstand);
    }
    const std::string p = leseRoh(protokoll);
    EXPECT_TRUE(dialoge.gezeigt.empty());
    // "dd.mm.yy hh:mm:ss Ruehrwerk Ein" and so on, CR LF.
    std::vector<std::string> was;
    for (size_t a = 0; a < p.size();) {
        const size_t e = p.find("\r\n", a);
        ASSERT_NE(e, std::string::npos);
        was.push_back(p.substr(a + 18, e - a - 18));
        a = e + 2;
    }
    EXPECT_EQ(was, (std::vector<std::string>{"Ruehrwerk Ein", "Heizung Aus", "Alarm Aus", "Pumpe Aus"}));
}
