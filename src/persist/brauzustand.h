#pragma once
// The journal of a running brew, "Setup\Brauzustand.txt": what a program killed by a
// crash or a power cut needs to go on where it stopped. key;value lines (Windows-1252,
// CR LF), replaced atomically on every change of the process and once a minute, removed
// at a normal end or Stop. The rest table travels along (with its checksum), so a
// recipe file edited since cannot change the brew under way.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/datumzeit.h"
#include "base/textdatei.h"
#include "core/brauprozess.h"
#include "core/rastplan.h"

namespace sudlino {

inline constexpr const char* Brauzustandsdatei = "Setup\\Brauzustand.txt";
// A few hundred short lines; anything larger is no journal and is not read.
inline constexpr size_t Brauzustandsgrenze = size_t{64} << 10;

struct Brauzustand {
    DatumZeit zeit;                        // wall clock of the entry
    std::string rezeptdatei;               // the recipe file loaded, empty for none
    std::string rezeptname;                // as the title shows it
    std::vector<std::string> rasttabelle;  // the 130 recipe lines of the rest table
    Zustand zustand = Zustand::Laeuft;     // Laeuft or Pausiert
    int rast = 0;                          // AktuelleRast
    bool begonnen = false;                 // its rest phase had begun
    bool nullrast = false;                 // it is a zero-duration rest still waiting
    int64_t verstrichen = 0;               // seconds of its rest phase, from the tick
    bool brauerruf = false;                // a brewer call was open
    int heizungszwang = 0;
    int startzeittemperatur = 0;
    std::array<bool, Rastplan::Anzahl> zusatzfunktionen{};
    std::string logdatei;                  // file name inside "log", empty: no log
    std::array<bool, 4> handsteuerung{};   // outputs under manual control
    bool multistartAktiv = false;
    int multistartzaehler = 0;
    std::array<std::string, 5> multistartdateien;

    bool operator==(const Brauzustand&) const = default;
};

// FNV-1a (64 bit) over the recipe lines: tells the journal's table from another.
uint64_t tabellenpruefsumme(const std::vector<std::string>& rasttabelle);

// The lines of the file (UTF-8, converted at the file boundary).
std::vector<std::string> brauzustandZeilen(const Brauzustand& z);
// Nothing for lines that are no complete journal: an unknown key or state, a number out
// of its range, a table of the wrong length or with another checksum.
std::optional<Brauzustand> brauzustandLesen(const std::vector<std::string>& zeilen);

bool BrauzustandSchreiben(const std::filesystem::path& pfad, const Brauzustand& z, std::string* fehler = nullptr);
// Missing, too large or unreadable: nothing, and `fehler` (if given) says why.
std::optional<Brauzustand> BrauzustandLaden(const std::filesystem::path& pfad, Lesefehler* fehler = nullptr);

// A log named by the journal only if it is a plain file name: the journal must not lead
// the log out of the folder "log".
bool logdateinameSicher(std::string_view name);

}  // namespace sudlino
