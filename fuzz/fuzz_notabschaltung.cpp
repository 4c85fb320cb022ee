// A guardian's report of any content: it reads or is none; a report read is written back
// and reads as the same report, and its notice holds no NUL.
#include <cstddef>
#include <cstdint>

#include "fuzzdatei.h"
#include "waechter/notabschaltung.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
    using namespace sudlino;
    const auto bericht = notabschaltungLesen(fuzz::fuzzdatei(daten, groesse));
    if (!bericht) return 0;
    if (notabschaltungstext(*bericht).find('\0') != std::string::npos) __builtin_trap();
    const std::string inhalt = alsDateiinhalt(notabschaltungszeilen(*bericht));
    const auto wieder =
        notabschaltungLesen(fuzz::fuzzdatei(reinterpret_cast<const uint8_t*>(inhalt.data()), inhalt.size()));
    if (!wieder || wieder->ende != bericht->ende || wieder->ausgeschaltet != bericht->ausgeschaltet) __builtin_trap();
    return 0;
}
