#include "kbh/kbhtext.h"

#include <array>
#include <charconv>
#include <cmath>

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

// Code points of Windows-1252's bytes 0x80 … 0x9F that are characters.
constexpr std::array<char32_t, 27> ObereHaelfte = {
    0x20AC, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x017D, 0x2018,
    0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x017E, 0x0178};

bool inCp1252(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return true;
    for (char32_t o : ObereHaelfte)
        if (o == c) return true;
    return false;
}

void haengeAn(std::string& s, char32_t c) {
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
}

constexpr char32_t Ungueltig = 0xFFFFFFFF;

// One UTF-8 sequence at s[i]; an invalid byte is one invalid character.
char32_t naechstes(std::string_view s, size_t& i) {
    const auto b = static_cast<unsigned char>(s[i]);
    const int laenge = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    if (laenge == 0 || i + static_cast<size_t>(laenge) > s.size()) {
        ++i;
        return Ungueltig;
    }
    char32_t c = laenge == 1 ? b : b & (0x7F >> laenge);
    for (int k = 1; k < laenge; ++k) {
        const auto f = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
        if ((f & 0xC0) != 0x80) {
            ++i;
            return Ungueltig;
        }
        c = (c << 6) | (f & 0x3F);
    }
    static constexpr char32_t kleinste[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < kleinste[laenge] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++i;
        return Ungueltig;
    }
    i += static_cast<size_t>(laenge);
    return c;
}

bool unsichtbar(char32_t c) {
    return (c >= 0x0300 && c <= 0x036F) ||  // combining accents
           c == 0x200B || c == 0x200C || c == 0x200D || c == 0x2060 || c == 0xFEFF ||
           (c >= 0xFE00 && c <= 0xFE0F);  // variation selectors after an emoji
}
}  // namespace

std::string kbhText(std::string_view utf8) {
    std::string s;
    s.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        const char32_t c = naechstes(utf8, i);
        if (c == Ungueltig) {
            s += '?';
        } else if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0)) {
            s += ' ';
        } else if (inCp1252(c)) {
            haengeAn(s, c);
        } else if (unsichtbar(c)) {
        } else if (c >= 0x0100 && c <= 0x017F && !LateinErweitert[c - 0x0100].empty()) {
            s += LateinErweitert[c - 0x0100];
        } else {
            std::string_view e = "?";
            for (const auto& w : Weitere)
                if (w.zeichen == c) e = w.text;
            s += e;
        }
    }
    return s;
}

std::string kuerzesteZahl(double x) {
    if (x == 0 || !std::isfinite(x)) return "0";
    char b[400];
    const auto [p, ec] = std::to_chars(b, b + sizeof b, x, std::chars_format::fixed);
    return ec == std::errc{} ? std::string(b, p) : "0";
}

}  // namespace sudlino
