// However the program ends, its outputs are off first: the program itself (offscreen) and
// the dry run in real time with the switch scripts in use and the heater on, ended by a
// signal or by an exception in a handler. Killed outright, the smart plugs with a timer of
// their own switch themselves off.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "gemeinsam/schaltinstallation.h"
#include "gemeinsam/steckdosenemulator.h"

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

namespace {

using Emu = test::Steckdosenemulator;

// The plugs with a timer of their own: the heater's plug on each kind, auto-off after 5 s.
struct Selbstabschaltung : Schaltinstallation {
    // An installation in `ordner` whose heater plug is `emu`, of kind `art`.
    void einrichten(const fs::path& ordner, const Emu& emu, const char* art) {
        fs::create_directories(ordner);
        for (const char* o : {"Graphics", "Sound", "Help", "Setup", "Rezepte"})
            fs::copy(fs::path(SUDLINO_DATEN) / o, ordner / o, fs::copy_options::recursive | fs::copy_options::skip_existing);
        fs::create_directories(ordner / "Temperatur");
        Einstellungen e;
        e.setzeFlag(EZ::WLAN, true);
        e.setzeFlag(EZ::IPHeizungFlag, true);
        e.setzeWert(EZ::IPHeizungAdresse, emu.adresse);
        e.setzeWert(EZ::PasswordHeizung, "");
        ASSERT_TRUE(EinstellungenSpeichern(ordner / "Setup" / "Setup.txt", e));
        ASSERT_TRUE(schreibeZeilen(ordner / "Setup" / "Zusatz.txt",
                                   {std::string("Steckdosentyp-Heizung;") + art, "Steckdosen-Selbstabschaltung;5"}));
    }
};

}  // namespace

// The program killed while heating cannot switch anything off: each kind of plug does it
// itself within T + 2 s.
TEST_F(Selbstabschaltung, NachSigkillIstDieSteckdoseNachHoechstensTPlusZweiSekundenAus) {
    Emu tasmota(Emu::Art::Tasmota), shelly(Emu::Art::Shelly), plus(Emu::Art::ShellyPlus);
    const std::pair<Emu*, const char*> arten[] = {{&tasmota, "Tasmota"}, {&shelly, "Shelly"}, {&plus, "Shelly Plus"}};
    std::vector<pid_t> programme;
    for (size_t i = 0; i < 3; ++i) {
        const fs::path ordner = t / ("kessel" + std::to_string(i));
        einrichten(ordner, *arten[i].first, arten[i].second);
        programme.push_back(starte(SUDLINO_TESTKIND, {"--verzeichnis", ordner.string()}));
        ASSERT_GT(programme.back(), 0);
    }
    ASSERT_TRUE(test::warteBis([&] { return tasmota.ein() && shelly.ein() && plus.ein(); }, 30000)) << fehlerausgabe();
    // Heating for longer than T: re-armed every second.
    std::this_thread::sleep_for(std::chrono::seconds(6));
    for (const auto& [emu, art] : arten) EXPECT_TRUE(emu->ein()) << art;
    for (const pid_t p : programme) ASSERT_EQ(::kill(p, SIGKILL), 0);
    const auto tot = std::chrono::steady_clock::now();
    for (const pid_t p : programme) EXPECT_EQ(endeAbwarten(p), 1000 + SIGKILL);
    EXPECT_TRUE(test::warteBis([&] { return !tasmota.ein() && !shelly.ein() && !plus.ein(); }, 7000));
    EXPECT_LE(std::chrono::steady_clock::now() - tot, std::chrono::seconds(7));
    for (const auto& [emu, art] : arten) EXPECT_FALSE(emu->ein()) << art;
}

// The dry run in real time switches these plugs as the window does: prepared, on and
// re-armed, off at its end; set by the keys of the extra settings.
TEST_F(Selbstabschaltung, DerTrockenlaufInEchtzeitSchaltetDieSteckdosen) {
    Emu tasmota(Emu::Art::Tasmota, "geheim"), shelly(Emu::Art::Shelly), plus(Emu::Art::ShellyPlus, "plus");
    const pid_t p = starte(SUDLINO_SIM, {"--echtzeit", "--geraete", "--verzeichnis", t.pfad.string(),
                                         "--setze", "4=1", "--setze", "84=1", "--setze", "85=1", "--setze", "86=1",
                                         "--setze", "88=" + tasmota.adresse, "--setze", "89=" + shelly.adresse,
                                         "--setze", "90=" + plus.adresse, "--setze", "96=geheim", "--setze", "93=",
                                         "--setze", "98=plus", "--setze", "Steckdosentyp-Heizung=Tasmota",
                                         "--setze", "Steckdosentyp-Ruehrwerk=Shelly",
                                         "--setze", "Steckdosentyp-Pumpe=Shelly Plus",
                                         "--setze", "Steckdosen-Selbstabschaltung=10", "--aktion", "1:ein-heizung",
                                         "--aktion", "1:ein-ruehrwerk", "--aktion", "1:ein-pumpe", "--dauer", "5"});
    ASSERT_GT(p, 0);
    EXPECT_EQ(endeAbwarten(p), 0) << fehlerausgabe();
    const struct {
        Emu* emu;
        std::string einrichtung, ein, aus;
    } erwartet[] = {{&tasmota, "PowerOnState 0", "Power1 On", "Power1 Off"},
                    {&shelly, "default_state=off", "turn=on&timer=10", "turn=off"},
                    {&plus, "Switch.SetConfig initial_state=off", "Switch.Set on=true toggle_after=10",
                     "Switch.Set on=false"}};
    for (const auto& e : erwartet) {
        EXPECT_FALSE(e.emu->ein()) << e.ein;
        const auto b = e.emu->befehle();
        // Prepared once, before the first "on"; on in every second; off last.
        EXPECT_EQ(std::count(b.begin(), b.end(), e.einrichtung), 1) << e.einrichtung;
        EXPECT_LT(std::find(b.begin(), b.end(), e.einrichtung), std::find(b.begin(), b.end(), e.ein)) << e.ein;
        EXPECT_GE(std::count(b.begin(), b.end(), e.ein), 3) << e.ein;
        ASSERT_FALSE(b.empty());
        EXPECT_EQ(b.back(), e.aus);
    }
    EXPECT_EQ(tasmota.pulseTime(), 100);
}
