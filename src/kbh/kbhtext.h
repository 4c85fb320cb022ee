#pragma once
// Texts and numbers from a KBH database as the program shows and writes them.
#include <string>
#include <string_view>

namespace sudlino {

// A UTF-8 text from the database with only characters that Windows-1252 can hold, so
// that what the page shows is what the recipe file gets: a letter Windows-1252 lacks
// becomes its nearest letters ("Č" → "C", "ő" → "ö"), a combining accent is dropped,
// a control character (a line break in a name) becomes a blank, and what has no near
// letter (an emoji) becomes "?". Invalid UTF-8 counts as such a character.
std::string kbhText(std::string_view utf8);

// A number in its shortest decimal form with "." (57, 57.5, 0.1); never "-0".
std::string kuerzesteZahl(double x);

// Grams as a brewer call names them: at most two decimals, no trailing zeros (28.35, 20).
std::string grammText(double x);

}  // namespace sudlino
