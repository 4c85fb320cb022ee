/*
 * Turns a rest's type text into one of three button pictures and gives all rows of the plan the
 * same type from the default start mode. The plan is changed first, and the pictures are then
 * drawn from it.
 */
#include "ui/rasttypen.h"

#include <string>

#include "ui/sudlino.h"

namespace sudlino {

std::string_view typbild(std::string_view rastTyp) {
    if (rastTyp == RastTyp::Ueber) return "Graphics\\Feuer.bmp";
    if (rastTyp == RastTyp::Unter) return "Graphics\\Eis.bmp";
    return "Graphics\\Uhr.bmp";
}

void TypbildZeigen(Sudlino& s, int n) {
    s.anzeige.setzeBild(zeile(Reihe::RastTypBtn, n), std::string(typbild(s.plan[n].RastTyp)));
}

void TypbilderZeigen(Sudlino& s) {
    for (int n = 1; n <= Rastplan::Anzahl; ++n) TypbildZeigen(s, n);
}

void AlleTypenSetzen(Sudlino& s) {
    const int modus = s.einst.ganzzahl(EZ::RastbeginnStandard, s.einst.kopie.raststartStandard);
    // Kept in the copy, which is handed in again at the next read.
    s.einst.kopie.raststartStandard = modus;
    const std::string_view typ = modus == 1 ? RastTyp::Ueber : modus == 2 ? RastTyp::Unter : RastTyp::Unabhaengig;
    for (int n = 1; n <= Rastplan::Anzahl; ++n) s.plan[n].RastTyp = std::string(typ);
    TypbilderZeigen(s);
    s.prozessansicht.gesamtrastZeigen();
}

}  // namespace sudlino
