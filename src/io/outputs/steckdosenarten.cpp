/*
 * Pairs plug kinds with functions that build their drivers in one constant table.
 * steckdosenarten() walks the settings' list and calls the matching row for each entry, so the
 * order of the result follows the list and not the table.
 */
#include "io/outputs/steckdosenarten.h"

#include "io/outputs/edimax.h"
#include "io/outputs/shelly.h"
#include "io/outputs/shellyplus.h"
#include "io/outputs/tasmota.h"

namespace sudlino {

namespace {
// Fits a driver whose constructor takes nothing to the table's function type by dropping the
// installation.
template <class Art>
std::unique_ptr<Steckdosenart> ohneInstallation(const Installation&) {
    return std::make_unique<Art>();
}

constexpr Steckdosenfabrik fabriken[] = {
    {Steckdosentyp::Edimax, [](const Installation& inst) -> std::unique_ptr<Steckdosenart> {
         return std::make_unique<Edimax>(inst);
     }},
    {Steckdosentyp::Tasmota, ohneInstallation<Tasmota>},
    {Steckdosentyp::Shelly, ohneInstallation<Shelly>},
    {Steckdosentyp::ShellyPlus, ohneInstallation<ShellyPlus>},
};
static_assert(std::size(fabriken) == std::size(Steckdosenarten), "every plug kind of the list needs its driver");
}  // namespace

std::span<const Steckdosenfabrik> steckdosenfabriken() { return fabriken; }

// Builds new drivers on every call, and the caller owns them.
std::vector<std::unique_ptr<Steckdosenart>> steckdosenarten(const Installation& inst) {
    std::vector<std::unique_ptr<Steckdosenart>> arten;
    for (const auto& art : auswahltexte(Steckdosentyp{}))
        for (const auto& f : fabriken)
            if (f.typ == art.wert) arten.push_back(f.machen(inst));
    return arten;
}

}  // namespace sudlino
