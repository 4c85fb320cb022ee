#pragma once
// The automatic brewing process: the commands Start, Pause, Stop, the jumps, ±1 minute,
// the delayed restart, the once-a-second process tick and the totals.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "base/anzeige.h"
#include "base/meldungen.h"
#include "base/uhr.h"
#include "core/aktoren.h"
#include "core/brauprozess.h"
#include "core/einstellungen.h"
#include "core/gesamtanzeige.h"
#include "core/rastplan.h"
#include "core/schaltaktionen.h"
#include "core/zeitgeber.h"

namespace sudlino {

// The queue of up to five recipe files run one after the other.
struct Multistart {
    bool MultistartAktiv = false;
    int Multistartzaehler = 0;
    std::array<std::string, 5> dateien;  // fields Edit1 … Edit5 of the multi-start window
};

// What the process calls in other parts; every hook defaults to doing nothing.
struct Prozesshaken {
    std::function<void()> heizungsUeberwachung = [] {};      // at the start of every tick
    std::function<void()> logOeffnen = [] {};
    std::function<void()> logSchliessen = [] {};
    std::function<void()> logAnsichtAuffrischen = [] {};
    std::function<void()> einstellansichtZeigen = [] {};     // rest table: settings view
    std::function<void()> automatikansicht = [] {};          // process page: automatic view
    std::function<bool(const std::string&)> rezeptLaden = [](const std::string&) { return false; };
    std::function<void(const std::string&)> rezeptGeladen = [](const std::string&) {};  // name, title
};

class Prozess {
public:
    Prozess(Rastplan& plan, Brauprozess& bp, Messwerte& mw, Einstellungen& einst, Aktoren& aktoren,
            Schaltaktionen& schalt, Zeitgeber& zeit, Anzeige& anzeige, Meldungen& meldungen, const Uhr& uhr);

    void Start();
    void Pause();
    void Stop();
    void StopKnopf();        // BitBtn3: also ends a multi-start queue
    void SprungZurueck();
    void SprungVor();
    void MinutePlus();
    void MinuteMinus();
    void VerzoegerterNeustart();  // Timer3

    void Prozesstakt();      // Timer2, and directly by Start and jump back
    void Gesamtaktualisierung();  // GesUpdateTimer, the tick, Stop, the view switch
    void AnsichtWechseln();  // Button31

    Prozesshaken haken;
    Multistart multistart;
    bool zeitstartScharf = false;  // the armed mark of the timed start

    // The totals of the last update.
    const Gesamtwerte& gesamtwerte() const { return gesamt_; }

private:
    void rastschritt(int n);
    int aktuelleRastSuchen() const;
    void pulsstufeWaehlen();
    bool multistartLaden();  // false: no queued file left
    void frischerStart();
    void fortsetzen();
    void laufAnzeigen();
    void steuerungWiederherstellen();
    void restfeldZeigen(int n, bool sichtbar);  // remaining time, unit label, gauge
    void setzeFortschritt(int n, int wert);
    void markiere(int n, bool an);
    bool kuehlung() const;
    int faktor() const;
    // Elapsed time of the current rest; the tick wraps, and ±1 minute may put the start ahead of now.
    int32_t verstrichen() const;

    Gesamtwerte gesamt_;
    // Set while Stop runs up to its hand-over to the queue: its end notice is modal, and a
    // Start, Pause or Stop dispatched meanwhile would act on a half-stopped process.
    bool stopptGerade_ = false;
    Rastplan& plan_;
    Brauprozess& bp_;
    Messwerte& mw_;
    Einstellungen& einst_;
    Aktoren& aktoren_;
    Schaltaktionen& schalt_;
    Zeitgeber& zeit_;
    Anzeige& anzeige_;
    Meldungen& meldungen_;
    const Uhr& uhr_;
};

}  // namespace sudlino
