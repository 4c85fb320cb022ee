#pragma once
// SIGTERM, SIGINT and SIGHUP end the program the normal way (outputs off) instead of
// killing it where it stands: the handler only writes the signal's number into a pipe,
// whose reading end the loop watches; the loop then calls `beenden` on its own thread.
#include <csignal>
#include <functional>
#include <memory>

class QSocketNotifier;

namespace sudlino {

class Signalwaechter {
public:
    static constexpr int Signale[] = {SIGTERM, SIGINT, SIGHUP};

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
    struct sigaction vorher_[3] = {};
};

}  // namespace sudlino
