#pragma once
// The rest table of the process page: its fields bound to the one rest plan the engine
// runs, and the start mode of each row as the picture on its type button.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/anzeige.h"
#include "core/brauprozess.h"
#include "core/einstellungen.h"
#include "core/rastplan.h"
#include "ui/prozessansicht.h"

namespace sudlino {

// A value the user edits, bound to a control.
struct Feldbindung {
    enum class Art { Text, Flag, Auswahl };  // Auswahl: the value is the entry index as text
    Steuer name;
    Art art;
    std::function<std::string()> lesen;
    std::function<void(const std::string&)> schreiben;
};

// The numeric rest fields: their bounds and the text that replaces a bad entry.
struct Rastzahlfeld {
    Reihe reihe;
    std::string Rast::*feld;
    int64_t min, max;
    std::string_view ersatz;
};
inline constexpr Rastzahlfeld rastzahlfelder[] = {
    {Reihe::Solltempwahl, &Rast::Solltemp, 0, 110, "20"},
    {Reihe::Solldauerwahl, &Rast::Solldauer, 0, 9999, "60"},
    {Reihe::RWEinWahl, &Rast::RWEin, 0, 9999, "60"},
    {Reihe::RWAusWahl, &Rast::RWAus, 0, 9999, "60"},
};
// Nothing for a control that is none of them.
const Rastzahlfeld* rastzahlfeld(Steuer s);

// "Graphics\Feuer.bmp", "Graphics\Eis.bmp" or "Graphics\Uhr.bmp" (also for unknown texts).
std::string_view typbild(std::string_view rastTyp);

class Rasttabelle {
public:
    // The default start mode (line 48) applies to all rows when it is read or chosen.
    // While a process runs, a numeric field that becomes empty holds "0" at once.
    Rasttabelle(Rastplan& plan, const Brauprozess& bp, Anzeige& anzeige, Einstellungen& einst,
                Prozessansicht& ansicht);
    Rasttabelle(const Rasttabelle&) = delete;
    Rasttabelle& operator=(const Rasttabelle&) = delete;

    const std::vector<Feldbindung>& felder() const { return felder_; }
    const Feldbindung* feld(Steuer name) const;

    void TypbildZeigen(int n);
    void TypbilderZeigen();
    // The default start mode (line 48: 1 above, 2 below, else independent) for all ten
    // rows; the totals display returns to "Gesamtrast".
    void AlleTypenSetzen();

private:
    void felderAnlegen();

    Rastplan& plan_;
    const Brauprozess& bp_;
    Anzeige& anzeige_;
    Einstellungen& einst_;
    Prozessansicht& ansicht_;
    std::vector<Feldbindung> felder_;
};

}  // namespace sudlino
