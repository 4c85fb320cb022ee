#include "io/outputs/relaisverwendung.h"

namespace sudlino {

std::string relais4NameZurAuswahl(std::string_view auswahl) {
    return auswahl == "Heizung, Rührwerk, Kühlung, Alarm" || auswahl == "Kühlung" ? "Kühlung" : "Pumpe";
}

void RelaisverwendungAnwenden(Einstellungen& einst, const Aktoren& aktoren, Anzeige& anzeige) {
    const std::string name = relais4NameZurAuswahl(einst.wert(EZ::Relais4));
    einst.kopie.relais4 = name;
    std::string titel = name;
    // Chart legend column: 12 characters (the umlaut counts as one).
    const size_t zeichen = name == "Kühlung" ? 7 : name.size();
    titel.append(12 - zeichen, ' ');
    anzeige.setzeText("Series5", titel);
    anzeige.setzeText("CheckBox48", name);
    const bool ein = aktoren.ein(Ausgang::Pumpe);
    anzeige.setzeBild("Image4", "Graphics\\" + name + (ein ? "-Ein.bmp" : "-Aus.bmp"));
    anzeige.setzeText("Button10", name + (ein ? " Aus" : " Ein"));
    anzeige.setzeText("Label69", name + " Ein:");
    anzeige.setzeText("Label70", name + " Aus:");
    anzeige.setzeText("Label78", name + " Relais:");
    anzeige.setzeText("Label83", name + " Relais:");
}

}  // namespace sudlino
