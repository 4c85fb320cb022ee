#pragma once
// The simulated loop for parts with a reader thread of their own (the Arduino link's UDP
// listener): timers in virtual time, and a post box for the calls handed over from
// other threads, which the test empties on its own thread before it runs the loop.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <vector>

#include "base/simschleife.h"

namespace sudlino::test {

class Postschleife : public Schleife {
public:
    SimSchleife sim;

    void planen(Timer& t, uint32_t ms) override { sim.planen(t, ms); }
    void abbrechen(Timer& t) override { sim.abbrechen(t); }
    void spaeter(std::function<void()> fn) override {
        std::lock_guard g(m_);
        post_.push_back(std::move(fn));
        cv_.notify_all();
    }
    // Hands what came in to the simulated loop and runs it `ms` further.
    void laufe(uint64_t ms = 0) {
        std::vector<std::function<void()>> p;
        {
            std::lock_guard g(m_);
            p.swap(post_);
        }
        for (auto& fn : p) sim.spaeter(std::move(fn));
        sim.laufe(ms);
    }
    // Runs the loop without letting virtual time pass until `bedingung` holds, waiting
    // for the post in real time; false after `zeit`.
    bool bis(const std::function<bool()>& bedingung, std::chrono::milliseconds zeit = std::chrono::seconds(3)) {
        const auto ende = std::chrono::steady_clock::now() + zeit;
        for (;;) {
            laufe(0);
            if (bedingung()) return true;
            if (!postAbwarten(ende)) return bedingung();
        }
    }
    // Waits in real time until something is in the post box; false at `ende`.
    bool postAbwarten(std::chrono::steady_clock::time_point ende) {
        std::unique_lock l(m_);
        return cv_.wait_until(l, ende, [&] { return !post_.empty(); });
    }

private:
    std::mutex m_;
    std::condition_variable cv_;
    std::vector<std::function<void()>> post_;
};

}  // namespace sudlino::test
