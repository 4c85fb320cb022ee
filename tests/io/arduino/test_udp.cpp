// The link over UDP on loopback, with real sockets: the board's datagrams in, the
// Statustelegramm out.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "arduinoumgebung.h"

using namespace sudlino;
using test::Platine;

namespace {

class ArduinoUdp : public ::testing::Test {
protected:
    test::Arduinoumgebung u;
    uint16_t portAus = test::freierPort();
    uint16_t portEin = test::freierPort();
    std::vector<std::string> angenommen;

    void SetUp() override {
        u.a.temperaturAngenommen.verbinden([this](const std::string& t) { angenommen.push_back(t); });
        u.udp(portAus, portEin);
        u.schleife.laufe(500);
        ASSERT_EQ(u.a.verbindung(), Arduinoverbindung::UDP);
        ASSERT_EQ(u.a.empfangsport(), portEin);
    }
    // Sends one datagram and waits until it made one line in the protocol.
    std::string sende(const Platine& p, const std::string& d) {
        const auto vorher = u.a.protokoll().gesamt();
        EXPECT_TRUE(p.sende(portEin, d));
        EXPECT_TRUE(u.schleife.bis([&] { return u.a.protokoll().gesamt() > vorher; })) << d;
        return u.letzteZeile();
    }
};

// The outputs byte of a telegram; none when what came is no telegram.
int ausgaenge(const std::string& t) { return t.size() == Statuslaenge ? static_cast<uint8_t>(t[1]) : -1; }

}  // namespace

TEST_F(ArduinoUdp, TemperaturenUndIhrePlausibilitaet) {
    Platine board;
    const std::string zeit = u.zeit();
    const auto in = [&](const char* t) { return "UDP-IN - " + zeit + " - " + t + " °C"; };
    // The first value after the start is compared with 0.
    EXPECT_EQ(sende(board, "T63.5t"), "Temperaturwert unplausibel");
    EXPECT_EQ(u.a.ArduinoTemperatur(), "21.0");
    EXPECT_EQ(sende(board, "T63.5t"), in("63.5"));
    EXPECT_EQ(u.a.ArduinoTemperatur(), "63.5");
    EXPECT_EQ(sende(board, "T68.5t"), in("68.5"));  // exactly 5 K up
    EXPECT_EQ(sende(board, "T73.6t"), "Temperaturwert unplausibel");
    EXPECT_EQ(u.a.ArduinoTemperatur(), "68.5");
    EXPECT_EQ(sende(board, "T73.6t"), in("73.6"));  // compared with the rejected one before
    for (const char* t : {"T78.6t", "T83.6t", "T88.6t", "T93.6t", "T98.6t", "103.", "108."})
        sende(board, t[0] == 'T' ? t : std::string("T") + t + "t");
    EXPECT_EQ(u.a.ArduinoTemperatur(), "108.");
    EXPECT_EQ(sende(board, "T110.t"), "Temperaturwert unplausibel");  // 110 and more
    EXPECT_EQ(sende(board, "T109.t"), in("109."));
    EXPECT_EQ(angenommen, (std::vector<std::string>{"63.5", "68.5", "73.6", "78.6", "83.6", "88.6", "93.6", "98.6",
                                                    "103.", "108.", "109."}));
    EXPECT_EQ(u.a.angenommeneTemperaturen(), angenommen.size());
    EXPECT_TRUE(u.befehle.empty());
}

TEST_F(ArduinoUdp, UnterNullIstUnplausibel) {
    Platine board;
    EXPECT_EQ(sende(board, "T00.5t"), "UDP-IN - " + u.zeit() + " - 00.5 °C");
    EXPECT_EQ(sende(board, "T-0.1t"), "Temperaturwert unplausibel");
    EXPECT_EQ(sende(board, "T-1.0t"), "Temperaturwert unplausibel");
    EXPECT_EQ(u.a.ArduinoTemperatur(), "00.5");
}

