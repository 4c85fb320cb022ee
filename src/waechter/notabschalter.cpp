/*
 * Rebuilds settings from a plan, sets up the output drivers on a state in which every actuator is
 * zero, and sends that state in rounds until each channel has taken it or the rounds run out. The
 * dispatcher's channels and the Arduino board are served side by side, and both fill one result
 * list. Notices never wait for anyone: they are only counted, and the count feeds back into the
 * verdict on the scripts.
 */
#include "waechter/notabschalter.h"

#include <chrono>
#include <optional>
#include <thread>

#include "base/installation.h"
#include "base/meldungen.h"
#include "base/programmstarter.h"
#include "base/simschleife.h"
#include "base/steuerbefehle.h"
#include "core/aktoren.h"
#include "io/arduino/arduinoaus.h"
#include "waechter/abschaltplan.h"

namespace sudlino {

namespace {

// Notices are answered at once; each one means a channel did not take its order.
struct StummeDialoge : Dialoge {
    int zeige(const Meldung&) override {
        ++meldungen;
        return Ergebnis::Ok;
    }
    int meldungen = 0;
};

}  // namespace

std::vector<Notabschaltung::Kanal> allesAusschalten(const std::string& plan, const std::filesystem::path& installation,
                                                   const Abschaltrunden& r, Treiberbausatz bausatz) {
    SimSchleife schleife;
    Installation inst(installation);
    Einstellungen einst;
    // A plan that breaks off still switches what it named before.
    abschaltplanAnwenden(plan, einst);
    StummeDialoge dialoge;
    Meldungen meldungen(dialoge, [] { return Fensterlage{}; }, [] { return std::string("1"); });
    Steuerbefehle befehle;
    Aktoren aktoren;
    // The state has to be zero before the first ausgeben(), since this is what every round sends.
    aktoren.zustand.fill(0);
    Programmstarter starter(inst);
    RelaisAusgabe ausgabe(schleife, aktoren, einst);
    Ausgabetreiber treiber(schleife, einst, ausgabe, meldungen, inst, starter, befehle);
    treiber.geraeteFreigeben(std::move(bausatz));

    std::vector<std::pair<std::string, Kanal>> benutzt;
    if (einst.flag(EZ::LPT)) benutzt.emplace_back("Parallelport", Kanal::LPT);
    if (einst.flag(EZ::BATCH)) benutzt.emplace_back("Schaltskripte", Kanal::BATCH);
    if (einst.flag(EZ::WLAN)) benutzt.emplace_back("Steckdosen", Kanal::WLAN);
    // usbKanal() fills karte only if the flag is set, and a card type for which it returns false
    // gets no entry.
    if (Kanal karte; einst.flag(EZ::USB) && usbKanal(einst.kopie().karte(), karte))
        benutzt.emplace_back("Relaiskarte " + einst.kopie().kartentyp, karte);

    // The board is no channel of the dispatcher (it has a cycle of its own in the program).
    std::optional<ArduinoAus> arduino;
    if (const auto ae = arduinoeinstellungen(einst); ae.kanal && ae.art != Verbindungsart::Keine) arduino.emplace(ae);

    std::vector<Notabschaltung::Kanal> ergebnis;
    // Same order as benutzt with the board last: the rounds below rely on it when they write
    // ergebnis[i] and ergebnis.back().
    for (const auto& b : benutzt) ergebnis.push_back({b.first, false});
    if (arduino) ergebnis.push_back({arduino->name(), false});
    for (int runde = 0; runde < r.hoechstens; ++runde) {
        if (runde > 0) std::this_thread::sleep_for(std::chrono::milliseconds(r.abstandMs));
        const int vorher = dialoge.meldungen;
        ausgabe.ausgeben();
        ausgabe.abschliessen(r.antwortMs);
        bool alle = true;
        for (size_t i = 0; i < benutzt.size(); ++i) {
            const Kanal k = benutzt[i].second;
            // A notice raised since this round began also counts as a failure of the scripts,
            // hence the counter is taken before the send.
            const bool gescheitert = ausgabe.kanal(k).fehler() || (k == Kanal::BATCH && dialoge.meldungen != vorher);
            ergebnis[i].aus = !gescheitert;
            ergebnis[i].belegt = gescheitert && ausgabe.kanal(k).belegt();
            alle = alle && !gescheitert;
        }
        if (arduino) {
            arduino->senden(ausgabe.werte());
            ergebnis.back().aus = !arduino->fehler();
            alle = alle && ergebnis.back().aus;
        }
        // alle covers this round alone, and each round overwrites the results, so the last one
        // decides. With the defaults, channels that all answer end it after round 3; if one first
        // answers in round 5, it ends there; one that stays silent uses all 10.
        if (alle && runde + 1 >= r.runden) break;
    }
    return ergebnis;
}

}  // namespace sudlino
