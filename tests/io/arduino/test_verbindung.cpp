// How the link follows its settings: set up within 500 ms when it is needed, changed
// between UDP and USB, moved to new ports, taken down when it is no longer needed.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "arduinoumgebung.h"
#include "core/einstellungen.h"
#include "gemeinsam/ptypaar.h"

using namespace sudlino;
using test::Platine;

namespace {

// Whether another program could bind this UDP port now.
bool portFrei(uint16_t port) {
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    const bool frei = ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    ::close(fd);
    return frei;
}

class ArduinoVerbindung : public ::testing::Test {
protected:
    test::Arduinoumgebung u;
    test::Ptypaar kabel;
    uint16_t portAus = test::freierPort();
    uint16_t portEin = test::freierPort();

    void SetUp() override {
        ASSERT_TRUE(kabel.bereit());
        u.setze(EZ::ArduinoUSBPort, kabel.a);
    }
};

}  // namespace

TEST_F(ArduinoVerbindung, ZwischenUdpUndUsb) {
    u.udp(portAus, portEin, false);
    EXPECT_EQ(u.a.verbindung(), Arduinoverbindung::Aus);
    u.schleife.laufe(500);
    ASSERT_EQ(u.a.verbindung(), Arduinoverbindung::UDP);
    EXPECT_FALSE(portFrei(portEin));
    EXPECT_TRUE(u.a.Tmr_Rcv.aktiv());
    EXPECT_EQ(u.a.Tmr_Rcv.intervall(), 1000u);

    u.setze(EZ::ArduinoPortTyp, "USB");
    EXPECT_EQ(u.art, Verbindungsart::USB);
    EXPECT_EQ(u.a.Tmr_Rcv.intervall(), 200u);
    EXPECT_EQ(u.a.verbindung(), Arduinoverbindung::UDP);  // changes at the next check
    u.schleife.laufe(500);
    EXPECT_EQ(u.a.verbindung(), Arduinoverbindung::Seriell);
    EXPECT_TRUE(u.a.seriellOffen());
    EXPECT_TRUE(portFrei(portEin));
    EXPECT_EQ(u.a.empfangsport(), 0);
    EXPECT_EQ(u.letzteZeile(), "Connected");

    u.setze(EZ::ArduinoPortTyp, "LAN / WLAN");
    EXPECT_EQ(u.art, Verbindungsart::LAN);
    u.schleife.laufe(500);
    EXPECT_EQ(u.a.verbindung(), Arduinoverbindung::UDP);
    EXPECT_FALSE(u.a.seriellOffen());
    EXPECT_EQ(u.a.empfangsport(), portEin);
    EXPECT_EQ(u.a.Tmr_Rcv.intervall(), 1000u);
}

// A port chosen from the list, or only typed into the field (which runs no reaction),
// or one the dry run sets: the link moves to it at the next check.
TEST_F(ArduinoVerbindung, NeuePortsBeimNaechstenPruefen) {
    for (const bool gewaehlt : {true, false}) {
        SCOPED_TRACE(gewaehlt ? "gewählt" : "getippt");
        u.udp(portAus, portEin);
        u.schleife.laufe(500);
        ASSERT_EQ(u.a.empfangsport(), portEin);
        const uint16_t neuAus = test::freierPort(), neuEin = test::freierPort();
        Platine board("127.0.0.1", neuAus);
        if (gewaehlt) {
            u.setze({{EZ::ArduinoUDPOut, std::to_string(neuAus)}, {EZ::ArduinoUDPIn, std::to_string(neuEin)}});
            EXPECT_FALSE(u.a.UDPBereit());
        } else {
            u.einst.setzeWert(EZ::ArduinoUDPOut, std::to_string(neuAus));
            u.einst.setzeWert(EZ::ArduinoUDPIn, std::to_string(neuEin));
        }
        u.schleife.laufe(500);
        EXPECT_TRUE(u.a.UDPBereit());
        EXPECT_EQ(u.a.empfangsport(), neuEin);
        EXPECT_TRUE(portFrei(portEin));
        // The telegram goes to the new port out.
        u.schleife.laufe(1000);
        EXPECT_EQ(board.empfange(), u.a.Statustelegramm());
        portAus = neuAus;
        portEin = neuEin;
    }
}

