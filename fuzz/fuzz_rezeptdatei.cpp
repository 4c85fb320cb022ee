// A recipe file and a start-up rest program of any content.
#include <cstddef>
#include <cstdint>

#include "fuzzdatei.h"
#include "persist/rezeptdatei.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
    using namespace sudlino;
    const auto pfad = fuzz::fuzzdatei(daten, groesse);
    Rastplan plan;
    RezeptLaden(pfad, plan);
    if (rezeptzeilen(plan).size() != static_cast<size_t>(Rezeptzeilen)) __builtin_trap();
    Rastplan start;
    StarteinstellungenLaden(pfad, start);
    return 0;
}
