/*
 * Translates the import settings between their text file and the struct, in both directions.
 * Reading turns the file into lines and the lines into the struct; saving goes the same way back.
 * The lines carry no keys, so the index used for reading must match the place in the list that is
 * written.
 */
#include "kbh/importeinstellungen.h"

#include <system_error>

#include "base/textdatei.h"
#include "base/zahltext.h"

namespace sudlino {

namespace {
int sekunden(const std::vector<std::string>& z, size_t i, int vorgabe) {
    if (i >= z.size()) return vorgabe;
    const auto n = alsGanzzahl(z[i]);
    // The range is checked on the wide number before the cast, so 12000 gives the default and not
    // a wrapped int.
    return n && *n >= 0 && *n <= 9999 ? static_cast<int>(*n) : vorgabe;
}
}  // namespace

Importeinstellungen importeinstellungenAus(const std::vector<std::string>& z) {
    // A file with fewer lines reads as if the rest were empty.
    auto zeile = [&](size_t i) { return i < z.size() ? z[i] : std::string(); };
    Importeinstellungen e;
    e.Datenbank = zeile(0);
    e.Exportordner = zeile(1);
    e.RuehrwerkMaischen = zeile(2) == "TRUE";
    e.RuehrwerkKochen = zeile(3) == "TRUE";
    // The field's own initial value is passed as the default, so 9999 and 0 stand only in the
    // struct.
    e.RWEin = sekunden(z, 4, e.RWEin);
    e.RWAus = sekunden(z, 5, e.RWAus);
    return e;
}

std::vector<std::string> importeinstellungszeilen(const Importeinstellungen& e) {
    auto flag = [](bool b) { return std::string(b ? "TRUE" : "FALSE"); };
    return {e.Datenbank,
            e.Exportordner,
            flag(e.RuehrwerkMaischen),
            flag(e.RuehrwerkKochen),
            std::to_string(e.RWEin),
            std::to_string(e.RWAus)};
}

std::optional<Importeinstellungen> ImporteinstellungenLesen(const std::filesystem::path& pfad) {
    const auto z = leseZeilen(pfad);
    if (!z) return std::nullopt;
    return importeinstellungenAus(*z);
}

bool ImporteinstellungenSpeichern(const std::filesystem::path& pfad, const Importeinstellungen& e,
                                  std::string* fehler) {
    std::error_code ec;
    // An error here is dropped on purpose of the next step: the write decides the result and gives
    // the reason.
    std::filesystem::create_directories(pfad.parent_path(), ec);
    return schreibeZeilen(pfad, importeinstellungszeilen(e), fehler);
}

}  // namespace sudlino
