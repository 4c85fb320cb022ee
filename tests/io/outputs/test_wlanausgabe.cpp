#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sodium.h>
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
#include "gemeinsam/tempordner.h"
#include "io/outputs/edimax.h"
#include "io/outputs/wlanausgabe.h"
#include "werte.h"

using namespace sudlino;
using test::relaiswerte;
using Clock = std::chrono::steady_clock;

namespace {

constexpr const char* OkAntwort =
    "<?xml version=\"1.0\" encoding=\"UTF8\"?><SMARTPLUG id=\"edimax\"><CMD id=\"setup\">OK</CMD></SMARTPLUG>";

std::string sha256(const std::string& s) {
    unsigned char h[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(h, reinterpret_cast<const unsigned char*>(s.data()), s.size());
    char hex[2 * sizeof h + 1];
    sodium_bin2hex(hex, sizeof hex, h, sizeof h);
    return hex;
}

// key="value", key=value, … of an Authorization header after its scheme.
std::map<std::string, std::string> parameter(std::string_view s) {
    std::map<std::string, std::string> p;
    while (!s.empty()) {
        while (!s.empty() && (s.front() == ' ' || s.front() == ',')) s.remove_prefix(1);
        const size_t gleich = s.find('=');
        if (gleich == std::string_view::npos) break;
        const std::string name(s.substr(0, gleich));
        s.remove_prefix(gleich + 1);
        std::string wert;
        if (!s.empty() && s.front() == '"') {
            s.remove_prefix(1);
            while (!s.empty() && s.front() != '"') {
                if (s.front() == '\\' && s.size() > 1) s.remove_prefix(1);
                wert.push_back(s.front());
                s.remove_prefix(1);
            }
            if (!s.empty()) s.remove_prefix(1);
        } else {
            const size_t ende = std::min(s.find(','), s.size());
            wert = std::string(s.substr(0, ende));
            s.remove_prefix(ende);
        }
        p[name] = wert;
    }
    return p;
}

// A plug of the Edimax kind on 127.x.y.z:10000 that takes only digest authentication
// (SHA-256) and records every request.
struct Steckdosenserver {
    struct Anfrage {
        std::string basic;   // "user:password" of a basic attempt
        bool digestRichtig = false;
        std::string koerper;
    };
    std::string adresse;
    std::string benutzer = "admin", passwort = "1234";
    std::string antwort = OkAntwort;
    std::chrono::milliseconds verzoegerung{0};

    Steckdosenserver() {
        server_.Post("/smartplug.cgi", [this](const httplib::Request& q, httplib::Response& r) { antworten(q, r); });
        std::mt19937 zufall(std::random_device{}());
        for (int versuch = 0; versuch < 50 && adresse.empty(); ++versuch) {
            const std::string a = "127." + std::to_string(1 + zufall() % 250) + "." + std::to_string(zufall() % 250) +
                                  "." + std::to_string(1 + zufall() % 250);
            if (server_.bind_to_port(a.c_str(), Edimax::Port)) adresse = a;
        }
        faden_ = std::thread([this] { server_.listen_after_bind(); });
        while (!adresse.empty() && !server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~Steckdosenserver() {
        server_.stop();
        faden_.join();
    }
    std::vector<Anfrage> anfragen() {
        std::lock_guard<std::mutex> l(m_);
        return anfragen_;
    }
    // The bodies of the orders: each order starts with its basic attempt.
    std::vector<std::string> auftraege() {
        std::vector<std::string> b;
        for (const auto& a : anfragen())
            if (!a.basic.empty()) b.push_back(a.koerper);
        return b;
    }

private:
    void antworten(const httplib::Request& q, httplib::Response& r) {
        std::this_thread::sleep_for(verzoegerung);
        Anfrage a;
        a.koerper = q.body;
        const std::string kopf = q.get_header_value("Authorization");
        if (kopf.starts_with("Basic ")) {
            std::string klar(kopf.size(), '\0');
            size_t n = 0;
            sodium_base642bin(reinterpret_cast<unsigned char*>(klar.data()), klar.size(), kopf.data() + 6,
                              kopf.size() - 6, nullptr, &n, nullptr, sodium_base64_VARIANT_ORIGINAL);
            klar.resize(n);
            a.basic = klar;
        } else if (kopf.starts_with("Digest ")) {
            auto p = parameter(std::string_view(kopf).substr(7));
            const std::string ha1 = sha256(p["username"] + ":" + realm_ + ":" + passwort);
            const std::string ha2 = sha256("POST:" + p["uri"]);
            a.digestRichtig = p["username"] == benutzer && p["nonce"] == nonce_ &&
                              p["response"] == sha256(ha1 + ":" + nonce_ + ":" + p["nc"] + ":" + p["cnonce"] +
                                                      ":" + p["qop"] + ":" + ha2);
        }
        {
            std::lock_guard<std::mutex> l(m_);
            anfragen_.push_back(a);
        }
        if (a.digestRichtig) {
            r.set_content(antwort, "text/xml");
            return;
        }
        r.status = 401;
        r.set_header("WWW-Authenticate",
                     "Digest realm=\"" + realm_ + "\", qop=\"auth\", nonce=\"" + nonce_ + "\", algorithm=SHA-256");
    }

    httplib::Server server_;
    std::thread faden_;
    std::mutex m_;
    std::vector<Anfrage> anfragen_;
    std::string realm_ = "SP2101W", nonce_ = "4e6f6e6365";
};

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
    for (auto& d : dosen) d = {true, adresse, "admin", "1234"};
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
