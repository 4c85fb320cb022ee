// The temperature file's last line and its last field, as the tick reads them; the
// short count of the tick must agree with the full split into lines, its last field
// with the last of all fields.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "base/feldleser.h"
#include "base/text8bit.h"
#include "base/textdatei.h"
#include "base/zahltext.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
    using namespace sudlino;
    const std::string_view inhalt(reinterpret_cast<const char*>(daten), groesse);
    const auto l = letzteZeileVon(inhalt);
    const auto zeilen = zerlegeZeilen(inhalt);
    if (l.anzahl != zeilen.size() || l.zeile != (zeilen.empty() ? "" : cp1252NachUtf8(zeilen.back()))) std::abort();
    // The tick's last field is the last of all the fields.
    const auto f = letztesFeld(l.zeile);
    const auto alle = felder(l.zeile);
    if (f != (alle.empty() ? std::nullopt : std::optional(alle.back()))) std::abort();
    if (f) (void)alsZahl(*f);
    return 0;
}
