/*
 * Turns the gathered facts of one brew into the text lines of its sheet, section by section, and
 * leaves the drawing to the caller.
 */
#include "log/brauprotokoll.h"

#include <sstream>

namespace sudlino {

std::vector<std::string> brauprotokollZeilen(const Brauprotokolldaten& d) {
    std::vector<std::string> z;
    z.push_back("# Brauprotokoll " + d.rezept);
    z.push_back("Kessel: " + d.kessel);
    z.push_back("Log-Datei: " + d.logdatei);
    z.push_back("Beginn: " + d.beginn);
    z.push_back("Ende: " + d.ende);
    z.push_back("Gesamtzeit: " + dauerText(d.dauer));
    z.push_back("# Rasten");
    if (d.plan) {
        for (int n = 1; n <= Rastplan::Anzahl; ++n) {
            const Rast& r = (*d.plan)[n];
            // Rests not chosen are left out but the others keep their number: with 1 and 3 chosen
            // the list reads "1." and "3.".
            if (!r.Rastwahl) continue;
            std::string zeile = std::to_string(n) + ". " + r.RastName + ": " + r.Solltemp + " °C, " + r.Solldauer +
                                " " + d.zeiteinheit + ", " + r.RastTyp;
            if (r.Brauerruf) zeile += ", Brauerruf";
            z.push_back(zeile);
            if (!r.RastMelde.empty()) z.push_back("    " + r.RastMelde);
        }
    }
    z.push_back("# Einschaltzeiten");
    // Same order as Einschaltzeiten::ein; the null stands for the third relay, whose name comes
    // from drittesRelais.
    const char* namen[4] = {"Heizung", "Rührwerk", nullptr, "Alarm"};
    for (size_t i = 0; i < 4; ++i)
        z.push_back(std::string(namen[i] ? namen[i] : d.drittesRelais.c_str()) + ": " + dauerText(d.einschalt.ein[i]));
    z.push_back("# Warnungen");
    if (d.warnungen.empty()) z.push_back("keine");
    // An empty text yields no line here, so "keine" stands alone; blank lines between warnings are
    // dropped.
    std::istringstream w(d.warnungen);
    for (std::string zeile; std::getline(w, zeile);)
        if (!zeile.empty()) z.push_back(zeile);
    return z;
}

}  // namespace sudlino
