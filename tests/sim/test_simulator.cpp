// The dry run end to end: options, a whole brew, scripted temperatures, dialogs and
// the tick wrap.
#include <gtest/gtest.h>

#include <algorithm>

#include "sim/jsonzeile.h"
#include "sim/simlauf.h"
#include "base/textdatei.h"
#include "sim/simulator.h"

using namespace simtest;

namespace {

// Throws `std::invalid_argument` on a line without a "t" field, since `feld` then gives an empty
// string for `std::stoll`. Use it only on lines known to carry the second: the trace lines and the
// dialog lines.
int64_t t(const std::string& zeile) { return std::stoll(feld(zeile, "t")); }

// Gives a pointer into `spur`, so the vector must outlive the result; a temporary passed here
// would leave it dangling. A second the run never reached gives nullptr.
const std::string* zeileBei(const std::vector<std::string>& spur, int64_t sekunde) {
    for (const auto& z : spur)
        if (t(z) == sekunde) return &z;
    return nullptr;
}

// Held in JSON form, because `feld` returns a value as it stands in the line, quotes and escapes
// included. That is also why the states below are compared with "\"Beendet\"" and not with the
// bare word.
const std::string Ende = sudlino::jsonText("Brauvorgang wurde beendet \r- mit OK fortsetzen!");

}  // namespace

