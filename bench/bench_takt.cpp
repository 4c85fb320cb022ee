// The once-a-second work of a brewing program on a factory installation: one virtual
// second of the loop (temperature tick with its settings save and output refresh,
// process tick, regulators, totals), beside the floor that no tick can go below.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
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
            s->fenster().feld(zeile(Reihe::Rastwahl, n))->schreiben("1");
            s->fenster().feld(zeile(Reihe::Solltempwahl, n))->schreiben(std::to_string(50 + 10 * n));
            s->fenster().feld(zeile(Reihe::Solldauerwahl, n))->schreiben("30");
        }
        s->klick("BitBtn1");
        schleife.laufe(5000);
    }
    ~Brauplatz() {
        s.reset();
        fs::remove_all(dir);
    }
    void temperaturFuellen(int zeilen) {
        schreibeZeilen(temperaturdatei, std::vector<std::string>(static_cast<size_t>(zeilen), Messzeile));
    }
    // A sensor's new reading, as it comes once a second: one line appended to the same
    // file, each with its own time (a line seen twice is a stuck sensor to the program).
    // The last line goes first (cut in place), so the file stays at 100 lines and the
    // program never cuts it itself.
    void messen() {
        static constexpr size_t Laenge = sizeof(Messzeile) - 1 + 2;
        const int fd = ::open(temperaturdatei.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
        if (fd < 0) return;
        if (::ftruncate(fd, 99 * Laenge) == 0) {
            char zeile[32];
            const unsigned sekunde = static_cast<unsigned>(++messungen) % 3600;
            std::snprintf(zeile, sizeof zeile, "20.12.26 10:%02u:%02u;63.4\r\n", sekunde / 60, sekunde % 60);
            if (::write(fd, zeile, Laenge) != static_cast<ssize_t>(Laenge)) messungen = -1;
        }
        ::close(fd);
    }
    static constexpr char Messzeile[] = "20.12.26 10:00:00;63.4";
    int messungen = 0;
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

// The floor on the file as a sensor leaves it: a new last line just written.
static void BM_BodenNeueMessung(benchmark::State& state) {
    Brauplatz b;
    const fs::path setup = b.dir / "Setup" / "Setup.txt";
    for (auto _ : state) {
        state.PauseTiming();
        b.messen();
        state.ResumeTiming();
        benchmark::DoNotOptimize(leseLetzteZeile(b.temperaturdatei));
        benchmark::DoNotOptimize(dateistand(setup));
    }
    if (b.messungen < 0) state.SkipWithError("die Temperaturdatei nimmt keine Messung an");
}
BENCHMARK(BM_BodenNeueMessung)->Unit(benchmark::kMicrosecond);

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

// One second of a brew as it runs: the sensor wrote a new reading before it.
static void BM_SekundeMitNeuerMessung(benchmark::State& state) {
    Brauplatz b;
    for (auto _ : state) {
        state.PauseTiming();
        b.messen();
        state.ResumeTiming();
        b.schleife.laufe(1000);
    }
    if (b.messungen < 0) state.SkipWithError("die Temperaturdatei nimmt keine Messung an");
}
BENCHMARK(BM_SekundeMitNeuerMessung)->Unit(benchmark::kMicrosecond);

// One second in which a setting changed: the settings file is written.
static void BM_SekundeMitEinstellung(benchmark::State& state) {
    Brauplatz b;
    bool an = false;
    for (auto _ : state) {
        an = !an;
        b.s->trockenlauf().einstellungen().setzeWert(EZ::KesselName, an ? "Kessel 2" : "Kessel 1");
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
