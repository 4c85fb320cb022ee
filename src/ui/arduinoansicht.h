#pragma once
// What the settings show of the Arduino link: its page (TabSheet8) while the board is the
// channel or the source, and the address fields for LAN / WLAN or the port for USB.
#include "base/anzeige.h"
#include "io/arduino/arduinoanbindung.h"

namespace sudlino {

class Arduinoansicht {
public:
    Arduinoansicht(Arduinoanbindung& arduino, Anzeige& anzeige);
    Arduinoansicht(const Arduinoansicht&) = delete;
    Arduinoansicht& operator=(const Arduinoansicht&) = delete;

private:
    void verbindungsartZeigen(Verbindungsart art);

    Anzeige& anzeige_;
};

}  // namespace sudlino