TEST(SimOptionen, FehlerGebenZweiUndEineMeldung) {
    Ordner o;
    // Ends after line 2: the enabled flags of lines 41 … 50 are missing.
    const auto kaputt = o.schreibe("kaputt.rzt", "50\r\n60\r\n");
    // A sound recipe, so that `--stoerungen` with `--rezept` is refused for the pairing and not
    // for the file. It also serves as a path that exists but is not a folder.
    const auto gut = rezept(o, {{50, 1}});
    // Each entry is one whole command line. Several numbers lie just past an edge: 172801 is two
    // days in seconds plus one, 4294967296 is 2^32 and so one more than a 32-bit tick holds,
    // 18446744073709551616 is 2^64 and does not fit a `uint64_t` seed. "10:20,5:30" is made of
    // valid points, but its time runs backwards.
    const std::vector<std::vector<std::string>> faelle = {
        {"--unbekannt"},
        {"--rezept"},
        {"--rezept", (o.pfad() / "fehlt.rzt").string()},
        {"--rezept", kaputt.string()},
        {"--aktion", "5:tanzen"},
        {"--aktion", "x:start"},
        {"--aktion", "start"},
        {"--dauer", "172801"},
        {"--dauer", "-1"},
        {"--tick-start", "4294967296"},
        {"--start-datum", "32.13.2026 08:00:00"},
        {"--temperatur", "0:20,x:30"},
        {"--temperatur", "10:20,5:30"},
        {"--temperatur", "0:20", "--temperatur-datei", gut.string()},
        {"--temperatur-datei", (o.pfad() / "fehlt.txt").string()},
        {"--temperatur-datei", o.schreibe("t.txt", "0;20.0\nzehn;30\n").string()},
        {"--antwort", "Brauvorgang"},
        {"--antwort", "Brauvorgang=ok"},
        {"--antwort", "Brauvorgang=1@bald"},
        {"--setze", "Gibt es nicht=1"},
        {"--setze", "126=1"},
        {"--setze", "Log-Datei schreiben=ja"},
        {"--setze", "Temperaturmessung=Thermometer"},
        {"--setze", "LPT-Port=abc"},  // must be a number
        {"--setze", "1=/tmp"},
        {"--setze", "ohneGleich"},
        {"--kessel", "liter=0"},
        {"--kessel", "farbe=rot"},
        {"--kessel", "start=20", "--temperatur", "0:20"},
        {"--temperatur-datei", gut.string(), "--kessel", "start=20"},
        {"--sensor-stumm", "bald"},
        {"--brauer", "30:tanzen"},
        {"--brauer", "ok"},
        {"--brauer", "30:ok,"},
        {"--verzeichnis", o.pfad().string()},  // holds files, but no installation
        {"--verzeichnis", gut.string()},  // a file, not a folder
        {"--verzeichnis", ""},
        {"--versionsserver", ""},
        // Controls by name: the form, the name, what the control can take.
        {"--aktion", "5:S:klick:Gibtsnicht"},
        {"--aktion", "5:S:klick:Keinfenster.BitBtn1"},  // no such window
        {"--aktion", "5:S:klick:Solltempwahl1"},
        {"--aktion", "5:S:klick:Image1"},
        {"--aktion", "5:S:text:Button1=x"},
        {"--aktion", "5:S:text:Edit21=5"},  // the remaining time is shown, not typed
        {"--aktion", "5:S:text:Edit53=5"},
        {"--aktion", "5:S:wahl:Solltempwahl1=5"},
        {"--aktion", "5:S:tanz:BitBtn1"},
        {"--aktion", "5:S:klick:"},
        {"--aktion", "5:S:klick:BitBtn1=x"},
        {"--aktion", "5:S:text:Solltempwahl1"},
        {"--aktion", "5:S:wahl:=Funktion 1"},
        {"--beobachte", "Gibtsnicht"},
        {"--beobachte", "Rastwahl1,,Rastwahl2"},
        {"--beobachte", "Logansicht.X"},
        {"--datei", ""},
        {"--geraete", "--dauer", "1"},  // real devices in virtual time
        {"--echtzeit=1"},
        {"--echtzeit", "--tick-start", "5"},
        {"--echtzeit", "--start-datum", "01.01.2026 08:00:00"},
        {"--echtzeit"},  // no real loop here
        {"--stoerungen", "abc"},
        {"--stoerungen", "-1"},
        {"--stoerungen", "18446744073709551616"},
        {"--stoerungen", ""},
        {"--stoerungen", "5", "--rezept", gut.string()},  // a fault brew draws its own
        {"--dauer", "10", "--stoerungen", "5"},
        {"--stoerungen", "5", "--aktion", "1:start"},
        {"--aktion", "1:schliessen=1"},
    };
    for (const auto& argumente : faelle) {
        const auto e = simuliere(argumente);
        std::string aufruf;
        for (const auto& a : argumente) aufruf += a + " ";
        // EXPECT and not ASSERT, so one command line wrongly accepted does not hide the results of
        // those after it; `aufruf` tells which one it was.
        EXPECT_EQ(e.code, sudlino::Simulator::Aufruffehler) << aufruf;
        // The refusal must come before the run starts: not even the line of second 0 may be out.
        EXPECT_TRUE(e.zeilen.empty()) << aufruf;
        // The prefix alone has 13 characters, so a size above 20 asks for at least 8 characters of
        // actual message after it.
        EXPECT_TRUE(e.fehler.starts_with("sudlino-sim: ") && e.fehler.size() > 20) << aufruf << e.fehler;
    }
    // A malformed setting may be a mistyped password: it is not repeated in the message.
    const auto e = simuliere({"--setze", "Password-Heizung:geheim42"});
    // The colon stands where `=` belongs, which makes the argument malformed although the key
    // before it looks like a real one.
    EXPECT_EQ(e.code, sudlino::Simulator::Aufruffehler);
    EXPECT_EQ(e.fehler.find("geheim42"), std::string::npos) << e.fehler;
}

TEST(SimOptionen, HilfeNenntJedeOptionUndJedenBefehl) {
    const auto e = simuliere({"--help"});
    ASSERT_EQ(e.code, 0);
    std::string text;
    for (const auto& z : e.zeilen) text += z + "\n";
    // The words are looked for as plain substrings. The blank after "--temperatur " matters:
    // without it, "--temperatur-datei" would satisfy the search and the shorter option could be
    // missing from the help unnoticed.
    for (const char* wort : {"--rezept", "--setze", "--temperatur ", "--temperatur-datei", "--aktion", "--antwort",
                             "--dauer", "--tick-start", "--start-datum", "start", "pause", "stopp", "zurueck", "vor",
                             "plus1", "minus1", "ansicht", "simulation", "--kessel", "--sensor-stumm", "--brauer",
                             "manuell", "automatik", "hand-heizung", "hand-ruehrwerk", "hand-pumpe", "hand-alarm",
                             "ein-heizung", "ein-ruehrwerk", "ein-pumpe", "ein-alarm", "leistung=3500", "liter=30",
                             "ausfall=S", "klemmt=S", "Knoepfe", "Heizmodus", "Heizungszwang", "--verzeichnis",
                             "--versionsserver", "Programm wirklich beenden?", "S:klick:NAME", "S:text:NAME=TEXT",
                             "S:wahl:NAME=EINTRAG", "--beobachte", "Steuerelemente", "--datei", "Dateidialog",
                             "--echtzeit", "--geraete", "karte-init", "sensorskript1", "sensorskript3", "SIGTERM",
                             "schliessen", "--stoerungen", "Verletzung", "Stoerung", "scripts/stoerungen.sh"})
        EXPECT_NE(text.find(wort), std::string::npos) << wort;
}

