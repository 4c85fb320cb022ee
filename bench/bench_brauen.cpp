// A whole four-hour program in the dry run: four rests, the boil, heating through
// the kettle model or through a scripted temperature.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/installation.h"
#include "core/rastplan.h"
#include "persist/rezeptdatei.h"
#include "sim/simulator.h"

using namespace sudlino;

namespace {
std::filesystem::path vierStundenRezept() {
    const auto pfad = std::filesystem::temp_directory_path() / "sudlino-bench-4h.rzt";
    Rastplan plan;
    const struct {
        const char* temp;
        const char* dauer;
    } rasten[] = {{"57", "15"}, {"63", "45"}, {"72", "30"}, {"78", "10"}, {"99", "90"}};
    // Counting starts at 1, so the five entries land in plan[1] to plan[5] in the order of the
    // table, 57 first and 99 last.
    int n = 1;
    for (const auto& r : rasten) {
        plan[n].Rastwahl = true;
        plan[n].Solltemp = r.temp;
        plan[n].Solldauer = r.dauer;
        ++n;
    }
    RezeptSpeichern(pfad, plan);
    return pfad;
}

// temperatur holds complete command-line words, an option and its value as separate entries, and
// is appended unchanged to the arguments common to all runs.
void lauf(benchmark::State& state, std::vector<std::string> temperatur) {
    const auto rezept = vierStundenRezept();
    // Built once outside the loop, so its construction is not timed and all iterations share it.
    Simulator sim(SUDLINO_DATEN);
    std::vector<std::string> argumente = {"--rezept", rezept.string(), "--aktion", "1:start", "--dauer", "14400"};
    argumente.insert(argumente.end(), temperatur.begin(), temperatur.end());
    // The trace goes to a file, as from the command line.
    const auto spur = std::filesystem::temp_directory_path() / "sudlino-bench-4h.jsonl";
    for (auto _ : state) {
        // Truncating keeps the file at the length of one run. The stream is opened and closed
        // inside the loop, so writing out its buffer is part of the measured time.
        std::ofstream aus(spur, std::ios::binary | std::ios::trunc);
        std::ostringstream fehler;
        if (sim.ausfuehren(argumente, aus, fehler) != Simulator::Erfolg) state.SkipWithError(fehler.str().c_str());
    }
    // kIsRate divides the total by the measured time: three iterations simulate 43 200 s, which in
    // 2 s would give 21 600 per second.
    state.counters["Simsekunden_je_s"] =
        benchmark::Counter(14400.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    std::filesystem::remove(spur);
    std::filesystem::remove(rezept);
}
}  // namespace

static void BM_VierStundenMitTemperaturskript(benchmark::State& state) {
    // The pairs are second:temperature, and the last one lies at 14400, the end of the run set by
    // --dauer.
    lauf(state, {"--temperatur", "0:20,1800:57,3000:63,6000:72,8000:78,10000:99,14400:99"});
}
BENCHMARK(BM_VierStundenMitTemperaturskript)->Unit(benchmark::kMillisecond)->Iterations(3);

static void BM_VierStundenMitKesselmodell(benchmark::State& state) {
    lauf(state, {"--kessel", "start=20", "--setze", "Dauerheizen zum Kochen=1"});
}
BENCHMARK(BM_VierStundenMitKesselmodell)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same with forty controls watched in every state line.
static void BM_VierStundenBeobachtet(benchmark::State& state) {
    // Four stems times ten numbers give one comma-separated argument, from Solltempwahl1 to
    // Gauge10. The comma goes before each name but the first, so none is left over at the end.
    std::string namen;
    for (const char* stamm : {"Solltempwahl", "Rastwahl", "RastTypBtn", "Gauge"})
        for (int n = 1; n <= 10; ++n) namen += (namen.empty() ? "" : ",") + std::string(stamm) + std::to_string(n);
    lauf(state, {"--kessel", "start=20", "--beobachte", namen});
}
BENCHMARK(BM_VierStundenBeobachtet)->Unit(benchmark::kMillisecond)->Iterations(3);
