#pragma once
// The control loops of the four outputs as one module: the switch actions, the heater,
// cooling and stirrer regulators and their timers, wired to each other, and what Start,
// Pause, Resume and Stop of the process do to them.
#include <array>

#include "base/anzeige.h"
#include "base/schleife.h"
#include "core/aktoren.h"
#include "core/brauprozess.h"
#include "core/einstellungen.h"
#include "core/heizregler.h"
#include "core/kuehlregler.h"
#include "core/rastplan.h"
#include "core/regeltimer.h"
#include "core/ruehrwerkregler.h"
#include "core/schaltaktionen.h"

namespace sudlino {

class Regelung {
public:
    Regelung(Schleife& schleife, Aktoren& aktoren, Anzeige& anzeige, Einstellungen& einst, const Brauprozess& bp,
             const Messwerte& mw, const Rastplan& plan);
    Regelung(const Regelung&) = delete;
    Regelung& operator=(const Regelung&) = delete;

    // Start: every switch timer at 1 s, the heater and stirrer regulators (and the cooling
    // regulator while the third output cools) running.
    void starten(bool kuehlung);
    // Pause: heater (and cooling) off; the running timers of heater and cooling are
    // remembered in `gemerkt` and stopped. Resume starts the remembered ones again.
    void pausieren(bool kuehlung, bool (&gemerkt)[6]);
    void fortsetzen(bool (&gemerkt)[6]);
    // Stop: every regulator and switch timer stopped (the outputs are switched off before).
    void stoppen();
    // An output back from manual control: its regulator takes over at once, but only
    // while it runs — a single step during a pause or before the start would switch an
    // output that nothing switches off again.
    void uebernehmen(Ausgang a);

    Regeltimer zeit;
    Schaltaktionen schalt;
    Heizregler heiz;
    Kuehlregler kuehl;
    Ruehrwerkregler ruehr;

private:
    void verdrahten();
};

}  // namespace sudlino
