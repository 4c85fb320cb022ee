#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "base/installation.h"
#include "gemeinsam/echtzeitschleife.h"
#include "gemeinsam/edimaxemulator.h"
#include "gemeinsam/skripte.h"
#include "gemeinsam/steckdosenemulator.h"
#include "gemeinsam/tempordner.h"
#include "io/outputs/edimax.h"
#include "io/outputs/jsonantwort.h"
#include "io/outputs/shelly.h"
#include "io/outputs/shellyplus.h"
#include "io/outputs/tasmota.h"
#include "io/outputs/wlanausgabe.h"
#include "werte.h"

using namespace sudlino;
using test::relaiswerte;
using test::kopfParameter;
using test::sha256;
using Clock = std::chrono::steady_clock;

namespace {

using test::OkAntwort;
using test::Steckdosenserver;

// The installation's request bodies and four plugs, none in use.
struct Steckdosen_ : ::testing::Test {
    test::Tempordner t;
    Installation inst{t.pfad};
    test::Echtzeitschleife schleife;
    Steckdosen dosen;
    std::string an = "<an/>", aus = "<aus/>";

    void SetUp() override {
        std::filesystem::create_directories(t / "curl");
        test::schreibeRoh(t / "curl" / "ON.xml", an);
        test::schreibeRoh(t / "curl" / "OFF.xml", aus);
        for (auto& d : dosen) d = {false, "192.0.2.1", "admin", "1234"};
    }
    std::unique_ptr<WLANAusgabe> ausgabe(long zeitlimit = WLANAusgabe::Zeitlimit) {
        std::vector<std::unique_ptr<Steckdosenart>> arten;
        arten.push_back(std::make_unique<Edimax>(inst));
        arten.push_back(std::make_unique<Tasmota>());
        arten.push_back(std::make_unique<Shelly>());
        arten.push_back(std::make_unique<ShellyPlus>());
        return std::make_unique<WLANAusgabe>(schleife, std::move(arten), [this] { return dosen; }, zeitlimit);
    }
    bool fertig(const WLANAusgabe& w, int ms = 5000) {
        return schleife.laufeBis([&] { return !w.beschaeftigt(); }, ms);
    }
};

}  // namespace

TEST_F(Steckdosen_, NurDieBenutzteDoseBekommtBeideAnfragenMitUnveraendertemPasswort) {
    Steckdosenserver ruehrwerk, heizung;
    ruehrwerk.passwort = "ge heim:1";
    dosen[1] = {true, ruehrwerk.adresse, "admin", ruehrwerk.passwort};
    dosen[0] = {false, heizung.adresse, "admin", "1234"};
    auto wlan = ausgabe();
    wlan->senden(relaiswerte({0, 1, 0, 0}));
    ASSERT_TRUE(fertig(*wlan));
    EXPECT_FALSE(wlan->fehler());

    const auto a = ruehrwerk.anfragen();
    // Basic (refused by this plug), the digest challenge, the digest request.
    ASSERT_EQ(a.size(), 3u);
    EXPECT_EQ(a[0].basic, "admin:ge heim:1");
    EXPECT_EQ(a[0].koerper, an);
    EXPECT_TRUE(a[2].digestRichtig);
    EXPECT_EQ(a[2].koerper, an);
    EXPECT_TRUE(heizung.anfragen().empty());

    wlan->senden(relaiswerte({0, 0, 0, 0}));
    ASSERT_TRUE(fertig(*wlan));
    EXPECT_EQ(ruehrwerk.auftraege(), (std::vector<std::string>{an, aus}));
}

TEST_F(Steckdosen_, EineLangsameDoseStautNichtsAufDerNeuesteZustandGewinnt) {
    Steckdosenserver dose;
    dose.verzoegerung = std::chrono::milliseconds(150);
    dosen[0] = {true, dose.adresse, "admin", dose.passwort};
    auto wlan = ausgabe();
    for (int i = 0; i < 20; ++i) {
        wlan->senden(relaiswerte({i % 2, 0, 0, 0}));
        schleife.laufe(10);
    }
    wlan->senden(relaiswerte({1, 0, 0, 0}));
    ASSERT_TRUE(fertig(*wlan));
    // The first order, then only the newest of all that came while it ran.
    EXPECT_EQ(dose.auftraege(), (std::vector<std::string>{aus, an}));
    EXPECT_FALSE(wlan->fehler());
}

