#pragma once
// The temperature log file that Sudlino reads: reset to the seed line at start-up,
// then one line appended per write. Sensorlog never creates it when it is missing
// (Sudlino does) and never shortens it (Sudlino does that too).
#include <filesystem>
#include <string>
#include <string_view>

namespace sudlino {

inline constexpr std::string_view Saatzeile = "01-01-2000 00:00:00;21.0";

enum class Dateistatus { Geschrieben, Fehlt, Ordner, KeinSchreibrecht, Fehler };

struct Schreibergebnis {
    Dateistatus status = Dateistatus::Geschrieben;
    std::string fehler;  // the system's reason for Fehler
    bool operator==(const Schreibergebnis&) const = default;
};

// A file that exists and may be written is replaced (atomically) by the seed line. A
// missing file is not created; a folder, or a file without write permission, is left
// as it is.
Schreibergebnis protokolldateiZuruecksetzen(const std::filesystem::path& datei);

// Appends `zeile` and CR LF in one write. Only an existing regular file is written.
Schreibergebnis zeileAnhaengen(const std::filesystem::path& datei, std::string_view zeile);

}  // namespace sudlino
