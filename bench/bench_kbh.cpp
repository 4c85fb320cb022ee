// The KBH page: showing a brew (open, check, filter, read, mash plan) and building its
// three plans, on the user's database with three brews.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "kbh/kbhauswahl.h"
#include "kbh/kbhplaene.h"

using namespace sudlino;

namespace {
const std::filesystem::path Datenbank = SUDLINO_QUELLEN "/../shared/kbh/kb_daten_schliene.sqlite";
}

static void BM_KbhSudZeigen(benchmark::State& state) {
    for (auto _ : state) {
        const Sudauswahl a = waehleSud(Datenbank, Sudfilter::Alle, 1);
        benchmark::DoNotOptimize(Maischeplan(*a.sud));
    }
}
BENCHMARK(BM_KbhSudZeigen)->Unit(benchmark::kMicrosecond);

static void BM_KbhDreiPlaene(benchmark::State& state) {
    const KbhSud s = *waehleSud(Datenbank, Sudfilter::Alle, 1).sud;
    for (auto _ : state)
        for (Planart art : {Planart::Maischen, Planart::Kochen, Planart::Gesamt})
            benchmark::DoNotOptimize(planzeilen(exportplan(art, s, {})));
}
BENCHMARK(BM_KbhDreiPlaene)->Unit(benchmark::kMicrosecond);
