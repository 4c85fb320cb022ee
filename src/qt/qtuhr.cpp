/*
 * Supplies the time from two sources: the steady clock for intervals, the system's local time for
 * dates.
 */
#include "qt/qtuhr.h"

#include <QDateTime>
#include <chrono>

namespace sudlino {

uint32_t QtUhr::tick() const {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
    // Unsigned arithmetic wraps: a count of 5 with versatz 4294967295 gives 4.
    return static_cast<uint32_t>(static_cast<uint64_t>(ms.count())) + versatz_;
}

DatumZeit QtUhr::jetzt() const { return alsDatumZeit(QDateTime::currentDateTime()); }

DatumZeit alsDatumZeit(const QDateTime& d) {
    const QDate tag = d.date();
    const QTime zeit = d.time();
    return {tag.year(), tag.month(), tag.day(), zeit.hour(), zeit.minute(), zeit.second(), zeit.msec()};
}

}  // namespace sudlino
