#pragma once
// One JSON object per line, built field by field. Values are JSON fragments made by
// the helpers below, so a field is one line in a table.
#include <functional>
#include <string>
#include <string_view>

namespace sudlino {

// A string literal: quotes, backslash and control characters escaped, UTF-8 passed
// through, a byte that is no part of a well-formed UTF-8 sequence written as \ufffd.
std::string jsonText(std::string_view text);
std::string jsonGanzzahl(long long x);
// A number with one decimal ("63.5"), as the program shows temperatures.
std::string jsonZahl1(double x);
std::string jsonFlag(bool b);
// An array of `anzahl` values, element i (1-based) from f(i).
std::string jsonListe(int anzahl, const std::function<std::string(int)>& f);

class JsonZeile {
public:
    JsonZeile& feld(std::string_view name, const std::string& wert);
    // The finished object (no line end).
    std::string text() const { return inhalt_ + "}"; }

private:
    std::string inhalt_ = "{";
};

}  // namespace sudlino
