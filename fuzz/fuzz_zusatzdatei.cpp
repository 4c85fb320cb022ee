// An extra settings file of any content: reading stops or completes, what is written back
// carries no line break or NUL inside a line, and a file that read completely reads back
// to the same lines once saved.
#include <cstddef>
#include <cstdint>

#include "fuzzdatei.h"
#include "persist/zusatzdatei.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
    using namespace sudlino;
    Einstellungen einst;
    const Zusatzstand stand = ZusatzLaden(fuzz::fuzzdatei(daten, groesse), einst);
    const auto zeilen = zusatzzeilen(einst);
    for (const std::string& z : zeilen)
        if (z.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos) __builtin_trap();
    if (stand != Zusatzstand::Gelesen) return 0;
    const std::string inhalt = alsDateiinhalt(zeilen);
    Einstellungen wieder;
    if (ZusatzLaden(fuzz::fuzzdatei(reinterpret_cast<const uint8_t*>(inhalt.data()), inhalt.size()), wieder) !=
        Zusatzstand::Gelesen)
        __builtin_trap();
    if (zusatzzeilen(wieder) != zeilen) __builtin_trap();
    return 0;
}