TEST(SimOptionen, EinstellungNachSchluesselOderZeile) {
    // The same setting addressed twice, by its key and by its line number in the settings file;
    // both must lead to the same window title.
    for (const std::string setze : {"Kessel-Name=Test€€€Kessel", "123=Test€€€Kessel"}) {
        // The second setting has quotes and an umlaut inside its key, so the key must be taken
        // literally up to the `=`.
        const auto e = simuliere({"--setze", setze, "--setze", "Steuerung über \"USB\"=0", "--dauer", "1"});
        ASSERT_EQ(e.code, 0) << e.fehler;
        const auto spur = spurzeilen(e);
        // A duration of 1 gives two lines, for second 0 and second 1. The title is read from the
        // later one, and "€€€" in the value has become a blank there.
        ASSERT_EQ(spur.size(), 2u);
        EXPECT_EQ(feld(spur[1], "Titel"), "\"Test Kessel - 20°C, 0%\"") << setze;
    }
}

// The serial ports take a device path as typed, and the run's settings file keeps it.
TEST(SimOptionen, GeraetepfadeDerPortsUeberSetze) {
    Ordner o;
    // `--verzeichnis` refuses a folder that holds files but no installation, so the two folders
    // and a settings file are laid out before the run.
    for (const char* ordner : {"Setup", "Temperatur"}) std::filesystem::create_directories(o.pfad() / ordner);
    std::filesystem::copy_file(std::string(SUDLINO_DATEN) + "/Setup/Standard_Setup.txt",
                               o.pfad() / "Setup" / "Setup.txt");
    // Two ports are named by line number and one by key. "DIGITEMP-Port" must end up in its own
    // line just as the numbered ones do.
    const auto e = simuliere({"--verzeichnis", o.pfad().string(), "--setze", "14=/dev/ttyUSB0", "--setze",
                              "DIGITEMP-Port=/dev/serial/by-id/usb-FTDI-if00", "--setze", "80=COM17", "--dauer", "2"});
    ASSERT_EQ(e.code, 0) << e.fehler;
    const auto zeilen = sudlino::leseZeilen(o.pfad() / "Setup" / "Setup.txt").value();
    // The vector counts from 0 and the settings from 1: setting 14 is `zeilen[13]`, setting 80 is
    // `zeilen[79]`.
    EXPECT_EQ(zeilen[13], "USB-Port;/dev/ttyUSB0");
    EXPECT_EQ(zeilen[79], "Arduino-USB-Port-Nummer;COM17");
    EXPECT_EQ(zeilen[99], "DIGITEMP-Port;/dev/serial/by-id/usb-FTDI-if00");
}

// Two rests of one minute at 50 and 60 °C on a rising temperature.
class ZweiRasten : public ::testing::Test {
protected:
    std::vector<std::string> argumente(std::vector<std::string> mehr = {}) {
        // The temperature climbs from 20 to 70 °C in 60 seconds, 50/60 or about 0.83 degrees a
        // second. It passes 50 °C at second 36 and 60 °C at second 48, so the second rest's target
        // is already exceeded while the first rest's minute still runs.
        std::vector<std::string> a = {"--rezept",     rezept(ordner, {{50, 1}, {60, 1}}).string(),
                                      "--temperatur", "0:20,60:70",
                                      "--aktion",     "0:start"};
        // Appended after the basic options, so a test can add further `--aktion` entries beside
        // the start at second 0.
        a.insert(a.end(), mehr.begin(), mehr.end());
        return a;
    }
    Ordner ordner;
};

