#pragma once
// Notifications that reach the brewer away from the PC, through a push service of his
// choice that takes a plain HTTP POST (the ntfy protocol: a JSON message to the server's
// root with topic, title, message, priority and tags; an optional token as
// "Authorization: Bearer"). Sent once per event: a brewer call begins, the program ends,
// a supervision warning, an emergency shut-off; the same events go to the desktop's
// notifications through `gemeldet`.
// A message that cannot be delivered is tried again a few times, then told in the red
// label; the sending runs on a worker thread and never holds the loop.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "base/schleife.h"
#include "base/signal.h"
#include "base/warnanzeige.h"
#include "core/brauprozess.h"
#include "core/einstellungen.h"
#include "io/outputs/httparbeiter.h"

namespace sudlino {

struct Pushnachricht {
    std::string titel, text;
    int prioritaet = 3;  // 1 … 5
    std::string tag;     // an emoji short code ("bell")
};

// The JSON body of a message to `thema`.
std::string ntfyKoerper(const std::string& thema, const Pushnachricht& n);

class Pushdienst {
public:
    static constexpr int Versuche = 3;
    static constexpr int64_t Wiederholabstand = 5000;

    Pushdienst(Schleife& schleife, Einstellungen& einst, const Brauprozess& bp, Warnanzeige& warnungen);
    ~Pushdienst();
    Pushdienst(const Pushdienst&) = delete;
    Pushdienst& operator=(const Pushdienst&) = delete;

    // The message of a brewer call (the owner adds the rest's own text).
    std::function<std::string()> brauerrufText = [] { return std::string("Rast wurde beendet – der Brauer wird gerufen."); };

    // Watches the process once a second for the events.
    Timer PushTimer;
    // From now on messages are sent (the real program and the real-time dry run).
    void freigeben();
    // An event for the brewer, once released: told to `gemeldet` and sent to the push
    // service.
    void melden(const Pushnachricht& n);
    Signal<const Pushnachricht&> gemeldet;
    // Sends at once when a server and a topic are set; false otherwise.
    bool senden(const Pushnachricht& n);

private:
    void pruefen();
    void versuchen(uint64_t nummer);
    void ergebnis(uint64_t nummer, bool zugestellt);

    Schleife& schleife_;
    Einstellungen& einst_;
    const Brauprozess& bp_;
    Warnanzeige& warnungen_;
    std::shared_ptr<bool> lebt_ = std::make_shared<bool>(true);
    std::unique_ptr<HttpArbeiter> arbeiter_;
    struct Offen;
    std::unique_ptr<Offen> offen_;
    bool rufVorher_ = false;
    Zustand zustandVorher_ = Zustand::Beendet;
};

}  // namespace sudlino
