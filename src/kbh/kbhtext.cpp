/*
 * Reduces database texts to characters of Windows-1252 and writes numbers in short decimal form.
 * `kbhText` decodes one character at a time and sends it through a chain of tests whose order
 * matters; the result is still UTF-8. `grammText` rounds to two decimals and leaves values too
 * large for that to `kuerzesteZahl`.
 */
#include "kbh/kbhtext.h"

#include <array>
#include <charconv>
#include <cmath>
#include <iterator>

#include "base/text8bit.h"
#include "base/zahltext.h"

namespace sudlino {

namespace {
// Nearest letters for U+0100 … U+017F; empty where Windows-1252 has the letter itself.
constexpr std::array<std::string_view, 128> LateinErweitert = {
    "A", "a", "A", "a", "A", "a", "C", "c", "C", "c", "C", "c", "C", "c", "D", "d",    // 0100
    "D", "d", "E", "e", "E", "e", "E", "e", "E", "e", "E", "e", "G", "g", "G", "g",    // 0110
    "G", "g", "G", "g", "H", "h", "H", "h", "I", "i", "I", "i", "I", "i", "I", "i",    // 0120
    "I", "i", "IJ", "ij", "J", "j", "K", "k", "k", "L", "l", "L", "l", "L", "l", "L",  // 0130
    "l", "L", "l", "N", "n", "N", "n", "N", "n", "'n", "N", "n", "O", "o", "O", "o",   // 0140
    "Ö", "ö", "", "", "R", "r", "R", "r", "R", "r", "S", "s", "S", "s", "S", "s",      // 0150
    "", "", "T", "t", "T", "t", "T", "t", "U", "u", "U", "u", "U", "u", "U", "u",      // 0160
    "Ü", "ü", "U", "u", "W", "w", "Y", "y", "", "Z", "z", "Z", "z", "", "", "s",       // 0170
};

// A replacement may be longer than one character, as "Nr." is.
struct Ersatz {
    char32_t zeichen;
    std::string_view text;
};
// Letters and signs beyond that block which KBH users write.
constexpr Ersatz Weitere[] = {
    {0x0218, "S"}, {0x0219, "s"}, {0x021A, "T"}, {0x021B, "t"}, {0x0259, "e"},
    {0x2010, "-"}, {0x2011, "-"}, {0x2012, "-"}, {0x2015, "-"}, {0x2212, "-"},
    {0x2032, "'"}, {0x2033, "\""}, {0x2044, "/"}, {0x2103, "°C"}, {0x2109, "°F"},
    {0x2248, "~"}, {0x2264, "<="}, {0x2265, ">="}, {0x2190, "<-"}, {0x2192, "->"},
    {0x2116, "Nr."},
};

// These are dropped without a trace. Otherwise an "e" followed by a separate accent U+0301 would
// come out as "e?".
bool unsichtbar(char32_t c) {
    return (c >= 0x0300 && c <= 0x036F) ||  // combining accents
           c == 0x200B || c == 0x200C || c == 0x200D || c == 0x2060 || c == 0xFEFF ||
           (c >= 0xFE00 && c <= 0xFE0F);  // variation selectors after an emoji
}

// An overlong form, a surrogate or a code beyond Unicode is no character either.
bool gueltig(char32_t c, size_t laenge) {
    // Smallest code that needs a form of so many bytes, indexed by the length. A slash (0x2F)
    // written in two bytes lies below 0x80 and is refused.
    static constexpr char32_t kleinste[] = {0, 0, 0x80, 0x800, 0x10000};
    // The length is tested first, which keeps the index inside the table.
    return laenge < std::size(kleinste) && c >= kleinste[laenge] && c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF);
}
}  // namespace

std::string kbhText(std::string_view utf8) {
    std::string s;
    s.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        const size_t anfang = i;
        // Moves `i` past the character, which is why the loop has no step of its own; `i - anfang`
        // is the length in bytes.
        const char32_t c = utf8Zeichen(utf8, i);
        if (c == 0xFFFD || !gueltig(c, i - anfang)) {
            s += '?';
        } else if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0)) {
            s += ' ';
        } else if (inCp1252(c)) {
            // Must come before the table: its empty entries are letters such as "Š" that are kept
            // here.
            utf8Anhaengen(s, c);
        } else if (unsichtbar(c)) {
        } else if (c >= 0x0100 && c <= 0x017F && !LateinErweitert[c - 0x0100].empty()) {
            s += LateinErweitert[c - 0x0100];
        } else {
            // The question mark stands unless the list has a replacement, such as "<=" for U+2264.
            std::string_view e = "?";
            for (const auto& w : Weitere)
                if (w.zeichen == c) e = w.text;
            s += e;
        }
    }
    return s;
}

std::string kuerzesteZahl(double x) {
    // -0.0 equals 0 and so loses its sign here. Infinity and NaN become "0" as well.
    if (x == 0 || !std::isfinite(x)) return "0";
    // Room for the longest fixed form: 1e308 takes 309 digits, 5e-324 takes 326 characters.
    char b[400];
    const auto [p, ec] = std::to_chars(b, b + sizeof b, x, std::chars_format::fixed);
    return ec == std::errc{} ? std::string(b, p) : "0";
}

std::string grammText(double x) {
    // Beyond 1e15 g there are no decimals to round, and the fixed form would not fit.
    if (!std::isfinite(x) || std::fabs(x) >= 1e15) return kuerzesteZahl(x);
    // 28.3495 becomes "28.35". 20 becomes "20.00", loses zeros down to "20." and then the point;
    // the point stops the loop, so the zero of 20 itself survives.
    std::string t = festkomma(x, 2);
    while (t.size() > 1 && t.back() == '0') t.pop_back();
    if (t.back() == '.') t.pop_back();
    return t;
}

}  // namespace sudlino