TEST_F(ArduinoVerbindung, WennSieNichtMehrGebrauchtWird) {
    u.udp(portAus, portEin);
    EXPECT_TRUE(u.seite);
    u.schleife.laufe(500);
    ASSERT_EQ(u.a.verbindung(), Arduinoverbindung::UDP);
    u.setze(EZ::Temperaturmessung, "Textdatei");
    u.schleife.laufe(500);
    EXPECT_EQ(u.a.verbindung(), Arduinoverbindung::UDP);  // the channel alone needs it
    u.setze(EZ::Arduino, "0");
    EXPECT_FALSE(u.seite);
    u.schleife.laufe(500);
    EXPECT_EQ(u.a.verbindung(), Arduinoverbindung::Aus);
    EXPECT_FALSE(u.a.Tmr_Rcv.aktiv());
    EXPECT_TRUE(portFrei(portEin));
    EXPECT_TRUE(u.a.ArduinoTimer.aktiv());

    // The same from the serial link.
    u.usb(kabel.a, false);
    EXPECT_TRUE(u.seite);  // the page stays while the board is the source
    u.schleife.laufe(500);
    ASSERT_TRUE(u.a.seriellOffen());
    u.setze(EZ::Temperaturmessung, "DIGITEMP");
    u.schleife.laufe(500);
    EXPECT_EQ(u.a.verbindung(), Arduinoverbindung::Aus);
    EXPECT_FALSE(u.a.seriellOffen());
    EXPECT_FALSE(u.a.Tmr_Rcv.aktiv());
}

TEST_F(ArduinoVerbindung, EinSeriellerPortGetipptWirdBeimNaechstenPruefenGeoeffnet) {
    u.usb(kabel.a + "-fehlt");
    u.schleife.laufe(2000);
    EXPECT_EQ(u.a.protokoll().text(), "No " + kabel.a + "-fehlt");  // not retried
    u.einst.setzeWert(EZ::ArduinoUSBPort, kabel.a);
    u.schleife.laufe(500);
    EXPECT_TRUE(u.a.seriellOffen());
    EXPECT_EQ(u.letzteZeile(), "Connected");
}

TEST_F(ArduinoVerbindung, EinPortDerKeineZahlIst) {
    u.udp(portAus, portEin);
    u.setze(EZ::ArduinoUDPIn, "50x1");
    u.schleife.laufe(5000);
    EXPECT_FALSE(u.a.UDPBereit());
    EXPECT_FALSE(u.a.Tmr_Rcv.aktiv());
    EXPECT_EQ(u.a.protokoll().text(), "Port-IN ist keine Portnummer: 50x1");  // said once
    u.setze({{EZ::ArduinoUDPOut, "5000.5"}, {EZ::ArduinoUDPIn, std::to_string(portEin)}});
    u.schleife.laufe(500);
    EXPECT_EQ(u.letzteZeile(), "Port-OUT ist keine Portnummer: 5000.5");
    u.setze(EZ::ArduinoUDPOut, std::to_string(portAus));
    u.schleife.laufe(500);
    EXPECT_TRUE(u.a.UDPBereit());
    EXPECT_EQ(u.a.empfangsport(), portEin);
}

TEST_F(ArduinoVerbindung, EinPortInDemSchonJemandHoert) {
    auto besetzt = std::make_unique<Platine>("127.0.0.1", portEin);
    u.udp(portAus, portEin);
    u.schleife.laufe(2000);
    // The link is up and sends; the listener is tried again every check, the failure said once.
    EXPECT_TRUE(u.a.UDPBereit());
    EXPECT_EQ(u.a.empfangsport(), 0);
    ASSERT_EQ(u.a.protokoll().gesamt(), 1u);
    EXPECT_TRUE(u.letzteZeile().starts_with("Port-IN " + std::to_string(portEin) + " nicht verfügbar: "));
    besetzt.reset();
    u.schleife.laufe(500);
    EXPECT_EQ(u.a.empfangsport(), portEin);
}

