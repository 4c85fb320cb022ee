#include "io/outputs/relaisverwendung.h"

namespace sudlino {

std::string relais4NameZurAuswahl(std::string_view auswahl) {
    return auswahl == "Heizung, Rührwerk, Kühlung, Alarm" || auswahl == "Kühlung" ? "Kühlung" : "Pumpe";
}

std::string RelaisverwendungAnwenden(Einstellungen& einst, const Aktoren& aktoren, Handsteuerung& hand) {
    std::string name = relais4NameZurAuswahl(einst.wert(EZ::Relais4));
    einst.kopieAendern().relais4 = name;
    hand.knopfBeschriften(Ausgang::Pumpe, !aktoren.ein(Ausgang::Pumpe));
    return name;
}

}  // namespace sudlino
