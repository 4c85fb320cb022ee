/*
 * Sends one closing status telegram, built from the settings alone, through a socket or serial
 * port that lives just for the call.
 */
#include "io/arduino/arduinoaus.h"

#include "io/arduino/arduinoanbindung.h"
#include "io/arduino/udp.h"
#include "io/seriell/seriellerport.h"

namespace sudlino {

std::string ArduinoAus::telegramm(const Arduinoeinstellungen& e) {
    Statuswerte w;
    w.zustand = Zustand::Beendet;
    w.sensortyp = e.sensortyp;
    return Statustelegramm(w);
}

std::string ArduinoAus::name() const { return e_.art == Verbindungsart::USB ? "Arduino (USB)" : "Arduino (UDP)"; }

void ArduinoAus::senden(const Relaiswerte&) {
    // Stays true for Verbindungsart::Keine, since neither branch runs: no link counts as not sent.
    fehler_ = true;
    if (e_.art == Verbindungsart::LAN) {
        const auto ziel = ipv4Adresse(e_.adresse);
        UdpSender sender;
        // The && chain stops at the first failure, so address and port number are dereferenced
        // only when both exist.
        fehler_ = !(ziel && e_.portAus.nummer && sender.oeffnen() && sender.senden(*ziel, *e_.portAus.nummer, telegramm(e_)));
    } else if (e_.art == Verbindungsart::USB) {
        SeriellerPort port;
        fehler_ = !(port.oeffnen(e_.seriellerPort, Arduinoanbindung::Baudrate) && port.schreiben(telegramm(e_), 200));
    }
}

}  // namespace sudlino
