#pragma once
// Runs the dry run in-process and reads fields of its JSON lines.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/rastplan.h"

namespace simtest {

struct Ergebnis {
    int code = -1;
    std::vector<std::string> zeilen;
    std::string fehler;
};

// `daten`: the installed data a fresh run copies (default: the build's).
Ergebnis simuliere(const std::vector<std::string>& argumente, const std::filesystem::path& daten = SUDLINO_DATEN);

// The raw JSON text of a field ("Laeuft" with its quotes, [1,2,…], {…}, 20.0); the first
// field of that name, so also one inside an object,
// empty when the line has no such field.
std::string feld(const std::string& zeile, std::string_view name);
bool istSpur(const std::string& zeile);
std::vector<std::string> spurzeilen(const Ergebnis& e);

// A temporary folder, removed at the end of the test.
class Ordner {
public:
    Ordner();
    ~Ordner();
    const std::filesystem::path& pfad() const { return pfad_; }
    std::filesystem::path schreibe(const std::string& name, const std::string& inhalt) const;

private:
    std::filesystem::path pfad_;
};

// An installation of the factory settings and the start-up rest program only.
std::filesystem::path kleineInstallation(const Ordner& o);

// A recipe of the given rests (target °C, minutes), the others disabled.
std::filesystem::path rezept(const Ordner& o, const std::vector<std::pair<int, int>>& rasten,
                             const std::function<void(sudlino::Rastplan&)>& anpassen = {});

}  // namespace simtest
