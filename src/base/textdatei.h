#pragma once
// The program's text files: Windows-1252 on disk, UTF-8 in memory, lines ended by
// CR LF when written, by CR LF, LF or CR when read. A file that is written replaces
// the old one atomically (temporary file in the same folder, flush, rename), so a
// crash leaves either the old or the new file, never a truncated one.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sudlino {

// Splits 8-bit file content into lines (no conversion).
std::vector<std::string> zerlegeZeilen(std::string_view inhalt);

// Reads the raw bytes; nothing when the file cannot be opened or read.
// `fehlernummer` receives errno of a failed open or read.
std::optional<std::string> leseBytes(const std::filesystem::path& pfad, std::string* fehler = nullptr,
                                     int* fehlernummer = nullptr);
// Reads and converts the lines of a Windows-1252 file.
std::optional<std::vector<std::string>> leseZeilen(const std::filesystem::path& pfad,
                                                   std::string* fehler = nullptr);

// The number of lines and the last one (converted), as leseZeilen would give them,
// without building every line: the temperature tick reads its file once a second.
struct LetzteZeile {
    size_t anzahl = 0;
    std::string zeile;  // empty when there is no line
};
LetzteZeile letzteZeileVon(std::string_view inhalt);
std::optional<LetzteZeile> leseLetzteZeile(const std::filesystem::path& pfad, std::string* fehler = nullptr,
                                           int* fehlernummer = nullptr);

// Replaces the file atomically with `bytes`.
bool schreibeBytes(const std::filesystem::path& pfad, std::string_view bytes, std::string* fehler = nullptr);
// Writes the lines as Windows-1252, each ended by CR LF.
bool schreibeZeilen(const std::filesystem::path& pfad, const std::vector<std::string>& zeilen,
                    std::string* fehler = nullptr);
std::string alsDateiinhalt(const std::vector<std::string>& zeilen);

// What tells a file apart from the one seen before: inode, size, modification time.
struct Dateistand {
    unsigned long long inode = 0, groesse = 0;
    long long geaendertNs = 0;
    bool operator==(const Dateistand&) const = default;
};
std::optional<Dateistand> dateistand(const std::filesystem::path& pfad);

// Copies a file atomically (the copy appears whole or not at all), with its permissions.
bool kopiereDatei(const std::filesystem::path& von, const std::filesystem::path& nach,
                  std::string* fehler = nullptr);

}  // namespace sudlino
