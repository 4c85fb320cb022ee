// The brew log after a disk that was full for a whole day (5 s interval, 17 280 lines
// held): the one tick in which the disk has room again and every held line goes out.
#include <benchmark/benchmark.h>

#include <cerrno>
#include <memory>

#include "log/logumgebung.h"

using namespace sudlino;

namespace {

void BM_TagNachVollerPlatteNachtragen(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto u = std::make_unique<test::Logumgebung>();
        bool voll = true;
        u->log.dateiSchreiben = [&](int fd, const void* d, size_t n) -> ssize_t {
            if (!voll) return ::write(fd, d, n);
            errno = ENOSPC;
            return -1;
        };
        u->haken.logOeffnen();
        u->schleife.laufe(static_cast<uint64_t>(BrauLog::Haltezeit));
        voll = false;
        state.ResumeTiming();
        u->log.schreiben();
        benchmark::DoNotOptimize(u->log.zurueckgehalten());
        state.PauseTiming();
        u.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TagNachVollerPlatteNachtragen)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
