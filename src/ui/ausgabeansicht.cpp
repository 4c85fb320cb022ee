/*
 * Signals of the output dispatcher become the texts of Edit51 and Edit52, with the text that a
 * failure displaced kept for later.
 */
#include "ui/ausgabeansicht.h"

#include "base/zahltext.h"

namespace sudlino {

Ausgabeansicht::Ausgabeansicht(RelaisAusgabe& ausgabe, Anzeige& anzeige) : anzeige_(anzeige) {
    ausgabe.lptSumme.verbinden([this](int summe) { anzeige_.setzeText(Steuer::Edit52, ganzzahlText(summe)); });
    ausgabe.portGemeldet.verbinden([this](const std::string* port, bool fehler) { portfeld(port, fehler); });
    // This "Err" leaves errGezeigt_ untouched, so unless the flag was already set only a named
    // port replaces it.
    ausgabe.kartenfehler.verbinden([this] { anzeige_.setzeText(Steuer::Edit51, "Err"); });
}

void Ausgabeansicht::portfeld(const std::string* port, bool fehler) {
    const std::string& jetzt = anzeige_.text(Steuer::Edit51);
    if (fehler) {
        // A second failure in a row finds "Err" in the field and must not overwrite the remembered
        // text with it.
        if (jetzt != "Err") {
            vorErr_ = jetzt;
            errGezeigt_ = true;
        }
        anzeige_.setzeText(Steuer::Edit51, "Err");
    } else if (port) {
        anzeige_.setzeText(Steuer::Edit51, *port);
        errGezeigt_ = false;
    } else if (errGezeigt_) {
        // A text written by someone else meanwhile stays.
        if (jetzt == "Err") anzeige_.setzeText(Steuer::Edit51, vorErr_);
        errGezeigt_ = false;
    }
}

}  // namespace sudlino
