// One temperature tick plus one process tick with a 100-line temperature file.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/simschleife.h"
#include "base/textdatei.h"
#include "base/uhr.h"
#include "ui/sudlino.h"

using namespace sudlino;

namespace {
struct StilleDialoge : Dialoge {
    int zeige(const Meldung&) override { return Ergebnis::Ok; }
};
}  // namespace

static void BM_TemperaturUndProzesstakt(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / "sudlino-bench-takt";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "Temperatur");
    SimSchleife schleife;
    SimUhr uhr(schleife);
    StilleDialoge dialoge;
    Sudlino s(schleife, uhr, dialoge, dir);
    for (int n = 1; n <= 3; ++n) {
        s.plan[n].Rastwahl = true;
        s.plan[n].Solltemp = std::to_string(50 + 10 * n);
        s.plan[n].Solldauer = "30";
    }
    s.hochfahren();
    s.prozess.Start();
    std::vector<std::string> zeilen(100, "20.12.26 10:00:00;63.4");
    const auto datei = dir / "Temperatur" / "log.txt";
    for (auto _ : state) {
        state.PauseTiming();
        schreibeZeilen(datei, zeilen);
        state.ResumeTiming();
        s.temperatur.Temperaturtakt();
        s.prozess.Prozesstakt();
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_TemperaturUndProzesstakt)->Unit(benchmark::kMicrosecond);
