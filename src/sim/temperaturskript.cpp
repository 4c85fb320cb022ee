/*
 * Gives the temperature text for a virtual second, either taken from a list of texts or
 * interpolated between points, and formats it as a dated line. Both lists must be sorted by
 * second, because the lookups are binary searches.
 */
#include "sim/temperaturskript.h"

#include <algorithm>

#include "base/text8bit.h"
#include "base/zahltext.h"

namespace sudlino {

Temperaturskript::Temperaturskript(std::vector<Temperaturpunkt> punkte) : punkte_(std::move(punkte)) {}

Temperaturskript::Temperaturskript(std::vector<Temperaturtext> texte) : texte_(std::move(texte)) {}

std::string Temperaturskript::text(int64_t s) const {
    if (!texte_.empty()) {
        // Finds the first text later than s, so the one before it is in force; of several with the
        // same second the last wins.
        const auto nach = std::upper_bound(texte_.begin(), texte_.end(), s,
                                           [](int64_t x, const Temperaturtext& t) { return x < t.sekunde; });
        return nach == texte_.begin() ? festkomma(Ruhewert, 1) : std::prev(nach)->text;
    }
    if (punkte_.empty()) return festkomma(Ruhewert, 1);
    if (s <= punkte_.front().sekunde) return festkomma(punkte_.front().wert, 1);
    if (s >= punkte_.back().sekunde) return festkomma(punkte_.back().wert, 1);
    // Here s lies strictly between the first and last second, so b has a predecessor and the
    // divisor is above 0. Points (0, 20.0) and (60, 50.0) at s = 15 give a share of 0.25 and 27.5.
    const auto b = std::upper_bound(punkte_.begin(), punkte_.end(), s,
                                    [](int64_t x, const Temperaturpunkt& p) { return x < p.sekunde; });
    const auto a = std::prev(b);
    const double anteil = static_cast<double>(s - a->sekunde) / static_cast<double>(b->sekunde - a->sekunde);
    return festkomma(a->wert + (b->wert - a->wert) * anteil, 1);
}

std::string temperaturzeile(const DatumZeit& wann, const std::string& text) {
    return utf8NachCp1252(wann.text("dd.mm.yy hh:nn:ss") + ";" + text) + "\r\n";
}

}  // namespace sudlino
