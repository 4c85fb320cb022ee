#pragma once
// A loop at the pace of the wall clock for tests and benchmarks of parts that meet real
// threads (HTTP workers): timers as on the simulated loop, and `spaeter` that may be
// called from any thread. The real program uses the Qt loop instead.
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <tuple>

#include "base/schleife.h"

namespace sudlino::test {

class Echtzeitschleife : public Schleife {
public:
    using Uhr = std::chrono::steady_clock;

    void planen(Timer& t, uint32_t ms) override {
        abbrechen(t);
        const Schluessel k{jetzt() + ms, ++reihenfolge_};
        plan_.emplace(k, Eintrag{&t, ms});
        t.planungsNummer = std::get<1>(k);
        t.backendDaten = reinterpret_cast<void*>(static_cast<uintptr_t>(std::get<0>(k)));
    }
    void abbrechen(Timer& t) override {
        if (t.planungsNummer == 0) return;
        plan_.erase(Schluessel{static_cast<uint64_t>(reinterpret_cast<uintptr_t>(t.backendDaten)), t.planungsNummer});
        t.planungsNummer = 0;
    }
    void spaeter(std::function<void()> fn) override {
        {
            std::lock_guard<std::mutex> l(mutex_);
            eingang_.push_back(std::move(fn));
        }
        wecker_.notify_one();
    }

    // Runs what becomes due until `fertig` holds or `hoechstensMs` have passed.
    bool laufeBis(const std::function<bool()>& fertig, int hoechstensMs) {
        const uint64_t ende = jetzt() + static_cast<uint64_t>(hoechstensMs);
        for (;;) {
            if (fertig && fertig()) return true;
            if (jetzt() >= ende) return false;
            schritt(ende);
        }
    }
    void laufe(int ms) { laufeBis({}, ms); }

    // Milliseconds since the loop was made.
    uint64_t jetzt() const {
        return static_cast<uint64_t>(
            std::chrono::duration_cast<std::chrono::milliseconds>(Uhr::now() - anfang_).count());
    }

private:
    using Schluessel = std::tuple<uint64_t, uint64_t>;  // due, arming order
    struct Eintrag {
        Timer* timer;
        uint32_t periode;
    };

    // One event (a deferred call or a due timer), or a wait of at most until `ende`.
    void schritt(uint64_t ende) {
        std::function<void()> fn;
        {
            std::unique_lock<std::mutex> l(mutex_);
            const uint64_t bis = plan_.empty() ? ende : std::min(ende, std::get<0>(plan_.begin()->first));
            const auto frist = anfang_ + std::chrono::milliseconds(bis);
            wecker_.wait_until(l, frist, [this] { return !eingang_.empty(); });
            if (!eingang_.empty()) {
                fn = std::move(eingang_.front());
                eingang_.pop_front();
            }
        }
        if (fn) return fn();
        if (plan_.empty() || std::get<0>(plan_.begin()->first) > jetzt()) return;
        auto it = plan_.begin();
        Timer& t = *it->second.timer;
        const uint32_t periode = it->second.periode;
        plan_.erase(it);
        t.planungsNummer = 0;
        planen(t, periode);
        t.ausloesen();
    }

    const Uhr::time_point anfang_ = Uhr::now();
    uint64_t reihenfolge_ = 0;
    std::map<Schluessel, Eintrag> plan_;  // the loop's thread only
    std::mutex mutex_;
    std::condition_variable wecker_;
    std::deque<std::function<void()>> eingang_;
};

}  // namespace sudlino::test
