/*
 * Turns on-times in milliseconds into clock-like texts and joins them into one notice.
 */
#include "log/einschaltzeiten.h"

#include <cstdio>

namespace sudlino {

std::string dauerText(int64_t ms) {
    constexpr int64_t Tag = 86400000;
    // A negative difference shows its amount, as a time of day does.
    const uint64_t betrag = ms < 0 ? 0 - static_cast<uint64_t>(ms) : static_cast<uint64_t>(ms);
    // Whole days and parts of a second are cut off: -61500 ms has the amount 61500 and gives
    // "00:01:01".
    const uint64_t s = betrag % Tag / 1000;
    // Eight characters and the end mark fit, since s stays below 86400 and the hours below 24.
    char b[16];
    std::snprintf(b, sizeof b, "%02u:%02u:%02u", static_cast<unsigned>(s / 3600), static_cast<unsigned>(s / 60 % 60),
                  static_cast<unsigned>(s % 60));
    return b;
}

std::string einschaltnotiz(const Einschaltzeiten& z, std::string_view drittesRelais) {
    std::string t = "Einschaltzeiten (hh:mm:ss):\r\r";
    t += "Heizung: \t\t" + dauerText(z.ein[0]) + "\r";
    t += "Rührwerk: \t\t" + dauerText(z.ein[1]) + "\r";
    t += std::string(drittesRelais) + ":    \t\t" + dauerText(z.ein[2]) + "\r";
    t += "Alarm:      \t\t" + dauerText(z.ein[3]) + "\r\r";
    t += "Gesamt:     \t\t" + dauerText(z.spanne);
    return t;
}

}  // namespace sudlino
