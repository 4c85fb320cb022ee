// "Setup\Timerstart.txt" of any content: it is read as an armed start or refused with a
// reason, and an armed start is written so that it reads back the same.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "ui/zeitstart.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
    using namespace sudlino;
    const std::string_view inhalt(reinterpret_cast<const char*>(daten), groesse);
    std::string grund;
    const auto plan = zeitstartplanLesen(inhalt, &grund);
    if (!plan) {
        if (grund.empty()) __builtin_trap();
        return 0;
    }
    const auto wieder = zeitstartplanLesen(zeitstartplanText(*plan));
    if (!wieder || !(wieder->zeitpunkt == plan->zeitpunkt) || wieder->vorlauf != plan->vorlauf ||
        wieder->sensor != plan->sensor)
        __builtin_trap();
    return 0;
}
