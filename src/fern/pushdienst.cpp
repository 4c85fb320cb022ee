/*
 * Sends push messages to an ntfy server when the brewer is called or the program ends. A timer
 * compares the process with its last seen state, and each message is kept under a number until it
 * is delivered or its attempts run out. The requests go to a worker, whose answers return through
 * the loop, so the table of open messages is touched only there. Nothing is sent before freigeben.
 */
#include "fern/pushdienst.h"

#include <map>

#include <nlohmann/json.hpp>

namespace sudlino {

// The topic goes into the JSON body, so the request is posted to the server's root and not to a
// topic's address. tags is a list, here with one entry.
std::string ntfyKoerper(const std::string& thema, const Pushnachricht& n) {
    nlohmann::json j{{"topic", thema}, {"title", n.titel}, {"message", n.text}, {"priority", n.prioritaet}};
    if (!n.tag.empty()) j["tags"] = {n.tag};
    return j.dump();
}

// The messages not yet delivered, by number, with the attempts left.
struct Pushdienst::Offen {
    struct Eintrag {
        HttpAnfrage anfrage;
        int uebrig;
        // Made at the first failure and reused for later ones; empty for a message that arrives at
        // once.
        std::unique_ptr<Timer> wiederholung;
    };
    std::map<uint64_t, Eintrag> nachrichten;
    uint64_t naechste = 0;
};

Pushdienst::Pushdienst(Schleife& schleife, Einstellungen& einst, const Brauprozess& bp, Warnanzeige& warnungen)
    : PushTimer(schleife, "PushTimer", 1000),
      schleife_(schleife),
      einst_(einst),
      bp_(bp),
      warnungen_(warnungen),
      offen_(std::make_unique<Offen>()) {
    PushTimer.setzeHandler([this] { pruefen(); });
}

// The worker goes first, while the members its callback uses still exist; results already posted
// to the loop see lebt_ as false and do nothing.
Pushdienst::~Pushdienst() {
    *lebt_ = false;
    arbeiter_.reset();
}

void Pushdienst::freigeben() {
    if (arbeiter_) return;
    // The worker's answers come back on the loop's thread, unless the service is gone.
    arbeiter_ = std::make_unique<HttpArbeiter>(
        [this, lebt = lebt_](uint64_t nummer, std::vector<HttpErgebnis> antworten) {
            // One request goes out per number, so only the first answer counts; any status from
            // 200 to 299 is a delivery.
            const bool zugestellt = !antworten.empty() && antworten[0].beantwortet && antworten[0].status / 100 == 2;
            schleife_.spaeter([this, lebt, nummer, zugestellt] {
                if (*lebt) ergebnis(nummer, zugestellt);
            });
        },
        10000);
    // The present state is the starting point: a call already open or a program already ended now
    // is not reported.
    rufVorher_ = bp_.Brauerrufoffen;
    zustandVorher_ = bp_.zustand;
    PushTimer.starten();
}

// Reports changes, not states: a call that stays open gives one message, and the next comes only
// after it was seen closed.
void Pushdienst::pruefen() {
    if (bp_.Brauerrufoffen && !rufVorher_)
        melden({"Brauerruf", brauerrufText(), 5, "bell"});
    if (bp_.zustand == Zustand::Beendet && zustandVorher_ != Zustand::Beendet)
        melden({"Brauvorgang beendet", "Das Programm ist zu Ende.", 3, "beer"});
    rufVorher_ = bp_.Brauerrufoffen;
    zustandVorher_ = bp_.zustand;
}

void Pushdienst::melden(const Pushnachricht& n) {
    if (!arbeiter_) return;
    gemeldet(n);
    senden(n);
}

// True means handed to the worker; the outcome arrives later in ergebnis. False means not yet
// enabled, or no server or topic set.
bool Pushdienst::senden(const Pushnachricht& n) {
    std::string url = einst_.wert(EZ::PushURL);
    const std::string& thema = einst_.wert(EZ::PushThema);
    if (!arbeiter_ || url.empty() || thema.empty()) return false;
    while (!url.empty() && url.back() == '/') url.pop_back();
    HttpAnfrage a;
    a.url = url + "/";
    a.https = true;
    a.koerper = ntfyKoerper(thema, n);
    a.kopfzeilen = {"Content-Type: application/json"};
    if (const std::string& token = einst_.wert(EZ::PushToken); !token.empty())
        a.kopfzeilen.push_back("Authorization: Bearer " + token);
    const uint64_t nummer = ++offen_->naechste;
    // Stored before the first attempt, because versuchen finds the request by its number.
    offen_->nachrichten[nummer] = {std::move(a), Versuche, nullptr};
    versuchen(nummer);
    return true;
}

// The attempt is counted when it starts. The request stays in the entry for a repeat.
void Pushdienst::versuchen(uint64_t nummer) {
    auto it = offen_->nachrichten.find(nummer);
    if (it == offen_->nachrichten.end()) return;
    --it->second.uebrig;
    arbeiter_->auftrag(nummer, {it->second.anfrage});
}

// With three attempts the count stands at 2, 1 and 0 when the answers come, so the third failure
// gives up and warns. All messages share the one "Push" warning, and any later delivery clears it.
void Pushdienst::ergebnis(uint64_t nummer, bool zugestellt) {
    auto it = offen_->nachrichten.find(nummer);
    if (it == offen_->nachrichten.end()) return;
    if (zugestellt) {
        offen_->nachrichten.erase(it);
        warnungen_.aufheben("Push");
        return;
    }
    if (it->second.uebrig <= 0) {
        offen_->nachrichten.erase(it);
        warnungen_.melden("Push", "Push-Nachricht nicht zugestellt (" + einst_.wert(EZ::PushURL) + ")");
        return;
    }
    // Again after a pause, on a timer of its own, so the loop never waits.
    auto& t = it->second.wiederholung;
    if (!t) {
        t = std::make_unique<Timer>(schleife_, "PushWiederholung", Wiederholabstand);
        // The timer is stopped first so that it fires once per failure; the next failure starts it
        // again. The raw pointer is valid here because the handler belongs to the timer itself.
        t->setzeHandler([this, nummer, tp = t.get()] {
            tp->stoppen();
            versuchen(nummer);
        });
    }
    t->starten();
}

}  // namespace sudlino
