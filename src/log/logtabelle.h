#pragma once
// A brew log read back: one row per line, the line split at ";" into eight cells
// (0 date, 1 time, 2 Heizung, 3 Ruehrwerk, 4 third relay, 5 Alarm, 6 Ist, 7 Soll), the
// text after the last ";" dropped. Every row is converted once when the file is read,
// so zoom, scroll and redraw never parse text again, even for a log of many megabytes.
#include <array>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sudlino {

struct Logwerte {
    static constexpr int64_t KeineZeit = std::numeric_limits<int64_t>::min();
    int64_t ms = KeineZeit;   // date and time as milliseconds of DatumZeit
    std::array<float, 4> flag{};  // Heizung, Ruehrwerk, third relay, Alarm; NaN when no number
    double ist = 0.0, soll = 0.0;  // NaN when no number
    bool gut = false;              // every cell of the row could be read
};

class Logtabelle {
public:
    static constexpr int Spalten = 8;

    // An empty file gives one empty row: there is always at least one.
    Logtabelle();
    static Logtabelle zerlegen(std::string inhalt);
    // Nothing when the file cannot be read.
    static std::optional<Logtabelle> lesen(const std::filesystem::path& pfad);

    int64_t zeilen() const { return static_cast<int64_t>(werte_.size()); }
    const Logwerte& werte(int64_t r) const { return werte_[static_cast<size_t>(r)]; }
    // The cell's text (UTF-8); empty outside the table.
    std::string zelle(int64_t r, int spalte) const;

private:
    struct Zeile {
        size_t anfang = 0, laenge = 0;
    };
    std::string inhalt_;
    std::vector<Zeile> zeilen_;
    std::vector<Logwerte> werte_;
};

// The cells of one line, as many as there are ";" (at most eight).
struct Logzellen {
    std::array<std::string_view, Logtabelle::Spalten> zelle{};
};
Logzellen zerlegeLogzeile(std::string_view zeile);
Logwerte leseLogwerte(const Logzellen& z);

}  // namespace sudlino
