#pragma once
// Manual control: the on/off buttons Button8 … Button11 (each offers the opposite of what
// its output does by hand), the mode buttons Button13 … Button16 (manual or automatic per
// output) and the switch between the manual and the automatic view of the process page.
// It keeps the state and tells it; ui/handansicht paints it.
#include <array>

#include "base/signal.h"
#include "base/steuerbefehle.h"
#include "core/aktoren.h"
#include "core/brauprozess.h"
#include "core/regelung.h"

namespace sudlino {

// What changed, at the moment it changes.
struct Handhaken {
    Signal<Ausgang> knopf;            // what the on/off button offers (zeigtEin)
    Signal<Ausgang, bool> geschaltet;  // the output switched by hand or reset: on or off
    Signal<Ausgang> modus;            // manual or automatic (Aktoren::hand)
    Signal<Ausgang, bool> schaltbar;  // the on/off button usable or locked
    Signal<bool> ansicht;             // the manual (true) or the automatic view chosen
};

class Handsteuerung {
public:
    // Registers its buttons.
    Handsteuerung(Aktoren& aktoren, Regelung& regelung, const Brauprozess& bp, Steuerbefehle& befehle);
    Handsteuerung(const Handsteuerung&) = delete;
    Handsteuerung& operator=(const Handsteuerung&) = delete;

    void Schaltknopf(Ausgang a);   // Button9, Button8, Button10, Button11
    void Modusknopf(Ausgang a);    // Button13 … Button16
    void ManuelleAnsicht();        // BitBtn10
    void AutomatischeAnsicht();    // BitBtn11, and Stop
    // Stop: every output is off and every on/off button offers switching on again.
    void knoepfeZuruecksetzen();
    // What the output's on/off button offers (a new name of the third output re-tells it).
    void knopfBeschriften(Ausgang a, bool schaltetEin);
    // Whether the next click of the output's on/off button switches it on.
    bool zeigtEin(Ausgang a) const { return zeigtEin_[static_cast<size_t>(a)]; }

    // The output's controls.
    static Steuer schaltknopf(Ausgang a);
    static Steuer modusknopf(Ausgang a);

    Handhaken haken;

private:
    void ausschalten(Ausgang a);  // as by the output's manual button
    void setzeHand(Ausgang a, bool hand);
    void setzeSchaltbar(Ausgang a, bool aktiv);
    void zurAutomatik(Ausgang a);

    Aktoren& aktoren_;
    Regelung& regelung_;
    Schaltaktionen& schalt_;
    const Brauprozess& bp_;
    std::array<bool, 4> zeigtEin_{true, true, true, true};  // the on/off button switches on
};

}  // namespace sudlino
