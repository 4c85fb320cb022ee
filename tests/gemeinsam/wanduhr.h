#pragma once
// The wall clock for the program outside the Qt loop (tests and benchmarks on the
// real-time loop); the date stays fixed.
#include <chrono>
#include <cstdint>

#include "base/uhr.h"

namespace sudlino::test {

struct Wanduhr : Uhr {
    uint32_t tick() const override {
        return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                         std::chrono::steady_clock::now().time_since_epoch())
                                         .count());
    }
    DatumZeit jetzt() const override { return {2026, 1, 1, 8, 0, 0, 0}; }
};

}  // namespace sudlino::test
