#pragma once
// An error of the operating system as the brewer reads it: in German, as a sentence,
// with the path it concerns. The C library's texts follow the process's language,
// which on a brewery computer is often English or "C".
#include <filesystem>
#include <string>
#include <system_error>

namespace sudlino {

// "Keine Berechtigung", "Datei oder Ordner nicht gefunden" …; an error without a German
// text of its own is named by its number and the system's text.
std::string systemfehlertext(int nr);
// "/home/brauer/Sudlino/Temperatur/log.txt: Keine Berechtigung"
std::string systemfehler(const std::filesystem::path& pfad, int nr);
// The same for an error code of std::filesystem (generic or system category).
std::string systemfehlertext(const std::error_code& ec);

}  // namespace sudlino
