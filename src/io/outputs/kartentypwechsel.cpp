#include "io/outputs/kartentypwechsel.h"

#include <string>

namespace sudlino {

bool Kartentypwechsel(Einstellungen& einst, Anzeige& anzeige) {
    for (int i = 0; i < 4; ++i) {
        einst.setzeWert(EZ::USBHeizung + i, std::to_string(i + 1));
        einst.kopieAendern().usbRelais[static_cast<size_t>(i)] = i + 1;
    }
    // A type none of the five (read from a file) leaves no choice; the working copy keeps
    // it, and the dispatcher shows "Err" for it.
    if (!einst.wert(EZ::Kartentyp).empty()) einst.kopieAendern().kartentyp = einst.wert(EZ::Kartentyp);
    const std::string& typ = einst.kopie().kartentyp;
    const bool ftdi = typ == "Denkovi" || typ == "SainSmart";
    const bool seriell = typ == "KMTronic" || typ == "ICStation";
    anzeige.setzeSichtbar(Steuer::ComboBox16, ftdi);
    anzeige.setzeSichtbar(Steuer::Label111, ftdi);
    anzeige.setzeSichtbar(Steuer::ComboBox7, seriell);
    anzeige.setzeSichtbar(Steuer::Label76, seriell);
    anzeige.setzeSichtbar(Steuer::Button21, typ == "ICStation");
    return typ == "ICStation";
}

}  // namespace sudlino
