#pragma once
// The field reader of temperature lines and settings lines: fields are separated by
// ";" and by runs of blanks and control characters; a field that begins with a
// double quote runs to its closing quote ("" inside stands for one quote); a ";" that
// is the line's last character adds an empty last field.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sudlino {

std::vector<std::string> felder(std::string_view zeile);
// The last field, or nothing when the line holds no field at all.
std::optional<std::string> letztesFeld(std::string_view zeile);
// `wert` as the last field of a line "KEY;" + …, so that letztesFeld gives it back: as it
// is where that holds, else quoted ("" for a quote inside), as for ";" or a blank.
std::string alsLetztesFeld(std::string_view wert);

}  // namespace sudlino
