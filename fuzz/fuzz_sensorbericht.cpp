// A HID input report of any length, as the reader thread may hand it over.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "base/zahltext.h"
#include "sensorlog/sensorbericht.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
    using namespace sudlino;
    const auto b = leseSensorbericht(std::span<const uint8_t>(daten, groesse));
    if (!b) {
        if (groesse >= 6) std::abort();
        return 0;
    }
    // The text is the exact value in tenths, with one decimal.
    const std::string w = b->wert();
    const auto zahl = alsZahl(w);
    if (!zahl || runde(*zahl * 10) != static_cast<int64_t>(b->zehntel) || w[w.size() - 2] != '.') std::abort();
    (void)b->zeile();
    return 0;
}
