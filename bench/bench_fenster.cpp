// The window while brewing, on the real loop and clock: CPU share and wake-ups per second
// of five seconds of a running program, with a sensor writing its file once a second from
// another process; and the time to build the window. The wake-ups are counted twice: the
// loop's own (one per wake-up that fired timers) and the process's real ones, the
// voluntary context switches of all its threads as the kernel counts them.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <filesystem>
#include <memory>

#include "gemeinsam/weckungen.h"
#include "qt/hauptfenster.h"
#include "qt/qtschleife.h"
#include "qt/qtuhr.h"
#include "ui/sudlino.h"
#include "base/dialoge.h"
#include "ui/rasttabelle.h"

using namespace sudlino;
namespace fs = std::filesystem;

namespace {

struct StilleDialoge : Dialoge {
    int zeige(const Meldung&) override { return Ergebnis::Ok; }
};

// Creates the application on the first call and returns the same one afterwards. QApplication
// keeps references to argc and argv, so they are static and live as long as it does. The platform
// has to be set before the constructor, which reads it.
QApplication& anwendung() {
    static int argc = 1;
    static char name[] = "sudlino_bench";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication* a = new QApplication(argc, argv);
    return *a;
}

// User and system time of the whole process, all threads included. Whole seconds and microseconds
// come separately: 2 s and 500 000 µs give 2.5. Only the difference between two calls is of use.
double cpuSekunden() {
    rusage r{};
    ::getrusage(RUSAGE_SELF, &r);
    return static_cast<double>(r.ru_utime.tv_sec + r.ru_stime.tv_sec) +
           static_cast<double>(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
}

// A factory installation in a folder of its own.
fs::path installation() {
    const fs::path dir = fs::temp_directory_path() / ("sudlino-bench-fenster-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (const char* ordner : {"Graphics", "Setup", "Temperatur", "Rezepte", "Help", "Sound"})
        fs::copy(fs::path(SUDLINO_DATEN) / ordner, dir / ordner, fs::copy_options::recursive);
    // Without Save.txt and with Setup.txt overwritten by the defaults, the start does not depend
    // on any state saved in the source folder. remove() accepts a file that is not there.
    fs::remove(dir / "Setup" / "Save.txt");
    fs::copy_file(dir / "Setup" / "Standard_Setup.txt", dir / "Setup" / "Setup.txt",
                  fs::copy_options::overwrite_existing);
    return dir;
}

void laufe(int ms) {
    QEventLoop l;
    // A precise timer keeps to the millisecond, whereas Qt's coarse default may be off by 5
    // percent, which is 250 ms in a run of 5000.
    QTimer::singleShot(ms, Qt::PreciseTimer, &l, &QEventLoop::quit);
    l.exec();
}

}  // namespace

static void BM_FensterBeimBrauen(benchmark::State& state) {
    anwendung();
    const fs::path dir = installation();
    QtSchleife schleife;
    QtUhr uhr;
    StilleDialoge dialoge;
    Sudlino logik(schleife, uhr, dialoge, dir);
    Hauptfenster fenster(logik);
    uint64_t ereignisse = 0;  // one per wake-up of the loop that fired timers
    schleife.nachEreignis = [&fenster, &ereignisse] {
        ++ereignisse;
        fenster.abgleichen();
    };
    logik.hochfahren();
    fenster.show();
    test::dreiRastenStarten(logik);
    test::Sekundensensor sensor(logik.trockenlauf().temperaturdatei());
    if (!sensor.laeuft()) state.SkipWithError("kein Sensor (sh)");
    laufe(3000);  // past the start of the process and its first readings
    for (auto _ : state) {
        const double cpu = cpuSekunden();
        const uint64_t vorher = ereignisse;
        const uint64_t prozessVorher = test::weckungenDesProzesses();
        QElapsedTimer wand;
        wand.start();
        laufe(5000);
        const double sekunden = static_cast<double>(wand.nsecsElapsed()) / 1e9;
        state.counters["CPU_Prozent"] = 100.0 * (cpuSekunden() - cpu) / sekunden;
        state.counters["Weckungen_je_s"] = static_cast<double>(ereignisse - vorher) / sekunden;
        state.counters["Prozessweckungen_je_s"] =
            static_cast<double>(test::weckungenDesProzesses() - prozessVorher) / sekunden;
    }
    schleife.nachEreignis = nullptr;
    fs::remove_all(dir);
}
BENCHMARK(BM_FensterBeimBrauen)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

static void BM_FensterAufbauen(benchmark::State& state) {
    anwendung();
    const fs::path dir = installation();
    QtSchleife schleife;
    QtUhr uhr;
    StilleDialoge dialoge;
    Sudlino logik(schleife, uhr, dialoge, dir);
    logik.hochfahren();
    for (auto _ : state) {
        // The window is also destroyed at the end of the body, so the time covers building and
        // taking down. The logic behind it stays the same throughout.
        Hauptfenster fenster(logik);
        benchmark::DoNotOptimize(&fenster);
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_FensterAufbauen)->Unit(benchmark::kMillisecond);
