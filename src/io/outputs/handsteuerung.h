#pragma once
// Manual control: the on/off buttons Button8 … Button11, the mode buttons
// Button13 … Button16 (caption "Manuell" while automatic, "Auto" while manual) and the
// switch between the manual and the automatic view of the process page.
#include <functional>
#include <string>
#include <string_view>

#include "base/anzeige.h"
#include "core/aktoren.h"
#include "core/brauprozess.h"
#include "core/einstellungen.h"
#include "core/heizregler.h"
#include "core/kuehlregler.h"
#include "core/ruehrwerkregler.h"
#include "core/schaltaktionen.h"
#include "core/zeitgeber.h"

namespace sudlino {

class Handsteuerung {
public:
    Handsteuerung(Aktoren& aktoren, Anzeige& anzeige, Schaltaktionen& schalt, Zeitgeber& zeit,
                  const Brauprozess& bp, const Einstellungen& einst, Heizregler& heiz, Kuehlregler& kuehl,
                  Ruehrwerkregler& ruehr);

    void Schaltknopf(Ausgang a);   // Button9, Button8, Button10, Button11
    void Modusknopf(Ausgang a);    // Button13 … Button16
    void ManuelleAnsicht();        // BitBtn10
    void AutomatischeAnsicht();    // BitBtn11, and Stop

    // Click by control; false when it is none of the above.
    bool klick(Steuer s);

    // The output's controls.
    static Steuer schaltknopf(Ausgang a);
    static Steuer modusknopf(Ausgang a);
    // The output's name in captions ("Heizung", "Rührwerk", the third output's name, "Alarm").
    std::string beschriftung(Ausgang a) const;
    std::string bild(Ausgang a, bool ein) const;

private:
    void ausschalten(Ausgang a);  // as by the output's manual button
    void funktionsknoepfe();      // BitBtn65 / BitBtn66

    Aktoren& aktoren_;
    Anzeige& anzeige_;
    Schaltaktionen& schalt_;
    Zeitgeber& zeit_;
    const Brauprozess& bp_;
    const Einstellungen& einst_;
    Heizregler& heiz_;
    Kuehlregler& kuehl_;
    Ruehrwerkregler& ruehr_;
};

}  // namespace sudlino
