#pragma once
// BeerXML 1.0 recipes: RECIPES/RECIPE (or one RECIPE) with MASH/MASH_STEPS/MASH_STEP,
// BOIL_TIME and HOPS/HOP, and the standard's mash-profile files MASHS/MASH, whose
// profiles give mash plans only. All units are metric by definition (°C, minutes, kg).
// Mashing in is at the first step's temperature; every step is a rest (Infusion,
// Temperature and Decoction alike; a decoction's pulling and boiling is the brewer's,
// and the notice says so). RAMP_TIME and END_TEMP are not rests: the kettle heats as
// fast as it can and holds the step's temperature. Hops by USE: Boil an addition TIME
// minutes before the end, First Wort a first-wort hop, Mash with the malt, Aroma at the
// end of the boil with TIME as the steep (the post-isomerisation rest), Dry Hop only in
// the notice (its time is days in the fermenter).
// The XML is parsed by pugixml, which reads no DTD and expands no entity but XML's
// five, so a document cannot grow while it is read.
#include <string_view>

#include "kbh/fremdrezept.h"

namespace sudlino {

Fremddatei beerxmlLesen(std::string_view inhalt);

}  // namespace sudlino
