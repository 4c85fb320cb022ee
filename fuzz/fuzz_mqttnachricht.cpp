// What arrives from the broker: a sensor's payload with the JSON path split off at the
// first NUL, the same bytes as a command on the command topic, and a sensor's time
// stamp. A reading must be a finite number, a command one of the table's, a time a
// real clock time.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <variant>

#include "fern/fernauftrag.h"
#include "fern/mqttnachricht.h"
#include "fern/mqtttemperatur.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
    using namespace sudlino;
    const std::string_view alles(reinterpret_cast<const char*>(daten), groesse);
    const size_t trenner = alles.find('\0');
    const std::string_view pfad = trenner == std::string_view::npos ? std::string_view() : alles.substr(0, trenner);
    const std::string_view text = trenner == std::string_view::npos ? alles : alles.substr(trenner + 1);

    if (const auto t = mqttTemperatur(text, pfad); t && !std::isfinite(*t)) std::abort();
    const auto befehl = fernauftragLesen(text);
    if (const auto* b = std::get_if<Fernauftrag>(&befehl); b && fernauftragseintrag(b->art).art != b->art) std::abort();
    if (const auto z = isoZeit(text); z && (z->monat < 1 || z->monat > 12 || z->stunde > 23 || z->minute > 59))
        std::abort();
    return 0;
}
