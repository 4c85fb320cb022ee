#include <gtest/gtest.h>

#include "base/textdatei.h"
#include "gemeinsam/tempordner.h"

using namespace sudlino;
using sudlino::test::Tempordner;
using Zeilen = std::vector<std::string>;

TEST(Textdatei, ZeilenendenBeimLesen) {
    const struct {
        const char* inhalt;
        Zeilen zeilen;
    } faelle[] = {
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb\n", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\r\nb\nc\rd", {"a", "b", "c", "d"}},
        {"a\n\nb", {"a", "", "b"}},
        {"a\n\r\nb", {"a", "", "b"}},
        {"a\r\r\nb", {"a", "", "b"}},  // CR alone, then CR LF
        {"", {}},
        {"\r\n", {""}},
        {"ohne Ende", {"ohne Ende"}},
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(zerlegeZeilen(f.inhalt), f.zeilen) << testing::PrintToString(f.inhalt);
        // The short way of the temperature tick counts and ends the same.
        const LetzteZeile l = letzteZeileVon(f.inhalt);
        EXPECT_EQ(l.anzahl, f.zeilen.size()) << testing::PrintToString(f.inhalt);
        EXPECT_EQ(l.zeile, f.zeilen.empty() ? "" : f.zeilen.back()) << testing::PrintToString(f.inhalt);
    }
    EXPECT_EQ(letzteZeileVon("x\r\n01.01.26 10:00:00;21.5\x80\r\n").zeile, "01.01.26 10:00:00;21.5€");
}

TEST(Textdatei, SchreibtCp1252MitCrLfUndLiestZurueck) {
    Tempordner ordner;
    const auto datei = ordner.pfad / "Rezept.txt";
    const Zeilen zeilen = {"Maischen;63.0", "Würze €", ""};
    ASSERT_TRUE(schreibeZeilen(datei, zeilen));
    EXPECT_EQ(leseBytes(datei), "Maischen;63.0\r\nW\xFCrze \x80\r\n\r\n");
    EXPECT_EQ(leseZeilen(datei), zeilen);

    // Replacing leaves only the new file behind, no temporary one.
    ASSERT_TRUE(schreibeZeilen(datei, {"neu"}));
    EXPECT_EQ(leseZeilen(datei), Zeilen{"neu"});
    int eintraege = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(ordner.pfad)) ++eintraege;
    EXPECT_EQ(eintraege, 1);

    const auto kopie = ordner.pfad / "Kopie.txt";
    ASSERT_TRUE(kopiereDatei(datei, kopie));
    EXPECT_EQ(leseBytes(kopie), "neu\r\n");

    // A script copied into a new installation can still be started.
    namespace fs = std::filesystem;
    fs::permissions(datei, fs::perms(0755));
    ASSERT_TRUE(kopiereDatei(datei, ordner.pfad / "Skript.sh"));
    EXPECT_EQ(fs::status(ordner.pfad / "Skript.sh").permissions(), fs::perms(0755));
}

TEST(Textdatei, FehlerNennenDenGrund) {
    Tempordner ordner;
    const auto fehlt = ordner.pfad / "fehlt" / "Setup.txt";
    std::string fehler;
    EXPECT_FALSE(schreibeZeilen(fehlt, {"x"}, &fehler));
    EXPECT_NE(fehler.find(fehlt.string()), std::string::npos) << fehler;
    EXPECT_GT(fehler.size(), fehlt.string().size() + 2) << fehler;
    EXPECT_FALSE(std::filesystem::exists(ordner.pfad / "fehlt"));

    fehler.clear();
    EXPECT_EQ(leseZeilen(ordner.pfad / "nicht.txt", &fehler), std::nullopt);
    EXPECT_FALSE(fehler.empty());
    fehler.clear();
    EXPECT_FALSE(kopiereDatei(ordner.pfad / "nicht.txt", ordner.pfad / "ziel.txt", &fehler));
    EXPECT_FALSE(fehler.empty());
    EXPECT_FALSE(std::filesystem::exists(ordner.pfad / "ziel.txt"));
}