TEST_F(Steckdosen_, AmEndeGehtDerLetzteZustandNachDemLaufendenAuftragHinausUndWirdAbgewartet) {
    Steckdosenserver dose;
    dose.verzoegerung = std::chrono::milliseconds(200);
    dosen[0] = {true, dose.adresse, "admin", dose.passwort};
    auto wlan = ausgabe();
    wlan->senden(relaiswerte({1, 0, 0, 0}));
    schleife.laufe(50);
    wlan->senden(relaiswerte({0, 0, 0, 0}));  // the all-off, while "on" is in flight
    EXPECT_TRUE(wlan->abschliessen(3000));     // no loop runs any more
    EXPECT_FALSE(wlan->beschaeftigt());
    // One order after the other: every request of "off" reaches the plug after those of
    // "on" (the digest attempt's first request, which only asks for the challenge, is empty).
    EXPECT_EQ(dose.auftraege(), (std::vector<std::string>{an, aus}));
    std::vector<std::string> koerper;
    for (const auto& a : dose.anfragen())
        if (!a.koerper.empty()) koerper.push_back(a.koerper);
    EXPECT_EQ(koerper, (std::vector<std::string>{an, an, aus, aus}));
    EXPECT_FALSE(wlan->fehler());

    // A plug that does not answer in time: reported, and the end does not hang.
    dose.verzoegerung = std::chrono::milliseconds(1500);
    wlan->senden(relaiswerte({1, 0, 0, 0}));
    EXPECT_FALSE(wlan->abschliessen(100));
}

TEST_F(Steckdosen_, EineDoseDieNieAntwortetHaeltDenSekundentaktNichtAuf) {
    // Accepts connections and never answers.
    const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(Edimax::Port);
    ::inet_pton(AF_INET, "127.0.0.1", &a.sin_addr);
    std::string adresse = "127.0.0.1";
    for (int i = 2; ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 && i < 250; ++i) {
        adresse = "127.0.9." + std::to_string(i);
        ::inet_pton(AF_INET, adresse.c_str(), &a.sin_addr);
    }
    ASSERT_EQ(::listen(s, 16), 0);
    // Every kind, each with its port named.
    const Steckdosentyp arten[] = {Steckdosentyp::Tasmota, Steckdosentyp::Shelly, Steckdosentyp::ShellyPlus,
                                   Steckdosentyp::Edimax};
    for (size_t i = 0; i < 4; ++i) dosen[i] = {true, adresse + ":" + std::to_string(Edimax::Port), "admin", "1234", arten[i]};
    auto wlan = ausgabe();

    std::vector<Clock::duration> dauer;
    const auto anfang = Clock::now();
    for (int i = 0; i < 11; ++i) {
        const auto vorher = Clock::now();
        wlan->senden(relaiswerte({i % 2, 1, 0, 1}));
        dauer.push_back(Clock::now() - vorher);
        schleife.laufe(20);
    }
    std::sort(dauer.begin(), dauer.end());
    EXPECT_LT(dauer[dauer.size() / 2], std::chrono::milliseconds(1));
    EXPECT_LT(dauer.back(), std::chrono::milliseconds(100));
    EXPECT_FALSE(wlan->fehler());  // nothing has come back yet

    // The 2 s time-out: then the failure is known ("Err"), and the newest state goes out.
    ASSERT_TRUE(schleife.laufeBis([&] { return wlan->fehler(); }, 4000));
    EXPECT_GE(Clock::now() - anfang, std::chrono::milliseconds(WLANAusgabe::Zeitlimit));
    EXPECT_TRUE(wlan->beschaeftigt());
    wlan.reset();  // in flight: dropped without waiting
    ::close(s);
}

