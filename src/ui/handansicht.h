#pragma once
// What the process page shows of manual control: the captions and lock of the on/off
// buttons Button8 … Button11, the mode buttons' captions ("Manuell" while automatic,
// "Auto" while manual), the outputs' status pictures after a switch by hand, and the
// panels of the manual and the automatic view.
#include <string>

#include "base/anzeige.h"
#include "core/aktoren.h"
#include "core/brauprozess.h"
#include "core/einstellungen.h"
#include "core/schaltaktionen.h"
#include "io/outputs/handsteuerung.h"

namespace sudlino {

class Handansicht {
public:
    Handansicht(Handsteuerung& hand, Anzeige& anzeige, const Aktoren& aktoren, const Schaltaktionen& schalt,
                const Brauprozess& bp, const Einstellungen& einst);
    Handansicht(const Handansicht&) = delete;
    Handansicht& operator=(const Handansicht&) = delete;

    // The output's name in captions ("Heizung", "Rührwerk", the third output's name, "Alarm").
    std::string beschriftung(Ausgang a) const;
    std::string bild(Ausgang a, bool ein) const;

private:
    void knopfZeigen(Ausgang a);
    void modusZeigen(Ausgang a);
    void manuelleAnsicht();
    void automatischeAnsicht();
    void funktionsknoepfe();  // BitBtn65 / BitBtn66

    const Handsteuerung& hand_;
    Anzeige& anzeige_;
    const Aktoren& aktoren_;
    const Schaltaktionen& schalt_;
    const Brauprozess& bp_;
    const Einstellungen& einst_;
};

}  // namespace sudlino
