#pragma once
// The JSON export of "Maische Malz und Mehr": one object of flat keys (an array of such
// objects is several recipes). Mashing in at Infusion_Einmaischtemperatur, the rests
// Infusion_RasttemperaturN / Infusion_RastzeitN (N = 1 …, empty strings for unused
// ones), mashing out at Abmaischtemperatur (a rest of 0 min that calls the brewer, unless
// the last rest is already there), the boil of Kochzeit_Wuerze minutes with the hops
// Hopfen_N_Sorte / _Menge (grams) / _Kochzeit (minutes before the end, or "Whirlpool":
// at the end of the boil) and the first-wort hops Hopfen_VWH_N_…, and the
// post-isomerisation of Nachisomerisierungszeit minutes. A decoction recipe
// (Maischform "dekoktion") is imported as its rests, with a notice that the decoctions
// are done by hand. Numbers come as JSON numbers or as texts alike.
// The text is read by nlohmann-json's event parser, which keeps only the values of the
// recipes' own keys and stops at nesting no recipe has.
#include <string_view>

#include "kbh/fremdrezept.h"

namespace sudlino {

Fremddatei mmumLesen(std::string_view inhalt);

}  // namespace sudlino
