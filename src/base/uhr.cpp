/*
 * Derives both readings from the loop's virtual time: the tick wraps modulo 2^32, while `versatz_`
 * shifts only date and time.
 */
#include "base/uhr.h"

#include "base/simschleife.h"

namespace sudlino {

SimUhr::SimUhr(const SimSchleife& schleife, uint32_t tickStart, DatumZeit start)
    : schleife_(schleife), tickStart_(tickStart), start_(start) {}

uint32_t SimUhr::tick() const { return static_cast<uint32_t>(tickStart_ + schleife_.jetzt()); }

DatumZeit SimUhr::jetzt() const { return start_.plus(static_cast<int64_t>(schleife_.jetzt()) + versatz_); }

}  // namespace sudlino
