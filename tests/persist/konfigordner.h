#pragma once
// Environment variables set for the length of a test, and the temporary folder.
#include <cstdlib>
#include <optional>
#include <string>

#include "gemeinsam/tempordner.h"

namespace sudlino::test {

class Umgebung {
public:
    Umgebung(const char* name, const std::string& wert) : name_(name) {
        if (const char* alt = std::getenv(name)) alt_ = alt;
        ::setenv(name, wert.c_str(), 1);
    }
    ~Umgebung() {
        if (alt_) ::setenv(name_, alt_->c_str(), 1);
        else ::unsetenv(name_);
    }
    Umgebung(const Umgebung&) = delete;
    Umgebung& operator=(const Umgebung&) = delete;

private:
    const char* name_;
    std::optional<std::string> alt_;
};

}  // namespace sudlino::test
