#pragma once
// The program's text files: Windows-1252 on disk, UTF-8 in memory, lines ended by
// CR LF when written, by CR LF, LF or CR when read. A file that is written replaces
// the old one atomically (temporary file of this process in the same folder, flush,
// rename), so a crash leaves either the old or the new file, never a truncated one.
// A file that is read whole is a regular file, opened without blocking and read only up
// to a bound, so a FIFO, a device or a runaway file can neither stall nor flood the loop.
#include <sys/stat.h>

#include <cstdint>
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
// Why a file that is read whole could not be had.
struct Lesefehler {
    enum class Art : uint8_t { Keiner, NichtLesbar, KeineDatei, ZuGross };
    Art art = Art::Keiner;
    int nummer = 0;     // errno where there is one
    std::string grund;  // the path and why, in words for the brewer
};

// 0 for a regular file; EISDIR for a folder, EINVAL for anything else.
int keineDatei(const struct stat& st);
// Opens a regular file for reading without ever blocking; -1 for anything else, with
// errno set (EISDIR for a folder, EINVAL for a FIFO, a device or a socket). `st` gets
// its status.
int oeffneDatei(const std::filesystem::path& pfad, struct stat& st);

// The bytes of a regular file of at most `hoechstens` bytes; a larger one is refused
// (ZuGross) without reading more than the bound allows.
std::optional<std::string> leseDatei(const std::filesystem::path& pfad, size_t hoechstens,
                                     Lesefehler* fehler = nullptr);
// The same, split into lines and converted from Windows-1252.
std::optional<std::vector<std::string>> leseZeilen(const std::filesystem::path& pfad, size_t hoechstens,
                                                   Lesefehler* fehler = nullptr);
// Far above every file of the installation; for files without a bound of their own.
inline constexpr size_t Lesegrenze = size_t{64} << 20;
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

// A line as it may reach a file: CR, LF and NUL inside it would cut it or shift every
// later line, so each becomes a blank.
std::string einzeilig(std::string_view text);

// Who may read a file that is written: everyone (the installation's files), or its owner
// alone (the settings files, which hold the plugs' passwords). The new file has these
// rights from its first byte on, whatever the old one had.
enum class Lesbar : uint8_t { Alle, NurBesitzer };

// Replaces the file atomically with `bytes`.
bool schreibeBytes(const std::filesystem::path& pfad, std::string_view bytes, std::string* fehler = nullptr,
                   Lesbar lesbar = Lesbar::Alle);
// Writes the lines as Windows-1252, each ended by CR LF (and made einzeilig).
bool schreibeZeilen(const std::filesystem::path& pfad, const std::vector<std::string>& zeilen,
                    std::string* fehler = nullptr, Lesbar lesbar = Lesbar::Alle);
std::string alsDateiinhalt(const std::vector<std::string>& zeilen);

// What tells a file apart from the one seen before: inode, size, modification time.
struct Dateistand {
    unsigned long long inode = 0, groesse = 0;
    long long geaendertNs = 0;
    bool operator==(const Dateistand&) const = default;
};
std::optional<Dateistand> dateistand(const std::filesystem::path& pfad);

// Copies a regular file atomically (the copy appears whole or not at all), with its
// permissions (narrowed to the owner for Lesbar::NurBesitzer).
bool kopiereDatei(const std::filesystem::path& von, const std::filesystem::path& nach,
                  std::string* fehler = nullptr, Lesbar lesbar = Lesbar::Alle);

// Removes the temporary files that a program killed while writing left in `ordner`:
// those whose name carries the number of a process that no longer runs, and those of
// older versions, which carry none. A living writer's file stays.
void entferneUeberreste(const std::filesystem::path& ordner);

}  // namespace sudlino
