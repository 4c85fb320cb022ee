/*
 * Runs the version check against a real HTTP server on the loopback address, so that fetching,
 * time-outs and status codes are exercised along with the comparison. Each networked case starts a
 * server, points a fresh fixture at its address and calls the check. The fixture then holds what
 * came out: the memo text, the dialogs shown and the addresses opened. Dialog answers must be set
 * before the call, because the check asks while it runs. The last two tests need no server: one
 * has the check switched off, the other takes host names out of addresses.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "base/anzeige.h"
#include "gemeinsam/listendialoge.h"
#include "persist/versionspruefung.h"

using namespace sudlino;
using sudlino::test::Listendialoge;

namespace {
// A real HTTP server on 127.0.0.1 with a free port, run in a thread.
class Versionsserver {
public:
    Versionsserver() {
        port_ = server_.bind_to_any_port("127.0.0.1");
        // Binding comes first so that the port is known before the thread starts. The thread
        // starts in the body, when the mutex, condition and flag declared after it already exist.
        faden_ = std::thread([this] { server_.listen_after_bind(); });
        // stop() only ends a server that already runs.
        while (!server_.is_running()) std::this_thread::yield();
    }
    ~Versionsserver() {
        // A handler still waiting in haengt() would keep the server thread from ending and join()
        // from returning, so it is released before the stop.
        freigeben();
        server_.stop();
        faden_.join();
    }
    void seite(std::string inhalt, int status = 200) {
        // Text and status are captured by value, since the handler runs on a server thread after
        // this call has returned.
        server_.Get("/Help/version.html", [inhalt, status](const httplib::Request&, httplib::Response& r) {
            r.status = status;
            r.set_content(inhalt, "text/html");
        });
    }
    // The handler holds the answer back until released, longer than the client waits.
    void haengt() {
        server_.Get("/Help/version.html", [this](const httplib::Request&, httplib::Response& r) {
            std::unique_lock l(m_);
            // The flag as condition covers spurious wake-ups and a release that came before the
            // wait began.
            cv_.wait(l, [this] { return frei_; });
            r.set_content("V 1.64\n", "text/html");
        });
    }
    void freigeben() {
        {
            std::lock_guard l(m_);
            frei_ = true;
        }
        cv_.notify_all();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    int port() const { return port_; }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread faden_;
    std::mutex m_;
    std::condition_variable cv_;
    bool frei_ = false;
};

// The order of the members matters: meldungen is built from dialoge, and pruefung comes last
// because it uses the others. Its lambdas hold this, so an instance must stay where it was made.
struct Pruefstand {
    Listendialoge dialoge;
    Meldungen meldungen = test::meldungenFuer(dialoge);
    Anzeige anzeige;
    std::vector<std::string> geoeffnet;
    // Short limits keep the test with the silent server quick.
    HttpZeitlimit limit{std::chrono::milliseconds(300), std::chrono::milliseconds(400)};
    Versionspruefung pruefung{meldungen, [this](const std::string& t) { anzeige.setzeText(Steuer::Memo2, t); },
                              [this](const std::string& u) { geoeffnet.push_back(u); },
                              [this](const std::string& u) { return httpHolen(u, limit); }};
    std::string memo2() const { return anzeige.text(Steuer::Memo2); }
};
}  // namespace

TEST(Versionspruefung, SeitenGegenEchtenServer) {
    struct Fall {
        const char* name;
        std::string seite;
        int status;
        Versionsstand erwartet;
        std::string memo2;  // with "{}" for nothing expected beyond the stand
    };
    // The cases pin the rule: "V 1.64" must be a whole line, exact in case and blanks, among the
    // first four. A match is enough even on a one-line page, but two lines without one count as
    // unreachable, not as outdated. CR LF reaches the memo as LF, and the body of a 404 or 500
    // does not reach it at all.
    const std::vector<Fall> faelle = {
        {"dritte Zeile", "V 1.63\r\nV 1.62\r\nV 1.64\r\nV 1.60\r\n", 200, Versionsstand::Aktuell,
         "V 1.63\nV 1.62\nV 1.64\nV 1.60\nVersion aktuell"},
        {"Kleinschreibung", "v 1.64\nV 1.63\nV 1.62\nV 1.61\n", 200, Versionsstand::NichtAktuell,
         "v 1.64\nV 1.63\nV 1.62\nV 1.61\nVersion nicht aktuell"},
        {"fuenfte Zeile zaehlt nicht", "a\nb\nc\nd\nV 1.64\n", 200, Versionsstand::NichtAktuell,
         "a\nb\nc\nd\nV 1.64\nVersion nicht aktuell"},
        {"Leerzeichen am Ende", "V 1.64 \nx\ny\nz\n", 200, Versionsstand::NichtAktuell,
         "V 1.64 \nx\ny\nz\nVersion nicht aktuell"},
        {"kurz aber aktuell", "V 1.64", 200, Versionsstand::Aktuell, "V 1.64\nVersion aktuell"},
        {"kurze Seite", "V 1.62\nV 1.63\n", 200, Versionsstand::NichtErreichbar, "V 1.62\nV 1.63"},
        {"leere Seite", "", 200, Versionsstand::NichtErreichbar, ""},
        {"404", "V 1.64\n", 404, Versionsstand::NichtErreichbar, ""},
        {"500", "V 1.64\n", 500, Versionsstand::NichtErreichbar, ""},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        Versionsserver server;
        server.seite(f.seite, f.status);
        Pruefstand p;
        // The slash at the end must not spoil the path; the next test gives the address without
        // one.
        p.pruefung.server = server.url() + "/";
        // Declines the download, so no address may be opened in any case.
        p.dialoge.antworten = {Ergebnis::Abbruch};
        EXPECT_EQ(p.pruefung.pruefe(true), f.erwartet);
        EXPECT_EQ(p.memo2(), f.memo2);
        EXPECT_TRUE(p.geoeffnet.empty());
        if (f.erwartet == Versionsstand::Aktuell) {
            EXPECT_TRUE(p.dialoge.gezeigt.empty());
            // Without a dialog there is no first entry for the checks below to read.
            continue;
        }
        ASSERT_EQ(p.dialoge.gezeigt.size(), 1u);
        const Meldung& m = p.dialoge.gezeigt[0];
        EXPECT_EQ(m.art, Dialogart::Information);
        EXPECT_EQ(m.platz.links, 370);
        EXPECT_EQ(m.platz.oben, 270);
        if (f.erwartet == Versionsstand::NichtAktuell) {
            EXPECT_EQ(m.text, "Neue Version verfügbar! Zur Downloadseite wechseln?");
            EXPECT_EQ(m.beschriftungen, (std::vector<std::string>{"Ja", "Nein"}));
        } else {
            // The message names the host alone, without scheme or port.
            EXPECT_EQ(m.text, "127.0.0.1 nicht erreichbar!");
            EXPECT_EQ(m.beschriftungen, std::vector<std::string>{"Ok"});
        }
    }
}

TEST(Versionspruefung, JaOeffnetDieDownloadseite) {
    Versionsserver server;
    server.seite("V 1.63\nV 1.62\nV 1.61\nV 1.60\n");
    Pruefstand p;
    p.pruefung.server = server.url();
    // Ok stands for the button labelled "Ja".
    p.dialoge.antworten = {Ergebnis::Ok};
    EXPECT_EQ(p.pruefung.pruefe(true), Versionsstand::NichtAktuell);
    EXPECT_EQ(p.geoeffnet, std::vector<std::string>{server.url() + "/Download.html"});
}

TEST(Versionspruefung, ServerAusOderStummGibtDenHinweis) {
    int geschlossen = 0;
    {
        // The inner block ends this server before the check runs, leaving a port number where it
        // no longer listens.
        Versionsserver weg;
        geschlossen = weg.port();
    }
    {
        Pruefstand p;
        p.pruefung.server = "http://127.0.0.1:" + std::to_string(geschlossen);
        EXPECT_EQ(p.pruefung.pruefe(true), Versionsstand::NichtErreichbar);
        ASSERT_EQ(p.dialoge.gezeigt.size(), 1u);
        EXPECT_EQ(p.dialoge.gezeigt[0].text, "127.0.0.1 nicht erreichbar!");
    }
    {
        Versionsserver stumm;
        stumm.haengt();
        Pruefstand p;
        p.pruefung.server = stumm.url();
        // Without the time-out this call would wait for the server for ever.
        EXPECT_EQ(p.pruefung.pruefe(true), Versionsstand::NichtErreichbar);
        // The page held back would have been a current one, yet none of it may show up.
        EXPECT_EQ(p.memo2(), "");
        ASSERT_EQ(p.dialoge.gezeigt.size(), 1u);
        EXPECT_EQ(p.dialoge.gezeigt[0].text, "127.0.0.1 nicht erreichbar!");
    }
}

TEST(Versionspruefung, AusGeschaltetFragtNiemanden) {
    Pruefstand p;
    bool abgerufen = false;
    // Built apart from the fixture's own check so that the fetch only records that it was called.
    // The opener stays empty because nothing may be opened here.
    Versionspruefung v(p.meldungen, [&](const std::string& t) { p.anzeige.setzeText(Steuer::Memo2, t); }, {},
                       [&](const std::string&) {
                           abgerufen = true;
                           return HttpAntwort{};
                       });
    EXPECT_EQ(v.pruefe(false), Versionsstand::Aus);
    EXPECT_EQ(p.anzeige.text(Steuer::Memo2), "Versionsprüfung aus");
    EXPECT_FALSE(abgerufen);
    EXPECT_TRUE(p.dialoge.gezeigt.empty());
}

TEST(Versionspruefung, HostnameDesServers) {
    EXPECT_EQ(hostname("http://www.sudlino.de"), "www.sudlino.de");
    EXPECT_EQ(hostname("http://www.sudlino.de:8080/pfad/"), "www.sudlino.de");
    EXPECT_EQ(hostname("https://nutzer@beispiel.de/"), "beispiel.de");
    // The colons inside the brackets belong to the IPv6 address; only the one after "]" starts the
    // port, so ":80" goes and "::1" stays.
    EXPECT_EQ(hostname("http://[::1]:80"), "::1");
    EXPECT_EQ(hostname("www.sudlino.de"), "www.sudlino.de");
}
