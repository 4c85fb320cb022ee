// The page "Rezept Import" in the dry run: its controls by name, a plan imported and
// brewed.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>

#include "base/textdatei.h"
#include "gemeinsam/kbhdatenbanken.h"
#include "sim/jsonzeile.h"
#include "sim/simlauf.h"
#include "sim/simoptionen.h"

using namespace simtest;
namespace fs = std::filesystem;

TEST(SimKbh, SteuerelementeNachNamenUndPosition) {
    std::string fehler;
    const auto o = sudlino::leseSimoptionen({"--aktion", "0:S:klick:TabSheetKBH", "--aktion", "1:S:wert:ScrollBar1=2",
                                             "--aktion", "2:S:wert:ComboBox43=0", "--aktion", "3:start"},
                                            fehler);
    ASSERT_TRUE(o) << fehler;
    ASSERT_EQ(o->aktionen.size(), 4u);
    EXPECT_EQ(o->aktionen[0].steuerelement, "TabSheetKBH");
    EXPECT_EQ(o->aktionen[0].bedienung, sudlino::Handlung::Klick);
    EXPECT_EQ(o->aktionen[1].steuerelement, "ScrollBar1");
    EXPECT_EQ(o->aktionen[1].bedienung, sudlino::Handlung::Wert);
    EXPECT_EQ(o->aktionen[1].wert, "2");
    EXPECT_EQ(o->aktionen[2].wert, "0");
    EXPECT_EQ(o->aktionen[3].steuerelement, "BitBtn1");
    for (const char* falsch : {"0:S:wert:ScrollBar1", "0:S:wert:", "0:start=1"})
        EXPECT_FALSE(sudlino::leseSimoptionen({"--aktion", falsch}, fehler)) << falsch;
}

namespace {
// A copy of the installed data, whose KBH page settings a test writes.
fs::path installierteDaten(const Ordner& o) {
    const fs::path daten = o.pfad() / "daten";
    fs::create_directories(daten);
    for (const auto& e : fs::directory_iterator(SUDLINO_DATEN))
        if (e.is_directory()) fs::copy(e.path(), daten / e.path().filename(), fs::copy_options::recursive);
    return daten;
}
}  // namespace

// The page's settings name a database; the dry run shows the page, steps to the second
// brew, imports its mash plan and starts it: the kettle heats to mashing in, and the
// brewer is called to fill in the malt.
TEST(SimKbh, ImportierterMaischplanWirdGebraut) {
    Ordner o;
    const fs::path daten = installierteDaten(o);
    const fs::path db = sudlino::test::schreibeKbh(o.pfad() / "kb_daten.sqlite", sudlino::test::Kbh::Sammlung);
    ASSERT_TRUE(sudlino::schreibeZeilen(daten / "Import" / "file.txt", {db.string(), "", "TRUE", "FALSE", "30", "90"}));

    const auto e = simuliere({"--aktion", "0:S:klick:TabSheetKBH", "--aktion", "0:S:wert:ScrollBar1=1", "--aktion",
                              "0:S:klick:Button3", "--aktion", "1:start", "--kessel", "start=50", "--dauer", "400"},
                             daten);
    ASSERT_EQ(e.code, 0) << e.fehler;
    const auto spur = spurzeilen(e);
    ASSERT_GT(spur.size(), 300u);
    EXPECT_EQ(feld(spur[10], "Solltemperatur"), "55.0");
    EXPECT_EQ(feld(spur[10], "AktuelleRast"), "1");
    const bool gerufen = std::any_of(e.zeilen.begin(), e.zeilen.end(), [](const std::string& z) {
        return feld(z, "Dialog") == "\"Brauerruf\"" && feld(z, "Text").find("Malz einfüllen") != std::string::npos;
    });
    EXPECT_TRUE(gerufen);
    // The page's stirrer options came along: 30 s on, 90 s off.
    std::vector<std::pair<bool, int>> laeufe;
    for (const auto& z : spur) {
        const bool an = feld(feld(z, "Aktor"), "Ruehrwerk") != "0";
        if (laeufe.empty() || laeufe.back().first != an) laeufe.push_back({an, 0});
        ++laeufe.back().second;
    }
    ASSERT_GE(laeufe.size(), 4u);
    EXPECT_EQ(laeufe[1], std::make_pair(true, 30));
    EXPECT_EQ(laeufe[2], std::make_pair(false, 90));
    // The next rest is Eiweißrast at 52 °C.
    EXPECT_EQ(feld(spur.back(), "AktuelleRast"), "2");
    EXPECT_EQ(feld(spur.back(), "Solltemperatur"), "52.0");
}

