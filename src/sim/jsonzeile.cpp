#include "sim/jsonzeile.h"

#include <charconv>
#include <cmath>
#include <cstdio>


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

void jsonTextAnhaengen(std::string& aus, std::string_view text) {
    aus += '"';
    size_t frei = 0;  // start of the run of bytes that need no escape
    auto uebernehmen = [&](size_t bis) {
        aus.append(text.data() + frei, bis - frei);
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b >= 0x20 && b < 0x80 && b != '"' && b != '\\') continue;
        // A trace line stays valid JSON whatever bytes a setting holds.
        if (b >= 0x80) {
            const size_t n = utf8Laenge(text.substr(i));
            if (n != 0) {
                i += n - 1;
                continue;
            }
            uebernehmen(i);
            aus += "\\ufffd";
            frei = i + 1;
            continue;
        }
        uebernehmen(i);
        switch (b) {
            case '"': aus += "\\\""; break;
            case '\\': aus += "\\\\"; break;
            case '\n': aus += "\\n"; break;
            case '\r': aus += "\\r"; break;
            case '\t': aus += "\\t"; break;
            case '\b': aus += "\\b"; break;
            case '\f': aus += "\\f"; break;
            default: {
                char puffer[8];
                std::snprintf(puffer, sizeof puffer, "\\u%04x", b);
                aus += puffer;
            }
        }
        frei = i + 1;
    }
    uebernehmen(text.size());
    aus += '"';
}

void jsonGanzzahlAnhaengen(std::string& aus, long long x) {
    char b[24];
    const auto [p, ec] = std::to_chars(b, b + sizeof b, x);
    aus.append(b, p);
}

// JSON has no NaN or infinity; such a value is written as null. A value too large for
// the fixed form (a garbled reading) keeps its size in the exponent form.
void jsonZahl1Anhaengen(std::string& aus, double x) {
    if (!std::isfinite(x)) {
        aus += "null";
        return;
    }
    char b[80];
    const bool fest = std::fabs(x) < 1e60;
    const auto [p, ec] = fest ? std::to_chars(b, b + sizeof b, x, std::chars_format::fixed, 1)
                              : std::to_chars(b, b + sizeof b, x);
    if (ec != std::errc{}) {
        aus += fest ? "0" : "null";
        return;
    }
    // "-0.0" is shown as "0.0".
    const std::string_view t(b, static_cast<size_t>(p - b));
    if (fest && t[0] == '-' && t.find_first_not_of("-0.") == std::string_view::npos) aus.append(t.substr(1));
    else aus.append(t);
}

void jsonZahlAnhaengen(std::string& aus, double x) {
    char b[32];
    const auto [p, ec] = std::to_chars(b, b + sizeof b, x);
    if (!std::isfinite(x) || ec != std::errc{}) aus += "null";
    else aus.append(b, p);
}

void JsonSchreiber::text(std::string_view feld, std::string_view wert) { z_.text(feld, wert); }
void JsonSchreiber::flag(std::string_view feld, bool wert) { jsonFlagAnhaengen(z_.feld(feld), wert); }
void JsonSchreiber::ganzzahl(std::string_view feld, int64_t wert) { z_.ganzzahl(feld, wert); }
void JsonSchreiber::zahl(std::string_view feld, double wert) { jsonZahlAnhaengen(z_.feld(feld), wert); }
void JsonSchreiber::ganzzahlen(std::string_view feld, const std::vector<int64_t>& werte) {
    z_.liste(feld, static_cast<int>(werte.size()),
             [&](std::string& o, int i) { jsonGanzzahlAnhaengen(o, werte[static_cast<size_t>(i - 1)]); });
}
void JsonSchreiber::zahlen(std::string_view feld, const std::vector<double>& werte) {
    z_.liste(feld, static_cast<int>(werte.size()),
             [&](std::string& o, int i) { jsonZahlAnhaengen(o, werte[static_cast<size_t>(i - 1)]); });
}

std::string jsonText(std::string_view text) {
    std::string aus;
    jsonTextAnhaengen(aus, text);
    return aus;
}

std::string jsonGanzzahl(long long x) {
    std::string aus;
    jsonGanzzahlAnhaengen(aus, x);
    return aus;
}

std::string jsonZahl1(double x) {
    std::string aus;
    jsonZahl1Anhaengen(aus, x);
    return aus;
}

}  // namespace sudlino
