#include "io/outputs/kartentypwechsel.h"

#include <string>

namespace sudlino {

bool Kartentypwechsel(Einstellungen& einst) {
    for (size_t i = 0; i < EZ::USBRelais.size(); ++i) {
        einst.setzeWert(EZ::USBRelais[i], std::to_string(i + 1));
        einst.kopieAendern().usbRelais[i] = static_cast<int>(i + 1);
    }
    // A type none of the five (read from a file) leaves no choice; the working copy keeps
    // it, and the dispatcher shows "Err" for it.
    if (!einst.wert(EZ::Kartentyp).empty()) einst.kopieAendern().kartentyp = einst.wert(EZ::Kartentyp);
    const auto karte = einst.kopie().karte();
    return karte && beschreibung(*karte).neuinitialisieren;
}

}  // namespace sudlino