TEST_F(ZweiRasten, LaeuftDurchBeideRastenUndEndetMitHinweis) {
    const auto e = simuliere(argumente());
    ASSERT_EQ(e.code, 0) << e.fehler;
    const auto spur = spurzeilen(e);
    // Two rests of one minute take 120 seconds by themselves; a shorter trace means that a rest
    // was cut short.
    ASSERT_GT(spur.size(), 120u);

    // One line per second, without gaps.
    for (size_t i = 0; i < spur.size(); ++i) ASSERT_EQ(t(spur[i]), static_cast<int64_t>(i));
    // The start is given for second 0, yet the line of second 0 still shows the state before it.
    // Its effect is first seen in the line of second 1.
    EXPECT_EQ(feld(spur[0], "Zustand"), "\"Beendet\"");
    EXPECT_EQ(feld(spur[1], "Zustand"), "\"Laeuft\"");
    EXPECT_EQ(feld(spur[1], "AktuelleRast"), "1");
    EXPECT_EQ(feld(spur[1], "Solltemperatur"), "50.0");
    // One second into the climb: 20 + 50/60 = 20.83, shown with one decimal.
    EXPECT_EQ(feld(spur[1], "Isttemperatur"), "20.8");

    // The rests follow each other: 1, then 2 with its own target, then none.
    std::vector<std::string> rasten;
    // Keeps a rest number only when it differs from the one before, so a jump back or a rest begun
    // twice would appear as an extra entry.
    for (const auto& z : spur)
        if (rasten.empty() || rasten.back() != feld(z, "AktuelleRast")) rasten.push_back(feld(z, "AktuelleRast"));
    EXPECT_EQ(rasten, (std::vector<std::string>{"0", "1", "2", "0"}));
    const auto zweite = std::find_if(spur.begin(), spur.end(), [](auto& z) { return feld(z, "AktuelleRast") == "2"; });
    EXPECT_EQ(feld(*zweite, "Solltemperatur"), "60.0");
    EXPECT_EQ(feld(*zweite, "RastphaseBegonnen").substr(0, 6), "[true,");

    // The end notice once, then Beendet, and the run ends one second later.
    const auto istEnde = [](auto& z) { return feld(z, "Text") == Ende; };
    EXPECT_EQ(std::count_if(e.zeilen.begin(), e.zeilen.end(), istEnde), 1);
    const auto dialog = std::find_if(e.zeilen.begin(), e.zeilen.end(), istEnde);
    ASSERT_NE(dialog, e.zeilen.end());
    EXPECT_EQ(feld(*dialog, "Dialog"), "\"Rueckfrage\"");
    EXPECT_EQ(feld(*dialog, "Antwort"), "1");
    const auto beendet =
        std::find_if(spur.begin() + 1, spur.end(), [](auto& z) { return feld(z, "Zustand") == "\"Beendet\""; });
    ASSERT_NE(beendet, spur.end());
    EXPECT_EQ(t(*beendet), t(*dialog) + 1);
    EXPECT_EQ(t(spur.back()), t(*beendet) + 1);
    EXPECT_EQ(feld(spur.back(), "Restdauer"), "[0,0,0,0,0,0,0,0,0,0]");
}

TEST_F(ZweiRasten, ZweiLaeufeGebenDieselbeAusgabe) {
    const auto a = simuliere(argumente({"--aktion", "20:pause", "--aktion", "25:start"}));
    const auto b = simuliere(argumente({"--aktion", "20:pause", "--aktion", "25:start"}));
    ASSERT_EQ(a.code, 0) << a.fehler;
    // Compares every line, dialogs included, so nothing taken from the real clock or from chance
    // may reach the output.
    EXPECT_EQ(a.zeilen, b.zeilen);
}

