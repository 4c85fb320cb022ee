/*
 * Converts between calendar fields and milliseconds since 1970, and between dates and text. Both
 * directions go through a day count based on years that begin in March, and lese uses the round
 * trip to refuse dates that do not exist.
 */
#include "base/datumzeit.h"

#include <cstdio>

#include "base/zahltext.h"

namespace sudlino {

namespace {
// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
int64_t tageAusDatum(int64_t j, unsigned m, unsigned t) {
    // January and February count to the previous year, which puts the leap day at the end of the
    // year.
    j -= m <= 2;
    const int64_t era = (j >= 0 ? j : j - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(j - era * 400);
    // Day of the March-based year: 1 March gives 0, 1 January gives 306. The -3 wraps as an
    // unsigned number, but the sum with m comes out right.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + t - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era is 400 years or 146097 days. The subtracted constant moves day 0 from 1 March of year
    // 0 to 1 January 1970.
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void datumAusTagen(int64_t z, int& j, int& m, int& t) {
    z += 719468;
    // The shift by 146096 makes the division round down for negative days too.
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes the leap days out before dividing by 365. On the era's last day, 146096, this gives
    // 145999 / 365 = 399 and not 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    t = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    // Month 0 is March here, so 10 and 11 become January and February, and the year goes up by one
    // again below.
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    j = static_cast<int>(static_cast<int64_t>(yoe) + era * 400 + (m <= 2));
}

std::string zweistellig(int v) {
    char b[8];
    std::snprintf(b, sizeof b, "%02d", v % 100);
    return b;
}
}  // namespace

int64_t DatumZeit::alsMillisekunden() const {
    const int64_t tage = tageAusDatum(jahr, static_cast<unsigned>(monat), static_cast<unsigned>(tag));
    return ((tage * 24 + stunde) * 60 + minute) * 60000 + sekunde * 1000 + millisekunde;
}

DatumZeit DatumZeit::ausMillisekunden(int64_t ms) {
    int64_t tage = ms / 86400000;
    int64_t rest = ms % 86400000;
    // Division truncates toward zero, so times before 1970 borrow a day: -1 ms becomes day -1 with
    // 86399999 ms left, 31.12.1969 23:59:59.999.
    if (rest < 0) {
        rest += 86400000;
        --tage;
    }
    DatumZeit d;
    datumAusTagen(tage, d.jahr, d.monat, d.tag);
    d.stunde = static_cast<int>(rest / 3600000);
    d.minute = static_cast<int>(rest / 60000 % 60);
    d.sekunde = static_cast<int>(rest / 1000 % 60);
    d.millisekunde = static_cast<int>(rest % 1000);
    return d;
}

std::string DatumZeit::text(std::string_view f) const {
    std::string aus;
    for (size_t i = 0; i < f.size();) {
        auto ist = [&](std::string_view code) { return f.substr(i, code.size()) == code; };
        // Must be tested before "yy", or a four-digit year would come out as its last two digits
        // twice.
        if (ist("yyyy")) {
            char b[8];
            std::snprintf(b, sizeof b, "%04d", jahr);
            aus += b;
            i += 4;
        } else if (ist("yy")) {
            aus += zweistellig(jahr);
            i += 2;
        } else if (ist("dd")) {
            aus += zweistellig(tag);
            i += 2;
        } else if (ist("mm")) {
            aus += zweistellig(monat);
            i += 2;
        } else if (ist("hh")) {
            aus += zweistellig(stunde);
            i += 2;
        } else if (ist("nn")) {
            aus += zweistellig(minute);
            i += 2;
        } else if (ist("ss")) {
            aus += zweistellig(sekunde);
            i += 2;
        } else {
            aus += f[i++];
        }
    }
    return aus;
}

std::optional<DatumZeit> DatumZeit::lese(std::string_view t) {
    // Numbers and the separator after each: "dd.mm.yyyy hh:nn" with ":ss" optional;
    // the whole text must be one date.
    // Years have four digits; a larger one would overflow the milliseconds.
    static constexpr char trenner[] = {'.', '.', ' ', ':', ':'};
    static constexpr int64_t hoechst[] = {31, 12, 9999, 23, 59, 59};
    int w[6] = {0, 0, 0, 0, 0, 0};
    int n = 0;
    size_t i = 0;
    for (;;) {
        size_t j = i;
        while (j < t.size() && t[j] >= '0' && t[j] <= '9') ++j;
        const auto zahl = alsGanzzahl(t.substr(i, j - i));
        // The limit also keeps the value within int. n is at most 5 here, because a sixth number
        // has to end the text.
        if (!zahl || *zahl > hoechst[n]) return std::nullopt;
        w[n++] = static_cast<int>(*zahl);
        if (j == t.size()) break;
        if (n == 6 || t[j] != trenner[n - 1]) return std::nullopt;
        i = j + 1;
    }
    // Five numbers are the date with hour and minute; missing seconds stay 0.
    if (n < 5) return std::nullopt;
    DatumZeit d{w[2], w[1], w[0], w[3], w[4], w[5], 0};
    if (d.jahr < 1 || d.monat < 1 || d.tag < 1) return std::nullopt;
    // A day the month does not have comes back as another date: 31.02.2024 returns as 02.03.2024
    // and is refused.
    if (ausMillisekunden(d.alsMillisekunden()) != d) return std::nullopt;
    return d;
}

}  // namespace sudlino
