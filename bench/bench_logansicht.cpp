// The page "Log Auswertung": a 24-hour log at 5 s (17 280 lines) read, parsed and drawn
// into the five charts' series, offscreen, with and without painting the page; and a
// log of about 100 MB read and drawn by every k-th row, and loaded as "Log laden" does
// on the real loop (parsed beside it).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWidget>
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>

#include "log/logumgebung.h"
#include "log/logzeile.h"
#include "qt/echtlogansicht.h"
#include "qt/aufbau.h"
#include "qt/seitelogauswertung.h"

using namespace sudlino;

namespace {
// A brewing day: the heater pulsing, the stirrer cycling, the temperature climbing.
std::string log(int zeilen) {
    std::string inhalt;
    inhalt.reserve(static_cast<size_t>(zeilen) * 40);
    const DatumZeit start{2024, 12, 16, 6, 0, 0, 0};
    for (int r = 0; r < zeilen; ++r) {
        LogZeile z;
        z.zeit = start.plus(int64_t{r} * 5000);
        z.heizung = r % 7 < 3;
        z.ruehrwerk = r % 24 < 12;
        z.ist = 20 + (r % 4000) * 0.0145;
        z.soll = 65;
        inhalt += z.text() + "\r\n";
    }
    return inhalt;
}

void anwendung() {
    static int argc = 1;
    static char name[] = "sudlino_bench";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QApplication(argc, argv);
    }
}

// The viewer as the tests set it up, with one log file.
struct Umgebung {
    test::Logumgebung u;
    LogAnsicht& ansicht = u.ansicht;
    std::filesystem::path datei;

    explicit Umgebung(int zeilen) : datei(u.logdatei("tag.log", log(zeilen))) {}

    void lesenUndZeichnen() {
        ansicht.dateiLesen(datei);
        ansicht.zeigeZeilen(1, ansicht.Zeilen() - 1);
    }
};

// The page as the window builds it, its series following every redraw.
struct Seite {
    Steuertafel tafel;
    Aufbau aufbau{tafel};
    QWidget rahmen;
    SeiteLogAuswertung seite;
    explicit Seite(Umgebung& u) : seite(&rahmen, aufbau, u.ansicht, u.u.anzeige, u.u.inst) {
        rahmen.resize(SeiteLogAuswertung::Breite, SeiteLogAuswertung::Hoehe);
        rahmen.show();
        QApplication::processEvents();
    }
};
}  // namespace

static void BM_LogLesenUndZeichnen(benchmark::State& state) {
    anwendung();
    Umgebung u(static_cast<int>(state.range(0)));
    Seite s(u);
    for (auto _ : state) u.lesenUndZeichnen();
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LogLesenUndZeichnen)->Arg(4320)->Arg(17280)->Arg(69120)->Unit(benchmark::kMillisecond)->Complexity();

// The same with the page painted, as the window shows it.
static void BM_LogLesenZeichnenMalen(benchmark::State& state) {
    anwendung();
    Umgebung u(17280);
    Seite s(u);
    for (auto _ : state) {
        u.lesenUndZeichnen();
        benchmark::DoNotOptimize(s.rahmen.grab());
    }
}
BENCHMARK(BM_LogLesenZeichnenMalen)->Unit(benchmark::kMillisecond);

static void BM_HundertMegabyteLesen(benchmark::State& state) {
    anwendung();
    Umgebung u(2600000);
    Seite s(u);
    for (auto _ : state) u.lesenUndZeichnen();
    state.counters["MB"] = static_cast<double>(std::filesystem::file_size(u.datei)) / 1e6;
}
BENCHMARK(BM_HundertMegabyteLesen)->Unit(benchmark::kMillisecond)->Iterations(3);

// "Log laden" of the same log on the real loop: how long the loop is held at most while
// the file is parsed beside it and drawn.
static void BM_HundertMegabyteLaden(benchmark::State& state) {
    anwendung();
    Umgebung u(2600000);
    test::Echtansicht e(u.u);
    int64_t gehalten = 0;
    for (auto _ : state) {
        int takte = 0;
        gehalten = std::max(gehalten, e.laden(u.datei, takte));
    }
    state.counters["Schleife_gehalten_ms"] = static_cast<double>(gehalten);
}
BENCHMARK(BM_HundertMegabyteLaden)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
