// The brew log of a dry run on a real installation, the viewer's state as the trace
// gives it, and the print dialog the dry run cancels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "base/datumzeit.h"
#include "base/textdatei.h"
#include "gemeinsam/tempordner.h"
#include "sim/jsonzeile.h"
#include "sim/simlauf.h"

using namespace simtest;

namespace {

namespace fs = std::filesystem;

}  // namespace

// One rest of a minute that starts at once, with a brewer call the brewer answers after
// 20 s: the heater is on all the time (20 °C against 30 °C), the alarm column is 1 while
// the call waits, and the stop closes the log.
TEST(SimLog, ProbelaufSchreibtDasLogInDieInstallation) {
    Ordner o;
    const auto inst = kleineInstallation(o);
    const auto rz = rezept(o, {{30, 1}}, [](sudlino::Rastplan& p) {
        p[1].RastTyp = std::string(sudlino::RastTyp::Unabhaengig);
        p[1].Brauerruf = true;
    });
    const auto e = simuliere({"--verzeichnis", inst.string(), "--rezept", rz.string(), "--temperatur", "0:20",
                              "--start-datum", "14.03.2026 10:00:00", "--aktion", "0:start", "--brauer", "20:ok"});
    ASSERT_EQ(e.code, 0) << e.fehler;
    const fs::path log = inst / "log" / "log_Test_14032026100000.log";
    std::vector<std::string> erwartet;
    for (int s = 5; s <= 80; s += 5) {
        const sudlino::DatumZeit zeit = sudlino::DatumZeit{2026, 3, 14, 10, 0, 0, 0}.plus(s * 1000);
        erwartet.push_back(zeit.text("dd.mm.yyyy;hh:nn:ss;") + "1;0;0;" + (s > 60 ? "1" : "0") + ";20;30;");
    }
    EXPECT_EQ(sudlino::leseZeilen(log).value_or(std::vector<std::string>{}), erwartet);
    // Each line is the state the trace shows in its second.
    for (const auto& z : spurzeilen(e)) {
        if (feld(z, "t") == "70") {
            EXPECT_EQ(feld(z, "Brauerrufoffen"), "true");
        }
    }
    // The stop's refresh left its copy beside the log.
    EXPECT_EQ(sudlino::leseBytes(inst / "log" / "temp.log"), sudlino::leseBytes(log));
}

// The pseudo-control "Logansicht" of the trace, zoom and scroll by clicks, and "Log
// drucken", which the dry run cannot print: its dialog is in the trace, cancelled.
TEST(SimLog, LogansichtUndDruckdialog) {
    Ordner o;
    const auto inst = kleineInstallation(o);
    fs::create_directories(inst / "log");
    std::string beispiel;
    for (int i = 0; i < 30; ++i)
        beispiel += "14.03.2026;09:00:" + std::to_string(10 + i) + (i % 3 ? ";1;0;0;" : ";0;1;1;") +
                    (i >= 20 ? "1" : "0") + ";20;63;\r\n";
    sudlino::test::schreibeRoh(inst / "log" / "Test-Log.log", beispiel);
    const auto anderes = o.schreibe("anderes.log", beispiel.substr(0, 12 * 36));
    const auto e = simuliere({"--verzeichnis", inst.string(), "--beobachte", "Logansicht", "--dauer", "5", "--aktion",
                              "1:S:klick:Button24", "--aktion", "2:S:klick:BitBtn13", "--aktion", "3:S:klick:BitBtn14",
                              "--aktion", "4:S:klick:BitBtn12", "--datei", anderes.string()});
    ASSERT_EQ(e.code, 0) << e.fehler;
    const auto spur = spurzeilen(e);
    ASSERT_EQ(spur.size(), 6u);
    // "Log laden" takes the file the script names, from the folder "log".
    EXPECT_NE(spur[5].find(R"("Logansicht":{"Zeilen":12,"ErsteZeile":1,"LetzteZeile":11,)"), std::string::npos);
    const std::string laden =
        R"({"t":4,"Dateidialog":"oeffnen","Filter":"Log-Datei|*.log|Alle Dateien|*.*","Ordner":"log","Datei":)" +
        sudlino::jsonText(anderes.string()) + "}";
    EXPECT_NE(std::find(e.zeilen.begin(), e.zeilen.end(), laden), e.zeilen.end());
    // The start-up shows the sample log: rows 1 … 28 drawn, each on-time the seconds
    // before the rows that are on. A click in the middle of a second shows at its end.
    const std::string ganz = R"({"Zeilen":30,"ErsteZeile":1,"LetzteZeile":29,"Einschaltzeiten":[18,9,9,9,27]})";
    const std::string gezoomt = R"({"Zeilen":30,"ErsteZeile":8,"LetzteZeile":22,"Einschaltzeiten":[8,5,5,2,13]})";
    const std::string rechts = R"({"Zeilen":30,"ErsteZeile":15,"LetzteZeile":29,"Einschaltzeiten":[9,4,4,9,13]})";
    const std::string ansichten[] = {ganz, ganz, gezoomt, gezoomt, rechts};
    for (size_t t = 0; t < 5; ++t)
        EXPECT_NE(spur[t].find("\"Logansicht\":" + ansichten[t]), std::string::npos) << spur[t];
    const std::string druck =
        R"({"t":2,"Druckdialog":"Log drucken","Titel":"Dokumentation des Brauvorgangs vom 14.03.2026",)"
        R"("Fusszeile":"Aufzeichnung vom 14.03.2026, 09:00:18 bis 14.03.2026, 09:00:31","Gedruckt":false})";
    EXPECT_NE(std::find(e.zeilen.begin(), e.zeilen.end(), druck), e.zeilen.end());
}

