// Every way the program can die, against every kind of channel at once: each kettle's four
// outputs are on through the switch scripts, a KMTronic card at the end of a socat cable,
// one plug per output (heater Tasmota, stirrer Edimax, third output Shelly, alarm Shelly
// Plus, on loopback) and an Arduino board (over UDP on loopback or a second socat cable),
// and then the program dies its death (also with its whole process
// group, as a terminal kills a job). Whoever switches (the program in order, or its
// guardian), every output must be off within 2 s, within the heartbeat limit + 2 s for a
// freeze; nothing may come on again without the brewer; a death without goodbye leaves the
// report that the next start shows. The kettles run side by side.
#include <sys/resource.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "gemeinsam/edimaxemulator.h"
#include "gemeinsam/ptypaar.h"
#include "gemeinsam/schaltinstallation.h"
#include "gemeinsam/steckdosenemulator.h"
#include "gemeinsam/udpplatine.h"
#include "gemeinsam/xserver.h"
#include "io/arduino/statustelegramm.h"
#include "waechter/notabschaltung.h"

using namespace sudlino;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using Emu = test::Steckdosenemulator;

namespace {

constexpr int Herzschlag = 3;  // seconds, the freeze limit of these kettles

// One kettle on its own installation below `ordner`, with every channel kind; its board
// over UDP or, with `usb`, over a serial cable.
struct Notkessel {
    fs::path ordner;
    test::Ptypaar kabel, boardkabel;
    Emu tasmota{Emu::Art::Tasmota}, shelly{Emu::Art::Shelly}, plus{Emu::Art::ShellyPlus};
    test::Steckdosenserver edimax;
    std::string an, aus;  // the Edimax bodies
    bool usb;
    uint16_t boardport = test::freierPort();
    std::unique_ptr<test::Platine> platine;

    Notkessel(fs::path o, bool ueberUsb) : ordner(std::move(o)), usb(ueberUsb) {
        fs::create_directories(ordner);
        for (const char* d : {"Graphics", "Sound", "Help", "Setup", "Rezepte", "curl"})
            fs::copy(fs::path(SUDLINO_DATEN) / d, ordner / d, fs::copy_options::recursive);
        fs::create_directories(ordner / "Temperatur");
        an = test::leseRoh(ordner / "curl" / "ON.xml");
        aus = test::leseRoh(ordner / "curl" / "OFF.xml");
        Einstellungen e;
        for (const int z : {EZ::BATCH, EZ::USB, EZ::WLAN}) e.setzeFlag(z, true);
        e.setzeWert(EZ::Kartentyp, "KMTronic");
        e.setzeWert(EZ::USBPort, kabel.a);
        const std::array<std::string, 4> adressen = {tasmota.adresse, edimax.adresse, shelly.adresse, plus.adresse};
        for (int i = 0; i < 4; ++i) {
            e.setzeFlag(EZ::IPFlags[i], true);
            e.setzeWert(EZ::IPAdressen[i], adressen[static_cast<size_t>(i)]);
            e.setzeWert(EZ::UserNamen[i], i == 1 ? edimax.benutzer : "");
            e.setzeWert(EZ::Passwoerter[i], i == 1 ? edimax.passwort : "");
        }
        e.setzeFlag(EZ::Arduino, true);
        e.setzeWert(EZ::ArduinoPortTyp, usb ? "USB" : "LAN / WLAN");
        e.setzeWert(EZ::ArduinoUSBPort, boardkabel.a);
        e.setzeWert(EZ::ArduinoIP, "127.0.0.1");
        e.setzeWert(EZ::ArduinoUDPOut, std::to_string(boardport));
        e.setzeWert(EZ::ArduinoUDPIn, std::to_string(test::freierPort()));
        if (usb) board_.oeffnen(boardkabel.b, 19200);
        else platine = std::make_unique<test::Platine>("127.0.0.1", boardport);
        EXPECT_TRUE(EinstellungenSpeichern(ordner / "Setup" / "Setup.txt", e));
        EXPECT_TRUE(schreibeZeilen(ordner / "Setup" / "Zusatz.txt",
                                   {"Steckdosentyp-Heizung;Tasmota", "Steckdosentyp-Ruehrwerk;Edimax",
                                    "Steckdosentyp-Pumpe;Shelly", "Steckdosentyp-Alarm;Shelly Plus",
                                    "Notabschaltung-Herzschlag;" + std::to_string(Herzschlag)}));
        test::schaltskripteAnlegen(ordner);
        karte_.oeffnen(kabel.b, 9600);
        leser_ = std::thread([this] { lesen(); });
    }
    ~Notkessel() {
        weiter_ = false;
        leser_.join();
    }

