#pragma once
// The automatic brewing process: the commands Start, Pause, Stop, the jumps, ±1 minute,
// the delayed restart, the once-a-second process tick and the totals. It speaks in
// process state; what the window shows of it follows its hooks.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "base/meldungen.h"
#include "base/signal.h"
#include "base/steuerbefehle.h"
#include "base/uhr.h"
#include "core/aktoren.h"
#include "core/brauprozess.h"
#include "core/einstellungen.h"
#include "core/einstellungswert.h"
#include "core/gesamtanzeige.h"
#include "core/prozessbefehle.h"
#include "core/rastplan.h"
#include "core/regelung.h"

namespace sudlino {

// The queue of up to five recipe files run one after the other.
struct Multistart {
    bool MultistartAktiv = false;
    int Multistartzaehler = 0;
    std::array<std::string, 5> dateien;  // fields Edit1 … Edit5 of the multi-start window
};

// Where a brew killed by a crash or a power cut stopped, as its journal kept it.
struct Wiederaufnahme {
    int rast = 1;                 // AktuelleRast
    bool begonnen = false;        // its rest phase had begun
    bool nullrast = false;        // a zero-duration rest still waiting for its temperature
    int64_t verstrichen = 0;      // ms of its rest phase up to the interruption
    int64_t ausfall = 0;          // ms the program was down
    bool pausiert = false;
    bool brauerruf = false;       // its call was open
    int heizungszwang = 0;
    int startzeittemperatur = 0;
    std::array<bool, Rastplan::Anzahl> zusatzfunktionen{};
};

// The rest time the interrupted rest has had when it goes on (ms, at most its duration):
// the time away counts only for a running "Temperaturunabhängig" rest.
int64_t gelaufeneRastzeit(const Rast& r, const Wiederaufnahme& w, int faktor);

// What the process tells the parts around it, at fixed points of its commands.
struct Prozesshaken {
    Signal<> heizungsUeberwachung;     // at the start of every tick
    Signal<> logOeffnen;
    Signal<> logSchliessen;
    Signal<> logAnsichtAuffrischen;
    Signal<> einstellansichtZeigen;    // rest table: settings view
    Signal<> automatikansicht;         // process page: automatic view
    Signal<const std::string&> rezeptGeladen;  // name, title
    // Loads a queued recipe file; false when it could not be read.
    std::function<bool(const std::string&)> rezeptLaden = [](const std::string&) { return false; };

    Signal<> gestartet;                // Start took over the control loops
    Signal<> frischGestartet;          // a new run: before its first output
    Signal<int> zeileVorbereitet;      // row n of a new run got its remaining time
    Signal<int, bool> restfeldGezeigt; // row n: remaining time shown or not
    Signal<int> fortschrittGeaendert;  // row n
    Signal<int, bool> markiert;        // row n is (no longer) the current rest
    Signal<> laeuft;                   // a run begins or resumes, before its first tick
    Signal<> pausiert;
    Signal<> gestoppt;                 // Stop gave back the controls, before its end notice
    Signal<> stoppBeendet;             // after the end notice
    Signal<> sollGesetzt;              // end of every tick: the target of the current rest
    Signal<> gesamtwerteNeu;           // after every totals update
    Signal<> endeUebersprungen;        // a jump past the last rest ended the process
};

class Prozess final : public Prozessbefehle {
public:
    // Registers the process buttons BitBtn1 … BitBtn7.
    Prozess(Schleife& schleife, Rastplan& plan, Brauprozess& bp, Messwerte& mw, Einstellungen& einst,
            Aktoren& aktoren, Regelung& regelung, Meldungen& meldungen, const Uhr& uhr, Steuerbefehle& befehle);
    Prozess(const Prozess&) = delete;
    Prozess& operator=(const Prozess&) = delete;

    void Start() override;
    void Pause() override;
    void Stop() override;
    void StopKnopf();        // BitBtn3: also ends a multi-start queue
    void SprungZurueck();
    void SprungVor();
    void MinutePlus();
    void MinuteMinus();
    void VerzoegerterNeustart();  // Timer3
    // Continues an interrupted brew on the rest table already loaded, without a new log.
    // A "Temperaturunabhängig" rest counts the time the program was down as rest time; a
    // temperature-dependent one keeps the time it had and waits for its temperature
    // again. True when its rest phase begins again.
    bool Wiederaufnehmen(const Wiederaufnahme& w);

    void Prozesstakt();      // Timer2, and directly by Start and jump back
    void Gesamtaktualisierung();  // GesUpdateTimer, the tick, Stop, the view switch

    Timer Timer2;          // the process tick
    Timer GesUpdateTimer;  // the totals
    Timer Timer3;          // the delayed restart of a timed start

    Prozesshaken haken;
    Multistart multistart;
    bool zeitstartScharf = false;  // the armed mark of the timed start

    // The totals of the last update.
    const Gesamtwerte& gesamtwerte() const { return gesamt_; }
    bool kuehlung() const;
    int faktor() const;  // minutes per rest time unit

private:
    void rastschritt(int n);
    int aktuelleRastSuchen() const;
    void pulsstufeWaehlen();
    bool multistartLaden();  // false: no queued file left
    void frischerStart(bool mitLog = true);
    void aufRastSetzen(const Wiederaufnahme& w, bool& beginntNeu);
    uint32_t guthaben(int n) const { return bp_.Guthabenrast == n ? bp_.Guthaben : 0; }
    void fortsetzen();
    void laufAnzeigen(bool fortgesetzt);
    void setzeFortschritt(int n, int wert);
    // Elapsed time of the current rest; the tick wraps, and ±1 minute may put the start ahead of now.
    int32_t verstrichen() const;

    // Upper bound, pulse and pause of the five temperature bands.
    struct Pulsbaender {
        std::array<int64_t, 4> schwelle{};
        std::array<int, 5> ein{}, aus{};
    };

    Gesamtrechner gesamtrechner_;
    Gesamtwerte gesamt_;
    // Set while Stop runs up to its hand-over to the queue: its end notice is modal, and a
    // Start, Pause or Stop dispatched meanwhile would act on a half-stopped process.
    bool stopptGerade_ = false;
    Rastplan& plan_;
    Brauprozess& bp_;
    Messwerte& mw_;
    Einstellungen& einst_;
    Aktoren& aktoren_;
    Regelung& regelung_;
    Schaltaktionen& schalt_;
    Meldungen& meldungen_;
    const Uhr& uhr_;
    Einstellungswert<int> faktor_;
    Einstellungswert<Pulsbaender> pulsbaender_;
};

// Takes part in a run: switched on and with a duration.
inline bool nimmtTeil(const Rast& r) { return r.Rastwahl && r.Solldauer != "0"; }

}  // namespace sudlino
