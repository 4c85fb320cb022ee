#pragma once
// An installation of the shipped data whose switch scripts note what they switched, and
// programs started on it as separate processes: for the tests of how the program and the
// real-time dry run end and what they do while their files are swapped under them.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "base/textdatei.h"
#include "core/einstellungen.h"
#include "gemeinsam/skripte.h"
#include "gemeinsam/tempordner.h"
#include "persist/einstellungsdatei.h"

extern char** environ;

namespace sudlino::test {

// An installation of the shipped data whose switch scripts note what they switched.
struct Schaltinstallation : ::testing::Test {
    test::Tempordner t;

    void SetUp() override {
        for (const char* ordner : {"Graphics", "Sound", "Help", "Setup", "Rezepte"})
            std::filesystem::copy(std::filesystem::path(SUDLINO_DATEN) / ordner, t / ordner, std::filesystem::copy_options::recursive);
        std::filesystem::create_directories(t / "Temperatur");
        Einstellungen e;
        e.setzeFlag(EZ::BATCH, true);
        ASSERT_TRUE(EinstellungenSpeichern(t / "Setup" / "Setup.txt", e));
        test::schaltskripteAnlegen(t.pfad);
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

    // Starts a program with `argumente`, its error output into a file, its output into
    // `ausgabe` (default: none), its error output into `fehler` (default: "stderr" in the
    // installation), with `eigeneGruppe` as the leader of a process group of its own (as a
    // terminal's job); the environment as the tests have it, plus `zusatz`.
    pid_t starte(const std::string& programm, std::vector<std::string> argumente, std::vector<std::string> zusatz = {},
                 const std::filesystem::path& ausgabe = "/dev/null", std::filesystem::path fehler = {},
                 bool eigeneGruppe = false) {
        if (fehler.empty()) fehler = t / "stderr";
        // `zusatz` and the platform replace what the environment holds under their names.
        zusatz.insert(zusatz.begin(), "QT_QPA_PLATFORM=offscreen");
        const auto ersetzt = [&zusatz](std::string_view e) {
            for (const auto& z : zusatz) {
                const auto name = z.substr(0, z.find('=') + 1);
                if (e.starts_with(name)) return true;
            }
            return false;
        };
        std::vector<std::string> umgebung;
        for (char** e = environ; *e; ++e)
            if (!ersetzt(*e)) umgebung.emplace_back(*e);
        std::map<std::string, std::string> letzte;
        for (auto& z : zusatz) letzte[z.substr(0, z.find('='))] = z;
        for (auto& [name, z] : letzte) umgebung.push_back(z);
        argumente.insert(argumente.begin(), programm);
        std::vector<char*> argv, envp;
        for (auto& a : argumente) argv.push_back(a.data());
        for (auto& u : umgebung) envp.push_back(u.data());
        argv.push_back(nullptr);
        envp.push_back(nullptr);
        posix_spawn_file_actions_t aktionen;
        posix_spawn_file_actions_init(&aktionen);
        posix_spawn_file_actions_addopen(&aktionen, 1, ausgabe.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&aktionen, 2, fehler.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawnattr_t attr;
        posix_spawnattr_init(&attr);
        if (eigeneGruppe) {
            posix_spawnattr_setpgroup(&attr, 0);
            posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
        }
        pid_t pid = -1;
        if (::posix_spawn(&pid, programm.c_str(), &aktionen, &attr, argv.data(), envp.data()) != 0) pid = -1;
        posix_spawnattr_destroy(&attr);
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


}  // namespace sudlino::test
