// The temperature file's last line and its last field, as the tick reads them.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/feldleser.h"
#include "base/textdatei.h"
#include "base/zahltext.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
    using namespace sudlino;
    const auto l = letzteZeileVon(std::string_view(reinterpret_cast<const char*>(daten), groesse));
    if (const auto f = letztesFeld(l.zeile)) (void)alsZahl(*f);
    (void)felder(l.zeile);
    return 0;
}
