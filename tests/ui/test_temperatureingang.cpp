/*
 * Exercises the temperature tick that runs once a second, from the log file or another source
 * through to what the brewer sees. Most tests write a file, call the tick and compare the panel,
 * picture and title painted by the view, the measured value, the history, and two counters fed by
 * the save and send signals. The fixture joins real input, view and settings objects in a
 * temporary installation, while dialogs and sensor control only record what is asked of them. A
 * typed correction or file name counts only after its apply call; writing the setting alone
 * changes nothing for the tick.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/simschleife.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/programmstarter.h"
#include "base/textdatei.h"
#include "gemeinsam/listendialoge.h"
#include "gemeinsam/tempordner.h"
#include "io/temperature/temperatureingang.h"
#include "ui/temperaturansicht.h"

using namespace sudlino;
namespace fs = std::filesystem;

namespace {

// A temporary installation with its "Temperatur" folder and the pictures the tick loads.
struct Installationsordner {
    test::Tempordner tmp{"sudlino-temp"};
    // Has to stay below tmp: members are initialised in declaration order, and this one reads
    // tmp.pfad.
    fs::path basis = tmp.pfad;
    Installationsordner() {
        fs::create_directories(basis / "Temperatur");
        fs::create_directories(basis / "Graphics");
        // Empty files are enough, because the tests compare picture names and the display only
        // needs the file to exist. The names run from 0 to 100 because the picture number is held
        // in that range: 105 °C shows Thermo100 and -3.2 °C shows Thermo0.
        for (int i = 0; i <= 100; ++i) std::ofstream(basis / "Graphics" / ("Thermo" + std::to_string(i) + ".jpg"));
        std::ofstream(basis / "Graphics" / "arduino_gruen.bmp");
        std::ofstream(basis / "Graphics" / "arduino_rot.bmp");
    }
};

// Returns a marker when the bytes cannot be read, so a comparison with the expected content fails
// with a readable message instead of an exception.
std::string lese(const fs::path& p) { return leseBytes(p).value_or("<fehlt>"); }
// Replaces the whole file. Binary mode keeps "\r\n" and lone "\r" exactly as given, which the
// line-end tests depend on, and the temporary stream closes the file at the end of the statement,
// so the next tick sees the full content.
void schreibe(const fs::path& p, const std::string& inhalt) { std::ofstream(p, std::ios::binary) << inhalt; }

// The input with the view that paints it (DigiTemp beside it for the sensor label).
class TemperaturTest : public ::testing::Test {
protected:
    // The order of these members matters. The input takes references to the settings, plan,
    // process and commands above it, and the view takes the input and DigiTemp, so each must be
    // declared after what it uses. Destruction then runs the other way, view first.
    Installationsordner ordner;
    Installation inst{ordner.basis};
    Einstellungen einst;
    Messwerte mw;
    Rastplan plan;
    Brauprozess bp;
    Anzeige anzeige;
    test::Listendialoge dialoge;
    Meldungen meldungen = test::meldungenFuer(dialoge);
    SimSchleife schleife;
    Steuerbefehle befehle;
    Temperatureingang temp{schleife, inst, einst, mw, plan, bp, meldungen, befehle};
    Trockenstarter starter;
    Digitemp digitemp{schleife, inst, starter, meldungen, einst, befehle};
    Temperaturansicht ansicht{temp, digitemp, anzeige, inst, einst, plan, bp};
    // Raised by the two signals connected in SetUp. Tests read them as differences or totals per
    // tick, to prove that a tick with a bad reading still saves and sends.
    int gespeichert = 0, gesendet = 0;
    int digitempStarts = 0, digitempStopps = 0, digitempAbfragen = 0, batchStarts = 0;
    // Counts what the input asks of the sensor software.
    struct Sensoren final : Sensorsteuerung {
        TemperaturTest& t;
        // Keeps a reference to the running test, so the counts land in the fixture, where a test
        // can reset them between cases.
        explicit Sensoren(TemperaturTest& t) : t(t) {}
        // Counted apart from Neustart because the source decides which of the two is asked for:
        // the text file restarts the batch, DigiTemp restarts its own polling.
        void SensorbatchNeustart() override { ++t.batchStarts; }
        void Neustart() override { ++t.digitempStarts; }
        void Stopp() override { ++t.digitempStopps; }
        void AbfrageGleich() override { ++t.digitempAbfragen; }
    } sensoren{*this};

    // Fixed to log.txt whatever the setting says. A test that changes the file name must build the
    // other path itself.
    fs::path datei() const { return ordner.basis / "Temperatur" / "log.txt"; }

    void SetUp() override {
        // As the window starts: the error picture hidden.
        anzeige.verbergen(Steuer::Image7);
        // A tick changes this picture only when the sum of the extra functions changes, so the
        // test supplies the red one to start from.
        anzeige.setzeBild(Steuer::BitBtn65, "Graphics\\arduino_rot.bmp");
        einst.setzeWert(EZ::KesselName, "Kessel 1");
        einst.setzeWert(EZ::Temperaturmessung, "Textdatei");
        // An offset of 0.0 and a factor of 1.0 are neutral: a raw value reaches the panel
        // unchanged until a test calls korrektur.
        einst.setzeWert(EZ::Temperaturkorrekturwert, "0.0");
        einst.setzeWert(EZ::Temperaturkorrekturfaktor, "1.0");
        einst.setzeWert(EZ::TemperaturTextdatei, "log.txt");
        // The tick takes the file name from this applied copy, not from the setting above. Setting
        // both here replaces a call of DateinameUebernehmen.
        einst.kopieAendern().temperaturdatei = "log.txt";
        temp.einstellungenSpeichern.verbinden([this] { ++gespeichert; });
        temp.relaisAusgabe.verbinden([this] { ++gesendet; });
        temp.setzeSensoren(sensoren);
    }

    // Writes both texts and then applies them, as leaving the two fields would. Without the two
    // apply calls the input would go on with the old numbers.
    void korrektur(const std::string& wert, const std::string& faktor) {
        einst.setzeWert(EZ::Temperaturkorrekturwert, wert);
        einst.setzeWert(EZ::Temperaturkorrekturfaktor, faktor);
        temp.KorrekturwertAnwenden();
        temp.KorrekturfaktorAnwenden();
    }
    // One tick on a file whose last line is `zeile`.
    void tickMit(const std::string& zeile) {
        // The time stamp is constant, so the same value twice gives an identical line. The tick
        // still takes it as a reading, which the sixty equal 70.0 lines of the warning picture
        // test need.
        schreibe(datei(), "01.01.24 12:00:00;" + zeile + "\r\n");
        temp.Temperaturtakt();
    }
    std::string panel() const { return anzeige.text(Steuer::Panel1); }
    std::string bild() const { return anzeige.bild(Steuer::Image1); }
    std::string titel() const { return anzeige.text(Steuer::Taskleiste); }
};

// A missing file is no error as long as its folder exists. The tick creates it with a start line
// and reads that line in the same call, so the first second already shows 21.0 °C and counts as a
// normal tick with one save and one send.
TEST_F(TemperaturTest, FehlendeDateiWirdMitStartzeileAngelegtUndGelesen) {
    ASSERT_FALSE(fs::exists(datei()));
    temp.Temperaturtakt();
    EXPECT_EQ(lese(datei()), "01.01.00 00:00:00;0;21.0\r\n");
    EXPECT_EQ(temp.LetzteTemperaturzeile(), "01.01.00 00:00:00;0;21.0");
    EXPECT_EQ(panel(), "21.0 °C");
    EXPECT_EQ(bild(), "Graphics\\Thermo21.jpg");
    EXPECT_EQ(titel(), "Kessel 1 - 21°C, 0%");
    EXPECT_DOUBLE_EQ(mw.Isttemperatur, 21.0);
    EXPECT_EQ(gespeichert, 1);
    EXPECT_EQ(gesendet, 1);
}

// The factor is applied before the offset, and the picture and title round the corrected value. A
// half goes to the even number: 67.5 gives 68 but 62.5 gives 62. Only the picture is limited to 0
// to 100; the title shows 105 or -3 as it is.
TEST_F(TemperaturTest, KorrigierteWerteInPanelBildUndTitel) {
    struct Fall {
        std::string inhalt, wert, faktor;
        double ist;
        std::string panel, bild, titel;
    };
    const Fall faelle[] = {
        {"66.0", "1.5", "1.0", 67.5, "67.5 °C", "Thermo68", "Kessel 1 - 68°C, 0%"},
        {"62.5", "0.0", "1.0", 62.5, "62.5 °C", "Thermo62", "Kessel 1 - 62°C, 0%"},
        {"60.0", "0.0", "1.1", 66.0, "66.0 °C", "Thermo66", "Kessel 1 - 66°C, 0%"},
        {"100.4", "0.0", "1.0", 100.4, "100.4 °C", "Thermo100", "Kessel 1 - 100°C, 0%"},
        {"105", "0.0", "1.0", 105.0, "105.0 °C", "Thermo100", "Kessel 1 - 105°C, 0%"},
        {"-3.2", "0.0", "1.0", -3.2, "-3.2 °C", "Thermo0", "Kessel 1 - -3°C, 0%"},
        {"0.4", "-1", "1.0", -0.6, "-0.6 °C", "Thermo0", "Kessel 1 - -1°C, 0%"},
        {"85.000", "0.0", "1.0", 85.0, "85.0 °C", "Thermo85", "Kessel 1 - 85°C, 0%"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.inhalt + " " + f.wert + " " + f.faktor);
        korrektur(f.wert, f.faktor);
        tickMit(f.inhalt);
        EXPECT_NEAR(mw.Isttemperatur, f.ist, 1e-9);
        // The raw temperature stays uncorrected: for 66.0 with an offset of 1.5 it is 66.0, while
        // the measured value is 67.5.
        EXPECT_DOUBLE_EQ(temp.Rohtemperatur(), std::stod(f.inhalt));
        EXPECT_EQ(panel(), f.panel);
        EXPECT_EQ(bild(), "Graphics\\" + f.bild + ".jpg");
        EXPECT_EQ(titel(), f.titel);
    }
    EXPECT_TRUE(dialoge.gezeigt.empty());
}

TEST_F(TemperaturTest, LetztesFeldDerLetztenZeileBeiJedemZeilenende) {
    // "\r\n", "\n" and a lone "\r" all end a line, and the last line counts even without an
    // ending. The earlier line holds 20.0, so reading the wrong line would show on the panel.
    const std::pair<std::string, std::string> faelle[] = {
        {"01.01.24 12:00:00;20.0\r\n01.01.24 12:00:01;30.5\r\n", "30.5 °C"},
        {"20.0\n30.5\n", "30.5 °C"},
        {"20.0\r30.5\r", "30.5 °C"},
        {"20.0\r\n12:00:01 63.4", "63.4 °C"},         // blanks separate fields too
        {"12:00:01\t\"41.5\"\r\n", "41.5 °C"},        // quoted field
    };
    for (const auto& [inhalt, erwartet] : faelle) {
        schreibe(datei(), inhalt);
        temp.Temperaturtakt();
        EXPECT_EQ(panel(), erwartet) << inhalt;
    }
}

// Last lines without a reading: Isttemperatur stays, the display shows 0 for that second,
// and the rest of the tick runs. No sensor reports beyond -50 … 150 °C, so such a value
// (a garbled writer, "585.000E55") is no reading either, and the watchdog does not count
// any of them as new.
TEST_F(TemperaturTest, KeineZahlZeigtNullUndLaesstIsttemperatur) {
    // A decimal comma is not accepted, and an empty or blank last line counts as the last line, so
    // the 40.0 above it is not used. The binary case passes its length because a plain C string
    // would stop at the zero byte inside it.
    std::vector<std::string> faelle = {
        "01.01.24 12:00:00;21.5;\r\n",       // trailing separator: empty last field
        "01.01.24 12:00:00;abc\r\n",
        "01.01.24 12:00:00;1,5\r\n",
        "01.01.24 12:00:00;40.0\r\n   \r\n",  // blank last line
        "40.0\r\n\r\n",                      // empty last line
        std::string("\x01\xff\x80\x00zz;;\"", 10),
    };
    for (const char* wert : {"585.000E55", "1e300", "-1e300", "1.7e308", "150.1", "-50.01", "1e3"})
        faelle.push_back(std::string("01.01.24 12:00:01;") + wert + "\r\n");
    for (const auto& inhalt : faelle) {
        SCOPED_TRACE(inhalt);
        // Each case starts again from a good reading. Otherwise the 0.0 °C left on the panel by
        // the case before would hide a tick that painted nothing.
        tickMit("40.0");
        ASSERT_EQ(panel(), "40.0 °C");
        // This line moves only with a valid reading, so it must be the same after the bad tick.
        const std::string messzeile = temp.LetzteMesszeile();
        const int vorher = gesendet;
        schreibe(datei(), inhalt);
        temp.Temperaturtakt();
        EXPECT_DOUBLE_EQ(mw.Isttemperatur, 40.0);
        EXPECT_DOUBLE_EQ(temp.Rohtemperatur(), 40.0);
        EXPECT_EQ(panel(), "0.0 °C");
        EXPECT_EQ(bild(), "Graphics\\Thermo0.jpg");
        EXPECT_EQ(titel(), "Kessel 1 - 0°C, 0%");
        EXPECT_EQ(gesendet, vorher + 1);
        EXPECT_EQ(temp.LetzteMesszeile(), messzeile);
    }
}

// The ends of the sensor's range are readings, and the correction takes them where it will.
TEST_F(TemperaturTest, GrenzenDesMessbereichs) {
    // The range is checked on the raw value, before the correction: 150 passes and becomes 150 * 2
    // + 5 = 305, and -50 becomes -50 * 2 + 5 = -95.
    korrektur("5", "2");
    tickMit("150");
    EXPECT_EQ(panel(), "305.0 °C");
    EXPECT_EQ(temp.LetzteMesszeile(), "01.01.24 12:00:00;150");
    tickMit("-50");
    EXPECT_EQ(panel(), "-95.0 °C");
}

// What an empty file means depends on the past. With no line read so far there is no reading: the
// panel shows 0.0 °C while Isttemperatur keeps its start value of 21.0. After a good line, that
// line is used again.
TEST_F(TemperaturTest, LeereDatei) {
    schreibe(datei(), "");
    temp.Temperaturtakt();  // nothing read yet: no temperature
    EXPECT_EQ(panel(), "0.0 °C");
    EXPECT_DOUBLE_EQ(mw.Isttemperatur, 21.0);
    EXPECT_EQ(gesendet, 1);

    tickMit("55.5");
    schreibe(datei(), "");  // a writer truncated it: the line read before counts again
    temp.Temperaturtakt();
    EXPECT_EQ(panel(), "55.5 °C");
    EXPECT_EQ(temp.LetzteTemperaturzeile(), "01.01.24 12:00:00;55.5");
}

// The limit is strict: 100 lines are left alone, and 101 lines are replaced by the last one alone.
TEST_F(TemperaturTest, MehrAlsHundertZeilenWerdenAufDieLetzteGekuerzt) {
    auto zeilen = [](int n) {
        std::string s;
        // The lines end in a bare "\n" on purpose. The program writes "\r\n", so any rewrite of
        // the 100-line file would show in the comparison of its bytes.
        for (int i = 1; i <= n; ++i) s += "01.01.24 12:00:00;" + std::to_string(i) + ".0\n";
        return s;
    };
    schreibe(datei(), zeilen(100));
    temp.Temperaturtakt();
    EXPECT_EQ(lese(datei()), zeilen(100));
    EXPECT_EQ(panel(), "100.0 °C");

    schreibe(datei(), zeilen(101));
    temp.Temperaturtakt();
    EXPECT_EQ(lese(datei()), "01.01.24 12:00:00;101.0\r\n");
    EXPECT_EQ(panel(), "101.0 °C");
    EXPECT_EQ(bild(), "Graphics\\Thermo100.jpg");
    // The temporary file used for shortening must not be left in the folder.
    EXPECT_FALSE(fs::exists(datei().string() + ".neu~"));
}

// A file that cannot be read gives no reading: the tick goes on as for a text that is no
// number (outputs refreshed, settings saved, the old temperature in the history), and the
// reason is told once, until a reading comes again.
TEST_F(TemperaturTest, UnlesbareDateiIstKeinMesswertUndWirdGemeldet) {
    std::vector<std::string> gemeldet;
    temp.lesefehlerGeaendert.verbinden([&](const std::string& grund) { gemeldet.push_back(grund); });
    const fs::path temperatur = ordner.basis / "Temperatur";
    // Brings back a readable state after any case: it removes whatever stands at the folder's
    // path, even a plain file, restores the file name and runs one good tick at 30.0. It serves as
    // both the start and the recovery of each case.
    auto lesbar = [&] {
        fs::remove_all(temperatur);
        fs::create_directories(temperatur);
        einst.kopieAendern().temperaturdatei = "log.txt";
        tickMit("30.0");
    };
    struct Fall {
        const char* name;
        std::function<void()> vorbereiten;
        const char* grund;
    };
    // Every case fails for a different cause and must name it. With an empty file name the path is
    // the folder itself, hence the same reason as for a directory. The FIFO has no writer, so a
    // plain blocking open would hang the tick. A missing folder, unlike a missing file, is not
    // created.
    const Fall faelle[] = {
        {"Verzeichnis statt Datei", [&] { fs::create_directory(datei()); }, "log.txt: Ist ein Ordner, keine Datei"},
        {"FIFO", [&] { ASSERT_EQ(::mkfifo(datei().c_str(), 0600), 0); }, "log.txt: keine gewöhnliche Datei"},
        {"leerer Dateiname", [&] { einst.kopieAendern().temperaturdatei = ""; }, "Ist ein Ordner, keine Datei"},
        {"Ordner Temperatur fehlt", [&] { fs::remove_all(temperatur); }, "log.txt: Datei oder Ordner nicht gefunden"},
        {"Datei statt Ordner Temperatur",
         [&] {
             fs::remove_all(temperatur);
             schreibe(temperatur, "x");
         },
         "log.txt: Ein Teil des Pfades ist kein Ordner"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        lesbar();
        // The path must be free, or creating the directory or the FIFO there would fail.
        fs::remove(datei());
        gemeldet.clear();
        // Taken after lesbar, because its own tick raises both counters.
        const int gespeichertVorher = gespeichert, gesendetVorher = gesendet;
        f.vorbereiten();
        // Three ticks with the same fault tell a notice given once from one given every second.
        for (int i = 0; i < 3; ++i) temp.Temperaturtakt();
        EXPECT_EQ(gesendet, gesendetVorher + 3);
        EXPECT_EQ(gespeichert, gespeichertVorher + 3);
        EXPECT_EQ(panel(), "0.0 °C");
        EXPECT_DOUBLE_EQ(mw.Isttemperatur, 30.0);
        EXPECT_DOUBLE_EQ(temp.Temperaturverlauf().back(), 30.0);
        EXPECT_EQ(temp.LetzteTemperaturzeile(), "01.01.24 12:00:00;30.0");
        ASSERT_EQ(gemeldet.size(), 1u);
        EXPECT_NE(gemeldet[0].find(f.grund), std::string::npos) << gemeldet[0];
        EXPECT_EQ(temp.lesefehler(), gemeldet[0]);

        lesbar();
        EXPECT_EQ(panel(), "30.0 °C");
        // The second notice is an empty text: the recovery is announced through the same signal,
        // so a listener can take its warning away.
        ASSERT_EQ(gemeldet.size(), 2u);
        EXPECT_EQ(gemeldet[1], "");
    }
}

// A file too long to be cut (a full disk) still gives its reading.
TEST_F(TemperaturTest, DateiDieNichtGekuerztWerdenKannGibtIhrenMesswert) {
    std::string zeilen;
    // The last line is number 101, and 101 % 60 = 41, hence the expected 41.0 °C.
    for (int i = 1; i <= 101; ++i) zeilen += "01.01.24 12:00:00;" + std::to_string(i % 60) + ".0\n";
    schreibe(datei(), zeilen);
    int versuche = 0;
    // Replaces the writer that shortening uses with one that fails every time. The failure must
    // not be reported as a read error, since the reading itself was good.
    temp.dateiSchreiben = [&](const fs::path&, const std::vector<std::string>&, std::string* f) {
        ++versuche;
        if (f) *f = "No space left on device";
        return false;
    };
    temp.Temperaturtakt();
    EXPECT_EQ(panel(), "41.0 °C");
    EXPECT_EQ(gesendet, 1);
    EXPECT_EQ(temp.lesefehler(), "");
    temp.Temperaturtakt();
    EXPECT_EQ(versuche, 2);  // tried again each second
    EXPECT_EQ(lese(datei()), zeilen);
}

TEST_F(TemperaturTest, SprungAufGenau85GiltAlsFehlwert) {
    struct Fall {
        std::string vorher, neu;
        bool verworfen;
    };
    const Fall faelle[] = {
        {"63.0", "85.0", true},  {"63.0", "85.00", true}, {"86.5", "85.0", true},  {"83.9", "85.0", true},
        {"84.5", "85.0", false}, {"84.0", "85.0", false}, {"86.0", "85.00", false}, {"63.0", "85.000", false},
        {"63.0", "85", false},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.vorher + " -> " + f.neu);
        // The picture would outlast a rejected case, as it takes 61 good readings to go, so each
        // case hides it first.
        anzeige.verbergen(Steuer::Image7);
        tickMit(f.vorher);
        // The values before the jump are taken after the tick with f.vorher, so the differences
        // below belong to the 85 °C tick alone.
        const int gesendetVorher = gesendet, gespeichertVorher = gespeichert;
        const std::string panelVorher = panel(), titelVorher = titel();
        const auto verlaufVorher = temp.Temperaturverlauf();
        tickMit(f.neu);
        if (f.verworfen) {
            EXPECT_TRUE(anzeige.sichtbar(Steuer::Image7));
            // A rejection sets the count of good readings back to 0, so the wait for the picture
            // to vanish starts anew.
            EXPECT_EQ(temp.Fehlwertzaehler(), 0);
            EXPECT_EQ(panel(), panelVorher);
            EXPECT_EQ(titel(), titelVorher);
            EXPECT_EQ(temp.Temperaturverlauf(), verlaufVorher);
            EXPECT_DOUBLE_EQ(temp.Rohtemperatur(), std::stod(f.vorher));
        } else {
            EXPECT_FALSE(anzeige.sichtbar(Steuer::Image7));
            EXPECT_DOUBLE_EQ(mw.Isttemperatur, 85.0);
        }
        // Either way the settings are saved and the outputs sent: a sensor stuck at 85.0
        // (seed 21 of the fault brews) left a setting unsaved for as long as it stuck.
        EXPECT_EQ(gesendet, gesendetVorher + 1);
        EXPECT_EQ(gespeichert, gespeichertVorher + 1);
    }
}

// The counter rises with each good reading up to 60 while the picture stays. The next good reading
// hides the picture and leaves the counter at 60.
TEST_F(TemperaturTest, WarnbildVerschwindetMitDerEinundsechzigstenGutenMessung) {
    tickMit("85.0");  // from the start value 0: rejected
    ASSERT_TRUE(anzeige.sichtbar(Steuer::Image7));
    for (int i = 1; i <= 60; ++i) {
        tickMit("70.0");
        ASSERT_TRUE(anzeige.sichtbar(Steuer::Image7)) << i;
        ASSERT_EQ(temp.Fehlwertzaehler(), i);
    }
    tickMit("70.0");
    EXPECT_FALSE(anzeige.sichtbar(Steuer::Image7));
    EXPECT_EQ(temp.Fehlwertzaehler(), 60);
}

// While the simulation is on, the file is still read, but the slider supplies the raw temperature
// as (1000 - position) / 10: position 790 gives 21.0 and 355 gives 64.5. The scale is inverted, so
// position 0 is the hottest.
TEST_F(TemperaturTest, Simulation) {
    temp.SimulationUmschalten();
    EXPECT_TRUE(temp.Simulation());
    EXPECT_EQ(anzeige.text(Steuer::Button20), "Simulation Aus");
    EXPECT_TRUE(anzeige.sichtbar(Steuer::Label66));
    EXPECT_TRUE(anzeige.sichtbar(Steuer::TrackBar1));

    tickMit("50.0");  // slider at its start position 790
    EXPECT_EQ(panel(), "21.0 °C");
    EXPECT_DOUBLE_EQ(temp.Rohtemperatur(), 21.0);
    const std::pair<int, std::string> stellungen[] = {{0, "100.0 °C"}, {1000, "0.0 °C"}, {355, "64.5 °C"}};
    for (const auto& [position, erwartet] : stellungen) {
        ASSERT_TRUE(befehle.position(Steuer::TrackBar1, position));
        EXPECT_EQ(anzeige.wert(Steuer::TrackBar1), position);
        tickMit("50.0");
        EXPECT_EQ(panel(), erwartet);
    }

    // The file's 85 °C jump is checked before the slider replaces the value.
    tickMit("85.0");
    // The slider still stands at 355, so the panel would show 64.5 °C either way. The warning
    // picture is what proves that the file's value was checked.
    EXPECT_TRUE(anzeige.sichtbar(Steuer::Image7));
    EXPECT_EQ(panel(), "64.5 °C");

    temp.SimulationUmschalten();
    EXPECT_FALSE(temp.Simulation());
    EXPECT_EQ(anzeige.text(Steuer::Button20), "Simulation Ein");
    EXPECT_FALSE(anzeige.sichtbar(Steuer::Label66));
    EXPECT_FALSE(anzeige.sichtbar(Steuer::TrackBar1));
    // With the simulation off, the next tick takes the file's value again, with no further call
    // needed.
    tickMit("50.0");
    EXPECT_EQ(panel(), "50.0 °C");
}

// The offset may be -5 to 5 and the factor 0.5 to 2, ends included. Anything else, including an
// empty text or a decimal comma, shows one notice and resets both the text and the number to
// neutral, not to the last valid entry. A valid text stays as typed: "5" does not become "5.0".
TEST_F(TemperaturTest, KorrekturfelderPruefenIhrenBereich) {
    struct Fall {
        int zeile;
        std::string eingabe;
        bool erlaubt;
        std::string textDanach;
        double wertDanach;
    };
    const Fall faelle[] = {
        {EZ::Temperaturkorrekturwert, "5.5", false, "0.0", 0.0},
        {EZ::Temperaturkorrekturwert, "-5", true, "-5", -5.0},
        {EZ::Temperaturkorrekturwert, "5", true, "5", 5.0},
        {EZ::Temperaturkorrekturwert, "-5.01", false, "0.0", 0.0},
        {EZ::Temperaturkorrekturwert, "abc", false, "0.0", 0.0},
        {EZ::Temperaturkorrekturwert, "", false, "0.0", 0.0},
        {EZ::Temperaturkorrekturfaktor, "0.4", false, "1.0", 1.0},
        {EZ::Temperaturkorrekturfaktor, "2", true, "2", 2.0},
        {EZ::Temperaturkorrekturfaktor, "0.5", true, "0.5", 0.5},
        {EZ::Temperaturkorrekturfaktor, "1,2", false, "1.0", 1.0},
        {EZ::Temperaturkorrekturfaktor, "2.1", false, "1.0", 1.0},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.eingabe);
        const bool istWert = f.zeile == EZ::Temperaturkorrekturwert;
        // Start from a value that differs from the reset value.
        einst.setzeWert(f.zeile, istWert ? "1.0" : "1.5");
        istWert ? temp.KorrekturwertAnwenden() : temp.KorrekturfaktorAnwenden();
        // Clears what the starting value may have shown, so the count of dialogs below belongs to
        // the tested entry.
        dialoge.gezeigt.clear();

        einst.setzeWert(f.zeile, f.eingabe);
        istWert ? temp.KorrekturwertAnwenden() : temp.KorrekturfaktorAnwenden();
        EXPECT_EQ(einst.wert(f.zeile), f.textDanach);
        EXPECT_DOUBLE_EQ(istWert ? temp.Temperaturkorrekturwert() : temp.Temperaturkorrekturfaktor(), f.wertDanach);
        if (f.erlaubt) {
            EXPECT_TRUE(dialoge.gezeigt.empty());
        } else {
            ASSERT_EQ(dialoge.gezeigt.size(), 1u);
            EXPECT_EQ(dialoge.gezeigt[0].text, "Unerlaubte Eingabe!");
            EXPECT_EQ(dialoge.gezeigt[0].form, Meldung::Form::Hinweis);
            EXPECT_EQ(dialoge.gezeigt[0].platz.links, 20 + 350);
            EXPECT_EQ(dialoge.gezeigt[0].platz.oben, 20 + 250);
        }
    }
}

// The second tick sees the new text in the settings but still computes with the applied number.
// Half-typed entries therefore never reach the display.
TEST_F(TemperaturTest, KorrekturGiltErstNachDemVerlassenDesFeldes) {
    tickMit("60.0");
    einst.setzeWert(EZ::Temperaturkorrekturwert, "2.0");  // typed, not yet left
    tickMit("60.0");
    EXPECT_EQ(panel(), "60.0 °C");
    temp.KorrekturwertAnwenden();
    tickMit("60.0");
    EXPECT_EQ(panel(), "62.0 °C");
}

TEST_F(TemperaturTest, DateinameGiltErstNachDemVerlassenDesFeldes) {
    tickMit("30.0");
    einst.setzeWert(EZ::TemperaturTextdatei, "sensor.txt");
    temp.Temperaturtakt();
    EXPECT_EQ(temp.Temperaturdatei(), "log.txt");
    // The tick creates a missing file, so this also shows that no file is made for a name that is
    // not yet applied.
    EXPECT_FALSE(fs::exists(ordner.basis / "Temperatur" / "sensor.txt"));

    // Copies the typed name into use. The following tick finds no such file and creates it with
    // the start line, so the panel falls from 30.0 to 21.0 °C.
    temp.DateinameUebernehmen();
    EXPECT_EQ(temp.Temperaturdatei(), "sensor.txt");
    temp.Temperaturtakt();
    EXPECT_EQ(lese(ordner.basis / "Temperatur" / "sensor.txt"), "01.01.00 00:00:00;0;21.0\r\n");
    EXPECT_EQ(panel(), "21.0 °C");
}

// With the Arduino as source the tick neither reads nor recreates the deleted log file, and the
// last line from the file stays as it was. The value comes from the connected board object, which
// must outlive the ticks that use it.
TEST_F(TemperaturTest, QuelleArduinoLiestDieDateiNicht) {
    tickMit("30.0");
    const std::string zeile = temp.LetzteTemperaturzeile();
    fs::remove(datei());
    einst.setzeWert(EZ::Temperaturmessung, "ARDUINO");
    EXPECT_EQ(temp.ArduinoTemperatur(), "21.0");  // before the link is wired
    struct Board final : Messwertgeber {
        std::string text = "85.0";  // the link checks its own values; no 85 °C rule here
        const std::string& Messwerttext() const override { return text; }
    } board;
    temp.setzeArduinoquelle(board);
    temp.Temperaturtakt();
    EXPECT_FALSE(fs::exists(datei()));
    EXPECT_EQ(temp.LetzteTemperaturzeile(), zeile);
    EXPECT_EQ(panel(), "85.0 °C");
    // The same jump from 30.0 to 85.0 out of the file would have been rejected and would have
    // shown the picture.
    EXPECT_FALSE(anzeige.sichtbar(Steuer::Image7));
    EXPECT_EQ(gesendet, 2);
}

// DigiTemp's values also arrive through the log file, so the tick reads it just as for the text
// file source.
TEST_F(TemperaturTest, QuelleDigitempLiestDieDatei) {
    einst.setzeWert(EZ::Temperaturmessung, "DIGITEMP");
    tickMit("44.4");
    EXPECT_EQ(panel(), "44.4 °C");
}

// The history holds 60 entries and the gradient is the newest minus the oldest, thus the change
// over 59 ticks. It starts full of 20.0, so after k ticks the newest is 20 + k and the gradient is
// k.
TEST_F(TemperaturTest, GradientUeberNeunundfuenfzigVollstaendigeTakte) {
    tickMit("20.0");
    temp.VerlaufFuellen();
    EXPECT_DOUBLE_EQ(mw.Gradient, 0.0);
    for (double x : temp.Temperaturverlauf()) ASSERT_DOUBLE_EQ(x, 20.0);

    for (int k = 1; k <= 59; ++k) {
        tickMit(std::to_string(20 + k) + ".0");
        ASSERT_DOUBLE_EQ(mw.Gradient, k) << k;
        if (k == 30) {  // a rejected 85 °C ends the tick early: no shift
            tickMit("85.0");
            ASSERT_DOUBLE_EQ(mw.Gradient, 30.0);
        }
    }
    // The sixtieth shift since filling: the oldest entry is now 21.0, and 80.0 - 21.0 keeps the
    // gradient at 59.
    tickMit("80.0");  // the first filled entry has left
    EXPECT_DOUBLE_EQ(mw.Gradient, 59.0);
    EXPECT_DOUBLE_EQ(temp.Temperaturverlauf().front(), 21.0);

    tickMit("xyz");  // no number: the old temperature enters the history
    EXPECT_DOUBLE_EQ(temp.Temperaturverlauf().back(), 80.0);
    // A tick without a reading still shifts: 80.0 enters again and 21.0 leaves, which gives 80 -
    // 22 = 58. The unreadable file below shifts once more and gives 57.
    EXPECT_DOUBLE_EQ(mw.Gradient, 80.0 - 22.0);
    fs::remove(datei());  // no file to be read: the same
    fs::create_directory(datei());
    temp.Temperaturtakt();
    EXPECT_DOUBLE_EQ(temp.Temperaturverlauf().back(), 80.0);
    EXPECT_DOUBLE_EQ(mw.Gradient, 80.0 - 23.0);
}

// Settings marked as corrupt must not be saved over the file, but the outputs still have to be
// refreshed every tick.
TEST_F(TemperaturTest, EinstellungenWerdenNichtGespeichertWennKorrupt) {
    einst.EinstellungenKorrupt = true;
    tickMit("30.0");
    EXPECT_EQ(gespeichert, 0);
    EXPECT_EQ(gesendet, 1);
}

// The percentage belongs to the rest that AktuelleRast names, here entry 2 of the plan; with no
// current rest the other tests see 0%.
TEST_F(TemperaturTest, TitelMitFortschrittDerAktuellenRast) {
    bp.zustand = Zustand::Laeuft;
    bp.AktuelleRast = 2;
    plan[2].Fortschritt = 40;
    tickMit("64.2");
    EXPECT_EQ(titel(), "Kessel 1 - 64°C, 40%");
}

// When the picture file for the new value is missing, the old picture stays, and the rest of the
// tick goes on: the panel shows 50.0 °C and the outputs are sent.
TEST_F(TemperaturTest, FehlendesBildLaesstDasAlte) {
    tickMit("49.0");
    fs::remove(ordner.basis / "Graphics" / "Thermo50.jpg");
    tickMit("50.0");
    EXPECT_EQ(bild(), "Graphics\\Thermo49.jpg");
    EXPECT_EQ(panel(), "50.0 °C");
    EXPECT_EQ(gesendet, 2);
}

TEST_F(TemperaturTest, ZusatzknopfFolgtDerSummeDerFunktionswahlen) {
    const std::string rot = "Graphics\\arduino_rot.bmp", gruen = "Graphics\\arduino_gruen.bmp";
    // Here -1 means that nothing is chosen. Added as it stands it would make the sum negative, so
    // it has to count as 0.
    for (int n = 1; n <= Rastplan::Anzahl; ++n) plan[n].ZF_HA = plan[n].ZF_RA = plan[n].ZF_RE = -1;
    tickMit("30.0");  // no entry chosen counts as 0
    EXPECT_EQ(anzeige.bild(Steuer::BitBtn65), rot);
    EXPECT_EQ(temp.Zusatzfunktionssumme(), 0);

    plan[10].ZF_RE = 3;
    tickMit("30.0");
    EXPECT_EQ(anzeige.bild(Steuer::BitBtn65), gruen);
    EXPECT_EQ(temp.Zusatzfunktionssumme(), 3);

    // Reloaded only when the sum changes.
    anzeige.setzeBild(Steuer::BitBtn65, "anders.bmp");
    tickMit("30.0");
    EXPECT_EQ(anzeige.bild(Steuer::BitBtn65), "anders.bmp");
    plan[1].ZF_HA = 2;
    plan[10].ZF_RE = 1;  // same sum, another selection
    tickMit("30.0");
    EXPECT_EQ(anzeige.bild(Steuer::BitBtn65), "anders.bmp");

    plan[1].ZF_HA = 0;
    plan[10].ZF_RE = 0;
    tickMit("30.0");
    EXPECT_EQ(anzeige.bild(Steuer::BitBtn65), rot);
    EXPECT_EQ(temp.Zusatzfunktionssumme(), 0);
}

// Checks what a change of source shows and starts. DigiTemp gets a restart and an immediate query;
// the other two sources stop it. The tab page is visible for the source ARDUINO, or for any source
// when the Arduino flag is set.
TEST_F(TemperaturTest, QuelleWechselnSchaltetSeitenUndAbfrage) {
    struct Fall {
        std::string quelle;
        bool arduinoKanal;
        bool tab, gruppeDatei, gruppeDigitemp, updown;
        std::string label;
        int starts, abfragen, stopps;
    };
    const Fall faelle[] = {
        {"Textdatei", false, false, true, false, false, "IST", 0, 0, 1},
        {"Textdatei", true, true, true, false, false, "IST", 0, 0, 1},
        {"DIGITEMP", false, false, false, true, true, "IST S3", 1, 1, 0},
        {"DIGITEMP", true, true, false, true, true, "IST S3", 1, 1, 0},
        {"ARDUINO", false, true, false, false, false, "IST", 0, 0, 1},
    };
    einst.setzeWert(EZ::DigitempSensor, "Sensor 3");
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.quelle + (f.arduinoKanal ? " mit Arduino-Kanal" : ""));
        digitempStarts = digitempAbfragen = digitempStopps = 0;
        // Put back to 0 so that a 3 found afterwards must come from the sensor name "Sensor 3" in
        // this call.
        anzeige.setzeWert(Steuer::UpDown1, 0);
        einst.setzeWert(EZ::Temperaturmessung, f.quelle);
        einst.setzeFlag(EZ::Arduino, f.arduinoKanal);
        temp.QuelleWechseln();
        EXPECT_EQ(anzeige.sichtbar(Steuer::TabSheet8), f.tab);
        EXPECT_EQ(anzeige.sichtbar(Steuer::GroupBox5), f.gruppeDatei);
        EXPECT_EQ(anzeige.sichtbar(Steuer::GroupBox9), f.gruppeDigitemp);
        EXPECT_EQ(anzeige.sichtbar(Steuer::UpDown1), f.updown);
        EXPECT_EQ(anzeige.text(Steuer::Label63), f.label);
        if (f.updown) {
            EXPECT_EQ(anzeige.wert(Steuer::UpDown1), 3);
        }
        EXPECT_EQ(digitempStarts, f.starts);
        EXPECT_EQ(digitempAbfragen, f.abfragen);
        EXPECT_EQ(digitempStopps, f.stopps);
    }
    einst.setzeWert(EZ::Temperaturmessung, "DIGITEMP");
    // A sensor setting without a usable number gives sensor 0 in the label.
    einst.setzeWert(EZ::DigitempSensor, "ungenutzt");
    temp.QuelleWechseln();
    EXPECT_EQ(anzeige.text(Steuer::Label63), "IST S0");

    // A sensor chosen by the up-down control: named beside the digits only with DigiTemp.
    for (const auto& [quelle, label] : {std::pair{"DIGITEMP", "IST S4"}, std::pair{"Textdatei", "IST"}}) {
        einst.setzeWert(EZ::Temperaturmessung, quelle);
        temp.QuelleWechseln();
        ASSERT_TRUE(befehle.position(Steuer::UpDown1, 4));
        EXPECT_EQ(anzeige.wert(Steuer::UpDown1), 4) << quelle;
        EXPECT_EQ(anzeige.text(Steuer::Label63), label) << quelle;
    }
}

// Each source restarts only the software that serves it; the Arduino needs neither call.
TEST_F(TemperaturTest, NeustartJeNachQuelle) {
    const std::tuple<std::string, int, int> faelle[] = {
        {"Textdatei", 1, 0}, {"DIGITEMP", 0, 1}, {"ARDUINO", 0, 0}};
    for (const auto& [quelle, batch, digitemp] : faelle) {
        batchStarts = digitempStarts = 0;
        einst.setzeWert(EZ::Temperaturmessung, quelle);
        temp.TemperaturNeustart();
        EXPECT_EQ(batchStarts, batch) << quelle;
        EXPECT_EQ(digitempStarts, digitemp) << quelle;
    }
}

// The new target takes effect only while the process runs, with a current rest above 0 and a
// position from 1 to 99. It must then change both the text in the plan and the target in use, or
// the two would disagree.
TEST_F(TemperaturTest, ZielNachstellenNurImLaufenMitRastUndImBereich) {
    struct Fall {
        Zustand zustand;
        int rast, position;
        bool wirkt;
    };
    const Fall faelle[] = {
        {Zustand::Laeuft, 3, 67, true},    {Zustand::Laeuft, 3, 1, true},   {Zustand::Laeuft, 3, 99, true},
        {Zustand::Laeuft, 3, 100, false},  {Zustand::Laeuft, 3, 0, false},  {Zustand::Laeuft, 0, 67, false},
        {Zustand::Pausiert, 3, 67, false}, {Zustand::Beendet, 3, 67, false},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::to_string(f.rast) + " " + std::to_string(f.position));
        // Plan and target are put back to 63 for each case, since an effective case before has
        // changed both.
        plan[3].Solltemp = "63";
        mw.Solltemperatur = 63.0;
        bp.zustand = f.zustand;
        bp.AktuelleRast = f.rast;
        temp.ZielNachstellen(f.position);
        EXPECT_EQ(plan[3].Solltemp, f.wirkt ? std::to_string(f.position) : "63");
        EXPECT_DOUBLE_EQ(mw.Solltemperatur, f.wirkt ? f.position : 63.0);
        // The control shows the requested position even where the target is left alone.
        EXPECT_EQ(anzeige.wert(Steuer::UpDown2), f.position);
    }
}

}  // namespace
