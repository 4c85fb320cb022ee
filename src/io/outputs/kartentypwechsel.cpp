#include "io/outputs/kartentypwechsel.h"

#include <string>

namespace sudlino {

bool Kartentypwechsel(Einstellungen& einst, Anzeige& anzeige) {
    for (int i = 0; i < 4; ++i) {
        einst.setzeWert(EZ::USBHeizung + i, std::to_string(i + 1));
        einst.kopie.usbRelais[static_cast<size_t>(i)] = i + 1;
    }
    const std::string& typ = einst.wert(EZ::Kartentyp);
    einst.kopie.kartentyp = typ;
    const bool ftdi = typ == "Denkovi" || typ == "SainSmart";
    const bool seriell = typ == "KMTronic" || typ == "ICStation";
    anzeige.setzeSichtbar("ComboBox16", ftdi);
    anzeige.setzeSichtbar("Label111", ftdi);
    anzeige.setzeSichtbar("ComboBox7", seriell);
    anzeige.setzeSichtbar("Label76", seriell);
    anzeige.setzeSichtbar("Button21", typ == "ICStation");
    return typ == "ICStation";
}

}  // namespace sudlino
