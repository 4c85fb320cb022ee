#include "qt/qtschleife.h"

#include <QMetaObject>
#include <QObject>
#include <QTimer>
#include <algorithm>

namespace sudlino {

QtSchleife::QtSchleife() : kontext_(std::make_unique<QObject>()) {}

QtSchleife::~QtSchleife() {
    {
        std::lock_guard lock(arbeitMutex_);
        arbeitEnde_ = true;
        arbeiten_.clear();
    }
    arbeitDa_.notify_all();
    if (arbeiter_.joinable()) arbeiter_.join();
    for (auto& [k, e] : warteschlange_) e.timer->planungsNummer = 0;
}

void QtSchleife::nebenher(std::function<void()> arbeit, std::function<void()> fertig) {
    {
        std::lock_guard lock(arbeitMutex_);
        arbeiten_.emplace_back(std::move(arbeit), std::move(fertig));
    }
    arbeitDa_.notify_one();
    if (!arbeiter_.joinable()) arbeiter_ = std::thread([this] { arbeiten(); });
}

void QtSchleife::arbeiten() {
    for (;;) {
        std::unique_lock lock(arbeitMutex_);
        arbeitDa_.wait(lock, [this] { return arbeitEnde_ || !arbeiten_.empty(); });
        if (arbeitEnde_) return;
        auto [arbeit, fertig] = std::move(arbeiten_.front());
        arbeiten_.pop_front();
        lock.unlock();
        // A job that fails (out of memory) leaves its result unset; its end still runs.
        try {
            arbeit();
        } catch (...) {
        }
        // Queued on the loop's object: a loop that ends meanwhile drops it.
        spaeter(std::move(fertig));
    }
}

int64_t QtSchleife::jetzt() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Uhrzeit::now().time_since_epoch()).count();
}

void QtSchleife::einreihen(Timer& t, int64_t faellig, uint32_t periode) {
    const Schluessel k{faellig, ++reihenfolge_};
    warteschlange_.emplace(k, Eintrag{&t, periode});
    t.planungsNummer = k.second;
    t.backendDaten = reinterpret_cast<void*>(static_cast<intptr_t>(faellig));
}

// Due at the next whole millisecond at the earliest: timers armed within the same
// millisecond (a command starts several) then wake the loop once.
void QtSchleife::planen(Timer& t, uint32_t ms) {
    abbrechen(t);
    if (ms == 0) return;
    const int64_t faellig = jetzt() + int64_t{ms} * 1'000'000;
    einreihen(t, (faellig + 999'999) / 1'000'000 * 1'000'000, ms);
    weckerStellen();
}

void QtSchleife::abbrechen(Timer& t) {
    if (t.planungsNummer == 0) return;
    const auto faellig = static_cast<int64_t>(reinterpret_cast<intptr_t>(t.backendDaten));
    warteschlange_.erase(Schluessel{faellig, t.planungsNummer});
    t.planungsNummer = 0;
}

// An alarm for the earliest due time, unless it is set already. Timers due
// within a few milliseconds after it wake the loop with it (at the last of them, so none
// fires early): the once-a-second timers that the start-up and Start arm one after the
// other then cost one wake-up a second, in their order.
void QtSchleife::weckerStellen() {
    if (warteschlange_.empty()) return;
    constexpr int64_t Buendelung = 10'000'000;  // ns
    const int64_t erste = warteschlange_.begin()->first.first;
    int64_t faellig = erste;
    for (auto it = warteschlange_.begin(); it != warteschlange_.end() && it->first.first <= erste + Buendelung; ++it)
        faellig = it->first.first;
    if (wecker_ && weckerZeit_ == faellig) return;
    if (wecker_) {
        wecker_->stop();
        wecker_->deleteLater();
    }
    auto* w = new QTimer(kontext_.get());
    w->setTimerType(Qt::PreciseTimer);
    w->setSingleShot(true);
    QObject::connect(w, &QTimer::timeout, w, [this, w] { geweckt(w); });
    // Rounded up: the shot must never come before the due time.
    const int64_t rest = std::max<int64_t>(faellig - jetzt(), 0);
    w->start(static_cast<int>(std::min<int64_t>((rest + 999'999) / 1'000'000, Timer::maxIntervall)));
    wecker_ = w;
    weckerZeit_ = faellig;
}

void QtSchleife::geweckt(QTimer* wecker) {
    if (wecker == wecker_) wecker_ = nullptr;
    wecker->deleteLater();
    ++weckungen_;
    bool gefeuert = false;
    int64_t nun = jetzt();
    while (!warteschlange_.empty() && warteschlange_.begin()->first.first <= nun) {
        const auto it = warteschlange_.begin();
        const int64_t faellig = it->first.first;
        const Eintrag e = it->second;
        warteschlange_.erase(it);
        e.timer->planungsNummer = 0;
        // Re-armed before the handler runs, as on the simulated loop: the handler sees a
        // running timer and a nested loop fires it again when its period is up. Fallen
        // behind by a whole period (a long handler): count on from now.
        int64_t naechste = faellig + int64_t{e.periode} * 1'000'000;
        if (naechste < nun) naechste = nun + int64_t{e.periode} * 1'000'000;
        einreihen(*e.timer, naechste, e.periode);
        weckerStellen();
        e.timer->ausloesen();  // may destroy the timer
        gefeuert = true;
        nun = jetzt();
    }
    // An alarm set for a handler's nested loop that did not come is due by now: aim anew.
    if (wecker_ && weckerZeit_ <= nun) {
        wecker_->stop();
        wecker_->deleteLater();
        wecker_ = nullptr;
    }
    weckerStellen();
    if (gefeuert) fertig();
}

void QtSchleife::spaeter(std::function<void()> fn) {
    QMetaObject::invokeMethod(
        kontext_.get(),
        [this, fn = std::move(fn)] {
            fn();
            fertig();
        },
        Qt::QueuedConnection);
}

void QtSchleife::fertig() {
    if (nachEreignis) nachEreignis();
}

}  // namespace sudlino