TEST_F(ArduinoUdp, DieDreiBefehle) {
    Platine board;
    sende(board, "T60.0t");
    sende(board, "T60.0t");
    // Start while stopped; the command datagram carries no temperature.
    EXPECT_EQ(sende(board, "T9999s"), "Arduinoschaltbefehl empfangen");
    EXPECT_DOUBLE_EQ(u.a.ArduinoMesswert(), 60.0);
    EXPECT_EQ(sende(board, "T9999s"), "Arduinoschaltbefehl empfangen");  // already running
    sende(board, "T9999p");
    sende(board, "T9999p");  // already paused
    sende(board, "T9999s");  // resumes
    // End while running: the stop shows its notice; then the temperature counts as usual.
    EXPECT_EQ(sende(board, "T61.5e"), "UDP-IN - " + u.zeit() + " - 61.5 °C");
    sende(board, "T9999e");  // already stopped
    EXPECT_EQ(u.befehle, (std::vector<std::string>{"start", "pause", "start", "stop"}));
    EXPECT_EQ(u.a.ArduinoTemperatur(), "61.5");
}

TEST_F(ArduinoUdp, NurDieKonfiguriertePlatineWirdGehoert) {
    Platine fremd("127.0.0.2");
    ASSERT_TRUE(fremd.sende(portEin, "T9999s"));
    ASSERT_TRUE(fremd.sende(portEin, "T63.5t"));
    ASSERT_TRUE(u.schleife.bis([&] { return u.a.fremdeDatagramme() == 2; }));
    EXPECT_TRUE(u.befehle.empty());
    EXPECT_EQ(u.a.protokoll().gesamt(), 0u);

    // Once a minute, while any were ignored, one line with their count.
    u.schleife.laufe(60000);
    EXPECT_EQ(u.a.protokoll().text(), "Fremde Datagramme ignoriert: 2");
    u.schleife.laufe(60000);
    EXPECT_EQ(u.a.protokoll().gesamt(), 1u);

}

// A broadcast address names no board: the first host of its network that sends a
// temperature is taken for it, and from then on only that host, until the link is set
// up again. A bare command before that starts nothing.
TEST_F(ArduinoUdp, MitBroadcastAdresseGiltDerErsteAbsenderEinerTemperatur) {
    u.setze(EZ::ArduinoIP, "127.0.0.255");
    Platine board, fremd("127.0.0.2");
    ASSERT_TRUE(fremd.sende(portEin, "T9999s"));
    ASSERT_TRUE(u.schleife.bis([&] { return u.a.fremdeDatagramme() == 1; }));
    sende(board, "T20.0t");
    EXPECT_EQ(u.a.protokoll().zeilen().front(), "Arduino gefunden: 127.0.0.1");
    ASSERT_TRUE(fremd.sende(portEin, "T20.5s"));
    ASSERT_TRUE(fremd.sende(portEin, "T9999s"));
    ASSERT_TRUE(u.schleife.bis([&] { return u.a.fremdeDatagramme() == 3; }));
    EXPECT_EQ(u.a.ArduinoRohtext(), "20.0");
    sende(board, "T9999p");
    EXPECT_EQ(u.befehle, (std::vector<std::string>{"pause"}));

    // Set up again (new ports): the next board to send a temperature is found afresh.
    const uint16_t neuEin = test::freierPort();
    u.setze(EZ::ArduinoUDPIn, std::to_string(neuEin));
    u.schleife.laufe(500);
    ASSERT_EQ(u.a.empfangsport(), neuEin);
    const auto vorher = u.a.protokoll().gesamt();
    ASSERT_TRUE(fremd.sende(neuEin, "T21.0t"));
    ASSERT_TRUE(u.schleife.bis([&] { return u.a.protokoll().gesamt() > vorher; }));
    EXPECT_EQ(u.a.protokoll().zeilen()[vorher], "Arduino gefunden: 127.0.0.2");
}

TEST_F(ArduinoUdp, NurMitArduinoAlsQuelleUndMessendemSensor) {
    Platine board;
    const auto nichts = [&](const char* was) {
        ASSERT_TRUE(board.sende(portEin, "T9999s"));
        ASSERT_TRUE(board.sende(portEin, "T20.0t"));
        std::this_thread::sleep_for(std::chrono::milliseconds(50));  // let them arrive
        u.schleife.laufe(0);
        EXPECT_TRUE(u.befehle.empty()) << was;
        EXPECT_EQ(u.a.protokoll().gesamt(), 0u) << was;
        EXPECT_EQ(u.a.fremdeDatagramme() + u.a.ungueltigeDatagramme(), 0u) << was;
    };
    u.setze(EZ::ArduinoSensorTyp, "Display");
    nichts("Display");
    u.setze(EZ::ArduinoSensorTyp, "NTC 10k");
    nichts("freier Sensortext");
    u.setze(EZ::ArduinoSensorTyp, "DS18B20");
    u.setze(EZ::Temperaturmessung, "Textdatei");  // the channel alone keeps the link up
    u.schleife.laufe(500);
    ASSERT_EQ(u.a.verbindung(), Arduinoverbindung::UDP);
    nichts("Textdatei");
    u.setze(EZ::Temperaturmessung, "ARDUINO");
    EXPECT_EQ(sende(board, "T9999s"), "Arduinoschaltbefehl empfangen");
}

