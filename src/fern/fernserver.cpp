/*
 * Serves the phone page, the brew log, the commands and a stream of live events over HTTP.
 * Requests run on the library's worker threads, while the program's state belongs to the loop's
 * thread; aufSchleife carries work from one to the other and waits a limited time. State for the
 * streams goes the opposite way: veroeffentlichen and ereignisSetzen store it under a mutex, raise
 * a number and wake the streams. starten and stoppen enclose the life of the listening thread, and
 * stoppen joins it before the server is destroyed.
 */
#include "fern/fernserver.h"

#include <arpa/inet.h>
#include <sodium.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <fstream>
#include <iterator>
#include <mutex>
#include <chrono>
#include <future>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "fern/zugangssperre.h"
#include "log/logtabelle.h"

namespace sudlino {

// An empty expected token matches nothing, so a server without a token refuses every API request.
// sodium_memcmp needs equal lengths and takes the same time wherever the first difference lies.
bool tokenPasst(std::string_view erwartet, std::string_view gegeben) {
    if (erwartet.empty() || erwartet.size() != gegeben.size()) return false;
    return sodium_memcmp(erwartet.data(), gegeben.data(), erwartet.size()) == 0;
}

// Accepts loopback, private and link-local addresses of both families; text that is no address
// gives false.
bool istLanAdresse(std::string_view ip) {
    const std::string text(ip);
    in_addr v4{};
    if (inet_pton(AF_INET, text.c_str(), &v4) == 1) {
        const uint32_t a = ntohl(v4.s_addr);
        // The shifts compare network prefixes. For the 12-bit range, octets 172 and 20 give
        // 0xAC14, whose upper 12 bits are 0xAC1; octets 172 and 32 give 0xAC2 and fail.
        return (a >> 24) == 127 || (a >> 24) == 10 || (a >> 20) == 0xAC1 || (a >> 16) == 0xC0A8 ||
               (a >> 16) == 0xA9FE;
    }
    in6_addr v6{};
    if (inet_pton(AF_INET6, text.c_str(), &v6) != 1) return false;
    const unsigned char* b = v6.s6_addr;
    // The masks keep the 7 prefix bits of unique local and the 10 of link-local addresses: 0xFD &
    // 0xFE is 0xFC, so both halves of the unique local range pass.
    if (IN6_IS_ADDR_LOOPBACK(&v6) || (b[0] & 0xFE) == 0xFC || (b[0] == 0xFE && (b[1] & 0xC0) == 0x80)) return true;
    // A dual-stack socket reports IPv4 clients in this form. The last four bytes are judged by the
    // IPv4 rules, so the recursion goes one level deep.
    if (IN6_IS_ADDR_V4MAPPED(&v6)) {
        char v4text[INET_ADDRSTRLEN];
        return inet_ntop(AF_INET, b + 12, v4text, sizeof v4text) && istLanAdresse(v4text);
    }
    return false;
}

namespace {
// Enough for every push stream and a few requests beside them.
constexpr int Arbeitsfaeden = Fernserver::Hoechststroeme + 8;
constexpr size_t Seitengrenze = size_t{1} << 20;
constexpr auto Herzschlag = std::chrono::seconds(15);  // a comment keeps proxies from closing a quiet stream
constexpr size_t Koerpergrenze = 4096;  // far above any command; a larger body gets 413
constexpr time_t Lesefrist = 5;        // seconds a client may leave the socket silent

// Monotonic time for the lock-out: setting the PC's clock neither shortens nor prolongs it.
uint64_t jetztMs() {
    return static_cast<uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count());
}

// Escapes quotes and backslashes only, so the reason must contain no control characters such as
// line breaks. The callers pass fixed texts.
std::string fehlerJson(std::string_view grund) {
    std::string aus = "{\"fehler\":\"";
    for (const char c : grund) {
        if (c == '"' || c == '\\') aus += '\\';
        aus += c;
    }
    return aus + "\"}";
}

void antworten(httplib::Response& res, const Fernantwort& a) {
    res.status = a.status;
    res.set_header("Cache-Control", "no-store");
    res.set_content(a.json, "application/json; charset=utf-8");
}

// The header goes before the "token" parameter, which is there for callers that cannot set
// headers, such as a browser's EventSource. The view points into the request and must not outlive
// it.
std::string_view gegebenerToken(const httplib::Request& req) {
    static constexpr std::string_view bearer = "Bearer ";
    const auto it = req.headers.find("Authorization");
    if (it != req.headers.end() && std::string_view(it->second).starts_with(bearer))
        return std::string_view(it->second).substr(bearer.size());
    const auto p = req.params.find("token");
    return p != req.params.end() ? std::string_view(p->second) : std::string_view();
}

struct Seitendatei {
    const char* pfad;
    const char* datei;
    const char* art;
};
// Only these paths are served. A file name comes from this table and not from the request, so a
// path in a request cannot lead outside the page folder.
constexpr Seitendatei seitendateien[] = {
    {"/", "index.html", "text/html; charset=utf-8"},
    {"/seite.js", "seite.js", "text/javascript; charset=utf-8"},
    {"/seite.css", "seite.css", "text/css; charset=utf-8"},
    // The chart library, kept as it came, with its licence.
    {"/uPlot.iife.min.js", "uPlot.iife.min.js", "text/javascript; charset=utf-8"},
    {"/uPlot.min.css", "uPlot.min.css", "text/css; charset=utf-8"},
    {"/uPlot-LICENSE", "uPlot-LICENSE", "text/plain; charset=utf-8"},
};

std::optional<std::string> dateiLesen(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    if (!f) return std::nullopt;
    std::string inhalt((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    // A file above 1 MiB is treated like one that cannot be opened, and the caller answers 404.
    if (inhalt.size() > Seitengrenze) return std::nullopt;
    return inhalt;
}
}  // namespace

// {"ms":[…],"ist":[…],"soll":[…]}: time stamps (ms of the local time) and temperatures
// of the readable rows; a missing number is null.
std::string logpunkte(const std::filesystem::path& pfad) {
    // No path or an unreadable log gives three empty arrays, not an error.
    nlohmann::json ms = nlohmann::json::array(), ist = nlohmann::json::array(), soll = nlohmann::json::array();
    const auto tabelle = pfad.empty() ? std::nullopt : Logtabelle::lesen(pfad);
    if (tabelle)
        for (int64_t r = 0; r < tabelle->zeilen(); ++r) {
            const Logwerte& w = tabelle->werte(r);
            // A row without a time is left out of all three arrays, so they stay equally long and
            // one index means one row.
            if (w.ms == Logwerte::KeineZeit) continue;
            ms.push_back(w.ms);
            ist.push_back(std::isfinite(w.ist) ? nlohmann::json(w.ist) : nlohmann::json());
            soll.push_back(std::isfinite(w.soll) ? nlohmann::json(w.soll) : nlohmann::json());
        }
    return nlohmann::json{{"ms", ms}, {"ist", ist}, {"soll", soll}}.dump();
}

// Everything the worker threads and the loop share. Handlers keep its address, so it has to
// outlive the server it owns.
struct Fernserver::Innen {
    Schleife& schleife;
    Auftraege auftraege;
    Rahmen rahmen;
    std::unique_ptr<httplib::Server> server;
    std::thread faden;
    int port = 0;
    Zugangssperre sperre;
    // Read and written on the loop's thread only: tells requests still queued on the
    // loop that the server is gone.
    std::shared_ptr<bool> lebt = std::make_shared<bool>(true);
    // Atomic because aufSchleife polls it without the mutex; the streams read it under stromMutex.
    std::atomic<bool> beendet{false};
    // The latest state for the push streams and its number.
    std::mutex stromMutex;
    std::condition_variable stromWecker;
    std::string stand;
    std::vector<std::pair<std::string, std::string>> ereignisse;  // name, JSON
    // Raised with every change. A stream compares it with the number it sent last, so it needs no
    // queue of its own.
    uint64_t standNummer = 0;
    std::atomic<int> stroeme{0};

    Innen(Schleife& s, Auftraege a) : schleife(s), auftraege(std::move(a)) {}

    // Runs f on the loop and waits for it. Nothing when the loop did not take it up in
    // time or the server is stopping; f then never runs. Taken up but not done in time
    // (a modal dialog at the PC): 202.
    template <class F>
    std::optional<Fernantwort> aufSchleife(F f) {
        // The loop and the waiting worker compete for the step away from Wartend. The atomic
        // exchange lets exactly one win, so a job is either taken up or expired, never both.
        enum : int { Wartend, Laeuft, Verfallen };
        struct Auftrag {
            std::atomic<int> stand{Wartend};
            std::promise<Fernantwort> ergebnis;
        };
        // Shared by both sides, because the worker may answer 202 and leave while the loop still
        // has to store the result.
        auto auftrag = std::make_shared<Auftrag>();
        auto fertig = auftrag->ergebnis.get_future();
        // The flag is captured as its own shared pointer and tested first: f may refer to this
        // object, which can be gone by the time the loop gets here.
        schleife.spaeter([auftrag, lebt = lebt, f = std::move(f)]() mutable {
            int erwartet = Wartend;
            if (!*lebt || !auftrag->stand.compare_exchange_strong(erwartet, Laeuft)) return;
            auftrag->ergebnis.set_value(f());
        });
        const auto ende = std::chrono::steady_clock::now() + std::chrono::milliseconds(Schleifenfrist);
        // Waits in steps of 20 ms instead of once for the whole limit, so that a stop is noticed
        // soon. stoppen relies on this when it runs on the loop's thread, which could not finish
        // the job while it joins.
        while (fertig.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready) {
            if (std::chrono::steady_clock::now() < ende && !beendet) continue;
            int erwartet = Wartend;
            // Winning this exchange withdraws the job: the loop's own exchange then fails and f is
            // skipped.
            if (auftrag->stand.compare_exchange_strong(erwartet, Verfallen) || beendet) return std::nullopt;
            // Taken up, but held on the loop (a dialog at the PC): it is under way.
            return Fernantwort{202, "{\"angenommen\":true}"};
        }
        return fertig.get();
    }

    // The gate of every /api/ request: the LAN, the lock-out, the token.
    bool zugelassen(const httplib::Request& req, httplib::Response& res) {
        const std::string& von = req.remote_addr;
        // Comes first, so a caller from outside gets 403 and does not count as a failed attempt.
        if (rahmen.nurLan && !istLanAdresse(von)) {
            antworten(res, {403, fehlerJson("nur aus dem lokalen Netz")});
            return false;
        }
        const uint64_t t = jetztMs();
        // Tested before the token: during the lock-out even the right token gets 429, so guessing
        // on brings no information.
        if (sperre.gesperrt(von, t)) {
            antworten(res, {429, fehlerJson("zu viele falsche Token, gesperrt")});
            return false;
        }
        if (!tokenPasst(rahmen.token, gegebenerToken(req))) {
            sperre.fehlversuch(von, t);
            antworten(res, {401, fehlerJson("Token fehlt oder ist falsch")});
            return false;
        }
        return true;
    }

    void stromOeffnen(httplib::Response& res) {
        // Counts first and compares afterwards, so two clients arriving together cannot both take
        // the last place. A refused stream gives its place back here, an accepted one when the
        // library releases the provider.
        if (++stroeme > Hoechststroeme) {
            --stroeme;
            return antworten(res, {503, fehlerJson("zu viele Verbindungen")});
        }
        res.set_header("Cache-Control", "no-store");
        // The library calls the provider again and again until it returns false. Each call sends
        // one message and otherwise sleeps, so an open stream occupies a worker thread for as long
        // as it lasts.
        res.set_chunked_content_provider(
            "text/event-stream",
            [this, gesehen = uint64_t{0}, erstes = true](size_t, httplib::DataSink& sink) mutable {
                std::string nachricht;
                // Tells the browser to reconnect 2 seconds after a break. The new stream starts
                // with gesehen 0 and so gets the current state at once, provided one was ever set.
                if (erstes) nachricht = "retry: 2000\n\n";
                erstes = false;
                {
                    std::unique_lock l(stromMutex);
                    // A change made while the last message was being written is found by the
                    // predicate without any wake-up. A slow client skips states: with 4 seen and 7
                    // current it gets one message and continues from 7.
                    const bool neu = stromWecker.wait_for(l, Herzschlag, [&] { return beendet || standNummer != gesehen; });
                    if (beendet) return false;
                    if (neu) {
                        gesehen = standNummer;
                        // The JSON must be a single line, because a line break ends the data
                        // field. The events in force follow with every state, so a client that
                        // joins late learns them too.
                        nachricht += "event: zustand\ndata: " + stand + "\n\n";
                        for (const auto& [name, json] : ereignisse)
                            nachricht += "event: " + name + "\ndata: " + json + "\n\n";
                    } else {
                        nachricht += ": da\n\n";
                    }
                }
                // The lock is released by now, so a client that reads slowly does not hold up
                // veroeffentlichen on the mutex. A failed write returns false and ends the stream.
                return sink.write(nachricht.data(), nachricht.size());
            },
            [this](bool) { --stroeme; });
    }

    void wegeEinrichten(httplib::Server& s) {
        s.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
            // Only the API passes the gate. The page's own files load without a token. Unhandled
            // means that normal routing goes on.
            if (!req.path.starts_with("/api/")) return httplib::Server::HandlerResponse::Unhandled;
            return zugelassen(req, res) ? httplib::Server::HandlerResponse::Unhandled
                                        : httplib::Server::HandlerResponse::Handled;
        });
        s.Get("/api/zustand", [this](const httplib::Request&, httplib::Response& res) {
            const auto a = aufSchleife([this] { return Fernantwort{200, auftraege.zustand()}; });
            antworten(res, a.value_or(Fernantwort{503, fehlerJson("Programm antwortet nicht")}));
        });
        // The brew log's points; the file is read here, its name comes from the loop.
        s.Get("/api/log", [this](const httplib::Request&, httplib::Response& res) {
            std::filesystem::path pfad;
            const auto a = aufSchleife([this, &pfad] {
                pfad = auftraege.logpfad();
                return Fernantwort{};
            });
            if (!a) return antworten(res, {503, fehlerJson("Programm antwortet nicht")});
            antworten(res, {200, logpunkte(pfad)});
        });
        s.Get("/api/ereignisse", [this](const httplib::Request&, httplib::Response& res) { stromOeffnen(res); });
        // The handlers keep a reference to the table row, which is possible because the table has
        // static lifetime.
        for (const auto& d : seitendateien)
            s.Get(d.pfad, [this, &d](const httplib::Request&, httplib::Response& res) {
                // Read anew for each request, so a replaced file takes effect without a restart;
                // "no-cache" makes the browser ask again before using its copy.
                const auto inhalt = dateiLesen(rahmen.seitenordner / d.datei);
                if (!inhalt) return antworten(res, {404, fehlerJson("Seite fehlt")});
                res.set_header("Cache-Control", "no-cache");
                res.set_content(*inhalt, d.art);
            });
        // The token travels in the page's address: no other site may learn it.
        s.set_post_routing_handler([](const httplib::Request&, httplib::Response& res) {
            res.set_header("Referrer-Policy", "no-referrer");
            res.set_header("X-Content-Type-Options", "nosniff");
            res.set_header("Content-Security-Policy", "default-src 'self'; frame-ancestors 'none'");
        });
        s.Post("/api/befehl", [this](const httplib::Request& req, httplib::Response& res) {
            // Parsed on the worker thread, so a malformed body is answered with 400 and never
            // reaches the loop.
            auto gelesen = fernauftragLesen(req.body);
            if (auto* grund = std::get_if<std::string>(&gelesen)) return antworten(res, {400, fehlerJson(*grund)});
            const Fernauftrag b = std::get<Fernauftrag>(gelesen);
            // Command and sender are copied into the job, since the request is gone if the handler
            // answers 202 before the loop has finished.
            const auto a = aufSchleife([this, b, von = req.remote_addr] { return auftraege.befehl(b, von); });
            antworten(res, a.value_or(Fernantwort{503, fehlerJson("Programm antwortet nicht")}));
        });
    }
};

