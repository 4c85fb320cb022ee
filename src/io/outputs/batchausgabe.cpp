/*
 * Runs the switch scripts as a round of timed steps on the loop. senden stores the newest states
 * and either starts a round or asks for one more; schritt starts one file and sets the timer for
 * the next. runde_ stays true until naechsteStarten finds nothing left, and abschliessen drives
 * the same round to its end in a plain loop.
 */
#include "io/outputs/batchausgabe.h"

namespace sudlino {

namespace {
constexpr std::array<Ausgang, 4> reihenfolge = {Ausgang::Ruehrwerk, Ausgang::Heizung, Ausgang::Alarm, Ausgang::Pumpe};
}

Batchausgabe::Batchausgabe(Schleife& schleife, Prozessstarter& starter, Meldungen& meldungen,
                           const std::array<std::string, 8>& dateien)
    : starter_(starter), meldungen_(meldungen), dateien_(dateien), schritt_(schleife, "BatchSchritt", Abstand) {
    schritt_.setzeHandler([this] { schritt(); });
}

void Batchausgabe::senden(const Relaiswerte& w) {
    neueste_ = w;
    if (runde_) {
        nochmal_ = true;
        return;
    }
    runde_ = true;
    naechste_ = 0;
    schritt();
}

bool Batchausgabe::naechsteStarten(std::vector<std::string>& gescheitert) {
    for (;;) {
        if (naechste_ == reihenfolge.size()) {
            // However many calls came during the round, together they cost one further round.
            if (!nochmal_) return false;
            nochmal_ = false;
            naechste_ = 0;
        }
        const Ausgang a = reihenfolge[naechste_++];
        // Two paths per output, on before off: output number 1 switched off takes index 3.
        const std::string& datei = dateien_[static_cast<size_t>(a) * 2 + (neueste_.ein(a) ? 0 : 1)];
        Gestartet& vorher = zuletzt_[static_cast<size_t>(a)];
        // A skipped or failed file does not end the search, so the next output follows without the
        // 50 ms gap.
        if (vorher.pid != 0 && vorher.datei == datei && starter_.laeuft(vorher.pid)) continue;
        if (const auto pid = starter_.starten(datei)) {
            vorher = {datei, *pid};
            return true;
        }
        gescheitert.push_back(datei);
    }
}

void Batchausgabe::schritt() {
    schritt_.stoppen();
    std::vector<std::string> gescheitert;
    if (naechsteStarten(gescheitert)) schritt_.starten();
    else runde_ = false;
    // The round goes on while a notice waits for the brewer.
    for (const auto& d : gescheitert) fehlschlag(d);
}

bool Batchausgabe::abschliessen(int) {
    if (!runde_) return true;
    schritt_.stoppen();
    std::vector<std::string> gescheitert;
    while (naechsteStarten(gescheitert)) {
    }
    runde_ = false;
    return gescheitert.empty();
}

void Batchausgabe::fehlschlag(const std::string& datei) {
    // Later rounds may fail on the same file while its notice is still open; the set keeps that to
    // one notice per file at a time.
    if (!offeneHinweise_.insert(datei).second) return;
    meldungen_.hinweis("Es ist ein Fehler beim ausführen von " + datei + " aufgetreten");
    offeneHinweise_.erase(datei);
}

}  // namespace sudlino
