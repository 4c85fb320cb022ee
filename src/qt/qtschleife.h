#pragma once
// The real loop: every armed Timer waits in one queue ordered by due time (ties in the
// order they were armed, as on the simulated loop), and one precise single-shot QTimer
// wakes the loop at the earliest due time (or a few milliseconds later for timers due
// right after it); all timers due then fire in that one wake-up, in their order.
// QTimer alone differs from the Timer semantics (start() restarts, 0 fires continuously,
// coarse by default) and does not fire its own timeout again while a handler of it runs a
// nested loop; so before each handler runs a fresh QTimer is aimed at the next due time,
// and a modal dialog's loop keeps the timers going.
#include <chrono>
#include <condition_variable>
#include <deque>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

#include "base/schleife.h"

class QObject;
class QTimer;

namespace sudlino {

class QtSchleife : public Schleife {
public:
    QtSchleife();
    ~QtSchleife() override;
    QtSchleife(const QtSchleife&) = delete;
    QtSchleife& operator=(const QtSchleife&) = delete;

    void planen(Timer& t, uint32_t ms) override;
    void abbrechen(Timer& t) override;
    // May be called from any thread; fn runs on the thread that made this loop.
    void spaeter(std::function<void()> fn) override;
    // One worker thread, started with the first job, takes the jobs in order; the loop's
    // end waits for the job in hand and drops the rest.
    void nebenher(std::function<void()> arbeit, std::function<void()> fertig) override;

    // Called after every wake-up that fired timers and every deferred call this loop
    // dispatched (the window syncs its widgets from the models there).
    std::function<void()> nachEreignis;

    // The QObject the QTimers and deferred calls hang on (for queued calls of others).
    QObject* kontext() const { return kontext_.get(); }
    // How often the loop woke to fire timers (for the benchmarks).
    uint64_t weckungen() const { return weckungen_; }

private:
    using Uhrzeit = std::chrono::steady_clock;
    using Schluessel = std::pair<int64_t, uint64_t>;  // due time (ns), arming order
    struct Eintrag {
        Timer* timer;
        uint32_t periode;
    };

    void einreihen(Timer& t, int64_t faellig, uint32_t periode);
    void weckerStellen();
    void geweckt(QTimer* wecker);
    void fertig();
    static int64_t jetzt();

    void arbeiten();

    std::unique_ptr<QObject> kontext_;
    std::mutex arbeitMutex_;
    std::condition_variable arbeitDa_;
    std::deque<std::pair<std::function<void()>, std::function<void()>>> arbeiten_;
    bool arbeitEnde_ = false;
    std::thread arbeiter_;
    std::map<Schluessel, Eintrag> warteschlange_;
    uint64_t reihenfolge_ = 0;
    QTimer* wecker_ = nullptr;  // the armed alarm, if any
    int64_t weckerZeit_ = 0;
    uint64_t weckungen_ = 0;
};

}  // namespace sudlino