namespace {
std::string pdftext(const fs::path& pdf) {
    std::string text;
    if (FILE* p = ::popen(("pdftotext '" + pdf.string() + "' - 2>&1").c_str(), "r")) {
        char b[4096];
        for (size_t n; (n = std::fread(b, 1, sizeof b, p)) > 0;) text.append(b, n);
        ::pclose(p);
    }
    return text;
}
}  // namespace

// The brew sheet without a window: written beside the log when the brew ends, and by
// "Brauprotokoll als PDF" into the file chosen, each read back by pdftotext. The tray
// follows the process: tooltip and title carry the taskbar text while it runs, the
// picture is the bell while the brewer call waits, and the title is the window's again
// after the end.
TEST(SimLog, BrauprotokollUndTray) {
    if (std::system("command -v pdftotext >/dev/null") != 0)
        GTEST_SKIP() << "poppler-utils fehlen (scripts/abhaengigkeiten.sh)";
    Ordner o;
    const auto inst = kleineInstallation(o);
    const auto rz = rezept(o, {{30, 1}}, [](sudlino::Rastplan& p) {
        p[1].RastTyp = std::string(sudlino::RastTyp::Unabhaengig);
        p[1].RastName = "Würze";
        p[1].Brauerruf = true;
        p[1].RastMelde = "Hopfen – 20 g";
    });
    const fs::path blatt = o.pfad() / "Blatt.pdf";
    const auto e = simuliere({"--verzeichnis", inst.string(), "--rezept", rz.string(), "--temperatur", "0:20",
                              "--start-datum", "14.03.2026 10:00:00", "--aktion", "0:start", "--brauer", "20:ok",
                              "--beobachte", "Tray", "--dauer", "100", "--aktion", "95:S:klick:btnBrauprotokoll",
                              "--datei", blatt.string()});
    ASSERT_EQ(e.code, 0) << e.fehler;
    int gesehen = 0;
    for (const auto& z : spurzeilen(e)) {
        const std::string t = feld(z, "t");
        if (t == "30" || t == "70") {
            ++gesehen;
            EXPECT_EQ(feld(z, "Tooltip"), feld(z, "Titel")) << z;
            EXPECT_EQ(feld(z, "Fenstertitel"), feld(z, "Titel")) << z;
            EXPECT_EQ(feld(z, "Bild") == "\"Graphics\\\\Alarm-ein.bmp\"", t == "70") << z;
        }
        if (t == "99") {
            ++gesehen;
            EXPECT_EQ(feld(z, "Fenstertitel").rfind("\"Sudlino V", 0), 0u) << z;
        }
    }
    EXPECT_EQ(gesehen, 3);

    const fs::path amEnde = inst / "log" / "log_Test_14032026100000.pdf";
    for (const fs::path& pdf : {amEnde, blatt}) {
        const std::string text = pdftext(pdf);
        for (const char* teil : {"Brauprotokoll Test", "Kessel: Kessel 1", "Beginn: 14.03.2026 10:00:05",
                                 "Ende: 14.03.2026 10:01:20", "Gesamtzeit: 00:01:15",
                                 "1. Würze: 30 °C, 1 min.", "Hopfen – 20 g", "Heizung: 00:01:", "Alarm: 00:00:",
                                 "Dokumentation des Brauvorgangs vom 14.03.2026"})
            EXPECT_NE(text.find(teil), std::string::npos) << pdf << ": " << teil << "\n" << text;
    }
}