TEST_F(ZweiRasten, AktionWirktInDerMitteIhrerSekunde) {
    const auto spur = spurzeilen(simuliere(argumente({"--aktion", "20:pause", "--aktion", "25:start"})));
    // The line of a second is written before that second's action takes effect: the pause of
    // second 20 shows from 21 on, the start of second 25 from 26 on.
    EXPECT_EQ(feld(*zeileBei(spur, 20), "Zustand"), "\"Laeuft\"");
    EXPECT_EQ(feld(*zeileBei(spur, 21), "Zustand"), "\"Pausiert\"");
    EXPECT_EQ(feld(*zeileBei(spur, 25), "Zustand"), "\"Pausiert\"");
    EXPECT_EQ(feld(*zeileBei(spur, 26), "Zustand"), "\"Laeuft\"");
}

TEST_F(ZweiRasten, TickUeberlaufAendertNichts) {
    const auto ohne = simuliere(argumente());
    // The first rest's time runs from about second 37 to 97; the tick wraps at second 70.
    const auto mit = simuliere(argumente({"--tick-start", std::to_string(4294967296 - 70000)}));
    ASSERT_EQ(mit.code, 0);
    EXPECT_EQ(mit.zeilen, ohne.zeilen);
}

TEST_F(ZweiRasten, AntwortMitWartezeitLaesstDasProgrammWeiterlaufen) {
    const auto e = simuliere(argumente({"--antwort", "beendet=1@5"}));
    ASSERT_EQ(e.code, 0);
    const auto dialog = std::find_if(e.zeilen.begin(), e.zeilen.end(), [](auto& z) { return feld(z, "Text") == Ende; });
    ASSERT_NE(dialog, e.zeilen.end());
    // While the notice waits, the seconds go on and the process is not yet stopped.
    const int64_t gezeigt = t(*dialog);
    // "@5" holds the answer back for five seconds, so the five lines after the dialog are ordinary
    // trace lines. Without the wait "Beendet" would stand in the first line after the dialog; here
    // it stands in the sixth.
    for (auto z = dialog + 1; z != dialog + 6; ++z) {
        EXPECT_EQ(t(*z), gezeigt + (z - dialog));
        EXPECT_EQ(feld(*z, "Zustand"), "\"Laeuft\"");
    }
    EXPECT_EQ(feld(*(dialog + 6), "Zustand"), "\"Beendet\"");
}

TEST(SimDialoge, BrauerrufWartetAufDenBrauer) {
    Ordner o;
    // The callback changes the plan before it is written: only the first rest calls the brewer,
    // and its message becomes part of the dialog's text. `--antwort` finds the dialog by that
    // piece of text.
    const auto datei = rezept(o, {{50, 1}, {60, 1}}, [](sudlino::Rastplan& p) {
        p[1].Brauerruf = true;
        p[1].RastMelde = "Jod-Probe";
    });
    const auto e = simuliere({"--rezept", datei.string(), "--temperatur", "0:20,60:70", "--aktion", "0:start",
                              "--antwort", "Jod-Probe=6@20"});
    ASSERT_EQ(e.code, 0) << e.fehler;
    const auto ruf =
        std::find_if(e.zeilen.begin(), e.zeilen.end(), [](auto& z) { return feld(z, "Dialog") == "\"Brauerruf\""; });
    ASSERT_NE(ruf, e.zeilen.end());
    EXPECT_EQ(feld(*ruf, "Text"),
              sudlino::jsonText("Rast wurde beendet!\r\rJod-Probe\r\r- OK um Brauvorgang fortzusetzen."));
    EXPECT_EQ(feld(*ruf, "Antwort"), "6");
    // For the 20 seconds the dialog is open the call is pending and rest 1 stays current.
    const auto spur = spurzeilen(e);
    for (int64_t s = t(*ruf) + 1; s <= t(*ruf) + 20; ++s) {
        EXPECT_EQ(feld(*zeileBei(spur, s), "Brauerrufoffen"), "true") << s;
        EXPECT_EQ(feld(*zeileBei(spur, s), "AktuelleRast"), "1") << s;
    }
    // Second 21 after the call, when the answer has just been given, is left unchecked; by second
    // 22 the call must be closed and the second rest current.
    EXPECT_EQ(feld(*zeileBei(spur, t(*ruf) + 22), "Brauerrufoffen"), "false");
    EXPECT_EQ(feld(*zeileBei(spur, t(*ruf) + 22), "AktuelleRast"), "2");
}

