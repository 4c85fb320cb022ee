#include "io/outputs/relaisverwendung.h"

#include <algorithm>

namespace sudlino {

std::string relais4NameZurAuswahl(std::string_view auswahl) {
    const auto r = auswahlAus<Relaisverwendung>(auswahl);
    const auto angezeigt = auswahlAusAngezeigt<Relaisverwendung>(auswahl);
    return std::string(dateitext(r ? *r : angezeigt.value_or(Relaisverwendung::Pumpe)));
}

std::string RelaisverwendungAnwenden(Einstellungen& einst, const Aktoren& aktoren, Handsteuerung& hand) {
    std::string name = relais4NameZurAuswahl(einst.wert(EZ::Relais4));
    einst.kopieAendern().relais4 = name;
    hand.knopfBeschriften(Ausgang::Pumpe, !aktoren.ein(Ausgang::Pumpe));
    return name;
}

}  // namespace sudlino
