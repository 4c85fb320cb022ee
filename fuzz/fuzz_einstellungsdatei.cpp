// A settings file of any content: reading stops or completes, what was read is written
// back as 125 lines, and a file that read completely reads completely again once saved,
// with every value and working copy as it was and the same lines written again.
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
    // Line 1 is always written "Standard"; a list line left without a selection is
    // written with the value in force, which the working copies hold.
    for (int z = EZ::Installationsverzeichnis + 1; z <= Einstellungszeilen; ++z)
        if (!einst.wert(z).empty() && wieder.wert(z) != einst.wert(z)) __builtin_trap();
    if (!(wieder.kopie() == einst.kopie())) __builtin_trap();
    if (einstellungszeilen(wieder) != zeilen) __builtin_trap();
    return 0;
}
