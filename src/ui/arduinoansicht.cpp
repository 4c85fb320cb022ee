/*
 * Signals of the Arduino link switch settings controls on and off: seiteNoetig decides on
 * TabSheet8, the connection type on which of two field groups is seen.
 */
#include "ui/arduinoansicht.h"

namespace sudlino {

namespace {
constexpr Steuer AdressFelder[] = {Steuer::Edit96, Steuer::ComboBox36, Steuer::ComboBox37, Steuer::Label138};
constexpr Steuer SeriellFelder[] = {Steuer::ComboBox40, Steuer::Label141};
}  // namespace

Arduinoansicht::Arduinoansicht(Arduinoanbindung& arduino, Anzeige& anzeige) : anzeige_(anzeige) {
    arduino.verbindungsartGewaehlt.verbinden([this](Verbindungsart art) { verbindungsartZeigen(art); });
    arduino.seiteNoetig.verbinden([this](bool noetig) { anzeige_.setzeSichtbar(Steuer::TabSheet8, noetig); });
}

void Arduinoansicht::verbindungsartZeigen(Verbindungsart art) {
    const bool usb = art == Verbindungsart::USB;
    // Exactly one group stays visible: USB hides AdressFelder and shows SeriellFelder, any other
    // type does the reverse.
    for (const Steuer f : AdressFelder) anzeige_.setzeSichtbar(f, !usb);
    for (const Steuer f : SeriellFelder) anzeige_.setzeSichtbar(f, usb);
}

}  // namespace sudlino
