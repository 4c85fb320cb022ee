#pragma once
// The fields of the page "USB-Relais" that the chosen card needs: the device index of
// cards that share their chip, the port of serial cards, the re-initialisation.
#include "base/anzeige.h"
#include "core/einstellungen.h"

namespace sudlino {

void KartenfelderZeigen(const Einstellungen& einst, Anzeige& anzeige);

}  // namespace sudlino
