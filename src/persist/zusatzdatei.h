#pragma once
// "Setup\Zusatz.txt": the settings beyond the 125 lines of "Setup\Setup.txt", which other
// tools read by position. One line "key;value" each (the value is the rest of the line,
// blanks as they are), Windows-1252, CR LF; keys of a later version are kept.
#include <filesystem>
#include <string>
#include <vector>

#include "base/textdatei.h"
#include "core/einstellungen.h"

namespace sudlino {

// A few short lines; a larger file is none of ours and is not read.
inline constexpr size_t Zusatzgrenze = size_t{1} << 20;

enum class Zusatzstand { Gelesen, Fehlt, Beschaedigt };

// Reads the file into the extra settings, each value by its line's rule (reactions run),
// after checking that the setting takes it (an entry of its list, a whole number). A
// missing file changes nothing (Fehlt). Damaged: not a regular file or too large, no line
// at all, a line with a NUL, without ";" or without a key, a value its setting does not
// take. Reading stops there; what was applied stays. `ZusatzKorrupt` is set from the result.
Zusatzstand ZusatzLaden(const std::filesystem::path& pfad, Einstellungen& einst, Lesefehler* fehler = nullptr);

// The lines as written: every extra setting in table order, then the unknown keys as read.
std::vector<std::string> zusatzzeilen(const Einstellungen& einst);

// Whether line `zeile` (an extra setting) takes `wert` from a file.
bool zusatzwertZulaessig(int zeile, std::string_view wert);

}  // namespace sudlino
