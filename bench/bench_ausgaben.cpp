// The once-a-second output call with every channel in use at once: a KMTronic card on a
// pty (the real serial driver), four smart plugs against local HTTP servers, the shipped
// switch scripts. Measured is RelaisAusgabe::ausgeben() itself, once after everything
// of the last call has arrived, and once while the plugs of earlier calls are still in
// flight (each plug then only keeps the newest state); and the whole once-a-second path
// of the program with these channels, installed by the program from its settings (read
// the temperature file, save the settings, send every output).
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "base/anzeige.h"
#include "base/meldungen.h"
#include "base/programmstarter.h"
#include "persist/einstellungsdatei.h"
#include "ui/sudlino.h"
#include "core/aktoren.h"
#include "core/einstellungen.h"
#include "gemeinsam/echtzeitschleife.h"
#include "gemeinsam/ptypaar.h"
#include "gemeinsam/wanduhr.h"
#include "io/outputs/batchausgabe.h"
#include "io/outputs/edimax.h"
#include "io/outputs/kmtronic.h"
#include "io/outputs/relaisausgabe.h"
#include "io/outputs/wlanausgabe.h"
#include "waechter/waechteranbindung.h"
#include "ui/ausgabeansicht.h"

using namespace sudlino;
namespace fs = std::filesystem;

namespace {

struct StilleDialoge : Dialoge {
    // Answers any message with Ok at once, so a dialog raised during a measured call holds up
    // nothing.
    int zeige(const Meldung&) override { return Ergebnis::Ok; }
};

// A plug that switches at once.
struct Steckdose {
    httplib::Server server;
    std::thread faden;
    std::string adresse;
    Steckdose() {
        server.Post("/smartplug.cgi", [](const httplib::Request&, httplib::Response& r) {
            r.set_content("<SMARTPLUG id=\"edimax\"><CMD id=\"setup\">OK</CMD></SMARTPLUG>", "text/xml");
        });
        std::mt19937 z(std::random_device{}());
        for (int i = 0; i < 50 && adresse.empty(); ++i) {
            const std::string a = "127." + std::to_string(1 + z() % 250) + "." + std::to_string(z() % 250) + "." +
                                  std::to_string(1 + z() % 250);
            if (server.bind_to_port(a.c_str(), Edimax::Port)) adresse = a;
        }
        // The socket is bound before the thread starts, and the constructor returns only once the
        // server reports that it is running. A request sent right after construction therefore
        // finds a listener.
        faden = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::yield();
    }
    ~Steckdose() {
        // stop() makes listen_after_bind() return and so has to come before join(), which would
        // otherwise wait forever.
        server.stop();
        faden.join();
    }
};

struct Brauerei {
    fs::path dir = fs::temp_directory_path() / ("sudlino-bench-ausgaben-" + std::to_string(::getpid()));
    test::Echtzeitschleife schleife;
    StilleDialoge dialoge;
    Meldungen meldungen{dialoge, [] { return Fensterlage{}; }, [] { return std::string("1.0"); }};
    Installation inst;
    Programmstarter starter{inst};
    Aktoren aktoren;
    Einstellungen einst;
    Anzeige anzeige;
    RelaisAusgabe ausgabe{schleife, aktoren, einst};
    Ausgabeansicht ansicht{ausgabe, anzeige};
    test::Ptypaar kabel;
    SeriellerPort karte;
    std::vector<std::unique_ptr<Steckdose>> dosen;
    Batchausgabe* batch = nullptr;
    WLANAusgabe* wlan = nullptr;

