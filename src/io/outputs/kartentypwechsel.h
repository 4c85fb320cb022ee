#pragma once
// The change of the USB card type (ComboBox2; also run by the settings reading before
// line 15): the four USB relay choices back to "1" … "4" and the working card type. The
// fields the card needs are shown by the settings pages.
#include "core/einstellungen.h"

namespace sudlino {

// True for a card with a re-initialisation of its own, which is to run now.
bool Kartentypwechsel(Einstellungen& einst);

}  // namespace sudlino
