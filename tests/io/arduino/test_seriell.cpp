// The link over a serial cable: a socat pty pair, the program's port on one end and
// the board on the other. Empfangszyklus reads what has arrived without waiting.
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "arduinoumgebung.h"
#include "gemeinsam/ptypaar.h"
#include "io/seriell/seriellerport.h"

using namespace sudlino;

namespace {

class ArduinoSeriell : public ::testing::Test {
protected:
    test::Arduinoumgebung u;
    std::unique_ptr<test::Ptypaar> kabel = std::make_unique<test::Ptypaar>();
    SeriellerPort platine;
    int beobachter = -1;  // the program's end once more, to see what waits there

    void SetUp() override {
        ASSERT_TRUE(kabel->bereit());
        anschliessen();
        u.usb(kabel->a);
        u.schleife.laufe(500);
        ASSERT_EQ(u.a.verbindung(), Arduinoverbindung::Seriell);
        ASSERT_EQ(u.letzteZeile(), "Connected");
    }
    void TearDown() override {
        if (beobachter >= 0) ::close(beobachter);
    }
    void anschliessen() {
        ASSERT_TRUE(platine.oeffnen(kabel->b, 19200));
        if (beobachter >= 0) ::close(beobachter);
        beobachter = ::open(kabel->a.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY);
        ASSERT_GE(beobachter, 0);
    }
    int wartend() const {
        int n = 0;
        ::ioctl(beobachter, FIONREAD, &n);
        return n;
    }
    // The board sends; once all of it has crossed the cable, one cycle of the link runs.
    void sende(const std::string& bytes) {
        ASSERT_TRUE(platine.schreiben(bytes));
        const auto ende = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (wartend() < static_cast<int>(bytes.size()) && std::chrono::steady_clock::now() < ende)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_EQ(wartend(), static_cast<int>(bytes.size())) << "nicht angekommen: " << bytes;
        u.schleife.laufe(Arduinoanbindung::IntervallUsb);
        EXPECT_EQ(wartend(), 0) << "nicht gelesen: " << bytes;
    }
    std::string in(const std::string& t) const { return "USB-IN - " + u.zeit() + " - " + t + " °C"; }
};

}  // namespace

TEST_F(ArduinoSeriell, TemperaturenUndBefehleAusDemStrom) {
    struct Schritt {
        std::string bytes;
        std::string wert;                        // of the protocol's last line afterwards; "" unplausible
        std::vector<std::string> befehle = {};   // the commands run so far
    };
    const std::vector<Schritt> schritte = {
        {"05.0\r\n", "05.0"},
        {"6#3.5\r", "6"},            // after "#" nothing belongs to the temperature
        {"\n\n07.0\n\r", "07.0"},    // LF is ignored
        {"0t8.0\r", "08.0"},         // so are the command letters outside command mode
        {"09", "08.0"},              // a line split across two reads …
        {".5\r", "09.5"},            // … is one line
        {"20.0\r", ""},
        {"20.0\r", "20.0"},          // compared with the rejected value before it
        {"#s\r", "20.0", {"start"}},  // a command line is no temperature
        {"#s\r", "20.0", {"start"}},  // already running
        {"#", "20.0", {"start"}},
        {"p\r", "20.0", {"start", "pause"}},  // command mode lasts across reads
        {"#ps\r\n", "20.0", {"start", "pause", "start"}},
        {"#e\r", "20.0", {"start", "pause", "start", "stop ohne Hinweis"}},
        {"#e\r", "20.0", {"start", "pause", "start", "stop ohne Hinweis"}},
        {"-1.0\r", "", {"start", "pause", "start", "stop ohne Hinweis"}},
        {"110.0\r", "", {"start", "pause", "start", "stop ohne Hinweis"}},
    };
    std::string zuletzt;
    for (const auto& s : schritte) {
        const auto vorher = u.a.protokoll().gesamt();
        sende(s.bytes);
        if (u.a.protokoll().gesamt() > vorher) zuletzt = s.wert.empty() ? "Temperaturwert unplausibel" : in(s.wert);
        EXPECT_EQ(u.letzteZeile(), zuletzt) << s.bytes;
        EXPECT_EQ(u.befehle, s.befehle) << s.bytes;
    }
    EXPECT_EQ(u.a.protokoll().gesamt(), 10u);  // "Connected" and nine
    EXPECT_EQ(u.a.ArduinoTemperatur(), "20.0");
    EXPECT_EQ(u.a.angenommeneTemperaturen(), 6u);
    EXPECT_FALSE(u.bp.Fernstopp);
}

