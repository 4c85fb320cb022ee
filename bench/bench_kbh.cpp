// The KBH page: showing a brew (open, check, filter, read, mash plan) and building its
// three plans, on a user's database with three brews: the real one of the shared test
// data where it is there, else the collection the tests write.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "gemeinsam/kbhdatenbanken.h"
#include "gemeinsam/tempordner.h"
#include "kbh/kbhauswahl.h"
#include "kbh/kbhplaene.h"

using namespace sudlino;

namespace {
const std::filesystem::path& datenbank() {
    static const test::Tempordner ordner("sudlino-bench-kbh");
    static const std::filesystem::path pfad = [] {
        const std::filesystem::path echt = SUDLINO_GEMEINSAM "/kbh/kb_daten_schliene.sqlite";
        if (std::filesystem::exists(echt)) return echt;
        return test::schreibeKbh(ordner / "kb_daten.sqlite", test::Kbh::Sammlung);
    }();
    return pfad;
}
}  // namespace

static void BM_KbhSudZeigen(benchmark::State& state) {
    for (auto _ : state) {
        const Sudauswahl a = waehleSud(datenbank(), Sudfilter::Alle, 1);
        benchmark::DoNotOptimize(Maischeplan(*a.sud));
    }
    state.SetLabel(datenbank().filename().string());
}
BENCHMARK(BM_KbhSudZeigen)->Unit(benchmark::kMicrosecond);

static void BM_KbhDreiPlaene(benchmark::State& state) {
    const KbhSud s = *waehleSud(datenbank(), Sudfilter::Alle, 1).sud;
    for (auto _ : state)
        for (Planart art : {Planart::Maischen, Planart::Kochen, Planart::Gesamt})
            benchmark::DoNotOptimize(planzeilen(exportplan(art, s, {})));
    state.SetLabel(datenbank().filename().string());
}
BENCHMARK(BM_KbhDreiPlaene)->Unit(benchmark::kMicrosecond);
