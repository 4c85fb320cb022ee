// A journal of any content: reading either refuses it or gives a state whose rest number,
// times and log name are in their ranges, and that reads back to itself once written.
#include <cstddef>
#include <cstdint>

#include "fuzzdatei.h"
#include "persist/brauzustand.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
    using namespace sudlino;
    const auto z = BrauzustandLaden(fuzz::fuzzdatei(daten, groesse));
    if (!z) return 0;
    if (z->rast < 0 || z->rast > Rastplan::Anzahl || z->verstrichen < 0 || z->rasttabelle.size() != 130)
        __builtin_trap();
    if (!z->logdatei.empty() && !logdateinameSicher(z->logdatei)) __builtin_trap();
    const std::string inhalt = alsDateiinhalt(brauzustandZeilen(*z));
    const auto wieder = BrauzustandLaden(fuzz::fuzzdatei(reinterpret_cast<const uint8_t*>(inhalt.data()), inhalt.size()));
    if (!wieder || !(*wieder == *z)) __builtin_trap();
    return 0;
}
