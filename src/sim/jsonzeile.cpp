#include "sim/jsonzeile.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "base/zahltext.h"

namespace sudlino {

namespace {

// Length of the well-formed UTF-8 sequence at the start of `s`, 0 if there is none
// (stray continuation byte, overlong form, surrogate, beyond U+10FFFF, cut off).
size_t utf8Laenge(std::string_view s) {
    const auto b = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char c = b(0);
    const size_t n = c < 0xc2 ? 0 : c < 0xe0 ? 2 : c < 0xf0 ? 3 : c < 0xf5 ? 4 : 0;
    if (n == 0 || s.size() < n) return 0;
    for (size_t i = 1; i < n; ++i)
        if ((b(i) & 0xc0) != 0x80) return 0;
    // The second byte's range excludes overlong forms, surrogates and values past U+10FFFF.
    if ((c == 0xe0 && b(1) < 0xa0) || (c == 0xed && b(1) > 0x9f) || (c == 0xf0 && b(1) < 0x90) ||
        (c == 0xf4 && b(1) > 0x8f))
        return 0;
    return n;
}

}  // namespace

std::string jsonText(std::string_view text) {
    std::string aus;
    aus.reserve(text.size() + 8);
    aus += '"';
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const auto b = static_cast<unsigned char>(c);
        // A trace line stays valid JSON whatever bytes a setting holds.
        if (b >= 0x80) {
            const size_t n = utf8Laenge(text.substr(i));
            if (n == 0) {
                aus += "\\ufffd";
            } else {
                aus.append(text.substr(i, n));
                i += n - 1;
            }
            continue;
        }
        switch (c) {
            case '"':
                aus += "\\\"";
                break;
            case '\\':
                aus += "\\\\";
                break;
            case '\n':
                aus += "\\n";
                break;
            case '\r':
                aus += "\\r";
                break;
            case '\t':
                aus += "\\t";
                break;
            case '\b':
                aus += "\\b";
                break;
            case '\f':
                aus += "\\f";
                break;
            default:
                if (b < 0x20) {
                    char puffer[8];
                    std::snprintf(puffer, sizeof puffer, "\\u%04x", b);
                    aus += puffer;
                } else {
                    aus += c;
                }
        }
    }
    return aus + "\"";
}

std::string jsonGanzzahl(long long x) { return std::to_string(x); }

// JSON has no NaN or infinity; such a value is written as null. A value too large for
// the fixed form (a garbled reading) keeps its size in the exponent form.
std::string jsonZahl1(double x) {
    if (!std::isfinite(x)) return "null";
    if (std::fabs(x) < 1e60) return festkomma(x, 1);
    char b[32];
    const auto [p, ec] = std::to_chars(b, b + sizeof b, x);
    return ec == std::errc{} ? std::string(b, p) : "null";
}

std::string jsonFlag(bool b) { return b ? "true" : "false"; }

std::string jsonListe(int anzahl, const std::function<std::string(int)>& f) {
    std::string aus = "[";
    for (int i = 1; i <= anzahl; ++i) {
        if (i > 1) aus += ",";
        aus += f(i);
    }
    return aus + "]";
}

JsonZeile& JsonZeile::feld(std::string_view name, const std::string& wert) {
    if (inhalt_.size() > 1) inhalt_ += ",";
    inhalt_ += jsonText(name);
    inhalt_ += ":";
    inhalt_ += wert;
    return *this;
}

}  // namespace sudlino
