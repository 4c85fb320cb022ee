#include "base/feldleser.h"

namespace sudlino {

namespace {
bool istLeer(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u >= 1 && u <= 32;
}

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

std::vector<std::string> felder(std::string_view z) {
    std::vector<std::string> aus;
    size_t i = 0;
    while (i < z.size() && istLeer(z[i])) ++i;
    while (i < z.size() && z[i] != '\0') {
        if (z[i] == '"') {
            aus.push_back(zitat(z, i));
        } else {
            const size_t anfang = i;
            while (i < z.size() && static_cast<unsigned char>(z[i]) > 32 && z[i] != ';') ++i;
            aus.emplace_back(z.substr(anfang, i - anfang));
        }
        while (i < z.size() && istLeer(z[i])) ++i;
        if (i < z.size() && z[i] == ';') {
            if (i + 1 == z.size()) aus.emplace_back();
            ++i;
            while (i < z.size() && istLeer(z[i])) ++i;
        }
    }
    return aus;
}

std::optional<std::string> letztesFeld(std::string_view z) {
    auto f = felder(z);
    if (f.empty()) return std::nullopt;
    return std::move(f.back());
}

std::string alsLetztesFeld(std::string_view wert) {
    if (letztesFeld("x;" + std::string(wert)).value_or(std::string()) == wert) return std::string(wert);
    std::string zitiert = "\"";
    for (const char c : wert) zitiert += c == '"' ? std::string("\"\"") : std::string(1, c);
    return zitiert + "\"";
}

}  // namespace sudlino
