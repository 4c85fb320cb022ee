// Sensorlog: one HID report through the handler, and one line appended to the log file.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/simschleife.h"
#include "base/uhr.h"
#include "sensorlog/protokolldatei.h"
#include "sensorlog/sensorlog.h"

using namespace sudlino;

namespace {
// One sensor that is always there; reports go straight to the handler.
struct EinSensor : Hidgeraete {
    // The benchmark loop calls through this member directly, so setzeHandler must have filled it
    // before the first report.
    Hidhandler handler;
    std::vector<Geraeteeintrag> suchen() override { return {{"/dev/hidraw0", 0x16C0, 0x05DF, "", "AVR Temp Sensor", ""}}; }
    bool oeffnen(const Geraeteeintrag&, std::string*) override { return true; }
    void schliessen() override {}
    void setzeHandler(Hidhandler h) override { handler = std::move(h); }
};
}  // namespace

static void BM_Sensorbericht(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / "sudlino-bench-sensorlog";
    // Clears what an aborted run left behind, so each run starts with an empty directory.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // Loop, clock and device are declared before the Sensorlog that is given them, so they are
    // destroyed after it.
    SimSchleife schleife;
    SimUhr uhr(schleife);
    EinSensor geraet;
    Sensorlog sl(schleife, uhr, geraet, dir);
    sl.hochfahren();
    std::vector<uint8_t> bericht(Berichtslaenge, 0);
    bericht[0] = 4;
    unsigned n = 0;
    for (auto _ : state) {
        // Cycles through 1 to 4: n = 5 gives 2.
        bericht[1] = static_cast<uint8_t>(1 + n % 4);
        // The counter goes in low byte first, so successive reports differ: n = 300 gives 44 here
        // and 1 in the next byte. It repeats after 65536 reports.
        bericht[4] = static_cast<uint8_t>(n);
        bericht[5] = static_cast<uint8_t>(n >> 8);
        geraet.handler.bericht(bericht);
        ++n;
    }
    auto letzte = sl.ausgabe().back();
    benchmark::DoNotOptimize(letzte);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_Sensorbericht);

static void BM_Logzeile(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / "sudlino-bench-logzeile";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const auto datei = dir / "log.txt";
    // The temporary stream creates the file empty and closes it at once, before the reset below
    // works on it.
    std::ofstream{datei};
    if (protokolldateiZuruecksetzen(datei).status != Dateistatus::Geschrieben) {
        state.SkipWithError("log file not writable");
        return;
    }
    // Nothing shortens the file between iterations, so successful appends work on an ever longer
    // one.
    for (auto _ : state) benchmark::DoNotOptimize(zeileAnhaengen(datei, "16.12.2024 21:05:00;63.5"));
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_Logzeile);
