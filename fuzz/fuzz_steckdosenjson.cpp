// The answers of Tasmota and Shelly plugs as their kinds judge them: the first byte picks
// the kind, the command and the HTTP status; the rest, split at the first NUL, are the
// bodies of the switch answer and of the status answer. No answer that is not a 2xx
// success switches.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "io/outputs/jsonantwort.h"
#include "io/outputs/shelly.h"
#include "io/outputs/shellyplus.h"
#include "io/outputs/tasmota.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
    using namespace sudlino;
    if (groesse < 1) return 0;
    static const Tasmota tasmota;
    static const Shelly shelly;
    static const ShellyPlus shellyPlus;
    const Steckdosenart* arten[] = {&tasmota, &shelly, &shellyPlus};
    const Steckdosenart& art = *arten[daten[0] % 3];
    const bool ein = daten[0] & 4;
    const int status = (daten[0] & 8) ? 200 : 500;

    const std::string_view rest(reinterpret_cast<const char*>(daten + 1), groesse - 1);
    const size_t trenner = rest.find('\0');
    HttpErgebnis antworten[2];
    for (HttpErgebnis& a : antworten) {
        a.beantwortet = true;
        a.status = status;
    }
    antworten[0].koerper = rest.substr(0, trenner);
    if (trenner != std::string_view::npos) antworten[1].koerper = rest.substr(trenner + 1);

    // A text read as JSON has its whole value under the path "".
    if (const auto j = leseJson(antworten[0].koerper); j && !j->count("")) std::abort();

    Steckdose d;
    d.benutzt = true;
    d.adresse = "192.168.178.56";
    d.typ = art.typ();
    double merker = -1;
    const Befund b = art.bewerten(d, ein, (daten[0] & 16) != 0, antworten, merker);
    if (b.geschaltet && status != 200) std::abort();
    (void)art.eingerichtet(d, antworten[0]);
    return 0;
}
