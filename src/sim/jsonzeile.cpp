#include "sim/jsonzeile.h"

#include <cmath>
#include <cstdio>

#include "base/zahltext.h"

namespace sudlino {

std::string jsonText(std::string_view text) {
    std::string aus = "\"";
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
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

// JSON has no NaN or infinity; such a value is written as null.
std::string jsonZahl1(double x) { return std::isfinite(x) ? festkomma(x, 1) : "null"; }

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
