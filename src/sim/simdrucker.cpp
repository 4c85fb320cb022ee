/*
 * Answers a print request with one JSON line holding title and footer, passed to the trace
 * callback, and reports the dialog as cancelled.
 */
#include "sim/simdrucker.h"

#include "sim/jsonzeile.h"

namespace sudlino {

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
