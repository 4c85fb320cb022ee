#pragma once
// Event loop and timers with the semantics of a classic desktop toolkit.
// The regulators depend on these details:
//  - enabling a running timer does nothing (its count goes on);
//  - disabling and enabling again starts the count afresh;
//  - a different interval on a running timer restarts its count, the same one does nothing;
//  - interval 0: the timer stays enabled but never fires;
//  - a handler may change any timer and may open a modal dialog, during which
//    the other timers (and its own, if still enabled) go on firing.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sudlino {

class Timer;

// The backend that actually waits: the simulated loop or the Qt loop.
class Schleife {
public:
    virtual ~Schleife() = default;
    // Arms t to fire after ms and then every ms; replaces an earlier arming.
    virtual void planen(Timer& t, uint32_t ms) = 0;
    virtual void abbrechen(Timer& t) = 0;
    // Runs fn once on the loop's thread, as soon as the loop gets to it.
    virtual void spaeter(std::function<void()> fn) = 0;
    // Long work that must not hold the loop (a log of 100 MB parsed): `arbeit` runs
    // where the loop has a worker thread, then `fertig` on the loop's thread. `arbeit`
    // must touch nothing the loop's thread uses. The simulated loop runs both at once,
    // one after the other, so a run stays the same every time.
    virtual void nebenher(std::function<void()> arbeit, std::function<void()> fertig) {
        arbeit();
        fertig();
    }

    // The timers on this loop, in the order they were made; each module owns its own, and
    // the dry run and the tests reach them by name.
    Timer* timer(std::string_view name) const;
    const std::vector<Timer*>& timer() const { return timer_; }

private:
    friend class Timer;
    std::vector<Timer*> timer_;
};

class Timer {
public:
    // Largest interval every backend can wait for (QTimer takes an int).
    static constexpr int64_t maxIntervall = 2147483647;

    Timer(Schleife& schleife, std::string name, int64_t intervall = 1000, bool aktiv = false);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    void setzeHandler(std::function<void()> handler) { handler_ = std::move(handler); }

    // Values outside 0 … maxIntervall are clamped.
    void setzeIntervall(int64_t ms);
    uint32_t intervall() const { return intervall_; }

    void setzeAktiv(bool aktiv);
    void starten() { setzeAktiv(true); }
    void stoppen() { setzeAktiv(false); }
    bool aktiv() const { return aktiv_; }

    const std::string& name() const { return name_; }

    // Called by the backend when the armed period has run out.
    void ausloesen();

    // Backend bookkeeping (one slot per backend is enough).
    uint64_t planungsNummer = 0;
    void* backendDaten = nullptr;

private:
    void neuPlanen();

    Schleife& schleife_;
    std::string name_;
    uint32_t intervall_;
    bool aktiv_ = false;
    std::function<void()> handler_;
};

}  // namespace sudlino
