/*
 * Appends a log view to the caller's string as one JSON object, made of its row range and its
 * switch-on times.
 */
#include "sim/logspur.h"

#include "sim/jsonzeile.h"

namespace sudlino {

void logansichtAnhaengen(std::string& aus, const LogAnsicht& a) {
    const Einschaltzeiten& e = a.einschaltzeiten();
    JsonZeile z(aus);
    z.ganzzahl("Zeilen", a.Zeilen()).ganzzahl("ErsteZeile", a.ErsteZeile()).ganzzahl("LetzteZeile", a.LetzteZeile());
    z.liste("Einschaltzeiten", 5, [&](std::string& o, int i) {
        // i runs from 1: entries 1 to 4 take ein[0] to ein[3], entry 5 takes spanne. Each is
        // divided by 1000.
        jsonGanzzahlAnhaengen(o, (i <= 4 ? e.ein[static_cast<size_t>(i - 1)] : e.spanne) / 1000);
    });
    z.schliessen();
}

Druckergebnis Simdrucker::drucken(const LogAnsicht& ansicht) {
    std::string aus;
    JsonZeile z(aus);
    z.ganzzahl("t", sekunde_()).text("Druckdialog", "Log drucken");
    z.text("Titel", ansicht.kurven().titel).text("Fusszeile", ansicht.kurven().fusszeile);
    jsonFlagAnhaengen(z.feld("Gedruckt"), false);
    z.schliessen();
    zeile_(aus);
    return Druckergebnis::Abgebrochen;
}

}  // namespace sudlino
