// A settings file of any content: reading stops or completes, and what was read
// is written back as 125 lines.
#include <cstddef>
#include <cstdint>

#include "fuzzdatei.h"
#include "persist/einstellungsdatei.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
    using namespace sudlino;
    Einstellungen einst;
    EinstellungenLaden(fuzz::fuzzdatei(daten, groesse), einst);
    if (einstellungszeilen(einst).size() != static_cast<size_t>(Einstellungszeilen)) __builtin_trap();
    return 0;
}
