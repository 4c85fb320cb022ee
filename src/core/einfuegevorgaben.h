#pragma once
// What a rest inserted into the rest table (and the row that refills position 10 after a
// delete) takes beyond the fixed defaults: the stirrer options of the page "KBH Rezept
// Import", so a hand-made rest runs the stirrer as the imported ones do.
#include <string>

namespace sudlino {

struct Einfuegevorgaben {
    bool Ruehrwerk = false;      // CheckBox44 "Rührwerk beim maischen nutzen"
    std::string RWEin = "9999";  // Edit91, seconds 0 … 9999
    std::string RWAus = "0";     // Edit92
};

}  // namespace sudlino
