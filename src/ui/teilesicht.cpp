/*
 * Forwards each call to one part held by Sudlinoteile and keeps no state beyond the reference t_.
 * What it hands out are references into that struct, so they stay valid only as long as the parts
 * live. The bodies stand here because the header merely forward-declares the types and must not
 * pull in the full list.
 */
#include "ui/teilesicht.h"

#include "ui/sudlinoteile.h"

namespace sudlino {

Anzeige& Teilesicht::anzeige() { return t_.anzeige; }
const Anzeige& Teilesicht::anzeige() const { return t_.anzeige; }
Einstellungen& Teilesicht::einstellungen() { return t_.einst; }
const Einstellungen& Teilesicht::einstellungen() const { return t_.einst; }
const Installation& Teilesicht::installation() const { return t_.inst; }
const Brauprozess& Teilesicht::prozesszustand() const { return t_.bp; }
const std::vector<Feldbindung>& Teilesicht::felder() const { return t_.tabelle.felder(); }
// The hooks belong to the program flow, so they are reached through ablauf.
Programmhaken& Teilesicht::programmhaken() { return t_.ablauf.haken; }
Meldungen& Teilesicht::meldungen() { return t_.meldungen; }
const Meldungen& Teilesicht::meldungen() const { return t_.meldungen; }
LogAnsicht& Teilesicht::logansicht() { return t_.logansicht; }
const LogAnsicht& Teilesicht::logansicht() const { return t_.logansicht; }
Arduinoanbindung& Teilesicht::arduino() { return t_.arduino; }
Waechteranbindung& Teilesicht::waechter() { return t_.waechter; }
Fernzugriff& Teilesicht::fernzugriff() { return t_.fern; }
void Teilesicht::setzeBrauerrufdialoge(Brauerrufdialoge& d) { t_.brauerruf.setzeDialoge(d); }
void Teilesicht::setzeDateidialoge(Dateidialoge& d) { t_.dialogplatzierung.setzeZiel(d); }

}  // namespace sudlino
