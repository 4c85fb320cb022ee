// The Arduino link in the program, on the simulated loop with real sockets and a socat
// pty pair: its settings read from the file, the board's temperatures in the tick and
// the watchdog, its buttons on the real process, the telegram at the end.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "gemeinsam/listendialoge.h"
#include "gemeinsam/postschleife.h"
#include "gemeinsam/ptypaar.h"
#include "gemeinsam/tempordner.h"
#include "gemeinsam/testzugang.h"
#include "gemeinsam/udpplatine.h"
#include "io/seriell/seriellerport.h"
#include "persist/einstellungsdatei.h"
#include "ui/sudlino.h"

using namespace sudlino;

namespace {

constexpr const char* EndeText = "Brauvorgang wurde beendet \r- mit OK fortsetzen!";

class ArduinoImProgramm : public ::testing::Test {
protected:
    test::Tempordner ordner{"sudlino-arduino"};
    test::Postschleife schleife;
    SimUhr uhr{schleife.sim, 0, {2026, 3, 14, 10, 0, 0, 0}};
    test::Listendialoge dialoge;
    std::unique_ptr<Sudlino> s;
    uint16_t portAus = test::freierPort(), portEin = test::freierPort();

    // The program starts on settings with these lines, the board's devices in use.
    void starten(const std::vector<std::pair<int, std::string>>& werte) {
        for (const char* o : {"Setup", "Temperatur"}) std::filesystem::create_directories(ordner.pfad / o);
        Einstellungen e;
        for (const auto& [zeile, wert] : werte) e.setzeWert(zeile, wert);
        ASSERT_TRUE(EinstellungenSpeichern(ordner.pfad / "Setup/Setup.txt", e));
        s = std::make_unique<Sudlino>(schleife, uhr, dialoge, ordner.pfad);
        s->trockenlauf().arduino().geraeteVerwenden();
        s->hochfahren();
        ASSERT_FALSE(s->startAbgebrochen());
        Rast& r = test::teile(*s).plan[1];
        r.Rastwahl = true;
        r.Solltemp = "63";
        r.Solldauer = "30";
    }
    std::vector<std::pair<int, std::string>> udp() const {
        return {{EZ::Temperaturmessung, "ARDUINO"},
                {EZ::Arduino, "1"},
                {EZ::ArduinoIP, "127.0.0.1"},
                {EZ::ArduinoUDPOut, std::to_string(portAus)},
                {EZ::ArduinoUDPIn, std::to_string(portEin)}};
    }
    Zustand zustand() const { return s->trockenlauf().prozesszustand().zustand; }
    const Anzeige& anzeige() const { return s->trockenlauf().anzeige(); }
    // One datagram from the board, until it made its line in Memo1.
    void sende(const test::Platine& board, const char* d) {
        const auto vorher = s->trockenlauf().arduino().protokoll().gesamt();
        ASSERT_TRUE(board.sende(portEin, d));
        ASSERT_TRUE(schleife.bis([&] { return s->trockenlauf().arduino().protokoll().gesamt() > vorher; })) << d;
    }
};

// The newest telegram the board has received.
std::string letztes(const test::Platine& board) {
    std::string t, n;
    while (!(n = board.empfange(t.empty() ? 2000 : 20)).empty()) t = n;
    return t;
}

}  // namespace