TEST_F(ArduinoVerbindung, EineAdresseDieKeineIst) {
    Platine board;
    u.udp(portAus, portEin);
    u.setze(EZ::ArduinoIP, "arduino.local");
    u.schleife.laufe(500);
    ASSERT_EQ(u.a.verbindung(), Arduinoverbindung::UDP);
    // The save runs the address apply every second; the reason is said once, the failed send each time.
    for (int i = 0; i < 3; ++i) {
        u.a.AdresseAnwenden();
        u.schleife.laufe(1000);
    }
    EXPECT_EQ(u.a.protokoll().text(),
              "Keine IPv4-Adresse: arduino.local\nIP antwortet nicht\nIP antwortet nicht\nIP antwortet nicht");
    ASSERT_TRUE(board.sende(portEin, "T9999s"));
    EXPECT_TRUE(u.schleife.bis([&] { return u.a.fremdeDatagramme() == 1; }));
    EXPECT_TRUE(u.befehle.empty());
    u.setze(EZ::ArduinoIP, "127.0.0.1");
    u.schleife.laufe(1000);
    EXPECT_EQ(u.letzteZeile(), "IP antwortet nicht");  // unchanged: nothing new failed
    EXPECT_EQ(u.a.protokoll().gesamt(), 4u);
}

// In virtual time the program has no devices: the link follows its settings on the page
// but opens nothing.
TEST(ArduinoOhneGeraete, OeffnetNichts) {
    test::Arduinoumgebung u(false);
    const uint16_t ein = test::freierPort();
    u.einst.setzeWert(EZ::Temperaturmessung, "ARDUINO");
    u.einst.setzeFlag(EZ::Arduino, true);
    u.einst.reagieren(EZ::Arduino, Anlass::Aenderung);
    u.einst.setzeWert(EZ::ArduinoUDPIn, std::to_string(ein));
    u.schleife.laufe(5000);
    EXPECT_EQ(u.a.verbindung(), Arduinoverbindung::Aus);
    EXPECT_FALSE(u.a.Tmr_Rcv.aktiv());
    EXPECT_TRUE(portFrei(ein));
    EXPECT_TRUE(u.seite);
    u.a.geraeteVerwenden();
    u.schleife.laufe(500);
    EXPECT_EQ(u.a.verbindung(), Arduinoverbindung::UDP);
    EXPECT_FALSE(portFrei(ein));
}

TEST(Arduinoeinstellungen, AusDenEinstellungszeilen) {
    Einstellungen einst;
    EXPECT_EQ(arduinoeinstellungen(einst), Arduinoeinstellungen{});  // the defaults agree
    einst.setzeFlag(EZ::Arduino, true);
    einst.setzeWert(EZ::Temperaturmessung, "ARDUINO");
    einst.setzeWert(EZ::ArduinoSensorTyp, "DS18B20");
    einst.setzeWert(EZ::ArduinoPortTyp, "USB");
    einst.setzeWert(EZ::ArduinoUSBPort, "/dev/ttyUSB0");
    einst.setzeWert(EZ::ArduinoIP, "192.168.1.20");
    einst.setzeWert(EZ::ArduinoUDPOut, "9050");
    einst.setzeWert(EZ::ArduinoUDPIn, "x");
    const auto e = arduinoeinstellungen(einst);
    EXPECT_TRUE(e.kanal);
    EXPECT_TRUE(e.quelle);
    EXPECT_TRUE(e.empfang());
    EXPECT_EQ(e.sensortyp, Sensortyp::DS18B20);
    EXPECT_EQ(e.art, Verbindungsart::USB);
    EXPECT_EQ(e.seriellerPort, "/dev/ttyUSB0");
    EXPECT_EQ(e.adresse, "192.168.1.20");
    EXPECT_EQ(e.portAus.nummer, 9050);
    EXPECT_EQ(e.portEin.text, "x");
    EXPECT_FALSE(e.portEin.nummer);
    einst.setzeWert(EZ::ArduinoPortTyp, "");
    einst.setzeWert(EZ::ArduinoSensorTyp, "NTC 10k");
    EXPECT_EQ(arduinoeinstellungen(einst).art, Verbindungsart::Keine);
    EXPECT_EQ(arduinoeinstellungen(einst).sensortyp, Sensortyp::Sonstiger);
    EXPECT_FALSE(arduinoeinstellungen(einst).empfang());
}
