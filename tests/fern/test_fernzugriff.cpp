// The server over loopback with a real HTTP client; the program's side on a loop at the
// pace of the wall clock, so the server's threads must hand over to it.
#include <gtest/gtest.h>

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <optional>
#include <regex>
#include <memory>
#include <thread>

#include "base/dialoge.h"
#include "base/text8bit.h"
#include "fern/fernzugriff.h"
#include "gemeinsam/fernbasis.h"
#include "gemeinsam/tempordner.h"

namespace sudlino {
namespace {

// 32 hex digits, the same form as neuerFerntoken gives, but fixed so that requests can name it.
constexpr const char* Token = "0123456789abcdef0123456789abcdef";

// The parts the module works on, on a real loop; the server listens on loopback only.
struct Fernteile : test::Fernbasis {
    // The base class is built first and destroyed last, so the references handed over here stay
    // valid for the module's whole life.
    Fernzugriff fern{schleife, uhr, inst, einst, bp, anzeige, befehle, warnungen};
    Fernteile() {
        // Port 0 lets the system pick a free port, so parallel runs do not collide; the real one
        // is asked with fern.port(). Both settings must stand before freigeben, which starts the
        // server.
        einst.setzeWert(EZ::FernzugriffPort, "0");
        einst.setzeWert(EZ::FernzugriffAdresse, "127.0.0.1");
    }
};

// The test body's thread is the loop's thread, and requests come from client threads. The click
// handlers and the state supplier note whether they were ever called from another thread;
// fremderFaden stays true once set, so one check at the end of a test covers all its requests.
struct FernTest : ::testing::Test, Fernteile {
    std::vector<std::string> geklickt;
    std::vector<bool> fernstopp;  // bp.Fernstopp during each click
    std::thread::id schleifenfaden = std::this_thread::get_id();
    bool fremderFaden = false;

    void SetUp() override {
        for (auto [s, name] : {std::pair{Steuer::BitBtn1, "Start"}, {Steuer::BitBtn2, "Pause"},
                               {Steuer::BitBtn3, "Stopp"}, {Steuer::Button1, "Alarm"}})
            befehle.beiKlick(s, [this, name] {
                // Compared inside the handler, because the thread that runs it is what matters,
                // not the one that sent the request.
                fremderFaden = fremderFaden || std::this_thread::get_id() != schleifenfaden;
                geklickt.push_back(name);
                fernstopp.push_back(bp.Fernstopp);
            });
        fern.zustand = [this] {
            fremderFaden = fremderFaden || std::this_thread::get_id() != schleifenfaden;
            return std::string(R"({"t":12,"Zustand":"Laeuft"})");
        };
        // The token is given before the release, so the server takes this one instead of making
        // its own.
        einst.setzeWert(EZ::FernzugriffToken, Token);
        einst.setzeFlag(EZ::Fernzugriff, true);
        fern.freigeben();
        ASSERT_TRUE(fern.laeuft());
    }