TEST_F(ArduinoImProgramm, UeberUdp) {
    starten(udp());
    test::Platine board("127.0.0.1", portAus);
    // The settings read put the page and its fields in place.
    EXPECT_TRUE(anzeige().sichtbar(Steuer::TabSheet8));
    EXPECT_TRUE(anzeige().sichtbar(Steuer::Edit96));
    EXPECT_FALSE(anzeige().sichtbar(Steuer::ComboBox40));
    schleife.laufe(500);
    ASSERT_EQ(s->trockenlauf().arduino().verbindung(), Arduinoverbindung::UDP);

    // The second of two equal readings is taken (the first jumps from 0); the tick shows it
    // and the watchdog counts it.
    sende(board, "T60.0t");
    sende(board, "T60.0t");
    schleife.laufe(1000);
    EXPECT_DOUBLE_EQ(s->trockenlauf().messwerte().Isttemperatur, 60.0);
    EXPECT_EQ(anzeige().text(Steuer::Panel1), "60.0 °C");
    EXPECT_EQ(test::teile(*s).ueberwachung.neuesterMesswert(), "ARDUINO 1");

    // The board's buttons run the process; its end shows the end notice.
    sende(board, "T9999s");
    EXPECT_EQ(zustand(), Zustand::Laeuft);
    schleife.laufe(2000);
    ASSERT_TRUE(s->trockenlauf().aktoren().ein(Ausgang::Heizung));  // 3 K below the rest: full heat
    const std::string t = letztes(board);
    ASSERT_EQ(t.size(), Statuslaenge);
    // Heater on; running, NTC; 63 °C; 60.0 °C.
    EXPECT_EQ(t.substr(1, 5), std::string("\x01\x91\x3F\x02\x58", 5));
    sende(board, "T9999p");
    EXPECT_EQ(zustand(), Zustand::Pausiert);
    sende(board, "T9999s");
    EXPECT_EQ(zustand(), Zustand::Laeuft);
    sende(board, "T60.2e");
    EXPECT_EQ(zustand(), Zustand::Beendet);
    EXPECT_EQ(dialoge.anzahl(EndeText), 1);

    // Leaving Edit96 applies the new address at once: the old one is a stranger now.
    s->trockenlauf().einstellungen().setzeWert(EZ::ArduinoIP, "127.0.0.2");
    EXPECT_TRUE(s->feldVerlassen(Steuer::Edit96));
    ASSERT_TRUE(board.sende(portEin, "T9999s"));
    ASSERT_TRUE(schleife.bis([&] { return s->trockenlauf().arduino().fremdeDatagramme() == 1; }));
    EXPECT_EQ(zustand(), Zustand::Beendet);

    // The end of the program tells the board at once that the heater is off.
    s->trockenlauf().einstellungen().setzeWert(EZ::ArduinoIP, "127.0.0.1");
    s->feldVerlassen(Steuer::Edit96);
    EXPECT_TRUE(s->klick(Steuer::Button9));  // by hand
    schleife.laufe(1000);
    const std::string an = letztes(board);
    ASSERT_EQ(an.size(), Statuslaenge);
    EXPECT_EQ(an[1], '\x01');
    ASSERT_TRUE(s->beenden());
    const std::string schluss = board.empfange(500);
    ASSERT_EQ(schluss.size(), Statuslaenge);
    EXPECT_EQ(schluss[1], '\x00');
}

TEST_F(ArduinoImProgramm, UeberDieSerielleOhneEndeHinweis) {
    test::Ptypaar kabel;
    ASSERT_TRUE(kabel.bereit());
    SeriellerPort platine;
    ASSERT_TRUE(platine.oeffnen(kabel.b, 19200));
    auto werte = udp();
    werte.emplace_back(EZ::ArduinoUSBPort, kabel.a);
    starten(werte);
    schleife.laufe(500);
    ASSERT_EQ(s->trockenlauf().arduino().verbindung(), Arduinoverbindung::UDP);
    // ComboBox38 to "USB": the fields change at once, the link at the next check.
    s->trockenlauf().einstellungen().setzeWert(EZ::ArduinoPortTyp, "USB");
    EXPECT_TRUE(s->wertGeaendert(Steuer::ComboBox38));
    EXPECT_FALSE(anzeige().sichtbar(Steuer::Edit96));
    EXPECT_TRUE(anzeige().sichtbar(Steuer::ComboBox40));
    schleife.laufe(500);
    ASSERT_EQ(s->trockenlauf().arduino().verbindung(), Arduinoverbindung::Seriell);
    EXPECT_EQ(s->trockenlauf().arduino().protokoll().zeilen().back(), "Connected");

    const auto druecke = [&](const char* bytes, Zustand danach) {
        ASSERT_TRUE(platine.schreiben(bytes));
        // Cycles of 200 ms until it came across the cable.
        for (int i = 0; i < 1000 && zustand() != danach; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            schleife.laufe(200);
        }
        EXPECT_EQ(zustand(), danach) << bytes;
    };
    druecke("#s\r\n", Zustand::Laeuft);
    druecke("#p\r\n", Zustand::Pausiert);
    druecke("#s\r\n", Zustand::Laeuft);
    druecke("#e\r\n", Zustand::Beendet);
    EXPECT_EQ(dialoge.anzahl(EndeText), 0);
    // It silenced that one stop only.
    druecke("#s\r\n", Zustand::Laeuft);
    EXPECT_TRUE(s->klick(Steuer::BitBtn3));
    EXPECT_EQ(dialoge.anzahl(EndeText), 1);

    // What the board read: a telegram every 200 ms, the newest one with the process ended.
    schleife.laufe(200);
    Statusleser leser;
    std::optional<Statuswerte> zuletzt;
    int anzahl = 0;
    // Everything that came across, until the cable has been quiet for a while (the
    // telegrams from before the first start say Beendet too, so stopping at the first
    // such one would count by chance).
    const auto ende = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    auto zuletztGehoert = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() < ende &&
           std::chrono::steady_clock::now() - zuletztGehoert < std::chrono::milliseconds(300)) {
        std::string strom;
        ASSERT_TRUE(platine.lesen(strom));
        if (!strom.empty()) zuletztGehoert = std::chrono::steady_clock::now();
        leser.hinzufuegen(strom);
        for (auto w = leser.naechstes(); w; w = leser.naechstes(), ++anzahl) zuletzt = w;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_GT(anzahl, 5);
    ASSERT_TRUE(zuletzt);
    EXPECT_EQ(zuletzt->zustand, Zustand::Beendet);
}
