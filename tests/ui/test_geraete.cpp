// The program with its devices: the switch scripts of the installation, DigiTemp and the
// sensor scripts, and the dry run's outside world, which starts nothing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "gemeinsam/skripte.h"
#include "gemeinsam/testzugang.h"
#include "startumgebung.h"

using namespace sudlino;
using ::testing::ElementsAre;

namespace {

struct Geraeteprogramm : test::Startumgebung {
    // The eight switch scripts below the installation, as the factory paths name them,
    // each noting "Heizung Ein" and so on.
    void schaltskripte() {
        for (const char* ausgang : {"Heizung", "Ruehrwerk", "Pumpe", "Alarm"})
            for (const char* stellung : {"Ein", "Aus"})
                test::schreibeSkript(datei("Batch") / (std::string(ausgang) + "-" + stellung + ".sh"),
                                     std::string("echo '") + ausgang + " " + stellung + "' >> \"" +
                                         datei("Batch/protokoll").string() + "\"");
    }
    std::vector<std::string> geschaltet() { return zerlegeZeilen(roh("Batch/protokoll")); }
    // What every output heard last.
    std::map<std::string, std::string> zuletzt() {
        std::map<std::string, std::string> z;
        for (const auto& zeile : geschaltet()) z[zeile.substr(0, zeile.find(' '))] = zeile.substr(zeile.find(' ') + 1);
        return z;
    }
    bool geschaltetMindestens(size_t n) {
        return test::warteBis([&] { return geschaltet().size() >= n; });
    }
    const std::map<std::string, std::string> alleAus{
        {"Alarm", "Aus"}, {"Heizung", "Aus"}, {"Pumpe", "Aus"}, {"Ruehrwerk", "Aus"}};
};

}  // namespace

TEST_F(Geraeteprogramm, DerStartSchaltetJedenKanalAusUndDasEndeEbenso) {
    schaltskripte();
    einstellungenSchreiben("Setup/Setup.txt", {{EZ::BATCH, "1"}});
    auto& p = starten(Geraete::Echt);
    schleife.laufe(4 * 50);  // the round of the start-up, 50 ms apart
    // Every channel is switched off; the scripts run side by side, so in any order, and a
    // second round may already have begun.
    const std::set<std::string> alleAusZeilen{"Ruehrwerk Aus", "Heizung Aus", "Alarm Aus", "Pumpe Aus"};
    EXPECT_TRUE(test::warteBis([&] {
        const auto anfang = geschaltet();
        return std::set<std::string>(anfang.begin(), anfang.end()) == alleAusZeilen;
    }));

    EXPECT_TRUE(p.klick(Steuer::Button9));  // the heater on by hand
    sekunden(2);
    ASSERT_TRUE(test::warteBis([&] { return zuletzt()["Heizung"] == "Ein"; }));

    // The end: the loop runs no more, yet every off script has been started.
    const size_t vorher = geschaltet().size();
    EXPECT_TRUE(p.beenden());
    ASSERT_TRUE(geschaltetMindestens(vorher + 4));
    EXPECT_TRUE(test::warteBis([&] { return zuletzt() == alleAus; }));
}

TEST_F(Geraeteprogramm, OhneGeraeteStartetDasProgrammNichts) {
    schaltskripte();
    einstellungenSchreiben("Setup/Setup.txt", {{EZ::BATCH, "1"}, {EZ::USB, "1"}, {EZ::LPT, "1"}});
    auto& p = starten();
    p.klick(Steuer::Button9);
    sekunden(6);
    EXPECT_TRUE(p.beenden());
    EXPECT_FALSE(gibt("Batch/protokoll"));
}

TEST_F(Geraeteprogramm, EinSignalWaehrendDerSchlussfrageBeendetEinmal) {
    schaltskripte();
    einstellungenSchreiben("Setup/Setup.txt", {{EZ::BATCH, "1"}});
    auto& p = starten(Geraete::Echt);
    int sensorskripte = 0;
    test::teile(p).programmhaken.sensorskripteBeenden.verbinden([&] { ++sensorskripte; });
    EXPECT_TRUE(p.klick(Steuer::Button9));
    sekunden(1);
    dialoge.antworten = {Ergebnis::Abbruch};
    dialoge.beimZeigen = [&] { p.abschalten(); };  // SIGTERM while "Programm wirklich beenden?" waits
    EXPECT_TRUE(p.beenden());  // ended all the same, whatever the answer
    EXPECT_EQ(test::teile(p).aktoren.zustand, (std::array<int, 4>{}));
    EXPECT_EQ(sensorskripte, 1);
    p.abschalten();
    EXPECT_EQ(sensorskripte, 1);
    EXPECT_TRUE(test::warteBis([&] { return zuletzt() == alleAus; }));
}

