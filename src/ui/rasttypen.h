#pragma once
// The start mode of the rests as the rest table shows it: the picture on each row's
// type button, and the default start mode set for all rows at once.
#include <string_view>

namespace sudlino {

class Sudlino;

// "Graphics\Feuer.bmp", "Graphics\Eis.bmp" or "Graphics\Uhr.bmp" (also for unknown texts).
std::string_view typbild(std::string_view rastTyp);
void TypbildZeigen(Sudlino& s, int n);
void TypbilderZeigen(Sudlino& s);
// The default start mode (settings line 48: 1 above, 2 below, else independent) for all
// ten rows; the totals display returns to "Gesamtrast".
void AlleTypenSetzen(Sudlino& s);

}  // namespace sudlino
