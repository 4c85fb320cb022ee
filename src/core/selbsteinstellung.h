#pragma once
// "Selbst einstellen" on the page "PID": the relay experiment around the target of the
// first chosen rest, run while no brew runs (the heater is the experiment's then, and a
// rest's time must not run on swings). It ends by itself with the gains entered on the
// page, or by Stop, Start, a reading that stays invalid or a kettle that runs away; every
// end leaves the heater and the stirrer off.
#include <memory>
#include <optional>
#include <string>

#include "base/anzeige.h"
#include "base/meldungen.h"
#include "base/schleife.h"
#include "base/signal.h"
#include "base/steuerbefehle.h"
#include "core/brauprozess.h"
#include "core/einstellungen.h"
#include "core/rastplan.h"
#include "core/regelung.h"
#include "core/relaisversuch.h"

namespace sudlino {

inline constexpr const char* SelbstLaeuftNichtText =
    "Selbst einstellen ist nur möglich, solange kein Brauvorgang läuft.\r\n"
    "Bitte den Brauvorgang erst mit Stop beenden.";
inline constexpr const char* SelbstOhneRastText =
    "Selbst einstellen braucht eine Zieltemperatur: bitte mindestens eine Rast wählen.";

class Selbsteinstellung {
public:
    static constexpr int Ungueltighoechstens = 30;  // s without a reading before it gives up
    static constexpr double Durchgehen = 5;         // K above the target: the heater does not stop

    Selbsteinstellung(Schleife& schleife, Regelung& regelung, Einstellungen& einst, const Brauprozess& bp,
                      const Messwerte& mw, const Rastplan& plan, Anzeige& anzeige, Meldungen& meldungen,
                      Steuerbefehle& befehle);

    void beginnen();                  // the button
    // Stop, Start, the program's end: each has the outputs in hand already.
    void abbrechen(const char* grund);
    bool laeuft() const { return versuch_ != nullptr; }
    // What the last experiment found (none: it has not ended by itself yet).
    const std::optional<Relaisergebnis>& ergebnis() const { return ergebnis_; }

    Timer TimerSelbst;
    Signal<> beendet;

private:
    void sekunde();
    void enden(const std::string& text);
    void zeigen(const std::string& text);

    Regelung& regelung_;
    Einstellungen& einst_;
    const Brauprozess& bp_;
    const Messwerte& mw_;
    const Rastplan& plan_;
    Anzeige& anzeige_;
    Meldungen& meldungen_;
    std::unique_ptr<Relaisversuch> versuch_;
    std::optional<Relaisergebnis> ergebnis_;
    int ungueltig_ = 0;
};

}  // namespace sudlino
