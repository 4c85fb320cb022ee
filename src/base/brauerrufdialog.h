#pragma once
// The brewer-call dialog port: a message dialog of its own with four buttons whose
// captions change while the call lasts. Geometry and scale are computed by the logic;
// the toolkit side only applies them.
#include <array>
#include <string>

#include "base/dialoge.h"

namespace sudlino {

struct Knopflage {
    int links = 0;
    int breite = 0;
};

struct Brauerrufanfrage {
    std::string text;
    std::array<std::string, 4> beschriftungen;  // in the order Yes, No, OK, Abort
    // Unscaled pixels; the dialog's own left and top edge are not scaled.
    int links = 0, oben = 0;
    int breite = 417;
    int textbreite = 337;  // the message label
    std::array<Knopflage, 4> knoepfe;
    double faktor = 1.0;   // scale of size, controls and fonts
    std::string schrift = "Arial";
    int schriftgroesse = 9;

    // Results of the four buttons (Yes, No, OK, Abort); the close box gives 2.
    static constexpr std::array<int, 4> Knopfergebnis = {Ergebnis::Ja, Ergebnis::Nein, Ergebnis::Ok,
                                                         Ergebnis::Abbruch};
    static constexpr int Standardknopf = 2;  // index of the button Enter presses (OK)
    static constexpr int Enter = Ergebnis::Ok;
    static constexpr int Escape = Ergebnis::Nein;  // No is the cancel button
};

class Brauerrufdialoge {
public:
    virtual ~Brauerrufdialoge() = default;
    virtual int zeige(const Brauerrufanfrage& a) = 0;
    // Closes the dialog being shown as if its button with this result had been pressed
    // (an answer from the phone); false when the dialog cannot be closed from outside.
    virtual bool schliessen(int ergebnis) {
        (void)ergebnis;
        return false;
    }
};

// Confirms every call at once (the first button); for owners that show no dialog.
class BrauerrufSofortOk : public Brauerrufdialoge {
public:
    int zeige(const Brauerrufanfrage&) override { return Ergebnis::Ja; }
};

}  // namespace sudlino
