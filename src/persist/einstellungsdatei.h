#pragma once
// The settings files ("Setup\Setup.txt", its safe copy and the factory settings):
// exactly 125 lines "key;value" in a fixed order, Windows-1252, CR LF.
#include <filesystem>
#include <string>
#include <vector>

#include "base/textdatei.h"
#include "core/einstellungen.h"

namespace sudlino {

inline constexpr int Einstellungszeilen = 125;
// 125 short lines, a few KiB; a larger file is no settings file and is not read.
inline constexpr size_t Einstellungsgrenze = size_t{1} << 20;

// Reads lines 2 … 125 in order, each by its value's apply rule, then the stage-1 pulse
// copies, and only then line 1: a damaged file must not move the installation. Stops at
// the first failure (file missing, not a regular file or too large, fewer than 125
// lines, a line without a value or with a NUL byte, a value that must be a number and is
// none): what was applied stays, `EinstellungenKorrupt` becomes true. Lines beyond 125
// are ignored. Returns true when everything was read; the owner then runs the operations
// that follow a full reading. `fehler` tells why the file could not be opened.
bool EinstellungenLaden(const std::filesystem::path& pfad, Einstellungen& einst, Lesefehler* fehler = nullptr);

// The 125 lines as written.
std::vector<std::string> einstellungszeilen(const Einstellungen& einst);
// Writes the file (atomic replace), then refreshes the working copies. False when the
// file could not be written.
bool EinstellungenSpeichern(const std::filesystem::path& pfad, Einstellungen& einst, std::string* fehler = nullptr);

}  // namespace sudlino
