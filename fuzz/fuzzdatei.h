#pragma once
// The fuzzer's bytes as a file of its own: the readers under test take paths.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "base/textdatei.h"

namespace sudlino::fuzz {

inline std::filesystem::path fuzzdatei(const uint8_t* daten, size_t groesse) {
    static const std::filesystem::path pfad = [] {
        std::error_code ec;
        const std::filesystem::path ordner =
            std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm" : std::filesystem::temp_directory_path(ec);
        return ordner / ("sudlino-fuzz-" + std::to_string(::getpid()) + ".txt");
    }();
    schreibeBytes(pfad, std::string_view(reinterpret_cast<const char*>(daten), groesse));
    return pfad;
}

}  // namespace sudlino::fuzz
