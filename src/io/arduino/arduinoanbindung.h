#pragma once
// The Arduino link: an Arduino or Wemos board over UDP or a USB serial port is at once
// a temperature source (ArduinoTemperatur, the last plausible value it sent), a
// switching channel (the Statustelegramm with the four outputs, sent in its own
// cycle) and a remote control (start, pause, end).
//
// ArduinoTimer (500 ms, from program start to end) runs Verbindungspruefung, which
// sets the link up, changes it or takes it down as the settings need it; Tmr_Rcv
// (1000 ms LAN / WLAN, 200 ms USB) runs Empfangszyklus while a link is up: the
// telegram goes out, the serial input is read without waiting. UDP datagrams arrive
// on the listener's thread and are handled on the loop's thread by UDPEmpfang.
//
// Only the configured board is listened to: a datagram whose sender is not the
// address of Edit96 (or a host of its network, when that is a broadcast address) is
// ignored and counted, and once a minute the count goes into the protocol.
//
// Sockets and the serial port are only opened once geraeteVerwenden() was called: the
// real program does that, a dry run in virtual time does not (it would talk to a
// board thousands of times a second).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/schleife.h"
#include "base/signal.h"
#include "base/uhr.h"
#include "core/aktoren.h"
#include "core/brauprozess.h"
#include "core/einstellungen.h"
#include "core/einstellungswert.h"
#include "core/prozessbefehle.h"
#include "core/rastplan.h"
#include "io/arduino/absenderpruefung.h"
#include "io/arduino/arduinoeinstellungen.h"
#include "io/arduino/arduinoprotokoll.h"
#include "io/arduino/messtelegramm.h"
#include "io/arduino/statustelegramm.h"
#include "io/arduino/udp.h"
#include "io/seriell/seriellerport.h"
#include "io/temperature/messwertgeber.h"

namespace sudlino {

enum class Arduinoverbindung { Aus, UDP, Seriell };

class Arduinoanbindung final : public Messwertgeber {
public:
    static constexpr int Baudrate = 19200;
    static constexpr uint32_t IntervallLan = 1000, IntervallUsb = 200;
    static constexpr uint32_t Meldeabstand = 60000;  // the counts of ignored datagrams
    // Plausible are 0 … below 110 °C within 5 K of the message before.
    static constexpr double Untergrenze = 0.0, Obergrenze = 110.0, Hoechstsprung = 5.0;

    // Registers the reactions of the settings lines 6, 79, 80, 81, 82 and 83.
    // `bp`: the state the commands depend on, and Fernstopp, set before a serial "e".
    Arduinoanbindung(Schleife& schleife, const Uhr& uhr, Einstellungen& einst, const Aktoren& aktoren,
                     Brauprozess& bp, const Messwerte& mw, const Rastplan& plan);
    ~Arduinoanbindung();
    Arduinoanbindung(const Arduinoanbindung&) = delete;
    Arduinoanbindung& operator=(const Arduinoanbindung&) = delete;

    Timer ArduinoTimer;
    Timer Tmr_Rcv;

    // From now on the link opens sockets and serial ports.
    void geraeteVerwenden();
    bool mitGeraeten() const { return g_ != nullptr; }

    void Verbindungspruefung();  // ArduinoTimer
    void Empfangszyklus();       // Tmr_Rcv
    void UDPEmpfang(const Datagramm& d);
    // The telegram at once, over the link that is up, when the outputs go over the
    // board: at the end of the program, after every output went off, so the board is
    // not left with the heater on until a cycle that never comes.
    void StatusSenden();

    // The apply operations, by the control that triggers them.
    void VerbindungsartAnwenden();  // ComboBox38 change; reading, and after a settings file was read
    void AdresseAnwenden();         // leaving Edit96; reading; after each save while Arduino is on
    void PortsAnwenden();           // ComboBox36, ComboBox37 change
    void SeriellerPortAnwenden();   // ComboBox40 change
    void KanalAnwenden();           // check box Arduino; reading

