/*
 * Hints of the script fields are rebuilt whenever a script's setting or the installation directory
 * is read or changed, so they follow the path that starter_ resolves at that moment.
 */
#include "ui/batchanzeige.h"

#include <string>

#include "ui/einstellungsfelder.h"

namespace sudlino {

Batchanzeige::Batchanzeige(Einstellungen& einst, Anzeige& anzeige, const Programmstarter& starter)
    : einst_(einst), anzeige_(anzeige), starter_(starter) {
    for (const int zeile : EZ::Batchdateien) {
        einst.beiAnlass(zeile, {Anlass::Lesen, Anlass::Aenderung, Anlass::Verlassen}, [this, zeile] { hinweisSetzen(zeile); });
    }
    // Line 1 moves the installation, and with it every script.
    einst.beiAnlass(EZ::Installationsverzeichnis, {Anlass::Lesen, Anlass::Aenderung}, [this] {
        for (const int zeile : EZ::Batchdateien) hinweisSetzen(zeile);
    });
}

void Batchanzeige::hinweisSetzen(int zeile) {
    for (const auto& f : einstellungsfelder()) {
        if (f.zeile != zeile) continue;
        // The text starts again from the field's fixed hint, so repeated calls don't pile up
        // paths. An empty setting gets the fixed hint alone.
        const std::string wert = einst_.wert(zeile);
        std::string text = std::string(f.hinweis);
        if (!wert.empty()) text += "\r\nAusgeführt wird: " + starter_.datei(wert).string();
        anzeige_.setzeHinweis(f.name, text);
        return;
    }
}

}  // namespace sudlino
