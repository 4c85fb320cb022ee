#include "base/text8bit.h"

#include <array>
#include <cstdint>

namespace sudlino {

namespace {
// Code points of bytes 0x80 … 0x9F; the five unassigned bytes keep their C1 code.
constexpr std::array<char32_t, 32> obereHaelfte = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char alsByte(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
    for (size_t i = 0; i < obereHaelfte.size(); ++i)
        if (obereHaelfte[i] == c) return static_cast<char>(0x80 + i);
    return '?';
}

bool nurAscii(std::string_view t) {
    for (char c : t)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}
}  // namespace

void utf8Anhaengen(std::string& s, char32_t c) {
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

// Decodes one UTF-8 sequence at s[i]; an invalid byte counts as one unknown character.
// So does the lead byte of an overlong form ("\xC0\x8A" would otherwise be a line feed
// that cuts a settings line), of a surrogate and of a code point beyond U+10FFFF.
char32_t utf8Zeichen(std::string_view s, size_t& i) {
    const auto b = static_cast<unsigned char>(s[i]);
    int laenge = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    if (laenge == 0 || i + static_cast<size_t>(laenge) > s.size()) {
        ++i;
        return 0xFFFD;
    }
    char32_t c = laenge == 1 ? b : b & (0x7F >> laenge);
    for (int k = 1; k < laenge; ++k) {
        const auto f = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
        if ((f & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        c = (c << 6) | (f & 0x3F);
    }
    constexpr char32_t kleinstes[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < kleinstes[laenge] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
        ++i;
        return 0xFFFD;
    }
    i += static_cast<size_t>(laenge);
    return c;
}

bool inCp1252(char32_t c) { return c == '?' || alsByte(c) != '?'; }

std::string cp1252NachUtf8(std::string_view bytes) {
    if (nurAscii(bytes)) return std::string(bytes);  // the common case: same bytes
    std::string s;
    s.reserve(bytes.size() + bytes.size() / 8);
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        if (b < 0x80)
            s += ch;
        else if (b < 0xA0)
            utf8Anhaengen(s, obereHaelfte[b - 0x80]);
        else
            utf8Anhaengen(s, b);
    }
    return s;
}

std::string utf8NachCp1252(std::string_view text) {
    if (nurAscii(text)) return std::string(text);
    std::string s;
    s.reserve(text.size());
    for (size_t i = 0; i < text.size();) s += alsByte(utf8Zeichen(text, i));
    return s;
}

}  // namespace sudlino
