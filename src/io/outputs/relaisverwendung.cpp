/*
 * Resolves the chosen use of the third output, stores its name in the working copy and relabels
 * the button to match the output's present state.
 */
#include "io/outputs/relaisverwendung.h"

namespace sudlino {

std::string RelaisverwendungAnwenden(Einstellungen& einst, const Aktoren& aktoren, Handsteuerung& hand) {
    const auto verwendung = einst.auswahlOderAngezeigt<Relaisverwendung>(EZ::Relais4);
    std::string name(dateitext(verwendung.value_or(Relaisverwendung::Pumpe)));
    einst.kopieAendern().relais4 = name;
    hand.knopfBeschriften(Ausgang::Pumpe, !aktoren.ein(Ausgang::Pumpe));
    return name;
}

}  // namespace sudlino
