#pragma once
// Every signal whose default would end the program and that leaves it in a sound state
// (TERM, INT, HUP, QUIT, USR1, USR2, ALRM) ends it the normal way (outputs off) instead of
// killing it where it stands: the handler only writes the signal's number into a pipe,
// whose reading end the loop watches; the loop then calls `beenden` on its own thread.
// SIGPIPE is ignored: a closed reader (`| head`, a closed ssh session) is a failed write
// that the writer sees, not a death with the heater on.
#include <csignal>
#include <iterator>
#include <functional>
#include <memory>

class QSocketNotifier;

namespace sudlino {

class Signalwaechter {
public:
    static constexpr int Signale[] = {SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM};

    // `beenden` gets the signal's number, once. One watcher at a time; the signals get
    // their former handling back when it goes.
    explicit Signalwaechter(std::function<void(int signal)> beenden);
    ~Signalwaechter();
    Signalwaechter(const Signalwaechter&) = delete;
    Signalwaechter& operator=(const Signalwaechter&) = delete;

private:
    void gelesen();

    std::function<void(int)> beenden_;
    bool gemeldet_ = false;
    std::unique_ptr<QSocketNotifier> melder_;
    struct sigaction vorher_[std::size(Signale)] = {};
    struct sigaction vorherPipe_ = {};
};

}  // namespace sudlino
