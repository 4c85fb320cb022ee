#pragma once
// Recipe files: the rest table as 130 positional lines (Windows-1252, CR LF, no keys),
// and the start-up rest program "Setup\settings.txt", which appends six lines of
// process settings. Paths are resolved against the installation by the caller.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/textdatei.h"
#include "core/rastplan.h"

namespace sudlino {

inline constexpr int Rezeptzeilen = 130;
// 136 short lines, a few KiB; a larger file is no recipe and is not read.
inline constexpr size_t Rezeptgrenze = size_t{1} << 20;

struct RezeptErgebnis {
    // The file could not be opened, one of lines 41 … 70 is not a flag, a number of
    // lines 1 … 40 lies outside its range (it is replaced as the editor does), or a line
    // holds a NUL byte.
    bool RezeptKorrupt = false;
    Lesefehler lesefehler;  // why the file could not be opened
};

// The 130 lines of the rest table, in file order.
std::vector<std::string> rezeptzeilen(const Rastplan& plan);
// Writes the recipe, replacing the file atomically. False when it cannot be written.
bool RezeptSpeichern(const std::filesystem::path& pfad, const Rastplan& plan, std::string* fehler = nullptr);
// Reads a recipe into the rest table. Lines 1 … 70 stop at the first bad flag; lines
// 71 … 130 are read on from there, each with its own default. Target temperatures,
// durations and stirrer times are bounded as in the editor.
RezeptErgebnis RezeptLaden(const std::filesystem::path& pfad, Rastplan& plan);
// The same from lines already read (converted), as rezeptzeilen gives them.
RezeptErgebnis RezeptAusZeilen(std::vector<std::string> zeilen, Rastplan& plan);

// A recipe flag as read: "TRUE"/"FALSE" in any letter case, or a number (0 off,
// any other on). Nothing for any other text.
std::optional<bool> rezeptflag(std::string_view text);

// The recipe's name for the title: the file name without folder and last extension.
std::string Rezeptname(std::string_view pfad);

// The process settings that the start-up rest program carries beyond the recipe.
struct Starteinstellungen {
    std::string Alarmmodus = "Alarm pulsen";  // caption of Button1
    std::string Anzeigemodus = "Gesamtrast";  // caption of Button31
    int Sensorstartwahl = 0;                  // 0 none, 1 … 3 the sensor batch file
    std::string Vorlaufzeit = "10";           // seconds, 0 … 99
};

struct StarteinstellungenErgebnis {
    bool RezeptKorrupt = false;
    Starteinstellungen werte;
    Lesefehler lesefehler;
};

bool StarteinstellungenSpeichern(const std::filesystem::path& pfad, const Rastplan& plan,
                                 std::string_view alarmmodus, std::string_view anzeigemodus, int sensorstartwahl,
                                 std::string_view vorlaufzeit, std::string* fehler = nullptr);
// Reads the recipe part into the plan, then lines 131 … 136. A line that is missing
// or holds no usable value keeps its value from `vorgaben`; the flags 133 … 135 are
// taken only when all three are flags.
StarteinstellungenErgebnis StarteinstellungenLaden(const std::filesystem::path& pfad, Rastplan& plan,
                                                   const Starteinstellungen& vorgaben = {});

}  // namespace sudlino