TEST_F(ArduinoSeriell, DasStatustelegrammAlle200ms) {
    u.aktoren[Ausgang::Ruehrwerk] = 2;
    u.mw.Isttemperatur = -1.0;
    u.schleife.laufe(1000);
    std::string strom;
    const auto ende = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (strom.size() < 5 * Statuslaenge && std::chrono::steady_clock::now() < ende) {
        ASSERT_TRUE(platine.lesen(strom));
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Five telegrams in a second, as they are, without a line end.
    ASSERT_EQ(strom.size(), 5 * Statuslaenge);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(strom.substr(i * Statuslaenge, Statuslaenge), u.a.Statustelegramm());
    EXPECT_EQ(strom.substr(0, 6), std::string("\x43\x02\x94\x00\x00\xF6", 6));

    // At the end of the program, at once.
    u.aktoren[Ausgang::Ruehrwerk] = 0;
    u.a.StatusSenden();
    std::string schluss;
    for (int i = 0; i < 1000 && schluss.size() < Statuslaenge; ++i) {
        ASSERT_TRUE(platine.lesen(schluss));
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(schluss, u.a.Statustelegramm());
    EXPECT_EQ(schluss[1], '\0');
}

TEST_F(ArduinoSeriell, EinStromOhneZeilenendeWaechstNicht) {
    sende("05.0\r");
    const std::string muell(4000, '7');
    for (int i = 0; i < 64; ++i) sende(muell);  // 256 000 bytes without a CR
    EXPECT_EQ(u.a.protokoll().gesamt(), 2u);
    sende("\r");  // the overlong line is no temperature
    EXPECT_EQ(u.a.protokoll().gesamt(), 2u);
    sende("06.0\r");
    EXPECT_EQ(u.letzteZeile(), in("06.0"));
    EXPECT_EQ(u.a.ArduinoRohtext(), "06.0");
}

TEST_F(ArduinoSeriell, AbgezogenUndWiederDa) {
    sende("05.0\r");
    kabel->trennen();
    u.schleife.laufe(1000);
    EXPECT_EQ(u.letzteZeile(), "No " + kabel->a);
    EXPECT_FALSE(u.a.seriellOffen());
    // Not retried on its own …
    const auto zeilen = u.a.protokoll().gesamt();
    u.schleife.laufe(5000);
    EXPECT_EQ(u.a.protokoll().gesamt(), zeilen);
    EXPECT_EQ(u.a.verbindung(), Arduinoverbindung::Seriell);
    // … but after a port change, on the new cable.
    kabel = std::make_unique<test::Ptypaar>();
    ASSERT_TRUE(kabel->bereit());
    anschliessen();
    u.setze(EZ::ArduinoUSBPort, kabel->a);
    EXPECT_EQ(u.letzteZeile(), "Connected");
    sende("06.0\r");
    EXPECT_EQ(u.letzteZeile(), in("06.0"));
    EXPECT_EQ(u.a.ArduinoTemperatur(), "06.0");
}

TEST_F(ArduinoSeriell, PortsDieNichtGehen) {
    const std::string fehlt = kabel->a + "-fehlt";
    u.setze(EZ::ArduinoUSBPort, fehlt);
    EXPECT_EQ(u.letzteZeile(), "No " + fehlt);
    u.setze(EZ::ArduinoUSBPort, "/dev/null");  // opens, but is no serial line
    EXPECT_EQ(u.letzteZeile(), "Config fail");
    u.setze(EZ::ArduinoUSBPort, "COM");
    EXPECT_EQ(u.letzteZeile(), "No COM");
    u.schleife.laufe(5000);
    EXPECT_EQ(u.a.protokoll().gesamt(), 4u);  // Connected and the three: no retries
}

TEST_F(ArduinoSeriell, OhneMessendenSensorWirdNichtsGelesenUndNichtsAufgehoben) {
    u.setze(EZ::ArduinoSensorTyp, "Display");
    sende("#s\r05.0\r");
    sende("#");
    EXPECT_TRUE(u.befehle.empty());
    EXPECT_EQ(u.a.protokoll().gesamt(), 1u);
    // A command pressed meanwhile does not act once the sensor measures again.
    u.setze(EZ::ArduinoSensorTyp, "NTC10000");
    sende("s\r05.0\r");
    EXPECT_TRUE(u.befehle.empty());
    EXPECT_EQ(u.letzteZeile(), in("05.0"));
    // The telegram carries the sensor type.
    u.setze(EZ::ArduinoSensorTyp, "Display");
    EXPECT_EQ(static_cast<uint8_t>(u.a.Statustelegramm()[2]), 0x10 + 0x04 + 0x20);
}
