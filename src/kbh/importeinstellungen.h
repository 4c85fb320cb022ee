#pragma once
// The KBH page's own settings, "import\file.txt": six positional lines (Windows-1252,
// CR LF, no keys): the database, the export folder, the stirrer while mashing and while
// boiling ("TRUE"/"FALSE"), and the stirrer's on and off time in seconds.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace sudlino {

inline constexpr const char* Importeinstellungsdatei = "import\\file.txt";
// What the page opens while its settings name no existing database.
inline constexpr const char* KeineDatenbank = "import\\no.sqlite";

struct Importeinstellungen {
    std::string Datenbank;
    std::string Exportordner;
    bool RuehrwerkMaischen = false;  // CheckBox44
    bool RuehrwerkKochen = false;    // CheckBox51
    int RWEin = 9999;                // Edit91, 0 … 9999
    int RWAus = 0;                   // Edit92, 0 … 9999
};

// Only the exact "TRUE" checks a box. A stirrer time that is no whole number of
// 0 … 9999 (a hand-edited file) keeps its default, so no plan gets a time the
// stirrer cannot run.
Importeinstellungen importeinstellungenAus(const std::vector<std::string>& zeilen);
std::vector<std::string> importeinstellungszeilen(const Importeinstellungen& e);

// Nothing when the file does not exist or cannot be read.
std::optional<Importeinstellungen> ImporteinstellungenLesen(const std::filesystem::path& pfad);
// Creates the folder when it is missing; replaces the file atomically.
bool ImporteinstellungenSpeichern(const std::filesystem::path& pfad, const Importeinstellungen& e,
                                  std::string* fehler = nullptr);

}  // namespace sudlino