TEST_F(Steckdosen_, KeineAdresseKeinHostMuellOderFehlenderKoerperGebenErr) {
    Steckdosenserver muell;
    muell.benutzer = "";  // no digest can match: every answer is a refusal
    Steckdosenserver falsch;
    falsch.antwort = "<SMARTPLUG><CMD id=\"setup\">failed</CMD></SMARTPLUG>";
    const struct {
        const char* name;
        std::string adresse;
    } faelle[] = {
        {"keine Adresse", "192.168.178.56/x?"},
        {"Benutzer in der Adresse", "admin:pw@192.168.178.56"},
        {"leer", ""},
        {"Host gibt es nicht", "steckdose.invalid"},
        {"nur Ablehnungen", muell.adresse},
        {"Antwort ohne OK", falsch.adresse},
    };
    for (const auto& f : faelle) {
        dosen[3] = {true, f.adresse, "admin", falsch.passwort};
        auto wlan = ausgabe(1000);
        wlan->senden(relaiswerte({0, 0, 0, 1}));
        ASSERT_TRUE(fertig(*wlan)) << f.name;
        EXPECT_TRUE(wlan->fehler()) << f.name;
    }
    // The same plug recovers with the next good answer; a missing body is a failure too.
    Steckdosenserver gut;
    dosen[3] = {true, gut.adresse, "admin", gut.passwort};
    auto wlan = ausgabe();
    std::filesystem::remove(t / "curl" / "ON.xml");
    wlan->senden(relaiswerte({0, 0, 0, 1}));
    EXPECT_TRUE(wlan->fehler());
    wlan->senden(relaiswerte({0, 0, 0, 0}));
    ASSERT_TRUE(fertig(*wlan));
    EXPECT_FALSE(wlan->fehler());
    // A plug taken out of use no longer counts.
    dosen[3].adresse = "";
    wlan->senden(relaiswerte({0, 0, 0, 0}));
    EXPECT_TRUE(wlan->fehler());
    dosen[3].benutzt = false;
    wlan->senden(relaiswerte({0, 0, 0, 0}));
    EXPECT_FALSE(wlan->fehler());
}

TEST(Edimax, AdressenUndAntworten) {
    for (const char* gut : {"192.168.178.56", "steckdose", "steckdose-1.fritz.box", "[fe80::1]", "[::ffff:10.0.0.1]"})
        EXPECT_TRUE(gueltigeAdresse(gut)) << gut;
    for (const char* schlecht : {"", "a b", "host/pfad", "user@host", "host:80", "host?x", "-host", "a..b", "[fe80::1",
                                 "[zz::1]", "host\r\nX: y"})
        EXPECT_FALSE(gueltigeAdresse(schlecht)) << schlecht;

    EXPECT_TRUE(edimaxAntwortOk(OkAntwort));
    EXPECT_TRUE(edimaxAntwortOk("<SMARTPLUG><CMD id=\"setup\">\r\n OK \r\n</CMD></SMARTPLUG>"));
    for (const char* nein : {"", "OK", "<CMD id=\"setup\">failed</CMD>", "<CMD id=\"setup\"/>OK</CMD>",
                             "<CMDX>OK</CMD>", "<CMD id=\"setup\">OK", "<CMD", "<CMD>OKAY</CMD>"})
        EXPECT_FALSE(edimaxAntwortOk(nein)) << nein;
}

namespace {

using Emu = test::Steckdosenemulator;

// One plug of each kind with an auto-off timer on heater, stirrer and pump, with their
// passwords, and what the plugs told.
struct Selbstabschaltung : Steckdosen_ {
    Emu tasmota{Emu::Art::Tasmota, "pw&x=1"}, shelly{Emu::Art::Shelly, "ge heim", "brauer"},
        plus{Emu::Art::ShellyPlus, "plus:pw"};
    std::vector<std::pair<size_t, bool>> gemeldet;

    void SetUp() override {
        Steckdosen_::SetUp();
        dosen[0] = {true, tasmota.adresse, "", "pw&x=1", Steckdosentyp::Tasmota, 5};
        dosen[1] = {true, shelly.adresse, "brauer", "ge heim", Steckdosentyp::Shelly, 5};
        dosen[2] = {true, plus.adresse, "", "plus:pw", Steckdosentyp::ShellyPlus, 5};
    }
    std::unique_ptr<WLANAusgabe> wache(long zeitlimit = WLANAusgabe::Zeitlimit) {
        auto w = ausgabe(zeitlimit);
        w->meldung = [this](size_t dose, bool unbestaetigt) { gemeldet.emplace_back(dose, unbestaetigt); };
        return w;
    }
    std::array<Emu*, 3> alle() { return {&tasmota, &shelly, &plus}; }
    static size_t zaehle(Emu& e, std::string_view anfang) {
        const auto b = e.befehle();
        return static_cast<size_t>(std::count_if(b.begin(), b.end(), [&](const std::string& x) { return x.starts_with(anfang); }));
    }
};

const char* const Einrichtung[] = {"PowerOnState 0", "default_state=off",
                                   "Switch.SetConfig initial_state=off"};
const char* const Ein[] = {"Power1 On", "turn=on&timer=5", "Switch.Set on=true toggle_after=5"};

}  // namespace