    // The process the board's keys start, pause and end; until wired they do nothing.
    void setzeBefehle(Prozessbefehle& befehle) { befehle_ = &befehle; }
    // The kind of link applied (LAN / WLAN or USB: which fields the page shows).
    Signal<Verbindungsart> verbindungsartGewaehlt;
    // Whether the Arduino page is needed: the board is the channel or the source.
    Signal<bool> seiteNoetig;
    // Told with the text of every temperature accepted (the sensor watchdog counts them).
    Signal<const std::string&> temperaturAngenommen;
    // Before every telegram goes out (the guardian's word is heard first).
    std::function<void()> vorSenden = [] {};
    // While true the telegram carries every output off whatever the states are (the
    // guardian switched the board off for a freeze, and the brewer has not answered yet).
    std::function<bool()> ausgaengeGehalten = [] { return false; };

    Arduinoverbindung verbindung() const;
    bool UDPBereit() const { return udpBereit_; }
    bool SeriellBereit() const { return seriellBereit_; }
    const std::string& ArduinoTemperatur() const { return temperatur_; }
    // The temperature input's source "ARDUINO".
    const std::string& Messwerttext() const override { return temperatur_; }
    const std::string& ArduinoRohtext() const { return rohtext_; }
    double ArduinoMesswert() const { return messwert_; }
    double ArduinoVorwert() const { return vorwert_; }
    const Arduinoprotokoll& protokoll() const { return protokoll_; }
    uint64_t angenommeneTemperaturen() const { return angenommen_; }
    uint64_t fremdeDatagramme() const { return fremde_.gesamt; }
    uint64_t ungueltigeDatagramme() const { return ungueltige_; }
    uint64_t verworfeneDatagramme() const;
    // The port the listener is bound to, 0 while it is not.
    uint16_t empfangsport() const;
    bool seriellOffen() const;
    // The telegram as it would go out now.
    std::string Statustelegramm() const;

private:
    struct Geraete;
    struct Zaehler {
        uint64_t gesamt = 0, gemeldet = 0;
    };

    void abbauen();
    void udpEinrichten(const Arduinoeinstellungen& e);
    void empfaengerOeffnen();
    void udpSchliessen();
    void seriellOeffnen();
    void seriellSchliessen();
    void udpSenden();
    void seriellLesen();
    void seriellVerwerfen();
    void seriellSenden();
    void seriellVerloren();
    void befehl(Fernbefehl b, bool seriell);
    void plausibilitaetPruefen(const std::string& zeile);
    void zaehlerMelden();
    void melden(Zaehler& z, uint64_t stand, const char* text);
    void protokollieren(std::string zeile) { protokoll_.hinzufuegen(std::move(zeile)); }
    // A setup failure is written once, not every 500 ms.
    void stoerung(const std::string& zeile);
    const std::string& zeitText();

    Schleife& schleife_;
    const Uhr& uhr_;
    const Aktoren& aktoren_;
    Brauprozess& bp_;
    const Messwerte& mw_;
    const Rastplan& plan_;
    Prozessbefehle* befehle_ = nullptr;
    Einstellungswert<Arduinoeinstellungen> e_;
    std::unique_ptr<Geraete> g_;

    // What the link was set up with: the address of Edit96 as last applied, the UDP
    // ports of the link that is up, the serial port opened (or tried).
    std::string adresse_;
    std::optional<uint32_t> ziel_;
    Absenderpruefung absender_;
    Portangabe portAus_, portEin_;
    std::string seriellerPort_;
    bool udpBereit_ = false;
    bool seriellBereit_ = false;
    Seriellleser leser_;

    std::string rohtext_ = "21.0";
    double messwert_ = 0.0, vorwert_ = 0.0;
    std::string temperatur_ = "21.0";
    Arduinoprotokoll protokoll_;
    uint64_t angenommen_ = 0;
    uint64_t ungueltige_ = 0;
    Zaehler fremde_, verworfene_;
    uint32_t letzteMeldung_;
    std::string letzteStoerung_;
    int64_t zeitSekunde_ = -1;
    std::string zeitText_;
};

}  // namespace sudlino