    Brauerei() {
        fs::remove_all(dir);
        fs::create_directories(dir);
        for (const char* ordner : {"Batch", "curl"})
            fs::copy(fs::path(SUDLINO_DATEN) / ordner, dir / ordner, fs::copy_options::recursive);
        inst.setzeBasis(dir);
        karte.oeffnen(kabel.b, 9600);

        for (int z : {EZ::USB, EZ::WLAN, EZ::BATCH}) einst.setzeFlag(z, true);
        einst.kopieAendern().kartentyp = "KMTronic";
        einst.kopieAendern().usbPort = kabel.a;
        for (int i = 0; i < 8; ++i) einst.kopieAendern().batchDateien[static_cast<size_t>(i)] = einst.wert(EZ::Batchdateien[i]);
        for (int i = 0; i < 4; ++i) {
            dosen.push_back(std::make_unique<Steckdose>());
            einst.setzeFlag(EZ::IPFlags[i], true);
            einst.setzeWert(EZ::IPAdressen[i], dosen.back()->adresse);
        }
        aktoren.zustand = {1, 2, 3, 4};

        ausgabe.setzeKanal(Kanal::KMTronic, std::make_unique<KMTronic>());
        auto b = std::make_unique<Batchausgabe>(schleife, starter, meldungen, einst.kopieAendern().batchDateien);
        batch = b.get();
        ausgabe.setzeKanal(Kanal::BATCH, std::move(b));
        std::vector<std::unique_ptr<Steckdosenart>> arten;
        arten.push_back(std::make_unique<Edimax>(inst));
        auto w = std::make_unique<WLANAusgabe>(schleife, std::move(arten), [this] { return steckdosenAus(einst, 30); });
        wlan = w.get();
        ausgabe.setzeKanal(Kanal::WLAN, std::move(w));
    }
    ~Brauerei() {
        ausgabe.setzeKanal(Kanal::WLAN, nullptr);
        fs::remove_all(dir);
    }
    // Lets the scripts' round, the plugs' answers and the card's bytes arrive.
    bool nachlaufen() {
        const bool fertig = schleife.laufeBis([this] { return !batch->beschaeftigt() && !wlan->beschaeftigt(); }, 5000);
        std::string weg;
        karte.lesen(weg, 1 << 16);
        starter.aufraeumen();
        return fertig;
    }
};

void Sekundentakt_AlleKanaele(benchmark::State& state) {
    Brauerei b;
    b.ausgabe.ausgeben();  // the first call opens what later calls reuse
    b.nachlaufen();
    for (auto _ : state) {
        b.ausgabe.ausgeben();
        // The clock stops before the answers are awaited, so an iteration counts the call alone
        // and the next one starts with idle channels.
        state.PauseTiming();
        if (!b.nachlaufen()) state.SkipWithError("Kanäle werden nicht fertig");
        state.ResumeTiming();
    }
    // A channel that fails may return faster than one that works, so a final Err makes the result
    // void.
    if (b.anzeige.text(Steuer::Edit51) == "Err") state.SkipWithError("ein Kanal meldet Err");
}
// The count is fixed because the library would otherwise choose it from the measured microseconds
// alone, and the untimed waits would add up to a very long run.
BENCHMARK(Sekundentakt_AlleKanaele)->Iterations(40)->Unit(benchmark::kMicrosecond);

void Sekundentakt_SteckdosenNochUnterwegs(benchmark::State& state) {
    Brauerei b;
    b.ausgabe.ausgeben();
    b.nachlaufen();
    for (auto _ : state) {
        b.ausgabe.ausgeben();
        state.PauseTiming();
        b.schleife.laufe(1);
        // nachlaufen() is not used between the calls, as it would wait for the plugs, so the
        // card's bytes are read here instead.
        std::string weg;
        b.karte.lesen(weg, 1 << 16);
        state.ResumeTiming();
    }
    // Lets the requests still under way finish before b and its servers are destroyed.
    b.nachlaufen();
}
BENCHMARK(Sekundentakt_SteckdosenNochUnterwegs)->Iterations(200)->Unit(benchmark::kMicrosecond);

using test::Wanduhr;

// The program on an installation whose settings use the card, the four plugs and the
// scripts; with `waechter` beside its guardian process, as the real program runs.
struct Brauprogramm {
    fs::path dir = fs::temp_directory_path() / ("sudlino-bench-programm-" + std::to_string(::getpid()));
    test::Echtzeitschleife schleife;
    Wanduhr uhr;
    StilleDialoge dialoge;
    test::Ptypaar kabel;
    SeriellerPort karte;
    std::vector<std::unique_ptr<Steckdose>> dosen;
    std::unique_ptr<Sudlino> s;

