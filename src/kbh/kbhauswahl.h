#pragma once
// Showing a brew: open the database anew, run the filter, keep `Sudposition` within the
// result and read the brew there. The page and sudlino-kbh both go this way.
#include <filesystem>
#include <optional>
#include <vector>

#include "kbh/kbhdatenbank.h"
#include "kbh/kbhsud.h"

namespace sudlino {

// The position at program start and after choosing a database: the last brew.
inline constexpr int SudpositionAnfang = 99999;

struct Sudauswahl {
    bool dateiFehlt = false;           // no such file: nothing to report
    std::optional<KbhFehler> fehler;   // the database cannot be read
    std::vector<Sudeintrag> sude;      // the filter's result
    int position = 0;                  // Sudposition, within the result when there is one
    std::optional<KbhSud> sud;         // the brew at that position
};

Sudauswahl waehleSud(const KbhDatenbank& db, Sudfilter filter, int sudposition);
Sudauswahl waehleSud(const std::filesystem::path& datenbank, Sudfilter filter, int sudposition);

}  // namespace sudlino