    // A request from a client thread while the loop runs here.
    template <class F>
    auto mitSchleife(F f) {
        // The async policy is required: a deferred task would never report ready, and the waiting
        // loop would not end. The request must not run on this thread either, since the server
        // waits for the loop to take the work over.
        auto fertig = std::async(std::launch::async, f);
        while (fertig.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready) schleife.laufe(5);
        // Also rethrows here whatever the client thread threw.
        return fertig.get();
    }
    httplib::Client client() {
        httplib::Client c("127.0.0.1", fern.port());
        // Ten seconds, so a server that does not answer fails the test instead of hanging it.
        c.set_read_timeout(10, 0);
        return c;
    }
    httplib::Result get(const std::string& pfad, const std::string& token = Token) {
        return mitSchleife([&] {
            auto c = client();
            // An empty token sends no Authorization header at all, which is how the tests ask
            // without a token or with one in the query.
            return token.empty() ? c.Get(pfad) : c.Get(pfad, {{"Authorization", "Bearer " + token}});
        });
    }
    httplib::Result befehl(const std::string& koerper) {
        return mitSchleife([&] {
            auto c = client();
            return c.Post("/api/befehl", {{"Authorization", std::string("Bearer ") + Token}}, koerper,
                          "application/json");
        });
    }
    // The push stream read until `bis` comes, while the loop runs (and `jeRunde` with it).
    std::string strom(const std::string& bis, const std::function<void()>& jeRunde = [] {}) {
        // Written by the reader thread alone and read here only after the join; the atomic flag is
        // all the two threads share in between.
        std::string empfangen;
        std::atomic<bool> genug{false};
        std::thread leser([&] {
            httplib::Client c("127.0.0.1", fern.port());
            c.Get("/api/ereignisse", {{"Authorization", std::string("Bearer ") + Token}}, [&](const char* d, size_t n) {
                empfangen.append(d, n);
                // Searches everything received so far, not just the new piece, so a mark split
                // over two pieces is still found.
                genug = empfangen.find(bis) != std::string::npos;
                // Returning false makes the client drop the connection, the way out of a stream
                // that has no end of its own.
                return !genug;
            });
        });
        // jeRunde runs on the loop's thread, so it may change what the state supplier reads
        // without a lock.
        schleife.laufeBis([&] {
            jeRunde();
            return genug.load();
        }, 5000);
        leser.join();
        return empfangen;
    }
    // The log is stored in CP1252; converted so that it compares with the UTF-8 literals here.
    std::string log() const { return cp1252NachUtf8(test::leseRoh(inst.pfad("log\\Fernzugriff.log"))); }
};

TEST_F(FernTest, ZustandNurMitDemToken) {
    auto r = get("/api/zustand");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200);
    EXPECT_EQ(r->body, R"({"t":12,"Zustand":"Laeuft"})");
    // The token may also come in the query; the empty second argument keeps the header out, so the
    // query alone has to do.
    r = get(std::string("/api/zustand?token=") + Token, "");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200);
    // Missing, wrong in the last digit, and too short. Three failures stay below the five that
    // lock the address, which would turn 401 into 429.
    for (const std::string falsch : {"", "0123456789abcdef0123456789abcdee", "x"}) {
        r = get("/api/zustand", falsch);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, 401);
        EXPECT_EQ(r->body.find("Zustand"), std::string::npos);
    }
    EXPECT_FALSE(fremderFaden);
}

TEST_F(FernTest, FuenfFalscheTokenSperrenDieAdresse) {
    // The fifth wrong one still gets 401; the lock shows from the next request on.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(get("/api/zustand", "falsch")->status, 401);
    const auto r = get("/api/zustand");
    EXPECT_EQ(r->status, 429);  // even the right token, for a minute
    EXPECT_EQ(r->body.find("Zustand"), std::string::npos);
}

TEST_F(FernTest, BefehleNurMitDenRechtenDerEinstellungen) {
    // Reading is allowed by the token, but commands need a right of their own, which is off at
    // first.
    EXPECT_EQ(befehl(R"({"befehl":"pause"})")->status, 403);
    einst.setzeFlag(EZ::FernzugriffSteuern, true);
    EXPECT_EQ(befehl(R"({"befehl":"pause"})")->status, 200);
    // A fresh start needs its own right; resuming a pause does not.
    EXPECT_EQ(befehl(R"({"befehl":"start"})")->status, 403);
    // The same command now means resuming, so the control right is enough.
    bp.zustand = Zustand::Pausiert;
    EXPECT_EQ(befehl(R"({"befehl":"start"})")->status, 200);
    bp.zustand = Zustand::Beendet;
    einst.setzeFlag(EZ::FernzugriffStart, true);
    EXPECT_EQ(befehl(R"({"befehl":"start"})")->status, 200);
    EXPECT_EQ(befehl(R"({"befehl":"alarm"})")->status, 200);
    // Four clicks from six requests: the two refused with 403 reached no button.
    EXPECT_EQ((std::vector<std::string>{"Pause", "Start", "Start", "Alarm"}), geklickt);
    EXPECT_FALSE(fremderFaden);
    EXPECT_NE(log().find("07.03.2026 09:15:30 Fernbefehl: Pause von 127.0.0.1\r\n"), std::string::npos) << log();
    EXPECT_NE(log().find("Fernbefehl: Alarmmodus von 127.0.0.1"), std::string::npos);
}

