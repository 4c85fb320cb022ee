#pragma once
// Starts a file as a program, as the desktop's "open" did for batch files: posix_spawn
// without a shell, in a session of its own (so its whole process group can be ended),
// with input and output on /dev/null (a child that prints megabytes neither reaches nor
// blocks us) and no other descriptor of ours. Nobody waits for it; ended children are
// reaped at the next start or query, so none lingers as a zombie.
#include <signal.h>
#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/installation.h"

namespace sudlino {

struct Startoptionen {
    std::vector<std::string> argumente;
    std::filesystem::path ordner;  // working folder; empty: the program's own
    // The group can be ended later, also after its first process has ended (sensor
    // scripts that start their tool in the background).
    bool gruppeBehalten = false;
};

// What the program starts outside itself: the switch scripts, DigiTemp and the sensor scripts.
class Prozessstarter {
public:
    virtual ~Prozessstarter() = default;
    // Starts the file `name` stands for. Its process id, which is also its process
    // group, or nothing (not there, not executable, folder missing …) with the reason.
    virtual std::optional<pid_t> starten(std::string_view name, const Startoptionen& optionen = {},
                                         std::string* fehler = nullptr) = 0;
    // True while the process started as `pid` has not ended.
    virtual bool laeuft(pid_t pid) = 0;
    // Sends `signal` to the whole group of a start of ours that runs or was kept.
    virtual bool beenden(pid_t pid, int signal = SIGTERM) = 0;
    // Ends every kept group (the end of the program).
    virtual void gruppenBeenden(int signal = SIGTERM) = 0;
};

class Programmstarter : public Prozessstarter {
public:
    explicit Programmstarter(const Installation& inst) : inst_(inst) {}
    Programmstarter(const Programmstarter&) = delete;
    Programmstarter& operator=(const Programmstarter&) = delete;

    // The file a configured name stands for. "/…" stays as it is; a Windows path
    // ("C:\Sudlino\Batch\Heizung-Ein.bat") is the same path below the installation
    // directory ("Batch/Heizung-Ein.bat"), anything else is relative to it. A ".bat"
    // that does not exist is taken as ".sh" when that exists.
    std::filesystem::path datei(std::string_view name) const;

    std::optional<pid_t> starten(std::string_view name, const Startoptionen& optionen = {},
                                 std::string* fehler = nullptr) override;
    bool laeuft(pid_t pid) override;
    bool beenden(pid_t pid, int signal = SIGTERM) override;
    void gruppenBeenden(int signal = SIGTERM) override;
    // Reaps the children that have ended.
    void aufraeumen();

    size_t laufende() const { return laufend_.size(); }

private:
    const Installation& inst_;
    std::set<pid_t> laufend_;   // started, not yet reaped
    std::set<pid_t> gruppen_;   // kept for ending
};

// The dry run's outside world: nothing is started; every start succeeds, is noted and
// has ended at once.
class Trockenstarter : public Prozessstarter {
public:
    struct Start {
        std::string name;
        Startoptionen optionen;
    };
    std::optional<pid_t> starten(std::string_view name, const Startoptionen& optionen = {},
                                 std::string* fehler = nullptr) override;
    bool laeuft(pid_t) override { return false; }
    bool beenden(pid_t, int = SIGTERM) override { return false; }
    void gruppenBeenden(int = SIGTERM) override {}

    const std::vector<Start>& starts() const { return starts_; }

private:
    std::vector<Start> starts_;
};

}  // namespace sudlino
