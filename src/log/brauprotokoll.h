#pragma once
// The brew sheet ("Brauprotokoll als PDF"): what a brewer files with the brew, beyond the
// chart printout: recipe and kettle, the rest table as brewed (targets, times, types,
// brewer-call texts, which for a plan from KBH are its hop additions), the on-times of
// every output, start, end and length of the record, and the warnings standing at the
// end. The lines here; the page with the charts is drawn where the charts are.
#include <string>
#include <vector>

#include "core/rastplan.h"
#include "log/einschaltzeiten.h"

namespace sudlino {

struct Brauprotokolldaten {
    std::string rezept, kessel;
    std::string logdatei;
    std::string beginn, ende;  // "16.12.2024 10:00:00" of the first and the last line
    int64_t dauer = 0;         // ms from the first to the last line
    const Rastplan* plan = nullptr;
    std::string zeiteinheit = "min.";
    Einschaltzeiten einschalt;
    std::string drittesRelais = "Pumpe";
    std::string warnungen;  // the red label's lines, "\n" between them
};

// Titled sections; a line starting with "# " is a heading.
std::vector<std::string> brauprotokollZeilen(const Brauprotokolldaten& d);

}  // namespace sudlino
