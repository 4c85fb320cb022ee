// The temperature file's last line and its last field, as the tick reads them; the
// short count of the tick must agree with the full split into lines.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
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
    if (const auto f = letztesFeld(l.zeile)) (void)alsZahl(*f);
    (void)felder(l.zeile);
    return 0;
}
