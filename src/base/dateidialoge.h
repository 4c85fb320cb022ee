#pragma once
// The file dialog port: the logic asks for a file to open or save and gets the chosen
// path back synchronously, as from a modal dialog; nothing when it was cancelled.
#include <filesystem>
#include <optional>
#include <string>

namespace sudlino {

struct Dateianfrage {
    bool speichern = false;
    std::string titel;
    std::string filter = "Rezept-Datei|*.rzt|Alle Dateien|*.*";  // pairs "text|pattern"
    std::string standardendung = "rzt";                         // added to a name without one
    std::filesystem::path ordner;                               // initial folder
    std::string vorschlag;                                      // file name a save dialog proposes
};

class Dateidialoge {
public:
    virtual ~Dateidialoge() = default;
    virtual std::optional<std::filesystem::path> zeige(const Dateianfrage& anfrage) = 0;
};

// The port where no window exists: every request is cancelled.
class KeineDateidialoge : public Dateidialoge {
public:
    std::optional<std::filesystem::path> zeige(const Dateianfrage&) override { return std::nullopt; }
};

// `pfad` with the request's default extension when its name has none.
inline std::filesystem::path mitStandardendung(std::filesystem::path pfad, const Dateianfrage& anfrage) {
    if (!pfad.has_extension() && !anfrage.standardendung.empty() && pfad.has_filename())
        pfad += "." + anfrage.standardendung;
    return pfad;
}

}  // namespace sudlino
