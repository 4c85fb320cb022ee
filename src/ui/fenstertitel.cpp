/*
 * Builds the main window's caption from version, kettle name and recipe or import title, and picks
 * what title bar and tray icon show.
 */
#include "ui/fenstertitel.h"

namespace sudlino {

Fenstertitel::Fenstertitel(Anzeige& anzeige, Einstellungen& einst) : anzeige_(anzeige), einst_(einst) {
    einst.beiAnlass(EZ::KesselName, {Anlass::Lesen, Anlass::Aenderung}, [this] { titelSetzen(); });
}

std::string Fenstertitel::fenstertitel() const {
    std::string t = std::string("Sudlino ") + Version + " - " + einst_.wert(EZ::KesselName);
    // An import title brings its own separator and hides the recipe name; "noname" adds nothing,
    // so the caption ends after the kettle unless a note follows.
    if (!importtitel_.empty()) t += importtitel_;
    else if (rezeptname_ != "noname") t += " - " + rezeptname_;
    if (!zusatz_.empty()) t += " - " + zusatz_;
    return t;
}

std::string titelleiste(const Anzeige& anzeige, const Brauprozess& bp) {
    return anzeige.text(bp.zustand == Zustand::Beendet ? Steuer::Hauptfenster : Steuer::Taskleiste);
}

std::string traybild(const Anzeige& anzeige, const Brauprozess& bp) {
    return bp.Brauerrufoffen ? "Graphics\\Alarm-ein.bmp" : anzeige.bild(Steuer::Image5);
}

void Fenstertitel::titelSetzen() { anzeige_.setzeText(Steuer::Hauptfenster, fenstertitel()); }

}  // namespace sudlino
