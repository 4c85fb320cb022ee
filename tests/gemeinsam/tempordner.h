#pragma once
// A fresh folder below the system's temporary directory, removed with everything in it.
// Process id, a counter and the steady clock keep parallel test programs apart.
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace sudlino::test {

struct Tempordner {
    std::filesystem::path pfad;

    explicit Tempordner(std::string_view vorsilbe = "sudlino-test") {
        static int nummer = 0;
        pfad = std::filesystem::temp_directory_path() /
               (std::string(vorsilbe) + "-" + std::to_string(::getpid()) + "-" + std::to_string(++nummer) + "-" +
                std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        std::filesystem::create_directories(pfad);
    }
    ~Tempordner() {
        std::error_code ec;
        std::filesystem::remove_all(pfad, ec);
    }
    Tempordner(const Tempordner&) = delete;
    Tempordner& operator=(const Tempordner&) = delete;

    std::filesystem::path operator/(std::string_view name) const { return pfad / name; }
};

// Raw bytes in and out, bypassing the program's file layer.
inline void schreibeRoh(const std::filesystem::path& p, std::string_view bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

inline std::string leseRoh(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

}  // namespace sudlino::test