// Prepared once before the first "on", re-armed while on (also when the dispatcher stops
// calling), and off by itself within T + 2 s once the program is gone.
TEST_F(Selbstabschaltung, EinrichtungNachwachenUndAbschaltungOhneProgramm) {
    auto wlan = wache();
    wlan->senden(relaiswerte({1, 1, 1, 0}));
    ASSERT_TRUE(fertig(*wlan));
    for (size_t i = 0; i < 3; ++i) {
        const auto b = alle()[i]->befehle();
        const size_t vorne = i == 0 ? 2 : 1;  // Tasmota: PowerOnState, then PulseTime1
        ASSERT_GT(b.size(), vorne) << i;
        EXPECT_EQ(b[0], Einrichtung[i]);
        EXPECT_EQ(b[vorne], Ein[i]);
        EXPECT_TRUE(alle()[i]->ein()) << i;
    }
    EXPECT_FALSE(wlan->fehler());
    // The power-on states took: after a power cut each plug stays off.
    EXPECT_EQ(tasmota.pulseTime(), 50);
    for (Emu* e : alle()) {
        e->stromAus();
        EXPECT_FALSE(e->ein());
    }
    // Once a second for longer than T: on all the time, prepared only once.
    for (int s = 0; s < 7; ++s) {
        wlan->senden(relaiswerte({1, 1, 1, 0}));
        schleife.laufe(1000);
        for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(alle()[i]->ein()) << i << " nach " << s << " s";
    }
    EXPECT_FALSE(wlan->fehler());
    EXPECT_TRUE(gemeldet.empty());
    // The dispatcher falls silent: the plugs are re-armed every T / 5 = 1 s all the same.
    std::array<size_t, 3> vorher{};
    for (size_t i = 0; i < 3; ++i) vorher[i] = zaehle(*alle()[i], Ein[i]);
    schleife.laufe(6500);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(alle()[i]->ein()) << i;
        EXPECT_GE(zaehle(*alle()[i], Ein[i]) - vorher[i], 5u) << i;
        EXPECT_EQ(zaehle(*alle()[i], Einrichtung[i]), 1u) << i;
    }
    // The program is gone: nobody re-arms, nobody switches off, and each plug goes off by itself.
    wlan.reset();
    const auto weg = Clock::now();
    for (Emu* e : alle()) EXPECT_TRUE(e->ein());
    ASSERT_TRUE(test::warteBis([&] { return !tasmota.ein() && !shelly.ein() && !plus.ein(); }, 7000));
    EXPECT_GE(Clock::now() - weg, std::chrono::seconds(3));
}

// Whatever a plug answers that does not confirm its timer gives "Err" and is told once,
// and goes when it answers right again; the answer of the other plugs is not disturbed.
TEST_F(Selbstabschaltung, FalscheAntwortenGebenErrUndEineMeldung) {
    const struct {
        const char* name;
        Emu::Stoerung stoerung;
        bool neuEingerichtet;  // a failed request prepares the plug again, a standing timer does not
    } faelle[] = {
        {"HTML", Emu::Stoerung::Html, true},           {"kaputtes JSON", Emu::Stoerung::KaputtesJson, true},
        {"401", Emu::Stoerung::Status401, true},       {"500", Emu::Stoerung::Status500, true},
        {"Zeitgeber läuft nicht neu", Emu::Stoerung::ZeitgeberSteht, false},
        {"zu langsam", Emu::Stoerung::Langsam, true},  // last: its plugs still sleep a while after it
    };
    for (const auto& f : faelle) {
        gemeldet.clear();
        std::array<size_t, 3> eingerichtet{};
        for (size_t i = 0; i < 3; ++i) eingerichtet[i] = zaehle(*alle()[i], Einrichtung[i]);
        auto wlan = wache(1000);
        for (int s = 0; s < 2; ++s) {  // running right first
            wlan->senden(relaiswerte({1, 1, 1, 0}));
            ASSERT_TRUE(fertig(*wlan)) << f.name;
        }
        ASSERT_FALSE(wlan->fehler()) << f.name;
        for (Emu* e : alle()) e->stoerung = f.stoerung;
        // Every plug is told within a few seconds (a timer that stands still shows once its
        // rest falls short); the re-arming goes on meanwhile.
        for (int s = 0; s < 8 && gemeldet.size() < 3; ++s) {
            wlan->senden(relaiswerte({1, 1, 1, 0}));
            schleife.laufe(1000);
        }
        EXPECT_TRUE(wlan->fehler()) << f.name;
        std::sort(gemeldet.begin(), gemeldet.end());
        EXPECT_EQ(gemeldet, (std::vector<std::pair<size_t, bool>>{{0, true}, {1, true}, {2, true}})) << f.name;
        // Answering right again: prepared anew, the timer seen running anew by an order
        // after that, the notice gone.
        for (Emu* e : alle()) e->stoerung = Emu::Stoerung::Keine;
        for (int s = 0; s < 8 && (wlan->fehler() || gemeldet.size() < 6); ++s) {
            wlan->senden(relaiswerte({1, 1, 1, 0}));
            schleife.laufe(1000);
        }
        EXPECT_FALSE(wlan->fehler()) << f.name;
        ASSERT_EQ(gemeldet.size(), 6u) << f.name;
        for (size_t i = 3; i < 6; ++i) EXPECT_FALSE(gemeldet[i].second) << f.name;
        for (size_t i = 0; i < 3; ++i) {  // at first contact and after a failure
            const size_t n = zaehle(*alle()[i], Einrichtung[i]) - eingerichtet[i];
            if (f.neuEingerichtet) EXPECT_GE(n, 2u) << f.name << " " << i;
            else EXPECT_EQ(n, 1u) << f.name << " " << i;
        }
    }
}

