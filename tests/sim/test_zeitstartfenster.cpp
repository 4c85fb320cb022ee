// The windows "Timer-Steuerung" and "Multistart" in the dry run, by their names.
#include <gtest/gtest.h>

#include <algorithm>

#include "sim/simlauf.h"

using namespace simtest;

namespace {
int ersteSekundeMit(const std::vector<std::string>& spur, const char* feldname, const std::string& wert) {
    for (const auto& z : spur)
        if (feld(z, feldname) == wert) return std::stoi(feld(z, "t"));
    return -1;
}
}  // namespace

// Armed for 08:01:30 with no lead time, the program starts itself then; the countdown
// shows in Label136 and the window's fields can be watched.
TEST(SimZeitstart, ScharfGeschaltetStartetZurUhrzeit) {
    Ordner o;
    const auto r = rezept(o, {{20, 5}});
    const auto e = simuliere({"--rezept", r.string(), "--temperatur", "0:25", "--dauer", "100",
                              "--aktion", "1:S:klick:BitBtn16", "--aktion", "2:S:text:Timer.DateTimePicker2=08:01:30",
                              "--aktion", "3:S:text:Timer.Edit2=abc", "--antwort", "Unerlaubte Eingabe!=1",
                              "--aktion", "4:S:text:Timer.Edit2=0", "--aktion", "5:S:klick:Timer.CheckBox2",
                              "--aktion", "6:S:klick:Timer.BitBtn1", "--beobachte",
                              "Label136,BitBtn1,Timer.Edit2,Timer.CheckBox2,Timer.Label5"});
    ASSERT_EQ(e.code, 0) << e.fehler;
    const auto spur = spurzeilen(e);
    ASSERT_GT(spur.size(), 95u);
    // A line shows the state before the actions of its second.
    EXPECT_EQ(feld(spur[4], "Timer.Edit2"), R"({"Text":"10","sichtbar":true,"aktiv":true})");  // "abc" refused
    EXPECT_EQ(feld(spur[6], "Timer.CheckBox2"), R"({"sichtbar":true,"aktiv":true,"Haken":true})");
    EXPECT_EQ(feld(feld(spur[6], "Timer.Label5"), "Text"), R"("false")");
    EXPECT_EQ(feld(spur[7], "Timer.CheckBox2"), R"({"sichtbar":false,"aktiv":false,"Haken":true})");
    EXPECT_EQ(feld(feld(spur[7], "Timer.Label5"), "Text"), R"("true")");
    EXPECT_EQ(feld(feld(spur[7], "BitBtn1"), "aktiv"), "false");
    EXPECT_EQ(feld(feld(spur[10], "Label136"), "Text"), R"("0:00:01:20")");  // 80.5 s at 9.5
    // The countdown steps from the moment of arming (second 6.5): 08:01:30 is seen at 90.5.
    EXPECT_EQ(ersteSekundeMit(spur, "Zustand", R"("Laeuft")"), 91);
}

// Two recipes queued through the window's dialog: Start brews them one after the other.
TEST(SimMultistart, ZweiRezepteAusDemFenster) {
    Ordner o;
    const auto erstes = o.pfad() / "Erstes.rzt";
    std::filesystem::rename(rezept(o, {{20, 1}}), erstes);
    const auto zweites = o.pfad() / "Zweites.rzt";
    std::filesystem::rename(rezept(o, {{20, 2}}), zweites);
    const auto e = simuliere({"--temperatur", "0:25", "--dauer", "240", "--aktion", "1:S:klick:BitBtn17",
                              "--datei", erstes.string(), "--datei", zweites.string(),
                              "--aktion", "2:S:klick:Multistart.Button1", "--aktion", "2:S:klick:Multistart.Button5",
                              "--aktion", "3:S:klick:Multistart.BitBtn1", "--aktion", "4:start",
                              "--beobachte", "Multistart.Edit1,Multistart.Edit3,BitBtn1"});
    ASSERT_EQ(e.code, 0) << e.fehler;
    const auto spur = spurzeilen(e);
    ASSERT_GT(spur.size(), 200u);
    EXPECT_NE(feld(feld(spur[3], "Multistart.Edit1"), "Text").find("Erstes.rzt"), std::string::npos);
    EXPECT_NE(feld(feld(spur[3], "Multistart.Edit3"), "Text").find("Zweites.rzt"), std::string::npos);
    EXPECT_EQ(feld(feld(spur[4], "BitBtn1"), "Bild"), R"("Graphics\\Multiplay.bmp")");
    EXPECT_EQ(feld(feld(spur[5], "Multistart.Edit1"), "Text"), R"("")");  // taken by Start
    EXPECT_EQ(feld(spur[5], "Zustand"), R"("Laeuft")");
    // The first program (one minute) ends, the second (two minutes) follows at once.
    EXPECT_EQ(feld(spur[100], "Zustand"), R"("Laeuft")");
    EXPECT_EQ(feld(feld(spur[100], "Multistart.Edit3"), "Text"), R"("")");
    const bool hinweis = std::any_of(e.zeilen.begin(), e.zeilen.end(), [](const std::string& z) {
        return feld(z, "Text").find("Multi-Brauvorgang wurde beendet") != std::string::npos;
    });
    EXPECT_TRUE(hinweis);
}
