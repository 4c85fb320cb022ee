// However the program ends, its outputs are off first: the program itself (offscreen) and
// the dry run in real time with the switch scripts in use and the heater on, ended by a
// signal or by an exception in a handler.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "base/textdatei.h"
#include "core/einstellungen.h"
#include "gemeinsam/skripte.h"
#include "gemeinsam/tempordner.h"
#include "persist/einstellungsdatei.h"

extern char** environ;

using namespace sudlino;
namespace fs = std::filesystem;

namespace {

// An installation of the shipped data whose switch scripts note what they switched.
struct Schaltinstallation : ::testing::Test {
    test::Tempordner t;

    void SetUp() override {
        for (const char* ordner : {"Graphics", "Sound", "Help", "Setup", "Rezepte"})
            fs::copy(fs::path(SUDLINO_DATEN) / ordner, t / ordner, fs::copy_options::recursive);
        fs::create_directories(t / "Temperatur");
        Einstellungen e;
        e.setzeFlag(EZ::BATCH, true);
        ASSERT_TRUE(EinstellungenSpeichern(t / "Setup" / "Setup.txt", e));
        for (const char* ausgang : {"Heizung", "Ruehrwerk", "Pumpe", "Alarm"})
            for (const char* stellung : {"Ein", "Aus"})
                test::schreibeSkript(t / "Batch" / (std::string(ausgang) + "-" + stellung + ".sh"),
                                     std::string("echo '") + ausgang + " " + stellung + "' >> \"" +
                                         (t / "Batch" / "protokoll").string() + "\"");
    }
    std::vector<std::string> geschaltet() const { return zerlegeZeilen(test::leseRoh(t / "Batch" / "protokoll")); }
    std::map<std::string, std::string> zuletzt() const {
        std::map<std::string, std::string> z;
        for (const auto& zeile : geschaltet()) z[zeile.substr(0, zeile.find(' '))] = zeile.substr(zeile.find(' ') + 1);
        return z;
    }
    bool heizungEin() const { return zuletzt().count("Heizung") && zuletzt().at("Heizung") == "Ein"; }
    const std::map<std::string, std::string> alleAus{
        {"Alarm", "Aus"}, {"Heizung", "Aus"}, {"Pumpe", "Aus"}, {"Ruehrwerk", "Aus"}};

    // Starts a program with `argumente`, its error output into a file; the environment
    // as the tests have it, plus `zusatz`.
    pid_t starte(const std::string& programm, std::vector<std::string> argumente, std::vector<std::string> zusatz = {}) {
        std::vector<std::string> umgebung;
        for (char** e = environ; *e; ++e) umgebung.emplace_back(*e);
        umgebung.push_back("QT_QPA_PLATFORM=offscreen");
        for (auto& z : zusatz) umgebung.push_back(std::move(z));
        argumente.insert(argumente.begin(), programm);
        std::vector<char*> argv, envp;
        for (auto& a : argumente) argv.push_back(a.data());
        for (auto& u : umgebung) envp.push_back(u.data());
        argv.push_back(nullptr);
        envp.push_back(nullptr);
        posix_spawn_file_actions_t aktionen;
        posix_spawn_file_actions_init(&aktionen);
        posix_spawn_file_actions_addopen(&aktionen, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&aktionen, 2, (t / "stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid_t pid = -1;
        if (::posix_spawn(&pid, programm.c_str(), &aktionen, nullptr, argv.data(), envp.data()) != 0) pid = -1;
        posix_spawn_file_actions_destroy(&aktionen);
        return pid;
    }
    // The exit status, or -1 when it has not ended within `ms`.
    static int endeAbwarten(pid_t pid, int ms = 30000) {
        int status = 0;
        const bool geendet = test::warteBis([&] { return ::waitpid(pid, &status, WNOHANG) == pid; }, ms);
        if (!geendet) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
            return -1;
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
    }
    std::string fehlerausgabe() const { return test::leseRoh(t / "stderr"); }
};

}  // namespace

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
