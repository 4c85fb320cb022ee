/*
 * Measures the time an event of the loop spends on itself and reports one that blocked, while a
 * second thread looks for one that does not end. Calls of vor and nach work as a stack: a nested
 * vor stops the outer event's clock, and its nach starts it again. Both must run on the same
 * thread, because the usage counters are kept per thread.
 */
#include "sim/wartewaechter.h"

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

namespace sudlino {

namespace {
int64_t monotonUs() {
    timespec ts{};
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1'000'000 + ts.tv_nsec / 1000;
}
}  // namespace

Wartewaechter::Wartewaechter(Meldung zuLange, std::string haengt)
    : zuLange_(std::move(zuLange)), haengt_(std::move(haengt)), faden_([this] { wachen(); }) {}

Wartewaechter::~Wartewaechter() {
    {
        // Set under the mutex, so the change cannot fall between the watcher's test of the flag
        // and its going to sleep, which would delay the join.
        std::lock_guard<std::mutex> l(m_);
        schluss_ = true;
    }
    cv_.notify_all();
    faden_.join();
}

Wartewaechter::Stand Wartewaechter::jetzt() {
    rusage ru{};
    ::getrusage(RUSAGE_THREAD, &ru);
    return {monotonUs(), ru.ru_nvcsw, ru.ru_majflt};
}

// With 4 ms of the outer event, 50 ms nested and 3 ms more outside, the outer summe is 7000 µs,
// below Grenze.
void Wartewaechter::anhalten(Rahmen& r, const Stand& s) {
    r.summe += s.us - r.seit;
    r.freiwillig += s.freiwillig - r.seitFreiwillig;
    r.seiten += s.seiten - r.seitSeiten;
}

void Wartewaechter::vor(const Timer* t) {
    const Stand s = jetzt();
    if (!stapel_.empty()) anhalten(stapel_.back(), s);
    stapel_.push_back({t ? t->name() : std::string("Aktion"), 0, s.us, 0, s.freiwillig, 0, s.seiten, false});
    laeuftSeit_ = s.us / 1000;
}

void Wartewaechter::nach() {
    if (stapel_.empty()) return;
    const Stand s = jetzt();
    Rahmen r = std::move(stapel_.back());
    stapel_.pop_back();
    anhalten(r, s);
    if (!stapel_.empty()) {
        Rahmen& aussen = stapel_.back();
        aussen.seit = s.us;
        aussen.seitFreiwillig = s.freiwillig;
        aussen.seitSeiten = s.seiten;
    }
    // The end of a nested event restarts the hang time of the outer one; 0 tells the watcher that
    // nothing runs.
    laeuftSeit_ = stapel_.empty() ? 0 : s.us / 1000;
    // Computing for long (a slow machine, a sanitizer) or being preempted is no wait.
    if (!r.eigen && r.summe > Grenze && r.freiwillig > 0 && r.seiten == 0) zuLange_(r.summe, r.name);
}

void Wartewaechter::eigenes() {
    if (!stapel_.empty()) stapel_.back().eigen = true;
}

void Wartewaechter::wachen() {
    std::unique_lock<std::mutex> l(m_);
    while (!cv_.wait_for(l, std::chrono::milliseconds(250), [this] { return schluss_; })) {
        const int64_t seit = laeuftSeit_;
        if (seit == 0 || monotonUs() / 1000 - seit < Haengegrenze) continue;
        const std::string text = haengt_ + "\n";
        const ssize_t n = ::write(STDERR_FILENO, text.data(), text.size());
        (void)n;
        // Ends without destructors or exit handlers, which could wait for the stuck thread.
        // Buffered output is not flushed either, hence the direct write.
        std::_Exit(3);
    }
}

}  // namespace sudlino
