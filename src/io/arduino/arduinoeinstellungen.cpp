/*
 * Turns the settings' text lines into one typed value, so that text that does not parse becomes a
 * fixed fallback or an empty optional here and not at each use.
 */
#include "io/arduino/arduinoeinstellungen.h"

#include "io/arduino/udp.h"
#include "io/temperature/temperatureingang.h"

namespace sudlino {

Verbindungsart verbindungsartAus(std::optional<Arduinoanschluss> a) {
    if (!a) return Verbindungsart::Keine;
    return *a == Arduinoanschluss::USB ? Verbindungsart::USB : Verbindungsart::LAN;
}

// The text is kept even when udpPort refuses it: "70000" stays as typed, with an empty nummer.
Portangabe Portangabe::aus(std::string_view text) { return {std::string(text), udpPort(text)}; }

Arduinoeinstellungen arduinoeinstellungen(const Einstellungen& einst) {
    Arduinoeinstellungen e;
    e.kanal = einst.flag(EZ::Arduino);
    e.quelle = einst.auswahl<Temperaturmessung>(EZ::Temperaturmessung) == Temperaturmessung::Arduino;
    // An unknown sensor text becomes Sonstiger, for which empfang() is false.
    e.sensortyp = einst.auswahl<Sensortyp>(EZ::ArduinoSensorTyp).value_or(Sensortyp::Sonstiger);
    e.art = verbindungsartAus(einst.auswahl<Arduinoanschluss>(EZ::ArduinoPortTyp));
    e.seriellerPort = einst.wert(EZ::ArduinoUSBPort);
    e.adresse = einst.wert(EZ::ArduinoIP);
    e.portAus = Portangabe::aus(einst.wert(EZ::ArduinoUDPOut));
    e.portEin = Portangabe::aus(einst.wert(EZ::ArduinoUDPIn));
    return e;
}

}  // namespace sudlino
