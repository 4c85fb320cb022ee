#pragma once
// The guardian's watch: it waits on its end of the socket pair and acts only when the
// program cannot. A goodbye ends it quietly; the pair closing without one (SIGKILL, the
// OOM killer, a crash) switches every channel off, writes the report and ends it; no beat
// for longer than the limit (a frozen program) switches every channel off, tells the
// program, writes the report (what a frozen program holds open stays on: the brewer who
// restarts a hung PC learns it) and goes on watching; the next beat takes that report
// back, as the program asks the brewer itself. It never switches anything on.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "waechter/notabschaltung.h"

namespace sudlino {

struct Waechterumgebung {
    int fd = -1;  // our end of the pair
    std::filesystem::path installation;
    // Switches the plan's channels off; the real drivers unless a test puts its own here.
    // `parallelport` is the program's claimed ppdev descriptor, -1 without one.
    std::function<std::vector<Notabschaltung::Kanal>(const std::string& plan, int parallelport)> ausschalten;
    // Seconds since the epoch, for the report.
    std::function<long long()> jetzt;
    // What it did, one line each (its standard error).
    std::function<void(const std::string&)> melden = [](const std::string&) {};
};

// Default heartbeat limit in seconds, until the program sends its own.
inline constexpr int StandardHerzschlaggrenze = 10;

class Waechter {
public:
    explicit Waechter(Waechterumgebung u);
    ~Waechter();
    Waechter(const Waechter&) = delete;
    Waechter& operator=(const Waechter&) = delete;
    // Watches until the program has gone; 0 after a goodbye or a switch-off that every
    // channel answered, 1 when one did not.
    int laufen();

private:
    bool empfangen();  // false when the program has gone
    void stillstand();
    int tod(const std::string& grund);
    // Switches the plan off and writes the report; true when every channel answered.
    bool abschalten(const std::string& grund);
    static uint64_t ms();

    Waechterumgebung u_;
    // A dup of the program's claimed parallel port: the claim stays with it, so a frozen
    // program's port can be switched, and a dead one's is not claimed by nobody.
    int parallelport_ = -1;
    std::string plan_;
    bool planErhalten_ = false;
    int grenzeMs_ = StandardHerzschlaggrenze * 1000;
    bool beatet_ = false;      // the first beat has come: the limit counts from then
    bool still_ = false;       // switched off for a freeze, until the next beat
    uint64_t letzterSchlag_ = 0;
    std::string todesgrund_;
    std::optional<Notabschaltung> stillstandsbericht_;  // written for the freeze that goes on
    bool abschied_ = false;
};

// The guardian's whole life on the descriptor `fd` (its main()); `notaus` is the
// switcher it starts to switch off.
int waechterProgramm(int fd, const std::filesystem::path& installation, const std::filesystem::path& notaus);

}  // namespace sudlino
