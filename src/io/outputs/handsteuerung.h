#pragma once
// Manual control: the on/off buttons Button8 … Button11 (their captions say what the next
// click does), the mode buttons Button13 … Button16 (caption "Manuell" while automatic,
// "Auto" while manual) and the switch between the manual and the automatic view of the
// process page.
#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "base/anzeige.h"
#include "base/steuerbefehle.h"
#include "core/aktoren.h"
#include "core/brauprozess.h"
#include "core/einstellungen.h"
#include "core/regelung.h"

namespace sudlino {

class Handsteuerung {
public:
    // Registers its buttons.
    Handsteuerung(Aktoren& aktoren, Anzeige& anzeige, Regelung& regelung, const Brauprozess& bp,
                  const Einstellungen& einst, Steuerbefehle& befehle);
    Handsteuerung(const Handsteuerung&) = delete;
    Handsteuerung& operator=(const Handsteuerung&) = delete;

    void Schaltknopf(Ausgang a);   // Button9, Button8, Button10, Button11
    void Modusknopf(Ausgang a);    // Button13 … Button16
    void ManuelleAnsicht();        // BitBtn10
    void AutomatischeAnsicht();    // BitBtn11, and Stop
    // Stop: every output is off and every on/off button offers switching on again.
    void knoepfeZuruecksetzen();
    // The caption of the output's on/off button (a new name of the third output).
    void knopfBeschriften(Ausgang a, bool schaltetEin);

    // The output's controls.
    static Steuer schaltknopf(Ausgang a);
    static Steuer modusknopf(Ausgang a);
    // The output's name in captions ("Heizung", "Rührwerk", the third output's name, "Alarm").
    std::string beschriftung(Ausgang a) const;
    std::string bild(Ausgang a, bool ein) const;

private:
    void ausschalten(Ausgang a);  // as by the output's manual button
    void setzeHand(Ausgang a, bool hand);
    void zurAutomatik(Ausgang a);
    void funktionsknoepfe();      // BitBtn65 / BitBtn66

    Aktoren& aktoren_;
    Anzeige& anzeige_;
    Regelung& regelung_;
    Schaltaktionen& schalt_;
    const Brauprozess& bp_;
    const Einstellungen& einst_;
    std::array<bool, 4> zeigtEin_{true, true, true, true};  // the on/off button switches on
};

}  // namespace sudlino
