/*
 * Hands out parts held by t_ as references, so callers work on the program's own objects and own
 * nothing. The full types are needed only here; the header gets by with forward declarations.
 */
#include "ui/fenstersicht.h"

#include "ui/sudlinoteile.h"

namespace sudlino {

Einstellungsseiten& Fenstersicht::einstellungsseiten() { return t_.seiten; }
KbhSeite& Fenstersicht::kbhseite() { return t_.kbh; }
Zeitstart& Fenstersicht::zeitstart() { return t_.zeitstart; }
Multistartfenster& Fenstersicht::multistart() { return t_.multistart; }
Fensterlage& Fenstersicht::fensterlage() { return t_.fenster; }
Dialogplatzierung& Fenstersicht::dialogplatzierung() { return t_.dialogplatzierung; }
Warnanzeige& Fenstersicht::warnungen() { return t_.warnungen; }
// Replaces the sound callback held by the control part.
void Fenstersicht::setzeAlarmton(std::function<void(bool)> ton) { t_.regelung.schalt.alarmton = std::move(ton); }
std::string Fenstersicht::taskleistentitel() const { return t_.anzeige.text(Steuer::Taskleiste); }
const Feldbindung* Fenstersicht::feld(Steuer name) const { return t_.tabelle.feld(name); }

}  // namespace sudlino
