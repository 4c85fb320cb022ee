/*
 * Splits a line into fields in one pass from left to right. durchlaufen() finds the fields and
 * passes each to a callback: felder() collects them, letztesFeld() overwrites one value, and
 * alsLetztesFeld() uses letztesFeld() to test whether a value must be quoted.
 */
#include "base/feldleser.h"

namespace sudlino {

namespace {
bool istLeer(char c) {
    const auto u = static_cast<unsigned char>(c);
    // NUL is no blank: outside quotes durchlaufen() ends the line at it.
    return u >= 1 && u <= 32;
}

// Expects i on the opening quote and leaves it just past the closing one; without a closing quote
// the rest of the line is the field.
std::string zitat(std::string_view z, size_t& i) {
    std::string s;
    ++i;  // opening quote
    while (i < z.size()) {
        if (z[i] == '"') {
            if (i + 1 < z.size() && z[i + 1] == '"') {
                s += '"';
                i += 2;
                continue;
            }
            ++i;  // closing quote
            return s;
        }
        s += z[i++];
    }
    return s;
}
}  // namespace

namespace {
// Walks the fields of a line, handing each to `feld` as it is found.
template <typename Feld>
void durchlaufen(std::string_view z, Feld&& feld) {
    size_t i = 0;
    while (i < z.size() && istLeer(z[i])) ++i;
    while (i < z.size() && z[i] != '\0') {
        if (z[i] == '"') {
            feld(zitat(z, i));
        } else {
            const size_t anfang = i;
            while (i < z.size() && static_cast<unsigned char>(z[i]) > 32 && z[i] != ';') ++i;
            // Empty when i stands on a ";", so a;;b gives a, an empty field and b.
            feld(z.substr(anfang, i - anfang));
        }
        while (i < z.size() && istLeer(z[i])) ++i;
        if (i < z.size() && z[i] == ';') {
            // A ";" followed by a blank is not the last character and adds no empty field.
            if (i + 1 == z.size()) feld(std::string_view());
            ++i;
            while (i < z.size() && istLeer(z[i])) ++i;
        }
    }
}
}  // namespace

std::vector<std::string> felder(std::string_view z) {
    std::vector<std::string> aus;
    durchlaufen(z, [&](auto&& f) { aus.emplace_back(std::forward<decltype(f)>(f)); });
    return aus;
}

// Once a second on the temperature line: no list of the fields before it.
std::optional<std::string> letztesFeld(std::string_view z) {
    std::optional<std::string> letztes;
    durchlaufen(z, [&](auto&& f) { letztes = std::forward<decltype(f)>(f); });
    return letztes;
}

std::string alsLetztesFeld(std::string_view wert) {
    // The value 21.5 comes back unchanged and stays bare; a;b would come back as b and is quoted.
    if (letztesFeld("x;" + std::string(wert)).value_or(std::string()) == wert) return std::string(wert);
    std::string zitiert = "\"";
    for (const char c : wert) zitiert += c == '"' ? std::string("\"\"") : std::string(1, c);
    return zitiert + "\"";
}

}  // namespace sudlino
