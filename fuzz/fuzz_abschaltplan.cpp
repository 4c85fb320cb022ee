// A switch-off plan of any content, as the guardian gets it: applying it stops or
// completes; the plan made from what it applied applies again to the same plan.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "waechter/abschaltplan.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
    using namespace sudlino;
    Einstellungen einst;
    abschaltplanAnwenden(std::string_view(reinterpret_cast<const char*>(daten), groesse), einst);
    const std::string plan = abschaltplan(einst);
    Einstellungen wieder;
    if (!abschaltplanAnwenden(plan, wieder)) __builtin_trap();
    if (abschaltplan(wieder) != plan) __builtin_trap();
    return 0;
}
