#pragma once
// The wall time the events of the simulated loop wait: each event's own time, without the
// events it runs nested (a dialog's wait) and without the dry run's own work (the trace,
// the sensor). An event that spent more than 10 ms and gave up the processor for it (a
// blocking call, not a page read of the program itself) is told as a wait on a file; an
// event that does not end within 10 s is a hang, told from a thread of its own, which then
// ends the process, since the loop's thread no longer comes back.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "base/schleife.h"

namespace sudlino {

class Wartewaechter {
public:
    static constexpr int64_t Grenze = 10'000;        // µs an event may wait
    static constexpr int64_t Haengegrenze = 10'000;  // ms after which it hangs

    using Meldung = std::function<void(int64_t mikrosekunden, const std::string& ereignis)>;
    // `haengt`: what is written to stderr before the process ends on a hang.
    Wartewaechter(Meldung zuLange, std::string haengt);
    ~Wartewaechter();
    Wartewaechter(const Wartewaechter&) = delete;
    Wartewaechter& operator=(const Wartewaechter&) = delete;

    void vor(const Timer* t);
    void nach();
    // The event under way is not measured.
    void eigenes();

private:
    struct Rahmen {
        std::string name;
        int64_t summe = 0, seit = 0;     // µs
        long freiwillig = 0, seitFreiwillig = 0;  // voluntary context switches
        long seiten = 0, seitSeiten = 0;          // pages read from disk
        bool eigen = false;
    };
    struct Stand {
        int64_t us;
        long freiwillig, seiten;
    };
    static Stand jetzt();
    void anhalten(Rahmen& r, const Stand& s);
    void wachen();

    Meldung zuLange_;
    std::string haengt_;
    std::vector<Rahmen> stapel_;
    std::atomic<int64_t> laeuftSeit_{0};  // ms when the innermost event went on; 0: none
    std::mutex m_;
    std::condition_variable cv_;
    bool schluss_ = false;
    std::thread faden_;
};

}  // namespace sudlino
