/*
 * The constructor names and creates the directory and the destructor deletes it, so copying is
 * disabled: a copy would delete the folder its twin still uses.
 */
#pragma once
// A fresh folder under the system's temporary directory, removed with everything in it.
#include <chrono>
#include <filesystem>
#include <string>
#include <unistd.h>

struct Tempordner {
    std::filesystem::path pfad;
    Tempordner() {
        static int nummer = 0;
        pfad = std::filesystem::temp_directory_path() /
               ("sudlino-test-" + std::to_string(::getpid()) + "-" + std::to_string(++nummer) + "-" +
                std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        std::filesystem::create_directories(pfad);
    }
    ~Tempordner() {
        // With an error_code a failed removal is ignored instead of throwing out of the
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(pfad, ec);
    }
    Tempordner(const Tempordner&) = delete;
    Tempordner& operator=(const Tempordner&) = delete;
};