// The program's "beendet" box would wait for a click at the PC, the stop half done.
TEST_F(FernTest, EinFernstoppWartetAufKeinenKlickAmRechner) {
    einst.setzeFlag(EZ::FernzugriffSteuern, true);
    EXPECT_EQ(befehl(R"({"befehl":"stopp"})")->status, 200);
    EXPECT_EQ(befehl(R"({"befehl":"pause"})")->status, 200);
    // One entry per click: the flag is up while the stop button's handler runs and down again for
    // the pause.
    EXPECT_EQ((std::vector<bool>{true, false}), fernstopp);
    EXPECT_FALSE(bp.Fernstopp);  // a click at the PC afterwards asks as before
}

TEST_F(FernTest, EinGesperrterKnopfIstAuchFernGesperrt) {
    einst.setzeFlag(EZ::FernzugriffSteuern, true);
    // The right is given, so the answer is 409 for the present state and not 403.
    anzeige.setzeAktiv(Steuer::BitBtn3, false);
    EXPECT_EQ(befehl(R"({"befehl":"stopp"})")->status, 409);
    // No call is open: nothing to answer.
    EXPECT_EQ(befehl(R"({"befehl":"brauerruf","antwort":"ok"})")->status, 409);
    EXPECT_TRUE(geklickt.empty());
    // Refused commands leave no line in the log.
    EXPECT_EQ(log().find("Fernbefehl"), std::string::npos);
}

TEST_F(FernTest, DerBrauerrufWirdMitDemKnopfDerAntwortBeantwortet) {
    einst.setzeFlag(EZ::FernzugriffSteuern, true);
    std::vector<int> ergebnisse;
    // Stands in for the open dialog; true reports that the answer was taken, which becomes the 200
    // below.
    fern.brauerrufBeantworten = [&](int e) {
        ergebnisse.push_back(e);
        return true;
    };
    EXPECT_EQ(befehl(R"({"befehl":"brauerruf","antwort":"heizung"})")->status, 200);
    EXPECT_EQ(befehl(R"({"befehl":"brauerruf","antwort":"ok"})")->status, 200);
    // Heizung arrives as Abbruch and ok as Ja, the dialog results of those two buttons.
    EXPECT_EQ((std::vector<int>{Ergebnis::Abbruch, Ergebnis::Ja}), ergebnisse);
    EXPECT_NE(log().find("Fernbefehl: Brauerruf heizung von 127.0.0.1"), std::string::npos);
}

TEST_F(FernTest, SchlechteAnfragenWerdenBegrenztAbgelehnt) {
    einst.setzeFlag(EZ::FernzugriffSteuern, true);
    EXPECT_EQ(befehl("{kein json")->status, 400);
    // 10 MiB that are no JSON either: 413 instead of 400 shows that the size is judged before the
    // content.
    EXPECT_EQ(befehl(std::string(10 << 20, 'x'))->status, 413);
    EXPECT_EQ(get("/api/../../etc/passwd")->status, 404);
    EXPECT_EQ(get("/api/unbekannt")->status, 404);
    const auto riesig = mitSchleife([&] {
        auto c = client();
        return c.Get("/api/zustand", {{"Authorization", std::string("Bearer ") + Token}, {"X", std::string(20000, 'a')}});
    });
    // For a header of 20000 characters the HTTP library may drop the connection or answer with an
    // error; both count as refused.
    EXPECT_TRUE(!riesig || riesig->status >= 400);
    EXPECT_TRUE(geklickt.empty());
}

TEST_F(FernTest, EinBefehlDenDieSchleifeNichtAnnimmtVerfaelltUngetan) {
    einst.setzeFlag(EZ::FernzugriffSteuern, true);
    // Called directly instead of through mitSchleife: the request blocks this thread, and with it
    // the loop.
    auto c = client();
    // The loop does not run during the request.
    const auto r = c.Post("/api/befehl", {{"Authorization", std::string("Bearer ") + Token}},
                          R"({"befehl":"pause"})", "application/json");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 503);
    // The loop turns again after the refusal. A command still waiting in its queue would click
    // now, although the client was told that it failed.
    schleife.laufe(20);
    EXPECT_TRUE(geklickt.empty());
}

