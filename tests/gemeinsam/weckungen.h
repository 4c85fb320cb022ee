#pragma once
// The process's real wake-ups, as the kernel counts them (voluntary context switches of
// every thread), and a sensor in a process of its own that appends a line to its file
// once a second, so the program under watch reads a file that changes as in a brew; and
// the brew they watch.
#include <signal.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "ui/rasttabelle.h"
#include "base/steuer.h"
#include "ui/sudlino.h"

namespace sudlino::test {

// A three-rest program typed into the table and started, as the brewer does.
inline void dreiRastenStarten(Sudlino& logik) {
    for (int n = 1; n <= 3; ++n) {
        logik.fenster().feld(zeile(Reihe::Rastwahl, n))->schreiben("1");
        logik.fenster().feld(zeile(Reihe::Solltempwahl, n))->schreiben(std::to_string(50 + 10 * n));
    }
    logik.klick(Steuer::BitBtn1);
}

inline uint64_t weckungenDesProzesses() {
    uint64_t summe = 0;
    std::error_code ec;
    for (const auto& faden : std::filesystem::directory_iterator("/proc/self/task", ec)) {
        std::ifstream status(faden.path() / "status");
        constexpr std::string_view Schluessel = "voluntary_ctxt_switches:";
        for (std::string zeile; std::getline(status, zeile);)
            if (zeile.starts_with(Schluessel)) summe += std::stoull(zeile.substr(Schluessel.size()));
    }
    return summe;
}

class Sekundensensor {
public:
    explicit Sekundensensor(const std::filesystem::path& datei) {
        const std::string skript =
            "while :; do echo \"$(date '+%d.%m.%y %H:%M:%S');63.4\" >> \"$0\"; sleep 1; done";
        const char* argv[] = {"sh", "-c", skript.c_str(), datei.c_str(), nullptr};
        if (::posix_spawnp(&pid_, "sh", nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0) pid_ = -1;
    }
    ~Sekundensensor() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
    Sekundensensor(const Sekundensensor&) = delete;
    Sekundensensor& operator=(const Sekundensensor&) = delete;
    bool laeuft() const { return pid_ > 0; }

private:
    pid_t pid_ = -1;
};

}  // namespace sudlino::test
