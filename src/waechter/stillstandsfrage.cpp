/*
 * Holds the outputs back after a standstill, asks the user whether to continue, and then releases
 * them in the order the answer requires. melden() sets the hold at once but leaves the question to
 * the loop, where fragen() pauses a running process and waits for the answer. A separate function
 * fetches the stored report for display.
 */
#include "waechter/stillstandsfrage.h"

#include <system_error>

#include "waechter/notabschaltung.h"

namespace sudlino {

Stillstandsfrage::Stillstandsfrage(Schleife& schleife, RelaisAusgabe& ausgabe, Prozess& prozess,
                                   const Brauprozess& bp, Meldungen& meldungen)
    : schleife_(schleife), ausgabe_(ausgabe), prozess_(prozess), bp_(bp), meldungen_(meldungen) {}

std::string Stillstandsfrage::text(int sekunden) {
    return "Sudlino stand " + std::to_string(sekunden) +
           " Sekunden still; alle Ausgänge wurden ausgeschaltet. Fortsetzen?";
}

void Stillstandsfrage::melden(int sekunden) {
    ausgabe_.zurueckhalten(true);
    // A second freeze while the question waits is the same question.
    if (offen_) return;
    offen_ = true;
    schleife_.spaeter([this, sekunden] { fragen(sekunden); });
}

void Stillstandsfrage::fragen(int sekunden) {
    if (ende_) return;
    const bool lief = bp_.zustand == Zustand::Laeuft;
    if (lief) prozess_.Pause();
    const int antwort = meldungen_.rueckfrage(text(sekunden), Dialogart::Warnung, {"Ja", "Nein"});
    // The program may have ended while the question was open; the hold then stays and nothing is
    // restarted.
    if (ende_) return;
    offen_ = false;
    ausgabe_.zurueckhalten(false);
    // Only a process that this question paused is started again; after "Nein" it stays paused,
    // though the hold is lifted either way.
    if (antwort == Ergebnis::Ok && lief) prozess_.Start();
    ausgabe_.ausgeben();
}

std::optional<std::string> NotabschaltungNehmen(const Installation& inst) {
    const auto pfad = inst.pfad(Notabschaltungsdatei);
    const auto bericht = notabschaltungLesen(pfad);
    std::error_code ec;
    // Removed even if it could not be read, so a damaged file does not come back at every start; a
    // missing one is no error here.
    std::filesystem::remove(pfad, ec);
    if (!bericht) return std::nullopt;
    return notabschaltungstext(*bericht);
}

}  // namespace sudlino
