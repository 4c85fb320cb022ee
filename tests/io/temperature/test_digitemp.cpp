/*
 * Runs the DigiTemp polling and the sensor scripts against real shell scripts in a temporary
 * installation, while the timer runs on a simulated loop. The scripts append a line to a protocol
 * file for each start, and the tests compare these lines, the number of running scripts and the
 * dialogs shown. Because the processes need real time and the loop does not, aufrufe has to wait
 * for them between two steps. The tests at the end cover the translation of the settings and the
 * shipped scripts themselves.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "base/feldleser.h"
#include "base/simschleife.h"
#include "base/steuerbefehle.h"
#include "base/textdatei.h"
#include "gemeinsam/listendialoge.h"
#include "gemeinsam/skripte.h"
#include "gemeinsam/tempordner.h"
#include "io/temperature/digitemp.h"

using namespace sudlino;
using test::leseRoh;
using test::schreibeSkript;
using test::warteBis;
namespace fs = std::filesystem;

namespace {

// An installation whose DigiTemp scripts note how they were called: "script|arguments|folder".
struct Digitemp_ : ::testing::Test, test::Skriptinstallation {
    SimSchleife schleife;
    test::Listendialoge dialoge;
    // The window stands at 100, 40 with a factor of 1.5, so a test can tell from a message's place
    // and factor whether scaling was applied.
    Meldungen meldungen{dialoge, [] { return Fensterlage{100, 40}; }, [] { return std::string("1.5"); }};
    Einstellungen einst;
    Steuerbefehle befehle;
    // Takes references to the members above and to inst and starter from the base class, so it has
    // to be declared after them.
    Digitemp dt{schleife, inst, starter, meldungen, einst, befehle};
    std::vector<int> gewaehlt;

    void SetUp() override {
        dt.sensorGewaehlt.verbinden([this](int s) { gewaehlt.push_back(s); });
        einst.setzeWert(EZ::Temperaturmessung, "DIGITEMP");
        // Script with its folder, then the arguments, then the working directory; appending keeps
        // the lines of earlier starts.
        const std::string notiz = "echo \"$(basename \"$(dirname \"$0\")\")/$(basename \"$0\")|$*|$(pwd)\" >> \"" +
                                  protokollpfad() + "\"";
        schreibeSkript(t / "digitemp" / "digitemp_one.sh", notiz);
        schreibeSkript(t / "digitemp17" / "digitemp_one.sh", notiz);
        // These note the call and keep running, as sensor software does. The exec puts sleep in
        // the shell's own process, so ending the script leaves no sleep behind.
        for (const char* n : {"Digitemp", "Digitemp_variabel", "Externe_Sensorsoftware"})
            schreibeSkript(t / "Digitemp" / (std::string(n) + ".sh"), notiz + "\nexec sleep 100");
    }
    // Ends scripts still asleep when a test stops early.
    void TearDown() override { dt.Beenden(); }
    std::string protokollpfad() const { return (t / "protokoll").string(); }
    // Waits for at least n lines, then until no more than laufendErlaubt scripts run, and returns
    // the whole protocol. An unwanted extra start therefore shows as a size above n. The checks
    // are EXPECT because ASSERT cannot be used in a function that returns a value.
    std::vector<std::string> aufrufe(size_t n) {
        EXPECT_TRUE(warteBis([&] { return zerlegeZeilen(leseRoh(protokollpfad())).size() >= n; })) << n;
        // The poll has ended before the next step counts it as running.
        EXPECT_TRUE(warteBis([&] {
            starter.aufraeumen();
            return starter.laufende() <= laufendErlaubt;
        }));
        return zerlegeZeilen(leseRoh(protokollpfad()));
    }
    // How many scripts may go on running when aufrufe returns. Set it before the call whenever a
    // script sleeps, or the wait fails at its time limit; set it back to 0 after Beenden to wait
    // for their end.
    size_t laufendErlaubt = 0;
};

}  // namespace

TEST_F(Digitemp_, AbfrageMitPortUndSensorImOrdnerDerFassung) {
    // The port loses its "COM" and the sensor counts from 0: COM10 with sensor 9 gives "10 8". A
    // device path is passed on unchanged. The flag for the old version picks the folder, which is
    // also the working directory.
    const struct {
        const char* port;
        int sensor;
        bool alt;
        std::string erwartet;
    } faelle[] = {
        {"COM1", 1, false, "digitemp/digitemp_one.sh|1 0|" + (t / "digitemp").string()},
        {"COM10", 9, true, "digitemp17/digitemp_one.sh|10 8|" + (t / "digitemp17").string()},
        {"COM3", 2, false, "digitemp/digitemp_one.sh|3 1|" + (t / "digitemp").string()},
        {"/dev/ttyUSB0", 2, false, "digitemp/digitemp_one.sh|/dev/ttyUSB0 1|" + (t / "digitemp").string()},
    };
    // Counts on through the cases, as the protocol is not cleared; the newest line is the last.
    size_t n = 0;
    for (const auto& f : faelle) {
        einst.setzeWert(EZ::DigitempPort, f.port);
        einst.setzeWert(EZ::DigitempSensor, "Sensor " + std::to_string(f.sensor));
        einst.setzeFlag(EZ::AlteDigitemp, f.alt);
        dt.Abfrage();
        EXPECT_EQ(aufrufe(++n).back(), f.erwartet) << f.port;
    }
    EXPECT_TRUE(dialoge.gezeigt.empty());
}

TEST_F(Digitemp_, EinmalSofortDannJeTaktUndStoppBeiAndererQuelle) {
    einst.setzeWert(EZ::DigitempTakt, "10 Sekunde Takt");
    einst.reagieren(EZ::DigitempTakt, Anlass::Aenderung);
    dt.Neustart();
    dt.Abfrage();  // the switch to "DIGITEMP": one poll at once
    EXPECT_EQ(aufrufe(1).size(), 1u);
    // The interval runs from Neustart, and the direct Abfrage in between does not move it: nothing
    // at 9999 ms, the second poll at 10000 ms.
    schleife.laufe(9999);
    EXPECT_EQ(aufrufe(1).size(), 1u);
    schleife.laufe(1);
    EXPECT_EQ(aufrufe(2).size(), 2u);
    // A text the table does not know leaves the interval.
    einst.setzeWert(EZ::DigitempTakt, "7 Sekunde Takt");
    einst.reagieren(EZ::DigitempTakt, Anlass::Gelesen);
    EXPECT_EQ(dt.DigitempTimer.intervall(), 10000u);

    einst.setzeWert(EZ::Temperaturmessung, "Textdatei");
    // The due step finds another source, so it stops the timer and starts no script; the protocol
    // stays at two lines.
    schleife.laufe(10000);
    EXPECT_FALSE(dt.DigitempTimer.aktiv());
    EXPECT_EQ(aufrufe(2).size(), 2u);
    // The port change starts it again; with another source the next step stops it.
    einst.reagieren(EZ::DigitempPort, Anlass::Aenderung);
    EXPECT_TRUE(dt.DigitempTimer.aktiv());
}

TEST_F(Digitemp_, EineHaengendeAbfrageBekommtKeineZweiteDaneben) {
    // Replaces the quick script by one that writes its process number and then hangs.
    schreibeSkript(t / "digitemp" / "digitemp_one.sh", "echo $$ >> \"" + protokollpfad() + "\"\nexec sleep 100");
    dt.Neustart();
    dt.Abfrage();
    laufendErlaubt = 1;
    aufrufe(1);
    // Many intervals pass while the first script sleeps. The steps start nothing beside it, yet
    // the timer stays on.
    schleife.laufe(60000);
    EXPECT_EQ(aufrufe(1).size(), 1u);
    EXPECT_TRUE(dt.DigitempTimer.aktiv());
    dt.Beenden();  // the end of the program ends it
    // From here on aufrufe returns only once the hanging script has gone, which proves that
    // Beenden ended it.
    laufendErlaubt = 0;
    aufrufe(1);
}

TEST_F(Digitemp_, UngenutzterSensorStartetNichtsDerTimerLaeuftWeiter) {
    einst.setzeWert(EZ::DigitempSensor, "ungenutzt");
    dt.Neustart();
    schleife.laufe(20000);
    EXPECT_TRUE(dt.DigitempTimer.aktiv());
    // No protocol file means that no script was started at all, not even once.
    EXPECT_FALSE(fs::exists(protokollpfad()));
    // Reports the unused sensor as 0, the first entry in the list compared at the end.
    einst.reagieren(EZ::DigitempSensor, Anlass::Aenderung);

    // The up-down control chooses the sensor in ComboBox76, clamped to 0 … 9.
    EXPECT_TRUE(befehle.position(Steuer::UpDown1, 4));
    EXPECT_EQ(einst.wert(EZ::DigitempSensor), "Sensor 4");
    befehle.position(Steuer::UpDown1, 12);
    EXPECT_EQ(einst.wert(EZ::DigitempSensor), "Sensor 9");
    EXPECT_EQ(gewaehlt, (std::vector<int>{0, 4, 9}));
}

TEST_F(Digitemp_, FehlgeschlagenerStartStopptMitDerSchlichtenMeldung) {
    fs::remove(t / "digitemp17" / "digitemp_one.sh");
    // Two causes, one message: for COM2 the script of the old version has been removed, for LPT1
    // the script exists but the port gives no argument.
    for (const auto& [port, alt] : {std::pair{"COM2", true}, std::pair{"LPT1", false}}) {
        dialoge.gezeigt.clear();
        einst.setzeWert(EZ::DigitempPort, port);
        einst.setzeFlag(EZ::AlteDigitemp, alt);
        dt.Neustart();
        schleife.laufe(5000);
        EXPECT_FALSE(dt.DigitempTimer.aktiv()) << port;
        ASSERT_EQ(dialoge.gezeigt.size(), 1u) << port;
        const Meldung& m = dialoge.gezeigt[0];
        EXPECT_EQ(m.text, "Es ist ein Fehler beim ausführen von Digitemp aufgetreten");
        // The toolkit's own box: not scaled like a notice.
        EXPECT_EQ(m.platz.faktor, 1.0);
        // Window position plus 50 each way, 100 + 50 and 40 + 50, with the 1.5 left out.
        EXPECT_EQ(m.platz.links, 150);
        EXPECT_EQ(m.platz.oben, 90);
        schleife.laufe(20000);
        EXPECT_EQ(dialoge.gezeigt.size(), 1u) << port;  // the polling stays off
    }
}

TEST_F(Digitemp_, SensorskripteAutostartNeustartUndEnde) {
    // The flags count from 0 and the scripts from 1, so index 1 starts script 2,
    // Digitemp_variabel.
    einst.setzeFlag(EZ::AutostartDigitemps[1], true);
    dt.Autostart();
    laufendErlaubt = 1;
    EXPECT_EQ(aufrufe(1), std::vector<std::string>{"Digitemp/Digitemp_variabel.sh||" + (t / "Digitemp").string()});
    EXPECT_EQ(dt.LetzterSensorbatch(), 2);
    EXPECT_EQ(starter.laufende(), 1u);

    // The restart ends the one still running before it starts it again.
    dt.SensorbatchNeustart();
    // A second line but still one running script: the old process was ended and not joined by
    // another.
    EXPECT_EQ(aufrufe(2).size(), 2u);
    EXPECT_EQ(starter.laufende(), 1u);

    befehle.klick(Steuer::Button26);
    // The button starts its script beside the one already running, so two may stay.
    laufendErlaubt = 2;
    EXPECT_EQ(aufrufe(3).back(), "Digitemp/Digitemp.sh||" + (t / "Digitemp").string());
    dt.Beenden();
    laufendErlaubt = 0;
    aufrufe(3);
    EXPECT_EQ(starter.laufende(), 0u);

    // A script that cannot start: the notice, and it still counts as the last one.
    fs::remove(t / "Digitemp" / "Externe_Sensorsoftware.sh");
    dt.SensorbatchStarten(3);
    EXPECT_EQ(dialoge.texte(), std::vector<std::string>{"Es ist ein Fehler beim ausführen von Digitemp aufgetreten"});
    // A notice here, unlike the plain box that a failed poll shows.
    EXPECT_EQ(dialoge.gezeigt[0].form, Meldung::Form::Hinweis);
    EXPECT_EQ(dt.LetzterSensorbatch(), 3);
}

TEST_F(Digitemp_, EinAutostartKaestchenLoeschtDieAnderen) {
    // All three set at once is the state just after a click, before the reaction has cleared the
    // others.
    for (int n = 0; n < 3; ++n) einst.setzeFlag(EZ::AutostartDigitemps[n], true);
    einst.reagieren(EZ::AutostartDigitemps[1], Anlass::Aenderung);  // CheckBox39 checked
    EXPECT_EQ(digitempEinstellungen(einst).autostart, (std::array<bool, 3>{false, true, false}));
    einst.setzeFlag(EZ::AutostartDigitemp, true);
    // The reaction clears the others only for a box that is now checked. Without that rule,
    // unchecking the second box would also wipe the first.
    einst.setzeFlag(EZ::AutostartDigitemps[1], false);  // cleared by the click: nothing else changes
    einst.reagieren(EZ::AutostartDigitemps[1], Anlass::Aenderung);
    EXPECT_EQ(digitempEinstellungen(einst).autostart, (std::array<bool, 3>{true, false, false}));
}

TEST(DigitempWerte, TakteSensorenUndPorts) {
    const std::pair<const char*, uint32_t> takte[] = {
        {"5 Sekunde Takt", 5000},    {"10 Sekunde Takt", 10000},  {"30 Sekunde Takt", 30000},
        {"60 Sekunde Takt", 60000},  {"5 Minuten Takt", 300000},  {"10 Minuten Takt", 600000},
        {"30 Minuten Takt", 1800000}, {"60 Minuten Takt", 3600000}};
    Einstellungen einst;
    for (const auto& [text, ms] : takte) {
        ASSERT_TRUE(einst.anwenden(EZ::DigitempTakt, text));
        EXPECT_EQ(digitempEinstellungen(einst).takt, ms) << text;
    }
    // The setting accepts the text but yields no interval, which is why a running timer keeps its
    // old one.
    ASSERT_TRUE(einst.anwenden(EZ::DigitempTakt, "7 Sekunde Takt"));
    EXPECT_EQ(digitempEinstellungen(einst).takt, std::nullopt);
    ASSERT_TRUE(einst.anwenden(EZ::DigitempSensor, "Sensor 9"));
    EXPECT_EQ(digitempSensor(einst), 9);
    // Only 1 to 9 count, and the whole number is read: "Sensor 10" becomes 0 and not 1.
    for (const char* kein : {"ungenutzt", "", "Sensor 0", "Sensor 10", "Sensor x"}) {
        ASSERT_TRUE(einst.anwenden(EZ::DigitempSensor, kein));
        EXPECT_EQ(digitempSensor(einst), 0) << kein;
    }
    EXPECT_EQ(digitempPortargument("COM10"), "10");
    EXPECT_EQ(digitempPortargument("/dev/serial/by-id/usb-x"), "/dev/serial/by-id/usb-x");
    // The number must follow an upper-case "COM" and start at 1; a device needs its full path, so
    // "ttyUSB0" alone gives nothing.
    for (const char* kein : {"", "COM", "COM0", "com1", "LPT1", "ttyUSB0"})
        EXPECT_EQ(digitempPortargument(kein), std::nullopt) << kein;
}

TEST(DigitempSkript, DieMitgelieferteAbfrageSchreibtDieMessungAlsLetztesFeld) {
    // The shipped scripts with a stand-in for Debian's digitemp_DS9097U on the path.
    test::Tempordner t;
    // Copies the files directly inside each folder; without the recursive option subfolders are
    // not followed.
    for (const char* ordner : {"digitemp", "Setup"}) fs::copy(std::string(SUDLINO_DATEN) + "/" + ordner, t / ordner);
    fs::create_directories(t / "Temperatur");
    schreibeSkript(t / "werkzeug" / "digitemp_DS9097U",
                   "echo \"$*\" >> \"" + (t / "werkzeug" / "aufrufe").string() +
                       "\"\ncase \"$*\" in *-i*) echo ROM > \"$6\" ;; *) echo 63.25 ;; esac");
    const std::string pfad = std::string(getenv("PATH") ? getenv("PATH") : "");
    ::setenv("PATH", ((t / "werkzeug").string() + ":" + pfad).c_str(), 1);

    Installation inst{t.pfad};
    Programmstarter starter{inst};
    SimSchleife schleife;
    test::Listendialoge dialoge;
    Meldungen meldungen = test::meldungenFuer(dialoge);
    Einstellungen einst;
    Steuerbefehle befehle;
    einst.setzeWert(EZ::Temperaturmessung, "DIGITEMP");
    // COM3 ends up as /dev/ttyS2, as Linux counts serial ports from 0, and sensor 2 as "-t 1" in
    // the logged calls.
    einst.setzeWert(EZ::DigitempPort, "COM3");
    einst.setzeWert(EZ::DigitempSensor, "Sensor 2");
    Digitemp dt{schleife, inst, starter, meldungen, einst, befehle};
    const auto datei = t / "Temperatur" / "log.txt";
    // Two polls give three logged calls, because only the first one searches the bus. Each round
    // waits for the log line and for the process to end, so the polls cannot overlap.
    for (int i = 1; i <= 2; ++i) {
        dt.Abfrage();
        ASSERT_TRUE(warteBis([&] { return zerlegeZeilen(leseRoh(datei)).size() == static_cast<size_t>(i); }));
        ASSERT_TRUE(warteBis([&] {
            starter.aufraeumen();
            return starter.laufende() == 0;
        }));
    }
    ::setenv("PATH", pfad.c_str(), 1);
    EXPECT_TRUE(dialoge.gezeigt.empty());
    EXPECT_EQ(letztesFeld(zerlegeZeilen(leseRoh(datei)).back()), "63.25");
    // The bus is searched once per port, then sensor 1 is read.
    EXPECT_EQ(zerlegeZeilen(leseRoh(t / "werkzeug" / "aufrufe")),
              (std::vector<std::string>{"-q -i -s /dev/ttyS2 -c " + (t / "digitemp").string() + "/digitemp-ttyS2.conf",
                                        "-q -s /dev/ttyS2 -c " + (t / "digitemp").string() +
                                            "/digitemp-ttyS2.conf -t 1 -o %.2C",
                                        "-q -s /dev/ttyS2 -c " + (t / "digitemp").string() +
                                            "/digitemp-ttyS2.conf -t 1 -o %.2C"}));
}
