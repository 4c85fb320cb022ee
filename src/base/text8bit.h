#pragma once
// Windows-1252 at the file boundary, UTF-8 inside the program.
#include <string>
#include <string_view>

namespace sudlino {

std::string cp1252NachUtf8(std::string_view bytes);
// Characters that Windows-1252 cannot hold become "?".
std::string utf8NachCp1252(std::string_view text);

// One character of UTF-8 text at s[i], i moved past it; an invalid byte is U+FFFD.
char32_t utf8Zeichen(std::string_view s, size_t& i);
// Appends a character of the Basic Multilingual Plane as UTF-8.
void utf8Anhaengen(std::string& s, char32_t c);
// Whether Windows-1252 holds the character.
bool inCp1252(char32_t c);

}  // namespace sudlino
