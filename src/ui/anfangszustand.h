#pragma once
// The state of the window's controls before anything has run: captions, hidden
// panels, pictures, hints.
#include "base/anzeige.h"

namespace sudlino {

void setzeAnfangszustand(Anzeige& anzeige);

}  // namespace sudlino
