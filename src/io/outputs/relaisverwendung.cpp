/*
 * Derives one name from the relay-use choice, stores it in the working copy and spreads it over
 * the controls, reading the output's present state for picture and button.
 */
#include "io/outputs/relaisverwendung.h"

namespace sudlino {

std::string relais4NameZurAuswahl(std::string_view auswahl) {
    return auswahl == "Heizung, Rührwerk, Kühlung, Alarm" || auswahl == "Kühlung" ? "Kühlung" : "Pumpe";
}

void RelaisverwendungAnwenden(Einstellungen& einst, const Aktoren& aktoren, Anzeige& anzeige, Handsteuerung& hand) {
    const std::string name = relais4NameZurAuswahl(einst.wert(EZ::Relais4));
    einst.kopieAendern().relais4 = name;
    std::string titel = name;
    // Chart legend column: 12 characters (the umlaut counts as one).
    const size_t zeichen = name == "Kühlung" ? 7 : name.size();
    titel.append(12 - zeichen, ' ');
    anzeige.setzeText(Steuer::Series5, titel);
    anzeige.setzeText(Steuer::CheckBox48, name);
    const bool ein = aktoren.ein(Ausgang::Pumpe);
    anzeige.setzeBild(Steuer::Image4, "Graphics\\" + name + (ein ? "-Ein.bmp" : "-Aus.bmp"));
    // The button is passed the opposite of the state shown in the picture.
    hand.knopfBeschriften(Ausgang::Pumpe, !ein);
    anzeige.setzeText(Steuer::Label69, name + " Ein:");
    anzeige.setzeText(Steuer::Label70, name + " Aus:");
    anzeige.setzeText(Steuer::Label78, name + " Relais:");
    anzeige.setzeText(Steuer::Label83, name + " Relais:");
}

}  // namespace sudlino