TEST_F(ArduinoUdp, MuellJederLaenge) {
    Platine board;
    const std::string lang = "T63.5s" + std::string(65507 - 6, '#');  // the largest datagram IPv4 carries
    const std::string datagramme[] = {
        "", "T63.5", "xxxxxx", std::string("T\0\0\0\0t", 6), std::string(64, 'T'),
        "T63.5t" + std::string(59, 'x'),  // 65 bytes: its temperature does not count
        lang};
    for (const std::string& d : datagramme) ASSERT_TRUE(board.sende(portEin, d)) << d.size();
    ASSERT_TRUE(u.schleife.bis([&] { return u.a.ungueltigeDatagramme() == std::size(datagramme); }));
    // Only the command letter of the long one counted.
    EXPECT_EQ(u.befehle, std::vector<std::string>{"start"});
    EXPECT_DOUBLE_EQ(u.a.ArduinoMesswert(), 0.0);
    // Datagrams of another form leave no line, not even a count.
    u.schleife.laufe(60000);
    EXPECT_EQ(u.a.protokoll().gesamt(), 0u);
    EXPECT_EQ(sende(board, "T03.0t"), "UDP-IN - " + u.zeit() + " - 03.0 °C");
}

TEST_F(ArduinoUdp, EineFlutWirdBegrenztUndGezaehlt) {
    Platine board;
    constexpr int Anzahl = 20000;
    for (int i = 0; i < Anzahl; ++i) board.sende(portEin, "T20.0t");
    // Until the listener has read everything the system kept for it.
    uint64_t verworfen = 0;
    for (int i = 0; i < 100; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (u.a.verworfeneDatagramme() == verworfen && verworfen > 0) break;
        verworfen = u.a.verworfeneDatagramme();
    }
    u.schleife.laufe(0);
    const uint64_t behandelt = u.a.protokoll().gesamt();
    EXPECT_EQ(behandelt, UdpEmpfaenger::HoechstWartend);
    EXPECT_GT(u.a.verworfeneDatagramme(), 0u);
    EXPECT_LE(behandelt + u.a.verworfeneDatagramme(), static_cast<uint64_t>(Anzahl));
    u.schleife.laufe(60000);
    EXPECT_EQ(u.letzteZeile(), "Datagramme verworfen (Überlast): " + std::to_string(u.a.verworfeneDatagramme()));
    // Afterwards the board is heard as before.
    EXPECT_EQ(sende(board, "T20.5t"), "UDP-IN - " + u.zeit() + " - 20.5 °C");
}

TEST_F(ArduinoUdp, DasStatustelegrammGehtJedeSekundeAnDiePlatine) {
    Platine board("127.0.0.1", portAus);
    u.aktoren[Ausgang::Heizung] = 1;
    u.mw.Solltemperatur = 63;
    u.mw.Isttemperatur = 62.5;
    u.bp.zustand = Zustand::Laeuft;
    u.plan.setzeZusatzfunktion(1);
    u.plan.setzeZusatzfunktion(10);
    u.schleife.laufe(1000);
    const std::string t = board.empfange();
    EXPECT_EQ(t, u.a.Statustelegramm());
    EXPECT_EQ(t.substr(0, 8), std::string("\x43\x01\x91\x3F\x02\x71\x80\x01", 8));
    u.aktoren[Ausgang::Heizung] = 0;
    u.schleife.laufe(999);
    u.schleife.laufe(1);
    EXPECT_EQ(ausgaenge(board.empfange()), 0x00);
    EXPECT_EQ(u.a.protokoll().gesamt(), 0u);

    // The end of the program does not wait for the next cycle.
    u.aktoren[Ausgang::Heizung] = 1;
    u.schleife.laufe(1000);
    ASSERT_EQ(ausgaenge(board.empfange()), 0x01);
    u.aktoren[Ausgang::Heizung] = 0;
    u.a.StatusSenden();
    EXPECT_EQ(ausgaenge(board.empfange(100)), 0x00);
}