// A wrong password is a refusal of each kind: 401 (Tasmota's with its "WARNING").
TEST_F(Selbstabschaltung, FalschesPasswortIstEineAblehnung) {
    for (auto& d : dosen) d.passwort = "falsch";
    auto wlan = wache();
    wlan->senden(relaiswerte({1, 1, 1, 0}));
    ASSERT_TRUE(fertig(*wlan));
    EXPECT_TRUE(wlan->fehler());
    EXPECT_EQ(gemeldet.size(), 3u);
    for (Emu* e : alle()) {
        EXPECT_FALSE(e->ein());
        EXPECT_TRUE(e->befehle().empty());
    }
}

TEST(Steckdosenadresse, MitUndOhnePort) {
    const std::pair<const char*, const char*> gut[] = {
        {"192.168.178.56", "http://192.168.178.56:80"},      {"192.168.178.56:8080", "http://192.168.178.56:8080"},
        {"steckdose:1", "http://steckdose:1"},              {"[fe80::1]", "http://[fe80::1]:80"},
        {"[fe80::1]:65535", "http://[fe80::1]:65535"},
    };
    for (const auto& [adresse, url] : gut) EXPECT_EQ(steckdosenUrl(adresse, 80), url) << adresse;
    for (const char* schlecht : {"192.168.178.56:", ":80", "host:0", "host:65536", "host:123456", "host:8o", "host:-1",
                                 "host:+80", "host:80:81", "fe80::1", "[fe80::1]:x", "a b:80", "user@host:80"})
        EXPECT_EQ(steckdosenUrl(schlecht, 80), std::nullopt) << schlecht;
    EXPECT_EQ(urlKodiert("a&b=c d#ä~"), "a%26b%3Dc%20d%23%C3%A4~");
}

TEST(Steckdosenart, PulseTimeUndJson) {
    for (const auto& [t, code] : {std::pair{5, 50}, {11, 110}, {12, 112}, {30, 130}, {600, 700}}) {
        EXPECT_EQ(pulsTimeCode(t), code) << t;
        EXPECT_EQ(pulsTimeSekunden(code), t) << t;
    }
    const auto j = leseJson(R"( {"PulseTime1":{"Set":130,"Remaining":129},"a":[true,null,"x\u00e4\n"],"b":-1.5} )");
    ASSERT_TRUE(j);
    EXPECT_EQ(jsonZahl(*j, "PulseTime1.Set"), 130);
    EXPECT_EQ(jsonWahrheit(*j, "a.0"), true);
    EXPECT_EQ(jsonText(*j, "a.2"), "xä\n");
    EXPECT_EQ(jsonZahl(*j, "b"), -1.5);
    EXPECT_EQ(jsonZahl(*j, "a.2"), std::nullopt);
    for (const char* kaputt : {"", "{", "{\"a\":}", "{\"a\":1,}", "[1 2]", "{\"a\":01}", "\"\x01\"", "tru", "{} {}",
                               "{\"a\":\"\\x\"}", "<html></html>"})
        EXPECT_FALSE(leseJson(kaputt)) << kaputt;
    EXPECT_TRUE(leseJson(std::string(JsonTiefe, '[') + std::string(JsonTiefe, ']')));
    EXPECT_FALSE(leseJson(std::string(JsonTiefe + 2, '[') + std::string(JsonTiefe + 2, ']')));
}