TEST_F(FernTest, AusgeschaltetOderBelegterPortHeisstKeinServer) {
    // Remembered while the server runs, to knock at the same port after it has stopped.
    const int port = fern.port();
    einst.setzeFlag(EZ::Fernzugriff, false);
    // Switching on or off takes effect through this reaction; the rights, in contrast, are read
    // anew at each request and need none.
    einst.reagieren(EZ::Fernzugriff, Anlass::Aenderung);
    EXPECT_FALSE(fern.laeuft());
    httplib::Client c("127.0.0.1", port);
    // No status to compare: without a listener the connection fails and the result is empty.
    EXPECT_FALSE(c.Get("/api/zustand"));

    // A second program on the same port: told in the red label.
    Fernzugriff belegt{schleife, uhr, inst, einst, bp, anzeige, befehle, warnungen};
    einst.setzeFlag(EZ::Fernzugriff, true);
    einst.reagieren(EZ::Fernzugriff, Anlass::Aenderung);
    // The first server was started with port 0, so its real port is written into the settings
    // before the second module reads them; with 0 the second would simply get another free port.
    einst.setzeWert(EZ::FernzugriffPort, std::to_string(fern.port()));
    belegt.freigeben();
    EXPECT_FALSE(belegt.laeuft());
    EXPECT_TRUE(warnungen.gemeldet("Fernzugriff"));
}

TEST_F(FernTest, DerStromBringtJedenZustandUndDieSeiteKommtOhneToken) {
    std::filesystem::create_directories(inst.pfad("Fern"));
    test::schreibeRoh(inst.pfad("Fern\\index.html"), "<!DOCTYPE html><title>Sudlino</title>");
    const auto seite = get("/", "");
    ASSERT_TRUE(seite);
    EXPECT_EQ(seite->status, 200);
    EXPECT_EQ(seite->body, "<!DOCTYPE html><title>Sudlino</title>");
    // Keeps the browser from passing on the page's address, which can carry the token, as the
    // referrer.
    EXPECT_EQ(seite->get_header_value("Referrer-Policy"), "no-referrer");
    EXPECT_EQ(get("/seite.js", "")->status, 404);  // not there: nothing else is served instead

    // Two states, each as an event; the stream needs the token too.
    EXPECT_EQ(get("/api/ereignisse", "")->status, 401);
    int t = 0;
    // Replaces the fixed state by a counter that the stream helper sets to the loop's seconds, so
    // successive events can be told apart.
    fern.zustand = [&t] { return "{\"t\":" + std::to_string(t) + "}"; };
    const std::string empfangen = strom("\"t\":2", [&] { t = static_cast<int>(schleife.jetzt() / 1000); });
    // Tells the browser to reconnect two seconds after a lost stream. The empty line is what ends
    // an event.
    EXPECT_NE(empfangen.find("retry: 2000\n\n"), std::string::npos) << empfangen;
    EXPECT_NE(empfangen.find("event: zustand\ndata: {\"t\":1}\n\n"), std::string::npos) << empfangen;
    EXPECT_NE(empfangen.find("data: {\"t\":2}\n\n"), std::string::npos) << empfangen;
}

