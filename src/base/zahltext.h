#pragma once
// Rounding and number texts. Numbers are written and read with "." whatever the
// locale, and a text is a number only if the whole text is one.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sudlino {

// Nearest whole number, exact halves to the even neighbour.
int64_t runde(double x);

std::optional<double> alsZahl(std::string_view text);
std::optional<int64_t> alsGanzzahl(std::string_view text);
// A whole number, or `ersatz` when the text is none.
int64_t ganzzahlOder(std::string_view text, int64_t ersatz);

// Fixed-point text with `stellen` decimals ("72.0"); never "-0.0".
std::string festkomma(double x, int stellen);
std::string ganzzahlText(int64_t x);

}  // namespace sudlino
