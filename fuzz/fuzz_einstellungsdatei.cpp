// A settings file of any content: reading stops or completes, what was read is written
// back as 125 lines, and a file that read completely reads completely again once saved.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "fuzzdatei.h"
#include "persist/einstellungsdatei.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
    using namespace sudlino;
    Einstellungen einst;
    const bool ganz = EinstellungenLaden(fuzz::fuzzdatei(daten, groesse), einst);
    const auto zeilen = einstellungszeilen(einst);
    if (zeilen.size() != static_cast<size_t>(Einstellungszeilen)) __builtin_trap();
    const std::string inhalt = alsDateiinhalt(zeilen);
    if (std::count(inhalt.begin(), inhalt.end(), '\n') != Einstellungszeilen) __builtin_trap();
    if (!ganz) return 0;
    Einstellungen wieder;
    if (!EinstellungenLaden(fuzz::fuzzdatei(reinterpret_cast<const uint8_t*>(inhalt.data()), inhalt.size()), wieder))
        __builtin_trap();
    return 0;
}