    explicit Brauprogramm(bool waechter = false) {
        fs::remove_all(dir);
        fs::create_directories(dir / "Temperatur");
        for (const char* ordner : {"Batch", "curl", "Setup", "Graphics"})
            fs::copy(fs::path(SUDLINO_DATEN) / ordner, dir / ordner, fs::copy_options::recursive);
        karte.oeffnen(kabel.b, 9600);
        Einstellungen e;
        for (int z : {EZ::USB, EZ::WLAN, EZ::BATCH}) e.setzeFlag(z, true);
        e.setzeWert(EZ::Kartentyp, "KMTronic");
        e.setzeWert(EZ::USBPort, kabel.a);
        for (int i = 0; i < 4; ++i) {
            dosen.push_back(std::make_unique<Steckdose>());
            e.setzeFlag(EZ::IPFlags[i], true);
            e.setzeWert(EZ::IPAdressen[i], dosen.back()->adresse);
        }
        EinstellungenSpeichern(dir / "Setup" / "Setup.txt", e);
        s = std::make_unique<Sudlino>(schleife, uhr, dialoge, dir, Geraete::Echt);
        if (waechter) s->trockenlauf().waechter().setzeProgramm(fs::path(SUDLINO_DATEN) / "sudlino-waechter");
        s->hochfahren();
        s->klick(Steuer::Button9);  // the heater on by hand
        nachlaufen();
    }
    ~Brauprogramm() {
        s->abschalten();  // the ordered end: the guardian goes quietly
        s.reset();
        fs::remove_all(dir);
    }
    bool nachlaufen() {
        auto& a = s->trockenlauf().relaisausgabe();
        const bool fertig = schleife.laufeBis(
            [&] { return !a.kanal(Kanal::BATCH).beschaeftigt() && !a.kanal(Kanal::WLAN).beschaeftigt(); }, 5000);
        std::string weg;
        karte.lesen(weg, 1 << 16);
        return fertig;
    }
};

void Sekundentakt_ProgrammMitKarteVierSteckdosenUndSkripten(benchmark::State& state) {
    Brauprogramm b;
    Timer& takt = b.s->trockenlauf().timer("Timer1");
    for (auto _ : state) {
        takt.ausloesen();
        state.PauseTiming();
        if (!b.nachlaufen()) state.SkipWithError("Kanäle werden nicht fertig");
        state.ResumeTiming();
    }
    if (b.s->trockenlauf().anzeige().text(Steuer::Edit51) != b.kabel.a) state.SkipWithError("die Karte meldet Err");
    if (b.s->trockenlauf().aktoren()[Ausgang::Heizung] == 0) state.SkipWithError("die Heizung ist nicht an");
}
BENCHMARK(Sekundentakt_ProgrammMitKarteVierSteckdosenUndSkripten)->Iterations(40)->Unit(benchmark::kMicrosecond);

// The same second with the guardian: the temperature tick (which now also checks the
// plan and what the guardian said) and the heartbeat. Against the benchmark above it is
// the guardian's cost of a second.
void Sekundentakt_ProgrammMitWaechter(benchmark::State& state) {
    Brauprogramm b(true);
    Timer& takt = b.s->trockenlauf().timer("Timer1");
    Timer& herz = b.s->trockenlauf().timer("WaechterTimer");
    if (!b.schleife.laufeBis([&] { return b.s->trockenlauf().waechter().bereit(); }, 5000))
        state.SkipWithError("kein Wächter");
    for (auto _ : state) {
        takt.ausloesen();
        herz.ausloesen();
        state.PauseTiming();
        if (!b.nachlaufen()) state.SkipWithError("Kanäle werden nicht fertig");
        state.ResumeTiming();
    }
    if (!b.s->trockenlauf().waechter().bereit()) state.SkipWithError("der Wächter ist weg");
    if (b.s->trockenlauf().aktoren()[Ausgang::Heizung] == 0) state.SkipWithError("die Heizung ist nicht an");
}
BENCHMARK(Sekundentakt_ProgrammMitWaechter)->Iterations(40)->Unit(benchmark::kMicrosecond);

// The guardian's part alone: one beat, and one beat after a settings change (the plan
// made anew and sent).
void Waechter_Herzschlag(benchmark::State& state) {
    Brauprogramm b(true);
    Timer& herz = b.s->trockenlauf().timer("WaechterTimer");
    const bool aenderung = state.range(0) != 0;
    int i = 0;
    for (auto _ : state) {
        if (aenderung) {
            state.PauseTiming();
            b.s->trockenlauf().einstellungen().setzeWert(EZ::IPHeizungAdresse,
                                                         "127.0.0." + std::to_string(1 + i++ % 200));
            state.ResumeTiming();
        }
        herz.ausloesen();
    }
    if (!b.s->trockenlauf().waechter().bereit()) state.SkipWithError("der Wächter ist weg");
}
BENCHMARK(Waechter_Herzschlag)->Arg(0)->Arg(1)->Iterations(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