    // The channels that have an output on, by name; empty when everything is off.
    std::vector<std::string> ein() {
        std::vector<std::string> an;
        const auto skripte = zerlegeZeilen(test::leseRoh(ordner / "Batch" / "protokoll"));
        std::array<std::string, 4> zuletzt;
        const char* namen[] = {"Heizung", "Ruehrwerk", "Pumpe", "Alarm"};
        for (const auto& z : skripte)
            for (size_t i = 0; i < 4; ++i)
                if (z.starts_with(std::string(namen[i]) + " ")) zuletzt[i] = z.substr(z.find(' ') + 1);
        for (size_t i = 0; i < 4; ++i)
            if (zuletzt[i] == "Ein") an.push_back(std::string("Skript ") + namen[i]);
        {
            std::lock_guard<std::mutex> l(m_);
            for (size_t i = 0; i < 4; ++i)
                if (relais_[i]) an.push_back("Karte Relais " + std::to_string(i + 1));
        }
        if (tasmota.ein()) an.push_back("Tasmota");
        if (edimax.zuletzt() == this->an) an.push_back("Edimax");
        if (shelly.ein()) an.push_back("Shelly");
        if (plus.ein()) an.push_back("Shelly Plus");
        {
            std::lock_guard<std::mutex> l(m_);
            for (size_t i = 0; i < 4; ++i)
                if (board_ausgaenge_[i]) an.push_back(std::string("Arduino ") + namen[i]);
        }
        return an;
    }
    bool alleEin() { return ein().size() == 4 + 4 + 4 + 4; }

private:
    // KMTronic: FF k 01 switches relay k on, FF k 00 off.
    void lesen() {
        std::string rest;
        while (weiter_) {
            karte_.lesen(rest);
            while (rest.size() >= 3) {
                if (static_cast<unsigned char>(rest[0]) != 0xFF) {
                    rest.erase(0, 1);
                    continue;
                }
                const int k = static_cast<unsigned char>(rest[1]);
                std::lock_guard<std::mutex> l(m_);
                if (k >= 1 && k <= 4) relais_[static_cast<size_t>(k - 1)] = rest[2] != 0;
                rest.erase(0, 3);
            }
            boardLesen();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    // The board keeps the outputs of the last telegram it got.
    void boardLesen() {
        if (platine) {
            for (std::string d; !(d = platine->empfange(1)).empty();) telegramme_.hinzufuegen(d);
        } else {
            std::string bytes;
            board_.lesen(bytes);
            telegramme_.hinzufuegen(bytes);
        }
        while (const auto w = telegramme_.naechstes()) {
            std::lock_guard<std::mutex> l(m_);
            board_ausgaenge_ = w->ausgaenge;
        }
    }

    SeriellerPort karte_, board_;
    Statusleser telegramme_;
    std::array<bool, 4> board_ausgaenge_{};
    std::thread leser_;
    std::atomic<bool> weiter_{true};
    std::mutex m_;
    std::array<bool, 4> relais_{};
};

struct Notabschaltung_ : test::Schaltinstallation {
    void SetUp() override {
        test::Schaltinstallation::SetUp();
        // The crash signals would leave a core of the sanitized program for seconds.
        rlimit kein{0, 0};
        ::setrlimit(RLIMIT_CORE, &kein);
    }
};

// A test that fails on its way leaves no program behind (it would brew on, on a folder
// that is gone).
struct Nachlese {
    std::vector<pid_t> pids;
    ~Nachlese() {
        for (const pid_t p : pids)
            if (p > 0 && ::waitpid(p, nullptr, WNOHANG) == 0) {
                ::kill(p, SIGKILL);
                ::waitpid(p, nullptr, 0);
            }
    }
};

// The guardian's children of a program: its process id, from /proc.
std::optional<pid_t> waechterVon(pid_t programm) {
    std::error_code ec;
    for (const auto& e : fs::directory_iterator("/proc", ec)) {
        const std::string name = e.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        // A process may end while the list is read.
        std::ifstream datei(e.path() / "stat");
        std::string stat;
        std::getline(datei, stat);
        const auto klammer = stat.rfind(')');
        if (klammer == std::string::npos || stat.find("(sudlino-waechte") == std::string::npos) continue;
        int elter = 0;
        char zustand = 0;
        if (std::sscanf(stat.c_str() + klammer + 1, " %c %d", &zustand, &elter) == 2 && elter == programm &&
            zustand != 'Z')
            return static_cast<pid_t>(std::stoi(name));
    }
    return std::nullopt;
}

}  // namespace

TEST_F(Notabschaltung_, JedeTodesartSchaltetJedenKanalAus) {
    const auto xvfb = test::programmImPfad("Xvfb");
    std::unique_ptr<test::Xserver> x;
    if (xvfb) x = std::make_unique<test::Xserver>(*xvfb);

    struct Lauf {
        std::string art;
        std::unique_ptr<Notkessel> kessel;
        pid_t pid = -1;
        int leser = -1;  // the read end of the dry run's trace
        Clock::time_point tod{};
        std::optional<Clock::time_point> aus;
        int erwartet = 0;       // exit status
        bool bericht = false;   // the guardian writes its report
        int grenzeMs = 2000;
    };
    std::vector<Lauf> laeufe;
    Nachlese nachlese;
    // The board's link by way of dying: both links for a kill and a freeze.
    const std::pair<const char*, bool> arten[] = {
        {"SIGKILL", false}, {"SIGSEGV", true},      {"SIGABRT", false}, {"SIGQUIT", true},         {"SIGPIPE", false},
        {"X-Server weg", true}, {"SIGSTOP", false}, {"SIGSTOP", true},  {"Gruppe SIGKILL", true}};
    for (const auto& [art, usb] : arten) {
        if (std::string(art) == "X-Server weg" && (!x || x->anzeige().empty())) continue;
        Lauf l;
        l.art = art;
        l.kessel = std::make_unique<Notkessel>(t / ("kessel" + std::to_string(laeufe.size())), usb);
        ASSERT_TRUE(l.kessel->kabel.bereit());
        ASSERT_TRUE(l.kessel->boardkabel.bereit());
        ASSERT_FALSE(l.kessel->edimax.adresse.empty());
        laeufe.push_back(std::move(l));
    }
    for (auto& l : laeufe) {
        const std::string ordner = l.kessel->ordner.string();
        if (l.art == "SIGPIPE") {
            // The dry run with real devices writes its trace into a pipe whose reader goes.
            int rohr[2];
            ASSERT_EQ(::pipe2(rohr, O_CLOEXEC), 0);
            const std::string schreiber = "/dev/fd/" + std::to_string(rohr[1]);
            l.pid = starte(SUDLINO_SIM,
                           {"--echtzeit", "--geraete", "--verzeichnis", ordner, "--aktion", "1:ein-heizung", "--aktion",
                            "1:ein-ruehrwerk", "--aktion", "1:ein-pumpe", "--aktion", "1:ein-alarm", "--dauer", "600"},
                           {}, schreiber, l.kessel->ordner / "stderr");
            ::close(rohr[1]);
            l.leser = rohr[0];
        } else {
            std::vector<std::string> umgebung = {"SUDLINO_ALLE_EIN=1"};
            if (l.art == "X-Server weg") umgebung = {"SUDLINO_ALLE_EIN=1", "QT_QPA_PLATFORM=xcb", "DISPLAY=" + x->anzeige()};
            // "Gruppe": a job of a terminal, whose whole group is killed.
            l.pid = starte(SUDLINO_TESTKIND, {"--verzeichnis", ordner}, umgebung, "/dev/null", l.kessel->ordner / "stderr",
                           l.art.starts_with("Gruppe"));
        }
        ASSERT_GT(l.pid, 0) << l.art;
        nachlese.pids.push_back(l.pid);
    }
    // The reader of the trace keeps up until it goes.
    std::atomic<bool> lesen{true};
    std::thread spurleser([&] {
        char puffer[4096];
        while (lesen)
            for (auto& l : laeufe)
                if (l.leser >= 0) [[maybe_unused]] auto n = ::read(l.leser, puffer, sizeof puffer);
    });
    for (auto& l : laeufe)
        ASSERT_TRUE(test::warteBis([&] { return l.kessel->alleEin(); }, 60000))
            << l.art << ": " << testing::PrintToString(l.kessel->ein()) << test::leseRoh(l.kessel->ordner / "stderr");
    // Heating for a while: beats, plans and re-armed plugs run as in a brew.
    std::this_thread::sleep_for(std::chrono::seconds(2));
    for (auto& l : laeufe) ASSERT_TRUE(l.kessel->alleEin()) << l.art;
    lesen = false;
    spurleser.join();

    for (auto& l : laeufe) {
        l.tod = Clock::now();
        if (l.art == "SIGKILL") ::kill(l.pid, SIGKILL), l.erwartet = 1000 + SIGKILL, l.bericht = true;
        else if (l.art == "SIGSEGV") ::kill(l.pid, SIGSEGV), l.erwartet = 1000 + SIGSEGV, l.bericht = true;
        else if (l.art == "SIGABRT") ::kill(l.pid, SIGABRT), l.erwartet = 1000 + SIGABRT, l.bericht = true;
        else if (l.art == "SIGQUIT") ::kill(l.pid, SIGQUIT), l.erwartet = 128 + SIGQUIT;
        else if (l.art == "SIGPIPE") ::close(std::exchange(l.leser, -1)), l.erwartet = 128 + SIGPIPE;
        else if (l.art == "X-Server weg") x->beenden(SIGKILL), l.erwartet = 1;
        else if (l.art == "SIGSTOP") ::kill(l.pid, SIGSTOP), l.grenzeMs = Herzschlag * 1000 + 2000;
        else if (l.art == "Gruppe SIGKILL") ::kill(-l.pid, SIGKILL), l.erwartet = 1000 + SIGKILL, l.bericht = true;
    }
    test::warteBis(
        [&] {
            bool alle = true;
            for (auto& l : laeufe) {
                if (!l.aus && l.kessel->ein().empty()) l.aus = Clock::now();
                alle = alle && l.aus;
            }
            return alle;
        },
        15000);

    std::cout << "Todesart        | Arduino | alles aus nach\n";
    for (auto& l : laeufe) {
        const auto ms = l.aus ? std::chrono::duration_cast<std::chrono::milliseconds>(*l.aus - l.tod).count() : -1;
        std::cout << l.art << std::string(16 - std::min<size_t>(l.art.size(), 15), ' ') << "| "
                  << (l.kessel->usb ? "USB     | " : "UDP     | ") << ms << " ms\n";
        EXPECT_TRUE(l.aus) << l.art << ": " << testing::PrintToString(l.kessel->ein());
        EXPECT_LE(ms, l.grenzeMs) << l.art;
    }

    // The frozen program runs again: it asks and switches nothing on meanwhile.
    for (auto& l : laeufe)
        if (l.art == "SIGSTOP") ::kill(l.pid, SIGCONT);
    std::this_thread::sleep_for(std::chrono::seconds(2));
    for (auto& l : laeufe)
        if (l.art == "SIGSTOP") {
            EXPECT_TRUE(l.kessel->ein().empty()) << testing::PrintToString(l.kessel->ein());
            // Its question waits for the brewer; a signal ends it all the same.
            ::kill(l.pid, SIGTERM);
            l.erwartet = 128 + SIGTERM;
        }

    for (auto& l : laeufe) {
        EXPECT_EQ(endeAbwarten(l.pid), l.erwartet) << l.art << ": " << test::leseRoh(l.kessel->ordner / "stderr");
        const auto bericht = notabschaltungLesen(l.kessel->ordner / "Setup" / "Notabschaltung.txt");
        EXPECT_EQ(bericht.has_value(), l.bericht) << l.art << ": " << test::leseRoh(l.kessel->ordner / "stderr");
        if (!bericht) continue;
        EXPECT_EQ(bericht->kanaele.size(), 4u) << l.art;
        for (const auto& k : bericht->kanaele) EXPECT_TRUE(k.aus) << l.art << ": " << k.name;
        if (l.art == "SIGSEGV") {
            EXPECT_NE(bericht->grund.find("Signal 11"), std::string::npos) << bericht->grund;
        }
    }
    // Nothing came on again afterwards.
    for (auto& l : laeufe) EXPECT_TRUE(l.kessel->ein().empty()) << l.art << ": " << testing::PrintToString(l.kessel->ein());

    // The next start shows the report once.
    const fs::path nachKill = laeufe.front().kessel->ordner;
    const fs::path spur = t / "spur";
    const pid_t neu = starte(SUDLINO_SIM, {"--verzeichnis", nachKill.string(), "--dauer", "1"}, {}, spur);
    EXPECT_EQ(endeAbwarten(neu), 0) << fehlerausgabe();
    EXPECT_NE(test::leseRoh(spur).find("unerwartet beendet; alle Ausg\xC3\xA4nge wurden um "), std::string::npos)
        << test::leseRoh(spur);
    EXPECT_FALSE(fs::exists(nachKill / "Setup" / "Notabschaltung.txt"));
}

// The guardian killed on its own: the program notices, starts a new one, and that one
// switches everything off when the program is killed in turn.
TEST_F(Notabschaltung_, EinToterWaechterWirdErsetzt) {
    Notkessel kessel(t / "kessel", false);
    const pid_t p = starte(SUDLINO_TESTKIND, {"--verzeichnis", kessel.ordner.string()}, {"SUDLINO_ALLE_EIN=1"});
    ASSERT_GT(p, 0);
    Nachlese nachlese{{p}};
    ASSERT_TRUE(test::warteBis([&] { return kessel.alleEin() && waechterVon(p); }, 60000)) << fehlerausgabe();
    const pid_t erster = *waechterVon(p);
    ASSERT_EQ(::kill(erster, SIGKILL), 0);
    ASSERT_TRUE(test::warteBis([&] { return waechterVon(p) && *waechterVon(p) != erster; }, 5000)) << fehlerausgabe();
    // The guardian's death switched nothing; the new one has the plan.
    EXPECT_TRUE(kessel.alleEin());
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ASSERT_EQ(::kill(p, SIGKILL), 0);
    EXPECT_EQ(endeAbwarten(p), 1000 + SIGKILL);
    EXPECT_TRUE(test::warteBis([&] { return kessel.ein().empty(); }, 2000)) << testing::PrintToString(kessel.ein());
}

// The switch scripts gone while the program runs: their notices wait for the brewer, and
// a signal then must still end the program (the end asks nothing), with the card and the
// plugs off.
TEST_F(Notabschaltung_, FehlendeSkripteHaltenDasEndeNichtAuf) {
    Notkessel kessel(t / "kessel", false);
    const pid_t p = starte(SUDLINO_TESTKIND, {"--verzeichnis", kessel.ordner.string()}, {"SUDLINO_ALLE_EIN=1"});
    ASSERT_GT(p, 0);
    Nachlese nachlese{{p}};
    ASSERT_TRUE(test::warteBis([&] { return kessel.alleEin(); }, 60000)) << fehlerausgabe();
    for (const auto& e : fs::directory_iterator(kessel.ordner / "Batch"))
        if (e.path().extension() == ".sh") fs::remove(e.path());
    std::this_thread::sleep_for(std::chrono::seconds(3));
    ASSERT_EQ(::kill(p, SIGTERM), 0);
    EXPECT_EQ(endeAbwarten(p, 10000), 128 + SIGTERM) << fehlerausgabe();
    // Everything is off but the scripts, whose off could not run.
    const std::vector<std::string> skripte = {"Skript Heizung", "Skript Ruehrwerk", "Skript Pumpe", "Skript Alarm"};
    EXPECT_TRUE(test::warteBis([&] { return kessel.ein() == skripte; }, 2000)) << testing::PrintToString(kessel.ein());
}