namespace {

// A database of three brews: 1 and 3 brewed, 2 not; brew 2 rests at 62 °C.
fs::path dreiSude(const Ordner& o) {
    const fs::path db = o.pfad() / "drei.sqlite";
    sqlite3* h = nullptr;
    EXPECT_EQ(sqlite3_open(db.c_str(), &h), SQLITE_OK);
    const char* sql =
        "CREATE TABLE Sud (ID INTEGER, Sudname TEXT, EinmaischenTemp REAL, KochdauerNachBitterhopfung REAL,"
        " Nachisomerisierungszeit REAL, BierWurdeGebraut INTEGER, BierWurdeVerbraucht INTEGER);"
        "CREATE TABLE Rasten (SudID INTEGER, RastName TEXT, RastTemp INTEGER, RastDauer INTEGER);"
        "CREATE TABLE Hopfengaben (SudID INTEGER, Vorderwuerze INTEGER, erg_Menge REAL, Name TEXT, Zeit REAL);"
        "INSERT INTO Sud VALUES (7, 'Helles', 55, 70, 0, 1, 0), (8, 'Weizen', 45, 60, 0, 0, 0),"
        " (9, 'Dunkel', 60, 80, 0, 1, 1);"
        "INSERT INTO Rasten VALUES (8, 'Maltoserast kurz', 62, 30);";
    EXPECT_EQ(sqlite3_exec(h, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(h);
    return db;
}

// The watched object of a control in the state line of second s.
std::string beobachtet(const Ergebnis& e, int64_t s, std::string_view name) {
    for (const auto& z : spurzeilen(e))
        if (feld(z, "t") == std::to_string(s)) return feld(feld(z, "Steuerelemente"), name);
    return {};
}

}  // namespace

// Every data control of the page is read in the dry run as the window shows it, and its
// fields, list and check boxes are worked as there.
TEST(SimKbh, FelderDerSeiteWieImFenster) {
    Ordner o;
    const fs::path daten = installierteDaten(o);
    const fs::path db = dreiSude(o);
    ASSERT_TRUE(sudlino::schreibeZeilen(daten / "Import" / "file.txt", {db.string(), "", "FALSE", "TRUE", "30", "90"}));

    const auto e = simuliere({"--dauer", "6", "--aktion", "1:S:klick:TabSheetKBH", "--aktion", "2:S:wahl:ComboBox43=ungebraut",
                              "--aktion", "3:S:text:Edit91=45", "--aktion", "3:S:text:Edit92=abc", "--aktion",
                              "4:S:klick:CheckBox44", "--antwort", "Unerlaubte=1", "--beobachte",
                              "Edit89,ebID,ebName,Edit90,memMaisch,CheckBox44,CheckBox51,Edit91,Edit92,ComboBox43,ScrollBar1"},
                             daten);
    ASSERT_EQ(e.code, 0) << e.fehler;
    const auto text = [&](int64_t s, std::string_view n) { return feld(beobachtet(e, s, n), "Text"); };
    // Shown: the last brew of three.
    EXPECT_EQ(text(2, "Edit89"), "\"3 / 3\"");
    EXPECT_EQ(text(2, "ebID"), "\"9\"");
    EXPECT_EQ(text(2, "ebName"), "\"Dunkel\"");
    EXPECT_EQ(text(2, "Edit90"), "\"" + db.string() + "\"");
    EXPECT_EQ(text(2, "ComboBox43"), "\"Alle\"");
    EXPECT_EQ(feld(beobachtet(e, 2, "ScrollBar1"), "Wert"), "2");
    EXPECT_EQ(feld(beobachtet(e, 2, "CheckBox51"), "Haken"), "true");
    EXPECT_EQ(feld(beobachtet(e, 2, "CheckBox44"), "Haken"), "false");
    // The filter by its entry: one unbrewed brew, its plan line by line.
    EXPECT_EQ(text(3, "ComboBox43"), "\"ungebraut\"");
    EXPECT_EQ(text(3, "Edit89"), "\"1 / 1\"");
    EXPECT_EQ(text(3, "ebName"), "\"Weizen\"");
    EXPECT_EQ(text(3, "memMaisch").rfind("\"Einmaischen - 45°C - 0 min.\\nMaltoserast - 62°C - 30 min.\\n", 0), 0u)
        << text(3, "memMaisch");
    // The stirrer times typed and checked when left.
    EXPECT_EQ(text(4, "Edit91"), "\"45\"");
    EXPECT_EQ(text(4, "Edit92"), "\"60\"");
    EXPECT_EQ(feld(beobachtet(e, 5, "CheckBox44"), "Haken"), "true");
}

// A tab clicked in the dry run is a page change as in the window: the page control names
// the page and the log viewer refreshes (here from the live log of the running brew).
TEST(SimKbh, SeitenreiterLaeuftDenSeitenwechselDesFensters) {
    Ordner o;
    const auto e = simuliere({"--dauer", "63", "--setze", "57=1", "--aktion", "1:start", "--aktion",
                              "60:S:klick:TabSheet2", "--beobachte", "PageControl1,Logansicht", "--temperatur", "0:20"});
    ASSERT_EQ(e.code, 0) << e.fehler;
    const std::string vorher = beobachtet(e, 60, "Logansicht"), nachher = beobachtet(e, 61, "Logansicht");
    EXPECT_EQ(feld(beobachtet(e, 60, "PageControl1"), "Text"), "\"\"");
    EXPECT_EQ(feld(beobachtet(e, 61, "PageControl1"), "Text"), "\"Log Auswertung\"");
    // The sample log before; the twelve lines the log has after a minute then.
    EXPECT_NE(feld(vorher, "Zeilen"), feld(nachher, "Zeilen"));
    EXPECT_LT(std::stoi(feld(nachher, "Zeilen")), 20);
}
