/*
 * Gives a test a directory that lives as long as its object, and two helpers that write and read
 * whole files as unaltered bytes.
 */
#pragma once
// A fresh folder below the system's temporary directory, removed afterwards.
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>

namespace sudlino::test {

struct Tempordner {
    std::filesystem::path pfad;
    Tempordner() {
        std::random_device zufall;
        pfad = std::filesystem::temp_directory_path() / ("sudlino-persist-" + std::to_string(zufall()) + std::to_string(zufall()));
        std::filesystem::create_directories(pfad);
    }
    ~Tempordner() {
        // With an error_code, a failed removal does not throw out of the destructor, which would
        // end the program.
        std::error_code ec;
        std::filesystem::remove_all(pfad, ec);
    }
    std::filesystem::path operator/(std::string_view name) const { return pfad / name; }
};

inline void schreibeRoh(const std::filesystem::path& p, std::string_view bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

// A file that cannot be opened reads as an empty string.
inline std::string leseRoh(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

}  // namespace sudlino::test
