#pragma once
// Two pseudo-terminals joined by socat, as a serial cable between the program and a
// device: what is written into one end comes out of the other. Ended with the object.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "gemeinsam/tempordner.h"
#include "io/seriell/seriellerport.h"

extern char** environ;

namespace sudlino::test {

class Ptypaar {
public:
    Ptypaar() : ordner_("sudlino-pty") {
        a = (ordner_ / "a").string();
        b = (ordner_ / "b").string();
        const std::string ea = "pty,raw,echo=0,link=" + a, eb = "pty,raw,echo=0,link=" + b;
        char* argv[] = {const_cast<char*>("socat"), const_cast<char*>(ea.c_str()), const_cast<char*>(eb.c_str()),
                        nullptr};
        if (::posix_spawnp(&pid_, "socat", nullptr, nullptr, argv, environ) != 0) pid_ = -1;
        const auto ende = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (pid_ > 0 && !(bereit()) && std::chrono::steady_clock::now() < ende)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ~Ptypaar() { trennen(); }
    Ptypaar(const Ptypaar&) = delete;
    Ptypaar& operator=(const Ptypaar&) = delete;

    bool bereit() const {
        std::error_code ec;
        return std::filesystem::exists(a, ec) && std::filesystem::exists(b, ec);
    }
    // The cable pulled: both ends hang up. socat restores its terminals on the way out and
    // waits there for output nobody reads, so it gets a second for that and is then killed.
    void trennen() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        const auto ende = std::chrono::steady_clock::now() + std::chrono::seconds(1);
        while (::waitpid(pid_, nullptr, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() >= ende) {
                ::kill(pid_, SIGKILL);
                ::waitpid(pid_, nullptr, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        pid_ = -1;
    }

    std::string a, b;  // the two ends (symbolic links to /dev/pts/N)

private:
    Tempordner ordner_;
    pid_t pid_ = -1;
};

// What arrives at the device's end of the cable: `n` bytes, or what came within `ms`.
inline std::string empfange(SeriellerPort& geraet, size_t n, int ms = 1000) {
    std::string s;
    const auto ende = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (s.size() < n && std::chrono::steady_clock::now() < ende) {
        if (!geraet.lesen(s)) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return s;
}

}  // namespace sudlino::test
