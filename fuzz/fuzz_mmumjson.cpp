// MMuM JSON files as they come: any bytes give a reason or recipes, and the plans of a usable
// recipe hold only what the rest table can run.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fremdrezeptpruefung.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
    sudlino::pruefeFremddatei(std::string_view(reinterpret_cast<const char*>(daten), groesse),
                              sudlino::Rezeptquelle::Mmum);
    return 0;
}
