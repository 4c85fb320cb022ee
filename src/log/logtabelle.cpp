/*
 * Turns the bytes of a log into a table of converted rows. zerlegen keeps the whole text, cuts it
 * at the line ends and sends each line through zerlegeLogzeile and leseLogwerte. The position of a
 * line and its values go into two vectors that must grow together, because one row index serves
 * both. zelle returns to the kept text and splits the line again, so cell texts are not stored.
 */
#include "log/logtabelle.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "base/datumzeit.h"
#include "base/text8bit.h"
#include "base/textdatei.h"
#include "base/zahltext.h"
#include "log/logzeile.h"

namespace sudlino {

namespace {

constexpr double KeineZahl = std::numeric_limits<double>::quiet_NaN();

double zahlOderNaN(std::string_view t) { return alsZahl(t).value_or(KeineZahl); }

// Flags are almost always "0" or "1": those need no number reader.
double flagOderNaN(std::string_view t) {
    if (t.size() == 1 && (t[0] == '0' || t[0] == '1')) return t[0] - '0';
    return zahlOderNaN(t);
}

// "a<trenner>b<trenner>c" with `mindestens` … 3 parts of one to four digits.
bool teile(std::string_view t, char trenner, int mindestens, int (&w)[3]) {
    // Empty parts, a trailing separator and a fourth part all fail. "14:03" with at least 2 parts
    // gives 14 and 3 and leaves w[2] as the caller set it.
    int n = 0;
    size_t i = 0;
    for (;;) {
        if (n == 3) return false;
        size_t j = i;
        while (j < t.size() && t[j] >= '0' && t[j] <= '9') ++j;
        // At most four digits always fit an int, so the result of from_chars needs no check.
        if (j == i || j - i > 4) return false;
        std::from_chars(t.data() + i, t.data() + j, w[n++]);
        if (j == t.size()) break;
        if (t[j] != trenner) return false;
        i = j + 1;
    }
    return n >= mindestens;
}

int64_t zeitpunkt(std::string_view datum, std::string_view zeit) {
    int d[3] = {0, 0, 0}, z[3] = {0, 0, 0};
    // Seconds may be missing and then stay 0; a date needs all three parts.
    if (!teile(datum, '.', 3, d) || !teile(zeit, ':', 2, z)) return Logwerte::KeineZeit;
    const DatumZeit dz{d[2], d[1], d[0], z[0], z[1], z[2], 0};
    // No lower bound for the time: teile accepts digits only, so nothing is negative.
    if (dz.monat < 1 || dz.monat > 12 || dz.tag < 1 || dz.tag > 31 || dz.stunde > 23 || dz.minute > 59 ||
        dz.sekunde > 59)
        return Logwerte::KeineZeit;
    const int64_t ms = dz.alsMillisekunden();
    // 31.02. and the like are no dates.
    if (DatumZeit::ausMillisekunden(ms) != dz) return Logwerte::KeineZeit;
    return ms;
}

}  // namespace

// The cells are views into the line, so its text must outlive them.
Logzellen zerlegeLogzeile(std::string_view zeile) {
    Logzellen z;
    size_t anfang = 0;
    for (int c = 0; c < Logtabelle::Spalten; ++c) {
        const size_t ende = zeile.find(';', anfang);
        if (ende == std::string_view::npos) break;
        z.zelle[static_cast<size_t>(c)] = zeile.substr(anfang, ende - anfang);
        anfang = ende + 1;
    }
    return z;
}

Logwerte leseLogwerte(const Logzellen& z) {
    Logwerte w;
    w.ms = zeitpunkt(z.zelle[0], z.zelle[1]);
    // A flag is drawn between -0.05 and 1.05; clamped, any number fits a float.
    for (size_t i = 0; i < 4; ++i)
        w.flag[i] = static_cast<float>(std::clamp(flagOderNaN(z.zelle[2 + i]), -1e30, 1e30));
    w.ist = zahlOderNaN(z.zelle[6]);
    w.soll = zahlOderNaN(z.zelle[7]);
    // One unreadable cell spoils the row's flag, but the values that could be read stay in place.
    w.gut = w.ms != Logwerte::KeineZeit && !std::isnan(w.ist) && !std::isnan(w.soll);
    for (float f : w.flag) w.gut = w.gut && !std::isnan(f);
    return w;
}

Logtabelle::Logtabelle() : zeilen_(1), werte_(1) {}

Logtabelle Logtabelle::zerlegen(std::string inhalt) {
    Logtabelle t;
    t.inhalt_ = std::move(inhalt);
    // The default constructor put one empty row in; it must go before the real ones are added.
    t.zeilen_.clear();
    t.werte_.clear();
    // s looks into inhalt_, which must not change during the loop. Rows keep offsets instead of
    // views, so they stay valid when the table is moved.
    const std::string_view s = t.inhalt_;
    // About 40 bytes a line: one allocation for a whole brewing day.
    t.zeilen_.reserve(s.size() / 40 + 1);
    t.werte_.reserve(s.size() / 40 + 1);
    // The lines are still raw Windows-1252 bytes, so the marker with its "ü" has to be converted
    // before comparing.
    const std::string marke = utf8NachCp1252(Lueckenmarke);
    auto zeile = [&](size_t anfang, size_t ende) {
        // The gap shows in the times of the rows around it; the marker would end the drawing.
        if (s.substr(anfang, ende - anfang).starts_with(marke)) return;
        t.zeilen_.push_back({anfang, ende - anfang});
        t.werte_.push_back(leseLogwerte(zerlegeLogzeile(s.substr(anfang, ende - anfang))));
    };
    size_t anfang = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\r' && s[i] != '\n') continue;
        zeile(anfang, i);
        // CR LF is one line end; without this step the LF would add an empty row after every line.
        if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') ++i;
        anfang = i + 1;
    }
    // A last line without a line end still counts, while a file that ends with one gets no extra
    // row.
    if (anfang < s.size()) zeile(anfang, s.size());
    // Also reached when the file holds nothing but gap markers.
    if (t.zeilen_.empty()) {
        t.zeilen_.emplace_back();
        t.werte_.emplace_back();
    }
    return t;
}

std::optional<Logtabelle> Logtabelle::lesen(const std::filesystem::path& pfad) {
    auto bytes = leseBytes(pfad);
    if (!bytes) return std::nullopt;
    return zerlegen(std::move(*bytes));
}

std::string Logtabelle::zelle(int64_t r, int spalte) const {
    if (r < 0 || r >= zeilen() || spalte < 0 || spalte >= Spalten) return {};
    const Zeile& z = zeilen_[static_cast<size_t>(r)];
    const Logzellen zellen = zerlegeLogzeile(std::string_view(inhalt_).substr(z.anfang, z.laenge));
    return cp1252NachUtf8(zellen.zelle[static_cast<size_t>(spalte)]);
}

}  // namespace sudlino
