#pragma once
// The real clock: a monotonic millisecond tick (truncated to 32 bits, so it wraps like
// the logic expects) and the local date and time.
#include <cstdint>

#include "base/uhr.h"

class QDateTime;

namespace sudlino {

class QtUhr : public Uhr {
public:
    // versatz is added to the tick (lets a run start just below the wrap).
    explicit QtUhr(uint32_t versatz = 0) : versatz_(versatz) {}
    uint32_t tick() const override;
    DatumZeit jetzt() const override;

private:
    uint32_t versatz_;
};

DatumZeit alsDatumZeit(const QDateTime& d);

}  // namespace sudlino
