#pragma once
// The change of the USB card type (ComboBox2; also run by the settings reading before
// line 15): the four USB relay choices back to "1" … "4", the working card type, and the
// fields the card needs.
#include "base/anzeige.h"
#include "core/einstellungen.h"

namespace sudlino {

// True for "ICStation", whose re-initialisation is to run now.
bool Kartentypwechsel(Einstellungen& einst, Anzeige& anzeige);

}  // namespace sudlino
