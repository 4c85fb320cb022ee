// Sensorlog's Settings.txt with any content: read, then written and read back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzzdatei.h"
#include "sensorlog/sensorlogeinstellungen.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
    using namespace sudlino;
    // The default path is not empty, so the check for an empty path holds for a file that names
    // none.
    const SensorlogEinstellungen vorgabe{"/vorgabe/log.txt", 0};
    const auto pfad = fuzz::fuzzdatei(daten, groesse);
    const auto e = leseSensorlogEinstellungen(pfad, vorgabe);
    if (e.sensorwahl < 0 || e.sensorwahl > 3 || e.protokolldatei.empty()) std::abort();
    std::filesystem::path kopie = pfad;
    kopie += ".kopie";
    // Read back with an empty default, so a value lost in writing is not covered up; a failed
    // write skips the comparison.
    if (schreibeSensorlogEinstellungen(kopie, e) && !(leseSensorlogEinstellungen(kopie, {}) == e)) std::abort();
    return 0;
}
