// A smart plug's answer to a switch command as the plug channel judges it: the HTTP
// status (first two bytes) and the body, and the plug address from the settings.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "base/installation.h"
#include "io/outputs/edimax.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
    using namespace sudlino;
    static const Installation inst;
    static const Edimax edimax(inst);
    if (groesse < 2) return 0;
    HttpErgebnis a;
    a.beantwortet = true;
    a.status = daten[0] * 4 + daten[1] % 4;
    a.koerper.assign(reinterpret_cast<const char*>(daten + 2), groesse - 2);
    const bool ok = edimax.geschaltet(a);
    // Only a success status with a <CMD> that says OK switches.
    if (ok && (a.status < 200 || a.status > 299 || a.koerper.find("<CMD") == std::string::npos ||
               a.koerper.find("OK") == std::string::npos))
        std::abort();
    const std::string_view adresse(a.koerper);
    if (gueltigeAdresse(adresse) && adresse.find_first_of("/@?# \r\n:") != std::string_view::npos &&
        !adresse.starts_with("["))
        std::abort();
    return 0;
}
