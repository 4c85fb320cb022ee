/*
 * Runs the whole logger against a simulated loop and clock, recorded devices and a temporary
 * folder. A test puts devices in, starts the logger, sends reports and lets virtual time pass;
 * then it compares the bytes of the log file, the output lines and the recorded device calls.
 * Reports only update the current values, while a five-second timer writes the chosen one to the
 * log. Time moves only through schleife.laufe, so the time stamps and the number of searches can
 * be stated exactly.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/simschleife.h"
#include "base/uhr.h"
#include "gemeinsam/tempordner.h"
#include "sensorlog/aufzeichnendegeraete.h"
#include "sensorlog/ohnerootrechte.h"
#include "sensorlog/sensorlog.h"

using namespace sudlino;
namespace fs = std::filesystem;
using test::bericht;
using test::geraet;
using test::leseRoh;
using test::schreibeRoh;

namespace {

// What a start leaves in an existing log file. The tests expect the file to be this line plus
// whatever was appended since.
const std::string Saat = "01-01-2000 00:00:00;21.0\r\n";

// The logger is declared last and so destroyed first, while the loop, clock and devices it works
// with still exist.
class SensorlogTest : public ::testing::Test {
protected:
    test::Tempordner tmp{"sensorlog"};
    SimSchleife schleife;
    // The first write comes at 21:05:00, as in the example line of the log file.
    SimUhr uhr{schleife, 0, {2024, 12, 16, 21, 4, 55, 0}};
    test::Aufzeichnendegeraete geraete;
    std::unique_ptr<Sensorlog> sl;

    fs::path log() const { return tmp / "log.txt"; }

    void starte() {
        // Ends the old logger first. With the assignment alone, the new one would be built while
        // the old one still held the same devices.
        sl.reset();
        sl = std::make_unique<Sensorlog>(schleife, uhr, geraete, tmp.pfad);
        sl->hochfahren();
    }
    // A sensor device present and opened at start-up, the log file there (as Sudlino leaves it).
    void starteMitSensor(const std::string& inhalt = "alt\r\n") {
        // The file has to exist before the start: a missing log is not created, and no line would
        // be written. Its old content is replaced by the seed line.
        schreibeRoh(log(), inhalt);
        geraete.vorhanden = {geraet("/dev/hidraw0", "AVR Temp Sensor")};
        starte();
    }
    std::vector<std::string> ausgabe() const { return {sl->ausgabe().begin(), sl->ausgabe().end()}; }
    long anzahl(const std::string& zeile) const {
        return std::count(sl->ausgabe().begin(), sl->ausgabe().end(), zeile);
    }
};

TEST_F(SensorlogTest, StartSetztDieDateiZurueckUndOeffnetDenLetztenSensor) {
    schreibeRoh(log(), "16.12.2024 20:00:00;55.0\r\n");
    // The two devices differ in path and product ID, so the calls and the description show which
    // one was opened.
    geraete.vorhanden = {geraet("/dev/hidraw0", "AVR Temp Sensor"), geraet("/dev/hidraw1", "AVR Temp Sensor", 0x16C0, 0x0480)};
    starte();

    EXPECT_EQ(leseRoh(log()), Saat);
    // The handler is set before the device is opened, so it is in place for the first report.
    EXPECT_EQ(geraete.aufrufe, (std::vector<std::string>{"handler", "suchen", "oeffnen /dev/hidraw1"}));
    EXPECT_TRUE(sl->geraetOffen());
    const std::vector<std::string> zweites = {"Gerätenummer  : 1",    "VID           : 0x16C0",
                                              "PID           : 0x0480", "Hersteller    : www.example.org",
                                              "Produktname   : AVR Temp Sensor", "Seriennummer  : 1234",
                                              " "};
    std::vector<std::string> erwartet = {"2 Gerät(e) gefunden", "Gerätenummer  : 0", "VID           : 0x16C0",
                                         "PID           : 0x05DF", "Hersteller    : www.example.org",
                                         "Produktname   : AVR Temp Sensor", "Seriennummer  : 1234", " "};
    erwartet.insert(erwartet.end(), zweites.begin(), zweites.end());
    erwartet.insert(erwartet.end(), zweites.begin(), zweites.end());  // once more: the device opened
    EXPECT_EQ(ausgabe(), erwartet);
}

TEST_F(SensorlogTest, OhneSensorWirdNichtsGeoeffnetUndNichtsGeschrieben) {
    schreibeRoh(log(), "alt\r\n");
    geraete.vorhanden = {geraet("/dev/hidraw0", "USB Keyboard")};
    starte();
    EXPECT_EQ(geraete.aufrufe, (std::vector<std::string>{"handler", "suchen"}));
    EXPECT_FALSE(sl->geraetOffen());

    // No reading yet: a "0.0" would tell Sudlino of a cold kettle; the seed line stays,
    // so Sudlino's sensor watch sees that nothing new comes.
    schleife.laufe(60000);
    EXPECT_EQ(leseRoh(log()), Saat);
    // A minute holds twelve write times, but the notice comes once.
    EXPECT_EQ(anzahl("Noch kein Messwert von Sensor 1 – in die Log-Datei wird nichts geschrieben."), 1);

    geraete.vorhanden.clear();
    Sensorlog leer(schleife, uhr, geraete, tmp.pfad);
    leer.hochfahren();
    EXPECT_EQ(std::vector<std::string>(leer.ausgabe().begin(), leer.ausgabe().end()),
              std::vector<std::string>{"Keine Geräte gefunden"});
}

TEST_F(SensorlogTest, BerichteFuellenDieFelderUndDieGewaehlteZeileWirdAlleFuenfSekundenAngehaengt) {
    starteMitSensor();
    // The choice counts from 0 and wert() from 1, so choice 2 is the sensor read by wert(3).
    sl->setzeSensorwahl(2);  // "Sensor 3"
    geraete.sende(bericht(1, 631));
    geraete.sende(bericht(3, 635));
    geraete.sende(bericht(5, 999));  // listed only
    EXPECT_EQ(sl->wert(1), "63.1");
    EXPECT_EQ(sl->wert(2), "0.0");
    EXPECT_EQ(sl->wert(3), "63.5");
    EXPECT_EQ(sl->wert(4), "0.0");
    const auto a = ausgabe();
    EXPECT_EQ(std::vector<std::string>(a.end() - 3, a.end()),
              (std::vector<std::string>{"Sensor 1/2 - 63.1 °C", "Sensor 3/2 - 63.5 °C", "Sensor 5/2 - 99.9 °C"}));

    // The clock starts at 21:04:55. One millisecond short of five seconds nothing is written yet;
    // the next one brings the 21:05:00 line.
    schleife.laufe(4999);
    EXPECT_EQ(leseRoh(log()), Saat);
    schleife.laufe(1);
    geraete.sende(bericht(3, 702));
    schleife.laufe(5000);
    EXPECT_EQ(leseRoh(log()), Saat + "16.12.2024 21:05:00;63.5\r\n16.12.2024 21:05:05;70.2\r\n");
}

TEST_F(SensorlogTest, KurzeUndLangeBerichte) {
    starteMitSensor();
    geraete.sende(bericht(1, 631));
    // Five bytes still lack the high byte of the value. Each short report is named in the output
    // and leaves the 63.1 from before in place.
    for (size_t n : {0u, 1u, 5u}) {
        auto b = bericht(1, 999);
        b.resize(n);
        geraete.sende(b);
        EXPECT_EQ(ausgabe().back(), "Unvollständiger Bericht (" + std::to_string(n) + " Byte) verworfen");
    }
    EXPECT_EQ(sl->wert(1), "63.1");
    // 65 bytes: what follows the 64 of a normal report is ignored.
    auto lang = bericht(1, 640);
    lang.push_back(0x7F);
    geraete.sende(lang);
    EXPECT_EQ(sl->wert(1), "64.0");
}

TEST_F(SensorlogTest, EinGezogenerSensorSchreibtKeineAltenWerteWeiter) {
    starteMitSensor();
    geraete.sende(bericht(1, 631));
    schleife.laufe(5000);
    const std::string bisher = Saat + "16.12.2024 21:05:00;63.1\r\n";
    EXPECT_EQ(leseRoh(log()), bisher);

    geraete.trenne();
    EXPECT_EQ(geraete.aufrufe.back(), "schliessen");
    EXPECT_FALSE(sl->geraetOffen());
    EXPECT_EQ(ausgabe().back(),
              "Sensor getrennt – es werden keine Messwerte mehr in die Log-Datei geschrieben. "
              "Sobald er wieder angesteckt ist, verbindet sich Sensorlog von selbst.");
    // The device must be gone from the list too, or the search every two seconds would find and
    // open it again.
    geraete.vorhanden.clear();
    // Two minutes would be 24 more lines if the last value were still written.
    schleife.laufe(120000);
    EXPECT_EQ(leseRoh(log()), bisher);
}

// Unplugged and plugged in again: Sensorlog looks for the sensor every two seconds,
// opens it by itself and says so; lines come again with its first new report, never
// with the value from before.
TEST_F(SensorlogTest, EinWiederAngesteckterSensorWirdVonSelbstVerbunden) {
    starteMitSensor();
    geraete.sende(bericht(1, 631));
    schleife.laufe(5000);
    geraete.trenne();
    geraete.vorhanden.clear();
    const auto gesucht = [&] { return std::count(geraete.aufrufe.begin(), geraete.aufrufe.end(), "suchen"); };
    const auto vorher = gesucht();
    const auto zeilenVorher = sl->ausgabeGesamt();
    schleife.laufe(10000);
    // Ten seconds at one search every two seconds make five.
    EXPECT_EQ(gesucht() - vorher, 5);
    EXPECT_EQ(sl->ausgabeGesamt(), zeilenVorher);  // quietly

    // Back, on another node; first it does not open (told once), then it does.
    geraete.vorhanden = {geraet("/dev/hidraw3", "AVR Temp Sensor")};
    geraete.oeffnenFehler = "Device or resource busy";
    // Time for two searches, both failing to open the device, yet the reason is told only once.
    schleife.laufe(4000);
    EXPECT_EQ(anzahl("Gerät 0 (AVR Temp Sensor) lässt sich nicht öffnen: Device or resource busy – fehlt die "
                     "udev-Regel für Sensorlog?"),
              1);
    geraete.oeffnenFehler.reset();
    schleife.laufe(2000);
    EXPECT_TRUE(sl->geraetOffen());
    EXPECT_EQ(geraete.aufrufe.back(), "oeffnen /dev/hidraw3");
    EXPECT_EQ(anzahl("Sensor wieder verbunden – Messwerte werden wieder in die Log-Datei geschrieben, sobald er "
                     "sendet."),
              1);
    const auto suchenBeimVerbinden = gesucht();
    const std::string vorDemBericht = leseRoh(log());
    schleife.laufe(10000);
    EXPECT_EQ(gesucht(), suchenBeimVerbinden);  // no more looking
    EXPECT_EQ(leseRoh(log()), vorDemBericht);   // not the 63.1 of before
    geraete.sende(bericht(1, 645));
    schleife.laufe(5000);
    const std::string neu = leseRoh(log());
    // Only the tail is compared: semicolon, four characters of value and the line end make seven.
    // The time stamp is left open.
    EXPECT_EQ(neu.substr(neu.size() - 7), ";64.5\r\n");
}

TEST_F(SensorlogTest, EinSensorDerSichNichtOeffnenLaesstWirdGenannt) {
    // Set before the start, because the start itself tries to open the device.
    geraete.oeffnenFehler = "Keine Berechtigung";
    starteMitSensor();
    EXPECT_FALSE(sl->geraetOffen());
    EXPECT_EQ(ausgabe().back(),
              "Gerät 0 (AVR Temp Sensor) lässt sich nicht öffnen: Keine Berechtigung – fehlt die udev-Regel für Sensorlog?");
}

TEST_F(SensorlogTest, StoppenUndStarten) {
    starteMitSensor();
    geraete.sende(bericht(1, 631));
    EXPECT_TRUE(sl->schreibt());
    schleife.laufe(3000);
    sl->stoppen();
    EXPECT_FALSE(sl->schreibt());
    schleife.laufe(20000);
    EXPECT_EQ(leseRoh(log()), Saat);

    sl->starten();  // counts afresh: the next line 5 s from now
    EXPECT_TRUE(sl->schreibt());
    schleife.laufe(4999);
    EXPECT_EQ(leseRoh(log()), Saat);
    schleife.laufe(1);
    // 21:04:55 plus 3 s running, 20 s stopped and 5 s after the restart gives 21:05:23. The
    // reading from before the stop is kept, since the device stayed open.
    EXPECT_EQ(leseRoh(log()), Saat + "16.12.2024 21:05:23;63.1\r\n");
}

// The settings name a log file that cannot take lines: a clear line once, the file
// untouched, and lines again once it can be written.
TEST_F(SensorlogTest, LogDateiDieKeineZeilenAufnimmt) {
    // One kind of unusable log file: anlegen creates it in a fresh folder and returns its path,
    // and meldung is the text expected before that path.
    struct Fall {
        const char* name;
        std::function<fs::path(const fs::path&)> anlegen;
        std::string meldung;
    };
    const Fall faelle[] = {
        {"Ordner",
         [](const fs::path& p) {
             fs::create_directory(p / "ordner");
             schreibeRoh(p / "ordner" / "drin.txt", "bleibt");
             return p / "ordner";
         },
         "Die Temperatur-Log-Datei ist ein Ordner: "},
        {"leerer Ordner",
         [](const fs::path& p) {
             fs::create_directory(p / "leer");
             return p / "leer";
         },
         "Die Temperatur-Log-Datei ist ein Ordner: "},
        {"schreibgeschützt",
         [](const fs::path& p) {
             schreibeRoh(p / "nur-lesen.txt", "alt\r\n");
             ::chmod((p / "nur-lesen.txt").c_str(), 0444);
             return p / "nur-lesen.txt";
         },
         "Keine Schreibrechte für die Temperatur-Log-Datei: "},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        test::Tempordner ordner{"sensorlog-fall"};
        const fs::path ziel = f.anlegen(ordner.pfad);
        const std::string vorher = fs::is_regular_file(ziel) ? leseRoh(ziel) : "";
        // The settings file holds the log path and then the sensor choice, each ended by CR LF. It
        // is read at the start, so it has to be written before that.
        schreibeRoh(tmp / "Settings.txt", ziel.string() + "\r\n0\r\n");
        // Clears the calls, devices and handler of the previous round. No logger is using them, as
        // each round ends by destroying its own.
        geraete = {};
        geraete.vorhanden = {geraet("/dev/hidraw0", "AVR Temp Sensor")};
        // From here to the end of the round the write protection holds for root as well.
        test::OhneRootrechte ohne;
        starte();
        geraete.sende(bericht(1, 631));
        schleife.laufe(30000);

        // Thirty seconds are six failed attempts with a single message.
        EXPECT_EQ(anzahl(f.meldung + ziel.string()), 1);
        if (fs::is_directory(ziel)) {
            EXPECT_TRUE(fs::exists(ziel));
        } else {
            EXPECT_EQ(leseRoh(ziel), vorher);
        }

        // Pointed at a good file, it writes again and says so.
        schreibeRoh(log(), "");
        sl->setzeProtokolldatei(log().string());
        schleife.laufe(5000);
        EXPECT_EQ(ausgabe().back(), "Es wird in die Temperatur-Log-Datei geschrieben: " + log().string());
        EXPECT_NE(leseRoh(log()), "");
        // Destroyed here, before this round's folder goes and the next round resets the devices.
        sl.reset();
    }
}

TEST_F(SensorlogTest, EineFehlendeDateiWirdNichtAngelegt) {
    geraete.vorhanden = {geraet("/dev/hidraw0", "AVR Temp Sensor")};
    starte();
    geraete.sende(bericht(1, 631));
    schleife.laufe(20000);
    EXPECT_FALSE(fs::exists(log()));
    EXPECT_EQ(ausgabe().back(), "Sensor 1/2 - 63.1 °C");  // a missing file is no fault to report

    schreibeRoh(log(), "01.01.00 00:00:00;0;21.0\r\n");  // Sudlino made it meanwhile
    schleife.laufe(5000);
    // Only a start puts in the seed line. A file that turns up while the logger runs keeps its
    // content and is appended to, here 25 s after 21:04:55.
    EXPECT_EQ(leseRoh(log()), "01.01.00 00:00:00;0;21.0\r\n16.12.2024 21:05:20;63.1\r\n");
}

TEST_F(SensorlogTest, VerlassenDesDateifelds) {
    starteMitSensor();
    fs::create_directory(tmp / "ordner");
    schreibeRoh(tmp / "da.txt", "");
    // Each pair is the path typed in and the path in force after leaving the field. A missing file
    // and a folder are both turned down in favour of log.txt.
    const std::pair<fs::path, fs::path> faelle[] = {
        {tmp / "fehlt.txt", log()},
        {tmp / "ordner", log()},
        {tmp / "da.txt", tmp / "da.txt"},
    };
    for (const auto& [eingabe, danach] : faelle) {
        sl->setzeProtokolldatei(eingabe.string());
        sl->protokolldateiVerlassen();
        EXPECT_EQ(sl->protokolldatei(), danach.string()) << eingabe;
    }
}

TEST_F(SensorlogTest, SpeichernUndWiederLesen) {
    fs::create_directories(tmp / "Brauerei");
    const std::string pfad = (tmp / "Brauerei" / "Würze.txt").string();
    starteMitSensor();
    sl->setzeProtokolldatei(pfad);
    sl->setzeSensorwahl(3);
    sl->speichern();
    EXPECT_EQ(ausgabe().back(), "Einstellungen gespeichert: " + (tmp / "Settings.txt").string());
    // The file stores the path in a single-byte encoding: ü is the one byte FC, not the two bytes
    // C3 BC of UTF-8. The restart below has to give back the UTF-8 path.
    EXPECT_EQ(leseRoh(tmp / "Settings.txt"), (tmp / "Brauerei" / "W\xFCrze.txt").string() + "\r\n3\r\n");

    starte();
    EXPECT_EQ(sl->protokolldatei(), pfad);
    EXPECT_EQ(sl->sensorwahl(), 3);

    // Settings.txt cannot be written: said so, nothing pretends to be saved.
    fs::remove(tmp / "Settings.txt");
    // A folder of that name cannot be opened for writing even by root, so capabilities need not be
    // lowered here.
    fs::create_directory(tmp / "Settings.txt");
    sl->speichern();
    // rfind from position 0 tests the beginning only; the rest of the message is left open.
    EXPECT_EQ(ausgabe().back().rfind("Einstellungen nicht gespeichert: ", 0), 0u) << ausgabe().back();
}

TEST_F(SensorlogTest, FensterWirdEinmalVerschoben) {
    starte();
    std::vector<std::pair<int, int>> orte;
    // Hooked in after the start but before the loop runs, so the one call cannot be missed.
    sl->fensterVerschieben = [&](int l, int o) { orte.emplace_back(l, o); };
    schleife.laufe(19);
    EXPECT_TRUE(orte.empty());
    schleife.laufe(1000);
    EXPECT_EQ(orte, (std::vector<std::pair<int, int>>{{30, 30}}));
    EXPECT_FALSE(sl->AppMover.aktiv());
}

TEST_F(SensorlogTest, GeraeteausgabeBehaeltDieNeuestenZeilen) {
    starteMitSensor();
    const uint64_t vorher = sl->ausgabeGesamt();
    for (unsigned i = 0; i < 1500; ++i) geraete.sende(bericht(1, i));
    EXPECT_EQ(sl->ausgabe().size(), Sensorlog::Ausgabezeilen);
    EXPECT_EQ(sl->ausgabe().back(), "Sensor 1/2 - 149.9 °C");
    // Values 0 to 1499 are sent in tenths. The oldest one left is 500, so 1000 lines are kept,
    // while ausgabeGesamt also counts those dropped.
    EXPECT_EQ(sl->ausgabe().front(), "Sensor 1/2 - 50.0 °C");
    EXPECT_EQ(sl->ausgabeGesamt(), vorher + 1500);
}

}  // namespace
