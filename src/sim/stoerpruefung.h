#pragma once
// The invariants of a fault brew, checked after every event of the loop and whenever a
// dialog starts to wait (so every change of state is seen at the virtual millisecond it
// happens):
//  - the heater is on only where the brewer switched it on by hand, or while the process
//    runs under automatic control and is not forced off (the regulator has its second to
//    obey), and never after the program ended;
//  - every output is off after a stop and after the end;
//  - "Setup\Setup.txt" is always complete and, after every tick that could write it,
//    holds the values in force;
//  - a rest ends when its time (with the minutes the brewer added or took) has run, not
//    before and not more than a second after; the process ends within a second of its
//    last rest, and not before it.
// What the brewer did is told by the fault brew; the rest is read from the program and
// from what its dispatcher sent.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "base/simschleife.h"
#include "io/outputs/relaisausgabe.h"
#include "persist/passwortschutz.h"
#include "sim/simoptionen.h"
#include "ui/sudlino.h"
#include "base/textdatei.h"
#include "core/brauprozess.h"
#include "core/rastplan.h"

namespace sudlino {

class Stoerpruefung {
public:
    struct Verletzung {
        uint64_t zeitpunkt = 0;  // virtual ms
        std::string text;
    };

    Stoerpruefung(const Sudlino& s, const SimSchleife& schleife);
    Stoerpruefung(const Stoerpruefung&) = delete;
    Stoerpruefung& operator=(const Stoerpruefung&) = delete;

    // Hears what the dispatcher sends, as the hardware would (register with mithoeren).
    Ausgabekanal& kanal() { return relais_; }

    // The program has started up: from now on every check applies.
    void gestartet() { gestartet_ = true; }
    void beobachten();
    // After a temperature tick, which saves the settings.
    void nachTemperaturtakt();
    void vorAktion(const Simaktion& a);
    void nachAktion(const Simaktion& a, bool ausgefuehrt);
    // The brewer-call's heater button: from virtual ms `ab` on the heater is forced off,
    // or no longer.
    void heizungszwang(bool aus, uint64_t ab);
    // "Setup\Setup.txt" cannot be written meanwhile, so it may hold older values.
    void schreibenGestoert(bool gestoert) { schreibenGestoert_ = gestoert; }
    // The program has ended: every output off from now on.
    void programmende();
    // A violation found outside (the wall time of the loop, the guardian).
    void melden(std::string text);
    // The guardian switched everything off for a freeze: nothing may be on until the
    // brewer has answered the program's question.
    void waechterAus();
    // The program stood still this long: a rest that fell due meanwhile ends late by it.
    void gestanden(uint64_t ms);

    const std::optional<Verletzung>& verletzung() const { return verletzung_; }

private:
    struct Relais : Ausgabekanal {
        Relaiswerte letzte;
        void senden(const Relaiswerte& w) override { letzte = w; }
    };
    // The account of the rest whose phase runs: its running time, the time it needs.
    struct Konto {
        int rast = 0;
        bool laeuft = false, vorbei = false;
        int64_t beginn = 0;    // the running time when its phase began
        int64_t gelaufen = 0;  // ms of running process since its phase began
        int64_t soll = 0;      // ms it must run, the minutes of the brewer included
        int64_t faellig = 0;   // running time from which on it is due
        int64_t gestanden = 0; // the program's standstill while it ran, when it began
    };

    void heizungPruefen(uint64_t t, Zustand z);
    void stillstandPruefen(uint64_t t);
    void stoppPruefen(Zustand z);
    void rastenPruefen(uint64_t t, Zustand z);
    void endePruefen(uint64_t t, Zustand z);
    void rastEndet(const Konto& k);
    bool alleRastenVorbei() const;
    int64_t rastdauer(int n) const;
    void verletzt(uint64_t t, std::string text);

    const Trockenlaufsicht& s_;
    const SimSchleife& schleife_;
    Relais relais_;
    Passwortschutz schutz_;
    bool gestartet_ = false, ende_ = false;
    uint64_t vorherZeit_ = 0;
    Zustand vorherZustand_ = Zustand::Beendet;
    Konto konto_;
    int64_t laufzeit_ = 0;  // ms the process has run, pauses not counted
    // The rest whose phase a jump forward began, with the running time then.
    std::optional<std::pair<int, int64_t>> vorBegonnen_;
    std::array<bool, Rastplan::Anzahl + 1> begonnenVorher_{};
    std::optional<uint64_t> fertigSeit_;     // since when every rest has ended while it runs
    std::optional<uint64_t> zwangAusSeit_;   // forced off since
    std::optional<std::pair<uint64_t, bool>> zwangWechsel_;  // takes effect at …
    // What the brewer's hand did: the heater under manual control, switched on by him.
    bool handModus_ = false, handEin_ = false;
    // The action under way, as seen before it.
    std::string knopfVorher_;
    Zustand zustandVorher_ = Zustand::Beendet;
    uint32_t raststartVorher_ = 0;
    bool stoppGeklickt_ = false, sprungVor_ = false;
    bool schreibenGestoert_ = false;
    bool nachStillstand_ = false, frageGesehen_ = false;
    int64_t gestanden_ = 0;  // ms the program stood still while the process ran
    std::optional<Dateistand> setupStand_;
    bool setupVollstaendig_ = false;
    std::array<std::string, 126> setupWerte_;
    std::optional<Verletzung> verletzung_;
};

}  // namespace sudlino
