#pragma once
// The HTTP server of the phone page (cpp-httplib on threads of its own). Its threads
// never touch the program: every request that needs the program's state or changes it is
// handed to the loop and answered from there, so a request is just another event of the
// loop, like a click. A request the loop has not taken up within a few seconds is
// answered 503 and is then never carried out.
//
// Every /api/ request needs the token, as "Authorization: Bearer TOKEN" or "?token=";
// a missing or wrong one gets 401 with no state, and five of them from one address in a
// minute lock that address out for a minute (429). Headers, bodies, and the time a
// client may take are bounded.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "base/schleife.h"
#include "fern/fernauftrag.h"

namespace sudlino {

struct Fernantwort {
    int status = 200;
    std::string json;
};

// The token compared in constant time (its length is no secret).
bool tokenPasst(std::string_view erwartet, std::string_view gegeben);
// Loopback, private (RFC 1918, unique local) and link-local addresses: the LAN.
bool istLanAdresse(std::string_view ip);

class Fernserver {
public:
    // Run on the loop's thread.
    struct Auftraege {
        std::function<std::string()> zustand;  // the state line, JSON
        std::function<Fernantwort(const Fernauftrag&, const std::string& von)> befehl;
        // The brew log in use or last used; empty when there is none.
        std::function<std::filesystem::path()> logpfad = [] { return std::filesystem::path(); };
    };
    struct Rahmen {
        std::string adresse = "0.0.0.0";  // to listen on
        int port = 8017;                   // 0: any free port (tests)
        std::string token;
        bool nurLan = true;  // refuse peers outside the LAN
        std::filesystem::path seitenordner;  // the page's files (index.html, seite.js, seite.css)
    };
    // Push streams at once; one more is answered 503.
    static constexpr int Hoechststroeme = 24;
    // Milliseconds the server thread waits for the loop to take a request up.
    static constexpr int Schleifenfrist = 3000;

    Fernserver(Schleife& schleife, Auftraege auftraege);
    ~Fernserver();
    Fernserver(const Fernserver&) = delete;
    Fernserver& operator=(const Fernserver&) = delete;

    // Listens (a server already running is stopped first); false with the reason.
    bool starten(const Rahmen& rahmen, std::string& fehler);
    void stoppen();
    // The state for the push stream (GET /api/ereignisse); on the loop's thread. It only
    // replaces a text under a lock: a client that does not read costs the loop nothing.
    void veroeffentlichen(std::string zustand);
    // Another event of the stream, sent after each state until it is set empty (the
    // brewer call's text, an emergency shut-off). `json` is one line. On the loop's thread.
    void ereignisSetzen(const std::string& name, std::string json);
    bool laeuft() const;
    int port() const;

private:
    struct Innen;
    std::unique_ptr<Innen> innen_;
};

}  // namespace sudlino
