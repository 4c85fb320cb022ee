/*
 * Keeps each timer's settings and its registration with the loop, and leaves the waiting to the
 * backend. Changes to interval or state go through neuPlanen(), which arms or cancels; when a
 * period is up, the backend calls ausloesen(). The loop must outlive its timers, since their
 * destructors use it.
 */
#include "base/schleife.h"

#include <algorithm>

namespace sudlino {

namespace {
uint32_t begrenzt(int64_t ms) {
    return static_cast<uint32_t>(std::clamp<int64_t>(ms, 0, Timer::maxIntervall));
}
}  // namespace

// With equal names the timer made first is found.
Timer* Schleife::timer(std::string_view name) const {
    for (Timer* t : timer_)
        if (t->name() == name) return t;
    return nullptr;
}

Timer::Timer(Schleife& schleife, std::string name, int64_t intervall, bool aktiv)
    : schleife_(schleife), name_(std::move(name)), intervall_(begrenzt(intervall)) {
    schleife_.timer_.push_back(this);
    setzeAktiv(aktiv);
}

Timer::~Timer() {
    schleife_.abbrechen(*this);
    std::erase(schleife_.timer_, this);
}

void Timer::neuPlanen() {
    if (aktiv_ && intervall_ > 0)
        schleife_.planen(*this, intervall_);
    else
        schleife_.abbrechen(*this);
}

void Timer::setzeIntervall(int64_t ms) {
    const uint32_t neu = begrenzt(ms);
    // Returning early here keeps the running count; planning again would restart it.
    if (neu == intervall_) return;
    intervall_ = neu;
    neuPlanen();
}

void Timer::setzeAktiv(bool aktiv) {
    if (aktiv == aktiv_) return;
    aktiv_ = aktiv;
    neuPlanen();
}

// Checked again here, so a call that arrives after the timer was disabled or set to 0 has no
// effect.
void Timer::ausloesen() {
    if (aktiv_ && intervall_ > 0 && handler_) handler_();
}

}  // namespace sudlino
