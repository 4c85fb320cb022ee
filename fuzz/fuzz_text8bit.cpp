// Text of any bytes to the file's code page and back: no conversion makes a line end or
// a NUL that the text did not hold, and every byte of a file comes back unchanged.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/text8bit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
    using namespace sudlino;
    const std::string text(reinterpret_cast<const char*>(daten), groesse);
    const std::string bytes = utf8NachCp1252(text);
    for (const char c : {'\r', '\n', '\0'})
        if (std::count(bytes.begin(), bytes.end(), c) > std::count(text.begin(), text.end(), c)) __builtin_trap();
    if (utf8NachCp1252(cp1252NachUtf8(text)) != text) __builtin_trap();
    return 0;
}