Fernserver::Fernserver(Schleife& schleife, Auftraege auftraege)
    : innen_(std::make_unique<Innen>(schleife, std::move(auftraege))) {}

// Has to run on the loop's thread, where lebt is read. Jobs still queued hold their own reference
// to the flag and find it false after this object is gone.
Fernserver::~Fernserver() {
    stoppen();
    *innen_->lebt = false;
}

// Restarts a running server with the new settings. On failure the old server stays stopped,
// laeuft() is false and fehler holds the reason.
bool Fernserver::starten(const Rahmen& rahmen, std::string& fehler) {
    stoppen();
    Innen& i = *innen_;
    // The workers read rahmen without a lock. That works because it changes only here, after
    // stoppen has joined all of them.
    i.rahmen = rahmen;
    i.beendet = false;
    auto s = std::make_unique<httplib::Server>();
    // The server takes ownership of the pool. Its size leaves 8 threads for other requests when
    // every stream place is taken.
    s->new_task_queue = [] { return new httplib::ThreadPool(Arbeitsfaeden); };
    s->set_payload_max_length(Koerpergrenze);
    s->set_read_timeout(Lesefrist, 0);
    s->set_write_timeout(Lesefrist, 0);
    s->set_keep_alive_timeout(Lesefrist);
    s->set_keep_alive_max_count(100);
    // SO_REUSEADDR only: the library's default also sets SO_REUSEPORT, which would let a
    // second program bind the same port and take over part of the connections.
    s->set_socket_options([](socket_t sock) {
        int ja = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &ja, sizeof ja);
    });
    i.wegeEinrichten(*s);
    // Port 0 lets the system choose a free one, and port() then tells which. Both ways of binding
    // end in -1 on failure.
    const int port = rahmen.port == 0 ? s->bind_to_any_port(rahmen.adresse)
                                      : (s->bind_to_port(rahmen.adresse, rahmen.port) ? rahmen.port : -1);
    if (port <= 0) {
        fehler = "Port " + std::to_string(rahmen.port) + " an " + rahmen.adresse + " nicht verfügbar";
        return false;
    }
    i.port = port;
    i.server = std::move(s);
    // The thread gets the bare pointer; it stays valid because stoppen joins before it resets the
    // server.
    i.faden = std::thread([srv = i.server.get()] { srv->listen_after_bind(); });
    // A stop before the listening loop runs would be lost and the join would hang.
    for (int ms = 0; !i.server->is_running() && ms < 2000; ++ms) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

