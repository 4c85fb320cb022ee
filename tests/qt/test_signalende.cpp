// However the program ends, its outputs are off first: the program itself (offscreen) and
// the dry run in real time with the switch scripts in use and the heater on, ended by a
// signal or by an exception in a handler.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "gemeinsam/schaltinstallation.h"

using namespace sudlino;
namespace fs = std::filesystem;

using test::Schaltinstallation;

TEST_F(Schaltinstallation, SigtermBeendetDasProgrammMitAllenAusgaengenAus) {
    const pid_t p = starte(SUDLINO_TESTKIND, {"--verzeichnis", t.pfad.string()},
                           {"SUDLINO_BEREIT=" + (t / "bereit").string()});
    ASSERT_GT(p, 0);
    ASSERT_TRUE(test::warteBis([&] { return fs::exists(t / "bereit") && heizungEin(); }, 30000)) << fehlerausgabe();
    ASSERT_EQ(::kill(p, SIGTERM), 0);
    EXPECT_EQ(endeAbwarten(p), 128 + SIGTERM) << fehlerausgabe();
    // Every output's last script is its off script (the last may still be writing).
    EXPECT_TRUE(test::warteBis([&] { return zuletzt() == alleAus; }, 2000));
}

TEST_F(Schaltinstallation, EinFehlerImHandlerSchaltetAusUndWirdGemeldet) {
    const pid_t p = starte(SUDLINO_TESTKIND, {"--verzeichnis", t.pfad.string()},
                           {"SUDLINO_BEREIT=" + (t / "bereit").string(), "SUDLINO_FEHLER_NACH_MS=1500"});
    ASSERT_GT(p, 0);
    ASSERT_TRUE(test::warteBis([&] { return fs::exists(t / "bereit") && heizungEin(); }, 30000)) << fehlerausgabe();
    // The error is told (and shown in a box that waits for the brewer); the outputs are off already.
    ASSERT_TRUE(test::warteBis([&] { return fehlerausgabe().find("Testfehler im Handler") != std::string::npos; },
                               10000));
    EXPECT_TRUE(test::warteBis([&] { return zuletzt() == alleAus; }, 2000));
    // The off scripts of the end may still be writing; after them nothing switches any more.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const size_t danach = geschaltet().size();
    std::this_thread::sleep_for(std::chrono::milliseconds(2000));
    EXPECT_EQ(geschaltet().size(), danach);
    EXPECT_EQ(zuletzt(), alleAus);
    ::kill(p, SIGTERM);
    EXPECT_GE(endeAbwarten(p), 0);
}

TEST_F(Schaltinstallation, SigtermBeendetAuchDenTrockenlaufInEchtzeit) {
    const pid_t p = starte(SUDLINO_SIM, {"--echtzeit", "--geraete", "--verzeichnis", t.pfad.string(), "--aktion",
                                         "1:ein-heizung", "--dauer", "600"});
    ASSERT_GT(p, 0);
    ASSERT_TRUE(test::warteBis([&] { return heizungEin(); }, 30000)) << fehlerausgabe();
    ASSERT_EQ(::kill(p, SIGTERM), 0);
    EXPECT_EQ(endeAbwarten(p), 128 + SIGTERM) << fehlerausgabe();
    EXPECT_TRUE(test::warteBis([&] { return zuletzt() == alleAus; }, 2000));
}
