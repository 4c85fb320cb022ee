/*
 * Finds a control's key by row or by name, using the tables built from the catalogue. A key's
 * number is its position in that catalogue, so a table index converts directly into a Steuer.
 */
#include "base/steuer.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace sudlino {

std::optional<Steuer> zeileOder(Reihe r, int n) {
    // Column 0 of the table is unused, and Anzahl would lie beyond its last row. A kind may have
    // gaps: UpBtn starts at row 2, so row 1 gives nothing.
    if (n < 1 || n > 10 || r == Reihe::Keine || r == Reihe::Anzahl) return std::nullopt;
    const uint16_t i = katalog::reihen[static_cast<size_t>(r)][static_cast<size_t>(n)];
    if (i == katalog::keine) return std::nullopt;
    return static_cast<Steuer>(i);
}

Steuer zeile(Reihe r, int n) {
    if (const auto s = zeileOder(r, n)) return *s;
    throw std::out_of_range("Zeile " + std::to_string(n) + " gibt es in dieser Reihe nicht");
}

std::optional<Steuer> steuerNachName(std::string_view name) {
    // Sorted once, at the first call. Only indices are sorted, because the catalogue's own order
    // defines the keys.
    static const auto sortiert = [] {
        std::array<uint16_t, katalog::anzahl> a{};
        for (size_t i = 0; i < a.size(); ++i) a[i] = static_cast<uint16_t>(i);
        std::sort(a.begin(), a.end(),
                  [](uint16_t x, uint16_t y) { return katalog::eintraege[x].name < katalog::eintraege[y].name; });
        return a;
    }();
    const auto it = std::lower_bound(sortiert.begin(), sortiert.end(), name,
                                     [](uint16_t i, std::string_view n) { return katalog::eintraege[i].name < n; });
    // lower_bound gives the first name not smaller, which need not be equal.
    if (it == sortiert.end() || katalog::eintraege[*it].name != name) return std::nullopt;
    return static_cast<Steuer>(*it);
}

}  // namespace sudlino
