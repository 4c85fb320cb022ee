#pragma once
// The clock the logic reads: a 32-bit millisecond tick that wraps (take differences
// modulo 2^32) and the local date and time.
#include <cstdint>

#include "base/datumzeit.h"

namespace sudlino {

class Uhr {
public:
    virtual ~Uhr() = default;
    virtual uint32_t tick() const = 0;
    virtual DatumZeit jetzt() const = 0;
};

class SimSchleife;

// Simulated clock on the virtual time of a SimSchleife.
class SimUhr : public Uhr {
public:
    SimUhr(const SimSchleife& schleife, uint32_t tickStart = 0, DatumZeit start = {2026, 1, 1, 8, 0, 0, 0});
    uint32_t tick() const override;
    DatumZeit jetzt() const override;
    // The wall clock is set forward (or back) by `ms`, as a time server or a change of
    // summer time does; the tick runs on unchanged.
    void verstellen(int64_t ms) { versatz_ += ms; }

private:
    const SimSchleife& schleife_;
    uint32_t tickStart_;
    DatumZeit start_;
    int64_t versatz_ = 0;
};

}  // namespace sudlino
