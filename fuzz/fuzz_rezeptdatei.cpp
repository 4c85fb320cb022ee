// A recipe file and a start-up rest program of any content: no rest asks for more than
// the editor allows, and the recipe is written back as 130 lines.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "fuzzdatei.h"
#include "persist/rezeptdatei.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
    using namespace sudlino;
    const auto pfad = fuzz::fuzzdatei(daten, groesse);
    Rastplan plan;
    RezeptLaden(pfad, plan);
    const std::string inhalt = alsDateiinhalt(rezeptzeilen(plan));
    if (std::count(inhalt.begin(), inhalt.end(), '\n') != Rezeptzeilen) __builtin_trap();
    Rastplan start;
    StarteinstellungenLaden(pfad, start);
    for (const Rastplan* p : {&plan, &start})
        for (int k = 1; k <= Rastplan::Anzahl; ++k)
            if (!zahlfeld((*p)[k].Solltemp, Solltempbereich) || !zahlfeld((*p)[k].Solldauer, Dauerbereich))
                __builtin_trap();
    return 0;
}
