// The dry run's command line, the arguments separated by NUL bytes: every option either
// reads or says why not, and an S: command keeps its name and text as given.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "sim/simoptionen.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
    using namespace sudlino;
    std::vector<std::string> argumente(1);
    for (size_t i = 0; i < groesse; ++i) {
        if (daten[i] == 0) argumente.emplace_back();
        else argumente.back() += static_cast<char>(daten[i]);
    }
    std::string fehler;
    const auto o = leseSimoptionen(argumente, fehler);
    if (!o) {
        if (fehler.empty()) std::abort();
        return 0;
    }
    for (const auto& a : o->aktionen) {
        if (!a.bedienung) continue;
        // The command as given is S:ART:NAME or S:ART:NAME=TEXT.
        std::string zurueck = "S:" + std::string(handlungsname(*a.bedienung)) + ":" + a.steuerelement;
        if (*a.bedienung != Handlung::Klick) zurueck += "=" + a.wert;
        if (a.steuerelement.empty() || a.steuerelement.find('=') != std::string::npos || zurueck != a.befehl)
            std::abort();
    }
    for (const auto& n : o->beobachte)
        if (n.empty() || n.find(',') != std::string::npos) std::abort();
    return 0;
}
