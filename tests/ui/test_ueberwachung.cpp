// Supervision of a running process: the heater checks inside the process tick and the
// sensor watchdog, each with its warning (pause, alarm, question, resume).
#include <gtest/gtest.h>

#include "ui/rufumgebung.h"
#include "gemeinsam/testzugang.h"

namespace sudlino::test {
namespace {

constexpr const char* Ausfall = "Heizung scheint ausgefallen zu sein!";
constexpr const char* Durchheizen = "Heizung scheint durchgehend zu heizen!";
constexpr const char* Sensor = "Seit min. 1 Minute kein neuer Temperaturmesswert!";

// What a warning finds and leaves: paused with the alarm on while open, running with the
// alarm off afterwards.
struct Warnungsprotokoll {
    int pausiert = 0, alarm = 0, nachrichtenAus = 0;
};

void beobachteWarnungen(Rufumgebung& u, Warnungsprotokoll& p, int antwort) {
    u.meldungen.antwort = [&u, &p, antwort](const Meldung& m) {
        if (m.art != Dialogart::Warnung || m.text == "Programm wirklich beenden?") return Ergebnis::Ok;
        p.pausiert += test::teile(u.s).bp.zustand == Zustand::Pausiert;
        p.alarm += u.ein(Ausgang::Alarm);
        p.nachrichtenAus += !u.s.trockenlauf().timer("MessageTimer").aktiv();
        EXPECT_EQ(m.beschriftungen, (std::vector<std::string>{"Ok", "Abbruch"}));
        EXPECT_EQ(m.platz.links, test::teile(u.s).fenster.links + 320);
        EXPECT_EQ(m.platz.oben, test::teile(u.s).fenster.oben + 250);
        u.laufe(10 * Sekunde);  // the brewer takes his time
        return antwort;
    };
}

void pruefeNachWarnung(Rufumgebung& u) {
    EXPECT_EQ(test::teile(u.s).bp.zustand, Zustand::Laeuft);
    EXPECT_FALSE(u.ein(Ausgang::Alarm));
    EXPECT_FALSE(u.s.trockenlauf().timer("TimerAEin").aktiv());
    EXPECT_FALSE(u.s.trockenlauf().timer("TimerAAus").aktiv());
    EXPECT_TRUE(u.s.trockenlauf().timer("Timer2").aktiv());
    EXPECT_TRUE(u.s.trockenlauf().timer("MessageTimer").aktiv());
}

struct Heizfall {
    const char* name;
    int soll;                    // decides whether the regulator heats
    std::vector<double> verlauf; // one temperature per 2 s
    const char* warnung;         // nullptr: none
};

class Heizungsueberwachung : public ::testing::TestWithParam<Heizfall> {};

TEST_P(Heizungsueberwachung, GrenzenStriktUndReferenzInHarmloserRichtung) {
    const Heizfall& f = GetParam();
    Rufumgebung u;
    test::teile(u.s).einst.setzeFlag(EZ::HeizungUeberwachen, true);
    u.rast(1, f.soll, "30");
    Warnungsprotokoll p;
    beobachteWarnungen(u, p, Ergebnis::Ok);
    test::teile(u.s).mw.Isttemperatur = f.verlauf.front();
    u.starten();
    for (double t : f.verlauf) {
        test::teile(u.s).mw.Isttemperatur = t;
        u.laufe(2 * Sekunde);
    }
    const int erwartet = f.warnung ? 1 : 0;
    EXPECT_EQ(u.meldungen.anzahl(Ausfall) + u.meldungen.anzahl(Durchheizen), erwartet);
    if (f.warnung) {
        EXPECT_EQ(u.meldungen.anzahl(f.warnung), 1);
        EXPECT_EQ(p.pausiert, 1);
        EXPECT_EQ(p.alarm, 1);
        EXPECT_FALSE(u.ein(Ausgang::Heizung) && test::teile(u.s).mw.Isttemperatur > f.soll);
        pruefeNachWarnung(u);
        EXPECT_TRUE(test::teile(u.s).einst.flag(EZ::HeizungUeberwachen)) << "Ok leaves the check on";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, Heizungsueberwachung,
    ::testing::Values(Heizfall{"Ausfall", 75, {60.0, 61.0, 62.0, 60.0, 58.9}, Ausfall},
                      Heizfall{"AusfallGrenzeGenau", 75, {60.0, 61.0, 62.0, 60.0, 59.0}, nullptr},
                      Heizfall{"HeizenHaeltStill", 75, {60.0, 65.0, 70.0, 73.0}, nullptr},
                      Heizfall{"Durchheizen", 50, {65.0, 64.0, 66.0, 67.1}, Durchheizen},
                      Heizfall{"DurchheizenGrenzeGenau", 50, {65.0, 64.0, 66.0, 67.0}, nullptr},
                      Heizfall{"AbkuehlenHaeltStill", 50, {65.0, 60.0, 55.0, 52.0}, nullptr}),
    [](const auto& i) { return std::string(i.param.name); });

TEST(Heizungsueberwachung, AbbruchSchaltetDiePruefungAb) {
    Rufumgebung u;
    test::teile(u.s).einst.setzeFlag(EZ::HeizungUeberwachen, true);
    u.rast(1, 75, "30");
    Warnungsprotokoll p;
    beobachteWarnungen(u, p, Ergebnis::Abbruch);
    // Each warning is told once to those who pass it on (the push service).
    std::vector<std::string> gewarnt;
    test::teile(u.s).ueberwachung.gewarnt.verbinden([&](const std::string& t) { gewarnt.push_back(t); });
    test::teile(u.s).mw.Isttemperatur = 62.0;
    u.starten();
    u.laufe(5 * Sekunde);
    test::teile(u.s).mw.Isttemperatur = 58.0;
    u.laufe(3 * Sekunde);
    EXPECT_EQ(u.meldungen.anzahl(Ausfall), 1);
    ASSERT_EQ(gewarnt.size(), 1u);
    EXPECT_NE(gewarnt[0].find(Ausfall), std::string::npos);
    EXPECT_FALSE(test::teile(u.s).einst.flag(EZ::HeizungUeberwachen));
    pruefeNachWarnung(u);
    test::teile(u.s).mw.Isttemperatur = 70.0;
    u.laufe(5 * Sekunde);
    test::teile(u.s).mw.Isttemperatur = 50.0;
    u.laufe(5 * Minute);
    EXPECT_EQ(u.meldungen.anzahl(Ausfall), 1);
    EXPECT_EQ(test::teile(u.s).bp.zustand, Zustand::Laeuft);
}

// The over-run check after a failure warning starts from the temperature the kettle has
// then, not from the one before the warning: the kettle may have warmed meanwhile.
TEST(Heizungsueberwachung, NachDerWarnungZaehltDieAktuelleTemperatur) {
    Rufumgebung u;
    test::teile(u.s).einst.setzeFlag(EZ::HeizungUeberwachen, true);
    u.rast(1, 75, "30");
    u.meldungen.antwort = [&u](const Meldung& m) {
        if (m.text == Ausfall) {
            test::teile(u.s).mw.Isttemperatur = 80.0;  // warmed while the brewer looked after the heater
            u.laufe(10 * Sekunde);
        }
        return Ergebnis::Ok;
    };
    test::teile(u.s).mw.Isttemperatur = 62.0;
    u.starten();
    u.laufe(3 * Sekunde);
    test::teile(u.s).mw.Isttemperatur = 58.0;
    u.laufe(Sekunde);
    ASSERT_EQ(u.meldungen.anzahl(Ausfall), 1);
    u.laufe(10 * Sekunde);  // 80 °C, above the target: the heater stays off
    EXPECT_FALSE(u.ein(Ausgang::Heizung));
    EXPECT_EQ(u.meldungen.anzahl(Durchheizen), 0);
}

TEST(Heizungsueberwachung, AusgeschaltetOderNichtLaufendKeinePruefung) {
    Rufumgebung u;
    u.rast(1, 75, "30");
    test::teile(u.s).mw.Isttemperatur = 62.0;
    u.starten();
    u.laufe(5 * Sekunde);
    test::teile(u.s).mw.Isttemperatur = 50.0;  // unchecked: no warning
    u.laufe(5 * Sekunde);
    test::teile(u.s).einst.setzeFlag(EZ::HeizungUeberwachen, true);
    test::teile(u.s).prozess.Pause();
    test::teile(u.s).mw.Isttemperatur = 90.0;  // heater off during the pause
    u.laufe(5 * Sekunde);
    EXPECT_TRUE(u.meldungen.gezeigt.empty());
}

// The sensor watchdog with the temperature tick running on the file.
class Sensorwache : public ::testing::Test {
protected:
    void SetUp() override {
        test::teile(u.s).einst.setzeFlag(EZ::Sensorueberwachung, true);
        test::teile(u.s).einst.kopieAendern().temperaturdatei = "log.txt";
        u.messwertSchreiben(50.0);
        u.s.trockenlauf().timer("Timer1").starten();
        beobachteWarnungen(u, p, Ergebnis::Ok);
    }
    // Writes a new line every 5 s for the given time.
    void lebenderSensor(uint64_t dauer) {
        for (uint64_t t = 0; t < dauer; t += 5 * Sekunde) {
            u.messwertSchreiben(50.0);
            u.laufe(5 * Sekunde);
        }
    }
    Rufumgebung u;
    Warnungsprotokoll p;
};

TEST_F(Sensorwache, StummerSensorWarntNachEinerMinute) {
    u.rast(1, 40, "60");
    u.starten();
    u.laufe(Minute);  // the first check takes the newest line
    EXPECT_EQ(u.meldungen.anzahl(Sensor), 0);
    u.laufe(Minute);
    EXPECT_EQ(u.meldungen.anzahl(Sensor), 1);
    EXPECT_EQ(p.pausiert, 1);
    EXPECT_EQ(p.alarm, 1);
    EXPECT_EQ(p.nachrichtenAus, 1) << "no brewer call can open during the warning";
    pruefeNachWarnung(u);
    // Ok leaves it on: the silent sensor is reported again a minute later
    u.laufe(Minute);
    EXPECT_EQ(u.meldungen.anzahl(Sensor), 2);
}

TEST_F(Sensorwache, LebenderSensorWarntNicht) {
    u.rast(1, 40, "60");
    u.starten();
    lebenderSensor(10 * Minute);
    EXPECT_EQ(u.meldungen.anzahl(Sensor), 0);
}

TEST_F(Sensorwache, AbbruchSchaltetAbUndSimulationPrueftNicht) {
    u.rast(1, 40, "60");
    beobachteWarnungen(u, p, Ergebnis::Abbruch);
    u.starten();
    u.laufe(2 * Minute);
    EXPECT_EQ(u.meldungen.anzahl(Sensor), 1);
    EXPECT_FALSE(test::teile(u.s).einst.flag(EZ::Sensorueberwachung));
    u.laufe(3 * Minute);
    EXPECT_EQ(u.meldungen.anzahl(Sensor), 1);

    test::teile(u.s).einst.setzeFlag(EZ::Sensorueberwachung, true);
    u.s.klick("Button20");  // simulation on
    ASSERT_TRUE(test::teile(u.s).temperatur.Simulation());
    u.laufe(5 * Minute);
    EXPECT_EQ(u.meldungen.anzahl(Sensor), 1);
}

// A sensor on the broker writes the file like a sensor program: the watch sees its
// readings, and a topic that falls silent (or brings only stale or broken payloads) is a
// silent sensor.
TEST_F(Sensorwache, MqttSensorSpeistDieDateiUndEinStummesThemaWarnt) {
    constexpr const char* Thema = "esphome/kessel/temperatur";
    test::teile(u.s).einst.setzeWert(EZ::MqttTemperaturThema, Thema);
    Mqtttemperatur& sensor = u.s.trockenlauf().fernzugriff().mqtt().temperatur();
    u.rast(1, 40, "60");
    u.starten();
    for (uint64_t t = 0; t < 3 * Minute; t += 5 * Sekunde) {
        ASSERT_TRUE(sensor.nehmen({Thema, "47.5", false}));
        u.laufe(5 * Sekunde);
    }
    EXPECT_EQ(u.meldungen.anzahl(Sensor), 0);
    EXPECT_DOUBLE_EQ(test::teile(u.s).mw.Isttemperatur, 47.5);
    // The first check after the last reading takes it as new; the next one warns.
    for (uint64_t t = 0; t < 90 * Sekunde; t += 5 * Sekunde) {
        EXPECT_FALSE(sensor.nehmen({Thema, "47.5", true}));
        EXPECT_FALSE(sensor.nehmen({Thema, "unavailable", false}));
        u.laufe(5 * Sekunde);
    }
    EXPECT_EQ(u.meldungen.anzahl(Sensor), 1);
    EXPECT_EQ(p.pausiert, 1);
}

// The brewer call holds the watchdog while its dialog is open, but the minute still
// comes due while the call's timer runs every second.
TEST_F(Sensorwache, NichtWaehrendEinesBrauerrufs) {
    u.rufRast(1, 40, "1");
    u.rast(2, 40, "60");
    u.ruf.schritte = {{5 * Minute, Ergebnis::Ja, [&](const Brauerrufanfrage&) {
                           EXPECT_EQ(u.meldungen.anzahl(Sensor), 0);
                           EXPECT_EQ(test::teile(u.s).bp.zustand, Zustand::Laeuft);
                       }}};
    u.starten();
    u.laufe(Minute + 2 * Sekunde);  // the call opens at 61 s, after the first check
    ASSERT_EQ(u.ruf.gezeigt.size(), 1u);
    EXPECT_EQ(u.meldungen.anzahl(Sensor), 0);
    u.laufe(Minute);
    EXPECT_EQ(u.meldungen.anzahl(Sensor), 1);
}

// New lines whose value no sensor can report are no readings: the temperature stands
// still (the heater would go on by it), so the watchdog warns as for a silent sensor.
TEST_F(Sensorwache, UnmoeglicheWerteSindKeineNeuenMesswerte) {
    u.rast(1, 40, "60");
    u.starten();
    lebenderSensor(10 * Sekunde);
    for (uint64_t t = 10 * Sekunde; t < 2 * Minute; t += 5 * Sekunde) {
        u.messwertSchreiben(585e55);
        u.laufe(5 * Sekunde);
    }
    EXPECT_EQ(u.meldungen.anzahl(Sensor), 1);
    EXPECT_DOUBLE_EQ(test::teile(u.s).mw.Isttemperatur, 50.0);
}

TEST_F(Sensorwache, ArduinoZaehltAngenommeneMesswerte) {
    test::teile(u.s).einst.setzeWert(EZ::Temperaturmessung, "ARDUINO");
    u.rast(1, 40, "60");
    u.starten();
    // the file stays silent, the board delivers
    for (int i = 0; i < 5 * 60; ++i) {
        test::teile(u.s).ueberwachung.ArduinoMesswertErhalten();
        u.laufe(Sekunde);
    }
    EXPECT_EQ(u.meldungen.anzahl(Sensor), 0);
    // the board falls silent while the file gets new lines: the next check warns
    lebenderSensor(Minute + 5 * Sekunde);
    EXPECT_EQ(u.meldungen.anzahl(Sensor), 1);
}

}  // namespace
}  // namespace sudlino::test
