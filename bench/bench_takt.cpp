// The once-a-second work of a brewing program on a factory installation: one virtual
// second of the loop (temperature tick with its settings save and output refresh,
// process tick, regulators, totals), beside the floor that no tick can go below.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/simschleife.h"
#include "base/textdatei.h"
#include "base/uhr.h"
#include "ui/sudlino.h"
#include "base/dialoge.h"
#include "core/einstellungen.h"
#include "base/steuer.h"
#include "ui/rasttabelle.h"

using namespace sudlino;
namespace fs = std::filesystem;

namespace {

struct StilleDialoge : Dialoge {
    int zeige(const Meldung&) override { return Ergebnis::Ok; }
};

// A factory installation (the installed data, Setup.txt from the shipped defaults),
// the program started and running a three-rest program on a 100-line temperature file.
struct Brauplatz {
    fs::path dir = fs::temp_directory_path() / ("sudlino-bench-takt-" + std::to_string(::getpid()));
    fs::path temperaturdatei = dir / "Temperatur" / "log.txt";
    SimSchleife schleife;
    SimUhr uhr{schleife};
    StilleDialoge dialoge;
    std::unique_ptr<Sudlino> s;

    explicit Brauplatz(int zeilen = 100) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        for (const char* ordner : {"Graphics", "Setup", "Temperatur", "Rezepte"})
            fs::copy(fs::path(SUDLINO_DATEN) / ordner, dir / ordner, fs::copy_options::recursive);
        fs::remove(dir / "Setup" / "Save.txt");
        fs::copy_file(dir / "Setup" / "Standard_Setup.txt", dir / "Setup" / "Setup.txt",
                      fs::copy_options::overwrite_existing);
        s = std::make_unique<Sudlino>(schleife, uhr, dialoge, dir);
        s->hochfahren();
        temperaturFuellen(zeilen);
        // Three rests typed into the table.
        for (int n = 1; n <= 3; ++n) {
            s->feld(zeile(Reihe::Rastwahl, n))->schreiben("1");
            s->feld(zeile(Reihe::Solltempwahl, n))->schreiben(std::to_string(50 + 10 * n));
            s->feld(zeile(Reihe::Solldauerwahl, n))->schreiben("30");
        }
        s->klick("BitBtn1");
        schleife.laufe(5000);
    }
    ~Brauplatz() {
        s.reset();
        fs::remove_all(dir);
    }
    void temperaturFuellen(int zeilen) {
        schreibeZeilen(temperaturdatei, std::vector<std::string>(static_cast<size_t>(zeilen), "20.12.26 10:00:00;63.4"));
    }
};

}  // namespace

// The floor: read the last line of a 100-line file and look at the settings file once.
static void BM_Boden(benchmark::State& state) {
    Brauplatz b;
    const fs::path setup = b.dir / "Setup" / "Setup.txt";
    for (auto _ : state) {
        benchmark::DoNotOptimize(leseLetzteZeile(b.temperaturdatei));
        benchmark::DoNotOptimize(dateistand(setup));
    }
}
BENCHMARK(BM_Boden)->Unit(benchmark::kMicrosecond);

// The floor of a save: the 125 lines written, synced and renamed over the old file.
static void BM_BodenSpeichern(benchmark::State& state) {
    Brauplatz b;
    const fs::path setup = b.dir / "Setup" / "Setup.txt";
    const auto zeilen = leseZeilen(setup).value();
    for (auto _ : state) benchmark::DoNotOptimize(schreibeZeilen(setup, zeilen));
}
BENCHMARK(BM_BodenSpeichern)->Unit(benchmark::kMicrosecond);

// One second of a brew in which nothing but the clock changes.
static void BM_RuhigeSekunde(benchmark::State& state) {
    Brauplatz b;
    for (auto _ : state) b.schleife.laufe(1000);
}
BENCHMARK(BM_RuhigeSekunde)->Unit(benchmark::kMicrosecond);

// One second in which a setting changed: the settings file is written.
static void BM_SekundeMitEinstellung(benchmark::State& state) {
    Brauplatz b;
    bool an = false;
    for (auto _ : state) {
        an = !an;
        b.s->einstellungen().setzeWert(EZ::KesselName, an ? "Kessel 2" : "Kessel 1");
        b.schleife.laufe(1000);
    }
}
BENCHMARK(BM_SekundeMitEinstellung)->Unit(benchmark::kMicrosecond);

// One second with a temperature file of more than 100 lines, which the tick cuts.
static void BM_SekundeMitLangerDatei(benchmark::State& state) {
    Brauplatz b;
    for (auto _ : state) {
        state.PauseTiming();
        b.temperaturFuellen(101);
        state.ResumeTiming();
        b.schleife.laufe(1000);
    }
}
BENCHMARK(BM_SekundeMitLangerDatei)->Unit(benchmark::kMicrosecond);