TEST(SimTemperatur, EingeschleusteTexteWirkenAbIhrerSekunde) {
    Ordner o;
    // Seconds 4 and 8 have no entry of their own, so the text last given stays in force for them.
    const auto datei = o.schreibe("temp.txt", "0;20.0\r\n5;abc\r\n6;\r\n7;85.0\r\n9;30.0\r\n");
    const auto e = simuliere({"--temperatur-datei", datei.string(), "--dauer", "12"});
    ASSERT_EQ(e.code, 0) << e.fehler;
    const auto spur = spurzeilen(e);
    struct Fall {
        int64_t sekunde;
        const char *ist, *panel;
        const char* warnung;
    };
    const Fall faelle[] = {
        {4, "20.0", "\"20.0 °C\"", "false"},
        {5, "20.0", "\"0.0 °C\"", "false"},  // not a number: display 0.0, value kept
        {6, "20.0", "\"0.0 °C\"", "false"},  // empty last field
        {7, "20.0", "\"0.0 °C\"", "true"},   // 85.0 from 20: rejected, display as it was
        {8, "20.0", "\"0.0 °C\"", "true"},
        {9, "30.0", "\"30.0 °C\"", "true"},  // accepted, the warning stays for 60 readings
    };
    for (const auto& f : faelle) {
        // The pointer is checked with ASSERT before use, so a run that ended too early fails here
        // and is not dereferenced.
        const auto* z = zeileBei(spur, f.sekunde);
        ASSERT_NE(z, nullptr);
        EXPECT_EQ(feld(*z, "Isttemperatur"), f.ist) << f.sekunde;
        EXPECT_EQ(feld(*z, "Panel1"), f.panel) << f.sekunde;
        EXPECT_EQ(feld(*z, "Image7"), f.warnung) << f.sekunde;
    }
}

// The start-up may find the file reset to its seed line; from second 1 on the script counts.
TEST(SimTemperatur, OhneSkriptKonstantZwanzigGrad) {
    const auto e = simuliere({"--dauer", "3"});
    ASSERT_EQ(e.code, 0);
    const auto spur = spurzeilen(e);
    // Seconds 0 to 3 make four lines. The loop leaves out the first.
    ASSERT_EQ(spur.size(), 4u);
    for (size_t i = 1; i < spur.size(); ++i) {
        EXPECT_EQ(feld(spur[i], "Isttemperatur"), "20.0");
        EXPECT_EQ(feld(spur[i], "Panel1"), "\"20.0 °C\"");
    }
}

TEST(SimLaufende, OhneAktionNachEinerSekunde) {
    // With neither an action nor a duration the process stays stopped, and the run has nothing to
    // wait for after second 1.
    const auto spur = spurzeilen(simuliere({}));
    ASSERT_EQ(spur.size(), 2u);
    EXPECT_EQ(t(spur.back()), 1);
}

// The window's close request: OK ends the run in its second, Abbruch lets it run on.
TEST(SimLaufende, SchliessenMitOkBeendetDenLauf) {
    // "beenden" matches the question's text. Answer 1 is OK and makes second 5 the last line;
    // answer 3 is Abbruch, and the run goes on to the 20 seconds of `--dauer`.
    for (const auto& [antwort, letzte] : {std::pair{"beenden=1", 5}, {"beenden=3", 20}}) {
        const auto e = simuliere({"--aktion", "5:schliessen", "--antwort", antwort, "--dauer", "20"});
        ASSERT_EQ(e.code, 0) << e.fehler;
        EXPECT_EQ(t(spurzeilen(e).back()), letzte) << antwort;
        // Trace lines have no "Dialog" field, for which `feld` gives an empty string, so the first
        // line with a value there is the question.
        const auto frage = std::find_if(e.zeilen.begin(), e.zeilen.end(),
                                        [](const std::string& z) { return !feld(z, "Dialog").empty(); });
        ASSERT_NE(frage, e.zeilen.end()) << antwort;
        EXPECT_EQ(feld(*frage, "Text"), "\"Programm wirklich beenden?\"");
        EXPECT_EQ(t(*frage), 5);
    }
}
