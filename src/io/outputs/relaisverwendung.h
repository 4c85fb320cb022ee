#pragma once
// The use of the third output ("Kühlung" or "Pumpe", relay-use list ComboBox28): its
// name in the working copy, from which captions, labels and pictures take it.
#include <string>

#include "core/aktoren.h"
#include "core/einstellungen.h"
#include "io/outputs/handsteuerung.h"

namespace sudlino {

// Takes the name from the choice in line 46 (as shown or as in the file; "Pumpe" for
// anything else) into the working copy and tells the output's
// on/off button (which offers switching on while the output is off); gives the name.
std::string RelaisverwendungAnwenden(Einstellungen& einst, const Aktoren& aktoren, Handsteuerung& hand);

}  // namespace sudlino
