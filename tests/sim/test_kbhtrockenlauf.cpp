// The page "KBH Rezept Import" in the dry run: its controls by name, a plan imported and
// brewed.
#include <gtest/gtest.h>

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

// The page's settings name a database; the dry run shows the page, steps to the second
// brew, imports its mash plan and starts it: the kettle heats to mashing in, and the
// brewer is called to fill in the malt.
TEST(SimKbh, ImportierterMaischplanWirdGebraut) {
    Ordner o;
    const fs::path daten = o.pfad() / "daten";
    fs::create_directories(daten);
    for (const auto& e : fs::directory_iterator(SUDLINO_DATEN))
        if (e.is_directory()) fs::copy(e.path(), daten / e.path().filename(), fs::copy_options::recursive);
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