TEST_F(Geraeteprogramm, DigitempUndDieSensorskripteImProgramm) {
    einstellungenSchreiben("Setup/Setup.txt", {{EZ::Temperaturmessung, "DIGITEMP"},
                                               {EZ::DigitempPort, "/dev/ttyUSB1"},
                                               {EZ::DigitempSensor, "Sensor 3"},
                                               {EZ::DigitempTakt, "10 Sekunde Takt"},
                                               {EZ::AutostartDigitemps[2], "1"}});
    auto& p = starten();  // the dry run's outside world: noted, not started
    auto& starts = test::teile(p).trockenstarter.starts();
    EXPECT_TRUE(starts.empty());
    // The source read from the file (twice at start-up, with the safe copy): a poll right
    // after each reading, with the port and sensor read after the source, then one per
    // interval.
    schleife.laufe(0);
    ASSERT_EQ(starts.size(), 2u);
    for (const auto& s : starts) {
        EXPECT_EQ(s.name, "digitemp\\digitemp_one.bat");
        EXPECT_EQ(s.optionen.argumente, (std::vector<std::string>{"/dev/ttyUSB1", "2"}));
        EXPECT_EQ(s.optionen.ordner, datei("digitemp"));
    }
    EXPECT_EQ(test::teile(p).anzeige.text(Steuer::Label63), "IST S3");
    schleife.laufe(500);  // the autostart of the third sensor script
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_EQ(starts[2].name, "Digitemp\\Externe_Sensorsoftware.bat");
    sekunden(10);
    EXPECT_EQ(starts.size(), 4u);
    EXPECT_EQ(starts[3].name, "digitemp\\digitemp_one.bat");

    // Back to the text file: the polling stops; the thermometer restarts the script
    // started last, and a start button another one.
    auto& einst = test::teile(p).einst;
    einst.setzeWert(EZ::Temperaturmessung, "Textdatei");
    p.wertGeaendert(Steuer::ComboBox39);
    EXPECT_EQ(test::teile(p).anzeige.text(Steuer::Label63), "IST");
    sekunden(30);
    EXPECT_EQ(starts.size(), 4u);
    EXPECT_TRUE(p.doppelklick(Steuer::Image1));
    EXPECT_EQ(starts.back().name, "Digitemp\\Externe_Sensorsoftware.bat");
    EXPECT_TRUE(p.klick(Steuer::Button27));
    EXPECT_EQ(starts.back().name, "Digitemp\\Digitemp_variabel.bat");
    // One autostart box at a time.
    einst.setzeFlag(EZ::AutostartDigitemp, true);
    p.wertGeaendert(Steuer::CheckBox38);
    EXPECT_FALSE(einst.flag(EZ::AutostartDigitemps[2]));
}

TEST_F(Geraeteprogramm, SchlechteEingabenGebenErrOderIhrenHinweisUndDerTaktLaeuftWeiter) {
    schaltskripte();
    std::filesystem::permissions(datei("Batch/Pumpe-Aus.sh"), std::filesystem::perms(0644));  // not executable
    test::schreibeSkript(datei("Batch/Alarm-Aus.sh"), "head -c 5000000 /dev/zero\necho 'Alarm Aus' >> \"" +
                                                        datei("Batch/protokoll").string() + "\"");
    // A card on a folder, a plug address that is none.
    einstellungenSchreiben("Setup/Setup.txt", {{EZ::USB, "1"},
                                               {EZ::Kartentyp, "KMTronic"},
                                               {EZ::USBPort, datei("Temperatur").string()},
                                               {EZ::BATCH, "1"},
                                               {EZ::WLAN, "1"},
                                               {EZ::IPHeizungFlag, "1"},
                                               {EZ::IPHeizungAdresse, "192.168.178.56/x?"}});
    auto& p = starten(Geraete::Echt);
    EXPECT_TRUE(p.klick(Steuer::Button9));
    sekunden(3);
    EXPECT_EQ(test::teile(p).anzeige.text(Steuer::Edit51), "Err");
    EXPECT_GE(dialoge.anzahl("Es ist ein Fehler beim ausführen von C:\\Sudlino\\Batch\\Pumpe-Aus.bat aufgetreten"), 1);
    // The tick goes on: the next reading arrives.
    test::schreibeRoh(datei("Temperatur/log.txt"), "01.01.26 08:00:04;63.5\r\n");
    sekunden(1);
    EXPECT_DOUBLE_EQ(test::teile(p).mw.Isttemperatur, 63.5);
    EXPECT_TRUE(p.beenden());
    EXPECT_TRUE(test::warteBis([&] {
        auto z = zuletzt();
        return z["Heizung"] == "Aus" && z["Ruehrwerk"] == "Aus" && z["Alarm"] == "Aus";
    }));
}
