#pragma once
// The controls of the settings pages: for every settings line that has a control of
// its own, how it is shown (kind, entries, label, hint, page and place) and how its
// value moves between the control and the Einstellungen. Lines 67 … 76 have no
// control: they are entries of the add-on function lists.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/steuer.h"
#include "core/einstellungen.h"

namespace sudlino {

enum class Feldart {
    Kaestchen,           // check box, value "1"/"0"
    Auswahl,             // drop-down, pick an entry only
    EditierbareAuswahl,  // drop-down whose text may be typed
    Feld,                // edit field
    Passwortfeld,        // edit field, masked
    Schieber,            // track bar 1 … 10
};

struct Einstellungsfeld {
    int zeile;
    Steuer name;
    Feldart art;
    std::string_view beschriftung;  // label beside it; for check boxes the caption
    std::string_view hinweis;
    std::string_view ort;      // page or group box the control sits on
    int beschriftungLinks;     // the label runs from here to the control
    int links, oben, breite;   // place of the control on its page
    std::optional<Steuer> beschriftungName = {};  // the label, where other parts relabel it
};

// Every control of the settings, in line order.
const std::vector<Einstellungsfeld>& einstellungsfelder();
const Einstellungsfeld* einstellungsfeld(Steuer name);

// The entries the control shows (for lines 46 and 48 the texts stand for other values).
std::vector<std::string> angezeigteEintraege(const Einstellungsfeld& f);
// The shown entry of the current value, -1 when none is selected.
int angezeigterIndex(const Einstellungen& einst, const Einstellungsfeld& f);
// The user picked the shown entry `index`.
void waehleEintrag(Einstellungen& einst, const Einstellungsfeld& f, int index);
// The text of a field or editable drop-down; the value of a check box "1"/"0";
// the position of a track bar as a number.
const std::string& feldwert(const Einstellungen& einst, const Einstellungsfeld& f);
void setzeFeldwert(Einstellungen& einst, const Einstellungsfeld& f, std::string wert);

// Entry 0 "keine Funktion" and the ten function names (lines 67 … 76): the entries
// of each of the thirty lists ZF_HA1 … ZF_RE10.
std::vector<std::string> zusatzfunktionsliste(const Einstellungen& einst);
bool istZusatzfunktionsliste(Steuer name);

}  // namespace sudlino
