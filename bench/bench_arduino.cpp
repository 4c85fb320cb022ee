// The Arduino link's work on the loop: one Empfangszyklus with a full serial buffer,
// and the handling of 1 000 datagrams from the board.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "io/arduino/arduinoumgebung.h"

using namespace sudlino;

namespace {

// 4 kB of readings, each within 5 K of the one before: every line is a log line.
std::string vollerPuffer() {
    std::string s;
    for (int i = 0; s.size() + 6 <= 4000; ++i) s += (i % 2 ? "63.5\r\n" : "63.6\r\n");
    return s;
}

}  // namespace

static void BM_EmpfangszyklusVollerSeriellerPuffer(benchmark::State& state) {
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    ::grantpt(master);
    ::unlockpt(master);
    test::Arduinoumgebung u;
    const std::string port = ::ptsname(master);
    u.usb(port);
    u.schleife.laufe(500);
    if (!u.a.seriellOffen()) state.SkipWithError("pty nicht offen");
    const std::string puffer = vollerPuffer();
    char weg[4096];
    for (auto _ : state) {
        state.PauseTiming();
        (void)!::write(master, puffer.data(), puffer.size());
        for (int n = 0; n < static_cast<int>(puffer.size());) {
            // The slave's queue as the link will find it.
            const int fd = ::open(port.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY);
            ::ioctl(fd, FIONREAD, &n);
            ::close(fd);
        }
        state.ResumeTiming();
        u.a.Empfangszyklus();
        state.PauseTiming();
        while (::read(master, weg, sizeof weg) > 0) {  // the telegram it wrote
        }
        state.ResumeTiming();
    }
    state.counters["Zeilen"] = static_cast<double>(u.a.protokoll().gesamt());
    ::close(master);
}
BENCHMARK(BM_EmpfangszyklusVollerSeriellerPuffer)->Unit(benchmark::kMicrosecond);

// Only the loop's part counts: the time of the loop runs that hand the datagrams over
// and handle them, not the sending or the wait for the listener's thread.
static void BM_UdpEmpfang1000Datagramme(benchmark::State& state) {
    test::Arduinoumgebung u;
    const uint16_t ein = test::freierPort();
    u.udp(test::freierPort(), ein, false);
    if (state.range(0)) u.setze(EZ::ArduinoIP, "127.0.0.2");  // 1: all from a foreign sender
    u.schleife.laufe(500);
    test::Platine board;
    using Uhr = std::chrono::steady_clock;
    for (auto _ : state) {
        Uhr::duration schleifenzeit{};
        const uint64_t ziel = u.a.protokoll().gesamt() + u.a.fremdeDatagramme() + 1000;
        for (int stoss = 0; stoss < 5; ++stoss) {
            // Bursts the listener keeps without dropping any.
            for (int i = 0; i < 200; ++i) board.sende(ein, i % 2 ? "T63.5t" : "T63.6t");
            const uint64_t stossziel = ziel - 1000 + 200 * (stoss + 1);
            while (u.a.protokoll().gesamt() + u.a.fremdeDatagramme() < stossziel) {
                if (!u.schleife.postAbwarten(Uhr::now() + std::chrono::seconds(2))) break;
                const auto t0 = Uhr::now();
                u.schleife.laufe(0);
                schleifenzeit += Uhr::now() - t0;
            }
        }
        state.SetIterationTime(std::chrono::duration<double>(schleifenzeit).count());
    }
    state.counters["verworfen"] = static_cast<double>(u.a.verworfeneDatagramme());
}
BENCHMARK(BM_UdpEmpfang1000Datagramme)->Arg(0)->Arg(1)->UseManualTime()->Iterations(300)->Unit(benchmark::kMicrosecond);
