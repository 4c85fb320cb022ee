#pragma once
// The simulated loop: virtual time in milliseconds, events in due-time order,
// ties in the order the timers were armed. laufeBis() may be called from inside a
// handler (a scripted dialog "waits" that way while the timers go on).
#include <cstdint>
#include <functional>
#include <map>
#include <tuple>

#include "base/schleife.h"

namespace sudlino {

class SimSchleife : public Schleife {
public:
    uint64_t jetzt() const { return jetzt_; }

    void planen(Timer& t, uint32_t ms) override;
    void abbrechen(Timer& t) override;
    void spaeter(std::function<void()> fn) override;

    // A one-off event at an absolute virtual time (not before now).
    void einmalig(uint64_t zeitpunkt, std::function<void()> fn);

    // Runs every event due up to and including `bis`; afterwards jetzt() == bis.
    void laufeBis(uint64_t bis);
    void laufe(uint64_t dauer) { laufeBis(jetzt_ + dauer); }
    // The program stands still until `bis` (a frozen process): no event runs meanwhile;
    // what fell due runs late, once, when the loop runs again.
    void stehen(uint64_t bis) {
        if (bis > jetzt_) jetzt_ = bis;
    }

    // Number of events fired so far (for benchmarks and sanity checks).
    uint64_t ereignisse() const { return ereignisse_; }

    // Around every event, with its timer (none for a one-off event): where a dry run
    // checks its invariants. Unset by default.
    std::function<void(const Timer*)> vorEreignis, nachEreignis;

private:
    struct Eintrag {
        Timer* timer = nullptr;       // periodic timer, or
        std::function<void()> fn;     // one-off event
        uint32_t periode = 0;
    };
    using Schluessel = std::tuple<uint64_t, uint64_t>;  // due time, arming order

    uint64_t jetzt_ = 0;
    uint64_t reihenfolge_ = 0;
    uint64_t ereignisse_ = 0;
    std::map<Schluessel, Eintrag> warteschlange_;
};

}  // namespace sudlino
