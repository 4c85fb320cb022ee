// The brew log of a dry run on a real installation, the viewer's state as the trace
// gives it, and the print dialog the dry run cancels.
#include <gtest/gtest.h>

#include "base/simschleife.h"
#include "base/textdatei.h"
#include "base/uhr.h"
#include "gemeinsam/listendialoge.h"
#include "gemeinsam/tempordner.h"
#include "sim/logspur.h"
#include "sim/simlauf.h"
#include "ui/sudlino.h"

using namespace simtest;

namespace {

namespace fs = std::filesystem;

fs::path installation(const Ordner& o) {
    const fs::path ziel = o.pfad() / "Sudlino";
    for (const char* ordner : {"Setup", "Temperatur"}) fs::create_directories(ziel / ordner);
    fs::copy_file(fs::path(SUDLINO_DATEN) / "Setup" / "Standard_Setup.txt", ziel / "Setup" / "Setup.txt");
    fs::copy_file(fs::path(SUDLINO_DATEN) / "Setup" / "settings.txt", ziel / "Setup" / "settings.txt");
    return ziel;
}

}  // namespace

// One rest of a minute that starts at once, with a brewer call the brewer answers after
// 20 s: the heater is on all the time (20 °C against 30 °C), the alarm column is 1 while
// the call waits, and the stop closes the log.
TEST(SimLog, ProbelaufSchreibtDasLogInDieInstallation) {
    Ordner o;
    const auto inst = installation(o);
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

// The pseudo-control "Logansicht" of the trace, and "Log drucken", which the dry run
// cannot print: its dialog is in the trace, cancelled.
TEST(SimLog, LogansichtUndDruckdialog) {
    sudlino::test::Tempordner ordner;
    fs::create_directories(ordner / "log");
    std::string beispiel;
    for (int i = 0; i < 30; ++i)
        beispiel += "14.03.2026;09:00:" + std::to_string(10 + i) + (i % 3 ? ";1;0;0;" : ";0;1;1;") +
                    (i >= 20 ? "1" : "0") + ";20;63;\r\n";
    sudlino::test::schreibeRoh(ordner / "log" / "Test-Log.log", beispiel);
    sudlino::SimSchleife schleife;
    sudlino::SimUhr uhr(schleife);
    sudlino::test::Listendialoge dialoge;
    sudlino::Sudlino s(schleife, uhr, dialoge, ordner.pfad);
    s.programmhaken().hauptseiteGewechselt();
    std::string json;
    sudlino::logansichtAnhaengen(json, s.logansicht());
    // Rows 1 … 28 drawn: the on-time counts the second before each row that is on.
    EXPECT_EQ(json, "{\"Zeilen\":30,\"ErsteZeile\":1,\"LetzteZeile\":29,\"Einschaltzeiten\":[18,9,9,9,27]}");
    ASSERT_TRUE(s.klick("Button24"));
    json.clear();
    sudlino::logansichtAnhaengen(json, s.logansicht());
    EXPECT_EQ(json, "{\"Zeilen\":30,\"ErsteZeile\":8,\"LetzteZeile\":22,\"Einschaltzeiten\":[8,5,5,2,13]}");

    std::vector<std::string> zeilen;
    sudlino::Simdrucker drucker([] { return int64_t{42}; }, [&](const std::string& z) { zeilen.push_back(z); });
    s.logansicht().setzeDrucker(&drucker);
    ASSERT_TRUE(s.klick("BitBtn13"));
    ASSERT_EQ(zeilen.size(), 1u);
    EXPECT_EQ(zeilen[0],
              "{\"t\":42,\"Druckdialog\":\"Log drucken\",\"Titel\":\"Dokumentation des Brauvorgangs vom "
              "14.03.2026\",\"Fusszeile\":\"Aufzeichnung vom 14.03.2026, 09:00:18 bis 14.03.2026, 09:00:31\","
              "\"Gedruckt\":false}");
    EXPECT_TRUE(dialoge.gezeigt.empty());
}
