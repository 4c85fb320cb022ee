/*
 * Runs timers and one-off events from one queue sorted by due time and arming number, moving a
 * virtual clock instead of waiting. A timer remembers the two halves of its queue key, which is
 * how it is found again for cancelling. Handlers may change the queue or run the loop themselves.
 */
#include "base/simschleife.h"

namespace sudlino {

// At time 1000 with ms 500 the entry is due at 1500; number and due time are stored in the timer.
void SimSchleife::planen(Timer& t, uint32_t ms) {
    abbrechen(t);
    const Schluessel k{jetzt_ + ms, ++reihenfolge_};
    warteschlange_.emplace(k, Eintrag{&t, {}, ms});
    t.planungsNummer = std::get<1>(k);
    t.backendDaten = reinterpret_cast<void*>(static_cast<uintptr_t>(jetzt_ + ms));
}

void SimSchleife::abbrechen(Timer& t) {
    // 0 means not armed; arming numbers start at 1.
    if (t.planungsNummer == 0) return;
    const auto faellig = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(t.backendDaten));
    warteschlange_.erase(Schluessel{faellig, t.planungsNummer});
    t.planungsNummer = 0;
}

void SimSchleife::spaeter(std::function<void()> fn) { einmalig(jetzt_, std::move(fn)); }

void SimSchleife::einmalig(uint64_t zeitpunkt, std::function<void()> fn) {
    if (zeitpunkt < jetzt_) zeitpunkt = jetzt_;
    warteschlange_.emplace(Schluessel{zeitpunkt, ++reihenfolge_}, Eintrag{nullptr, std::move(fn), 0});
}

void SimSchleife::laufeBis(uint64_t bis) {
    while (!warteschlange_.empty()) {
        auto it = warteschlange_.begin();
        const uint64_t faellig = std::get<0>(it->first);
        if (faellig > bis) break;
        // Taken out before anything is called, so a nested run cannot fire the same entry again.
        Eintrag e = std::move(it->second);
        warteschlange_.erase(it);
        if (faellig > jetzt_) jetzt_ = faellig;
        ++ereignisse_;
        if (vorEreignis) vorEreignis(e.timer);
        if (e.timer) {
            Timer& t = *e.timer;
            // The entry is already gone, so planen() must find nothing to cancel.
            t.planungsNummer = 0;
            // Re-arm before the handler runs, so the handler sees a running timer
            // and a nested run of the loop fires it again when its period is up.
            planen(t, e.periode);
            t.ausloesen();
        } else if (e.fn) {
            e.fn();
        }
        if (nachEreignis) nachEreignis(e.timer);
    }
    // A nested run may have gone past `bis`; the clock never turns back.
    if (bis > jetzt_) jetzt_ = bis;
}

}  // namespace sudlino
