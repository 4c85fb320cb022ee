#include "io/outputs/relaisverwendung.h"

#include <algorithm>

namespace sudlino {

std::string relais4NameZurAuswahl(std::string_view auswahl) {
    const auto r = auswahlAus<Relaisverwendung>(auswahl);
    const auto angezeigt = auswahlAusAngezeigt<Relaisverwendung>(auswahl);
    return std::string(dateitext(r ? *r : angezeigt.value_or(Relaisverwendung::Pumpe)));
}

void RelaisverwendungAnwenden(Einstellungen& einst, const Aktoren& aktoren, Anzeige& anzeige, Handsteuerung& hand) {
    const std::string name = relais4NameZurAuswahl(einst.wert(EZ::Relais4));
    einst.kopieAendern().relais4 = name;
    std::string titel = name;
    // Chart legend column: 12 characters (an umlaut counts as one).
    const auto zeichen = static_cast<size_t>(
        std::count_if(name.begin(), name.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
    titel.append(12 - zeichen, ' ');
    anzeige.setzeText(Steuer::Series5, titel);
    anzeige.setzeText(Steuer::CheckBox48, name);
    const bool ein = aktoren.ein(Ausgang::Pumpe);
    anzeige.setzeBild(Steuer::Image4, "Graphics\\" + name + (ein ? "-Ein.bmp" : "-Aus.bmp"));
    hand.knopfBeschriften(Ausgang::Pumpe, !ein);
    anzeige.setzeText(Steuer::Label69, name + " Ein:");
    anzeige.setzeText(Steuer::Label70, name + " Aus:");
    anzeige.setzeText(Steuer::Label78, name + " Relais:");
    anzeige.setzeText(Steuer::Label83, name + " Relais:");
}

}  // namespace sudlino
