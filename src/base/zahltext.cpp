/*
 * Rounds numbers and converts them to and from text. Both readers check the form of the whole text
 * before from_chars sees it, so blanks, trailing characters and words such as "inf" give no value.
 * from_chars and to_chars ignore the locale, which keeps the "." fixed.
 */
#include "base/zahltext.h"

#include <charconv>
#include <cmath>

namespace sudlino {

int64_t runde(double x) {
    // floor goes down for negative numbers too, so the remainder is never negative: -2.5 gives n =
    // -3 and 0.5, and the odd -3 moves up to -2, while 2.5 stays at 2.
    const double unten = std::floor(x);
    const double rest = x - unten;
    auto n = static_cast<int64_t>(unten);
    if (rest > 0.5) return n + 1;
    if (rest < 0.5) return n;
    return (n % 2 == 0) ? n : n + 1;
}

namespace {
bool istZiffer(char c) { return c >= '0' && c <= '9'; }

// Sign, digits with an optional ".", optional exponent; at least one digit.
bool istZahlform(std::string_view t) {
    size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    size_t ziffern = 0;
    while (i < t.size() && istZiffer(t[i])) ++i, ++ziffern;
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && istZiffer(t[i])) ++i, ++ziffern;
    }
    // Digits on both sides of the point count together: "5." and ".5" pass, "." and "-" do not.
    if (ziffern == 0) return false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        size_t exp = 0;
        while (i < t.size() && istZiffer(t[i])) ++i, ++exp;
        if (exp == 0) return false;
    }
    return i == t.size();
}
}  // namespace

std::optional<double> alsZahl(std::string_view t) {
    if (!istZahlform(t)) return std::nullopt;
    // from_chars accepts a leading "-" but no "+". front() is valid because istZahlform has
    // refused the empty text.
    if (t.front() == '+') t.remove_prefix(1);
    double x = 0;
    const auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), x);
    if (ec != std::errc{} || p != t.data() + t.size() || !std::isfinite(x)) return std::nullopt;
    return x;
}

std::optional<int64_t> alsGanzzahl(std::string_view t) {
    if (t.empty()) return std::nullopt;
    size_t i = (t[0] == '+' || t[0] == '-') ? 1 : 0;
    if (i == t.size()) return std::nullopt;
    for (size_t j = i; j < t.size(); ++j)
        if (!istZiffer(t[j])) return std::nullopt;
    const bool negativ = t[0] == '-';
    int64_t x = 0;
    // Reads the digits without their sign; a value too large for int64_t sets ec and gives
    // nothing.
    const auto [p, ec] = std::from_chars(t.data() + i, t.data() + t.size(), x);
    if (ec != std::errc{} || p != t.data() + t.size()) return std::nullopt;
    return negativ ? -x : x;
}

int64_t ganzzahlOder(std::string_view t, int64_t ersatz) { return alsGanzzahl(t).value_or(ersatz); }

std::string festkomma(double x, int stellen) {
    char b[64];
    const auto [p, ec] = std::to_chars(b, b + sizeof b, x, std::chars_format::fixed, stellen);
    if (ec != std::errc{}) return "0";
    std::string s(b, p);
    // -0.04 with one decimal becomes "-0.0", which holds only "-", "0" and ".", so the sign goes;
    // "-0.1" keeps it.
    if (s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
    return s;
}

std::string ganzzahlText(int64_t x) { return std::to_string(x); }

}  // namespace sudlino