// Every file the shipped page loads is served, without the token, with its type.
TEST_F(FernTest, DieSeiteBekommtJedeDateiDieSieLaedt) {
    // The real page is copied, so a file added to it but not served fails here.
    std::filesystem::copy(std::filesystem::path(SUDLINO_DATEN) / "Fern", inst.pfad("Fern"),
                          std::filesystem::copy_options::recursive);
    const auto seite = get("/", "");
    ASSERT_EQ(seite->status, 200);
    // Takes relative references only: the excluded colon drops addresses with a scheme, the
    // excluded # drops jumps within the page. src="seite.js" gives seite.js.
    const std::regex verweis(R"re((?:src|href)="([^"#:]+)")re");
    std::vector<std::string> geladen;
    for (auto it = std::sregex_iterator(seite->body.begin(), seite->body.end(), verweis); it != std::sregex_iterator(); ++it)
        geladen.push_back((*it)[1]);
    EXPECT_GE(geladen.size(), 5u);  // the page's script and style, the chart's, its licence
    for (const auto& datei : geladen) {
        const auto r = get("/" + datei, "");
        ASSERT_TRUE(r) << datei;
        EXPECT_EQ(r->status, 200) << datei;
        const bool skript = datei.ends_with(".js"), stil = datei.ends_with(".css");
        // The type follows the file's ending, and what is neither script nor style, such as the
        // licence, must be plain text. Compared by prefix, since a charset may follow.
        EXPECT_TRUE(r->get_header_value("Content-Type").starts_with(skript ? "text/javascript" : stil ? "text/css" : "text/plain"))
            << datei << ": " << r->get_header_value("Content-Type");
    }
}

// While the dialog is open the stream carries its text and captions after each state,
// and stops when it closes; a shut-off is carried from its report on.
TEST_F(FernTest, DerStromBringtDenTextDesBrauerrufsUndDieNotabschaltung) {
    std::optional<Brauerrufanfrage> dialog = Brauerrufanfrage{};
    dialog->text = "Rast wurde beendet!\r\rJod-Probe\r";
    dialog->beschriftungen = {"OK", "Alarm aktiv", "Rührwerk Aus", "Heizung Ein"};
    // The null pointer means that no dialog is open. Otherwise it points into the optional above,
    // which must outlive the stream.
    fern.brauerruf = [&]() -> const Brauerrufanfrage* { return dialog ? &*dialog : nullptr; };
    fern.notabschaltungMelden("Sudlino wurde am 07.03.2026 09:10:00 unerwartet beendet;\rKeine Antwort von: LPT");
    const std::string offen = strom("event: brauerruf");
    // The dialog's carriage returns arrive as escaped \n inside the JSON. A real line break would
    // end the data line of the event.
    EXPECT_NE(offen.find("event: brauerruf\ndata: {\"knoepfe\":[\"OK\",\"Alarm aktiv\",\"Rührwerk Aus\",\"Heizung Ein\"],"
                         "\"text\":\"Rast wurde beendet!\\n\\nJod-Probe\\n\"}\n\n"),
              std::string::npos) << offen;
    // "zeit" is the moment of the report by the program's clock, 09:15:30, not the 09:10:00 named
    // in the text.
    EXPECT_NE(offen.find("event: notabschaltung\ndata: {\"text\":\"Sudlino wurde am 07.03.2026 09:10:00 unerwartet "
                         "beendet;\\nKeine Antwort von: LPT\",\"zeit\":\"07.03.2026 09:15:30\"}\n\n"),
              std::string::npos) << offen;
    dialog.reset();
    int runden = 0;
    fern.zustand = [&] { return "{\"t\":" + std::to_string(runden) + "}"; };
    const std::string zu = strom("\"t\":3", [&] { runden = static_cast<int>(schleife.jetzt() / 1000); });
    // The dialog's event follows a state, so the stretch after the last state is where it would
    // show up.
    const auto letzter = zu.rfind("event: zustand");
    ASSERT_NE(letzter, std::string::npos) << zu;
    EXPECT_EQ(zu.find("event: brauerruf", letzter), std::string::npos) << zu;
}

// Each shut-off is told once: one reported before the release at the release, a later
// one at once; the desktop hears the same as the push service.
TEST(Notabschaltung, JedeEinmalGemeldetAuchVorDerFreigabe) {
    // The remote access stays switched off here: the reports do not depend on a running server.
    Fernteile t;
    std::vector<std::string> gemeldet;
    t.fern.push().gemeldet.verbinden([&](const Pushnachricht& n) { gemeldet.push_back(n.titel + ": " + n.text); });
    t.fern.notabschaltungMelden("vorher");
    EXPECT_TRUE(gemeldet.empty());
    t.fern.freigeben();
    // A second release must not repeat the report that the first one delivered.
    t.fern.freigeben();
    t.fern.notabschaltungMelden("Sudlino stand 9 Sekunden still");
    // Runs past a full second, so a repetition on a one-second beat would be caught too.
    t.schleife.laufe(1100);
    EXPECT_EQ(gemeldet, (std::vector<std::string>{"Notabschaltung: vorher", "Notabschaltung: Sudlino stand 9 Sekunden still"}));
}

TEST_F(FernTest, DieKurveDesBrauLogs) {
    EXPECT_EQ(get("/api/log")->body, R"({"ist":[],"ms":[],"soll":[]})");  // no log yet
    const auto pfad = ordner.pfad / "log_Pils.log";
    // The unreadable line is dropped whole. The last one keeps its time and target although its
    // temperature is no number, so the three lists stay equally long with a null in the gap.
    test::schreibeRoh(pfad, "16.12.2024;14:03:05;1;0;0;0;21;65;\r\n16.12.2024;14:03:10;1;1;1;0;62.5;65;\r\n"
                            "kaputt\r\n16.12.2024;14:03:15;0;1;1;1;abc;65;\r\n");
    fern.logpfad = [&] { return pfad; };
    const auto r = get("/api/log");
    ASSERT_EQ(r->status, 200);
    // 14:03:05 of the first line; the other two kept lines follow 5 and 10 seconds later.
    const int64_t t0 = DatumZeit{2024, 12, 16, 14, 3, 5, 0}.alsMillisekunden();
    EXPECT_EQ(r->body, "{\"ist\":[21.0,62.5,null],\"ms\":[" + std::to_string(t0) + "," + std::to_string(t0 + 5000) + "," +
                           std::to_string(t0 + 10000) + "],\"soll\":[65.0,65.0,65.0]}");
    EXPECT_EQ(get("/api/log", "")->status, 401);
}

TEST(Ferntoken, HundertachtundzwanzigZufaelligeBits) {
    const std::string a = neuerFerntoken(), b = neuerFerntoken();
    // 32 hex digits of 4 bits each make the 128 bits.
    EXPECT_EQ(a.size(), 32u);
    EXPECT_EQ(a.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_NE(a, b);
}

TEST(Ferntoken, WirdBeimErstenEinschaltenGemacht) {
    Fernteile t;
    Einstellungen& einst = t.einst;
    Fernzugriff& fern = t.fern;
    fern.freigeben();
    EXPECT_TRUE(einst.wert(EZ::FernzugriffToken).empty());  // off: nothing made
    einst.setzeFlag(EZ::Fernzugriff, true);
    einst.reagieren(EZ::Fernzugriff, Anlass::Aenderung);
    EXPECT_TRUE(fern.laeuft());
    EXPECT_EQ(einst.wert(EZ::FernzugriffToken).size(), 32u);
    // The address is built from the port setting, here still "0", and not from the port the system
    // picked.
    EXPECT_EQ(fern.seitenadresse("x"), "http://127.0.0.1:0/?token=" + einst.wert(EZ::FernzugriffToken));
}

// Kept protected like the plug passwords (the per-user key), used and shown in clear.
TEST(Ferntoken, GeschuetztGespeichertImQrCodeKlar) {
    Fernteile t;
    // Declared before the modules that hold its address, so it is destroyed after them.
    Passwortschutz schutz(t.ordner.pfad / "schluessel");
    const auto token = [](const Fernzugriff& f) { return f.adresse().substr(f.adresse().find("token=") + 6); };
    // Each new module on the same settings plays a fresh start of the program; the one before is
    // reset first, as if the program had ended.
    const auto neu = [&] {
        return std::make_unique<Fernzugriff>(t.schleife, t.uhr, t.inst, t.einst, t.bp, t.anzeige, t.befehle,
                                             t.warnungen, &schutz);
    };
    t.einst.setzeFlag(EZ::Fernzugriff, true);
    auto erster = neu();
    erster->freigeben();
    ASSERT_TRUE(erster->laeuft());
    const std::string gespeichert = t.einst.wert(EZ::FernzugriffToken);
    const std::string klar = token(*erster);
    EXPECT_TRUE(Passwortschutz::istGeschuetzt(gespeichert)) << gespeichert;
    EXPECT_EQ(klar.size(), 32u);
    // The stored text must not contain the token in clear anywhere, not even behind the mark of
    // protection.
    EXPECT_EQ(gespeichert.find(klar), std::string::npos);
    EXPECT_FALSE(t.warnungen.gemeldet("Fernzugriff-Token"));
    erster.reset();

    // The next start opens the same token and leaves the stored text as it was.
    auto zweiter = neu();
    zweiter->freigeben();
    EXPECT_EQ(token(*zweiter), klar);
    // Sealing it again at each start could change the stored text although the token is the same.
    EXPECT_EQ(t.einst.wert(EZ::FernzugriffToken), gespeichert);
    zweiter.reset();

    // One typed in clear is taken, and stored protected.
    t.einst.setzeWert(EZ::FernzugriffToken, Token);
    auto dritter = neu();
    dritter->freigeben();
    EXPECT_EQ(token(*dritter), Token);
    EXPECT_TRUE(Passwortschutz::istGeschuetzt(t.einst.wert(EZ::FernzugriffToken)));
}

}  // namespace
}  // namespace sudlino