// Ends the streams, the waiting requests and then the listening thread. Without a server it does
// nothing, so repeated calls are fine.
void Fernserver::stoppen() {
    Innen& i = *innen_;
    if (!i.server) return;
    {
        // Set under the mutex although it is atomic: otherwise a stream could test it, miss the
        // wake-up just before falling asleep and hold up the join until its next heartbeat, up to
        // 15 seconds.
        std::lock_guard g(i.stromMutex);
        i.beendet = true;
    }
    i.stromWecker.notify_all();
    i.server->stop();
    // The listening loop shuts its worker pool down before it returns, so after the join no
    // handler uses this object any more.
    if (i.faden.joinable()) i.faden.join();
    i.server.reset();
    i.port = 0;
}

// Works without a running server too: the state is kept, and the first stream after a start
// receives it. Each call counts as a change, even with equal text.
void Fernserver::veroeffentlichen(std::string zustand) {
    Innen& i = *innen_;
    {
        std::lock_guard g(i.stromMutex);
        i.stand = std::move(zustand);
        ++i.standNummer;
    }
    i.stromWecker.notify_all();
}

// Adds, replaces or, with empty JSON, removes a lasting event. Clients get no message about a
// removal as such; the event is just absent from the next one.
void Fernserver::ereignisSetzen(const std::string& name, std::string json) {
    Innen& i = *innen_;
    {
        std::lock_guard g(i.stromMutex);
        auto& e = i.ereignisse;
        const auto it = std::find_if(e.begin(), e.end(), [&](const auto& p) { return p.first == name; });
        if (json.empty()) {
            if (it == e.end()) return;
            e.erase(it);
        } else if (it == e.end()) {
            e.emplace_back(name, std::move(json));
        } else if (it->second != json) {
            it->second = std::move(json);
        } else {
            // Equal JSON leaves the number alone and wakes nobody, so repeated calls with the same
            // value cause no traffic.
            return;
        }
        ++i.standNummer;
    }
    i.stromWecker.notify_all();
}

bool Fernserver::laeuft() const { return innen_->server != nullptr; }
// The port really bound, or 0 while the server is stopped.
int Fernserver::port() const { return innen_->port; }

}  // namespace sudlino
