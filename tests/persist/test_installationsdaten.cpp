/*
 * Holds the data files below SUDLINO_DATEN against the program's own readers and writers. The
 * factory settings must match byte for byte what a default Einstellungen writes, the sample
 * recipes and the start settings must load without damage, and the help page is searched as raw
 * bytes. The tests only read, so the shipped files stay as they are.
 */
#include <gtest/gtest.h>

#include "base/textdatei.h"
#include "persist/einstellungsdatei.h"
#include "persist/rezeptdatei.h"

using namespace sudlino;

namespace {
const std::filesystem::path daten = SUDLINO_DATEN;
}

// The shipped factory settings are what a fresh program writes, read completely, and
// are written again unchanged.
TEST(Installationsdaten, WerkseinstellungenSindDieDesProgramms) {
    const auto datei = daten / "Setup" / "Standard_Setup.txt";
    const auto bytes = leseBytes(datei);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(*bytes, alsDateiinhalt(einstellungszeilen(Einstellungen())));
    Einstellungen gelesen;
    // Unlike the factory name, so the "Kessel 1" found after loading must come from the file and
    // not from the constructor.
    gelesen.setzeWert(EZ::KesselName, "anders");
    ASSERT_TRUE(EinstellungenLaden(datei, gelesen));
    EXPECT_EQ(gelesen.wert(EZ::KesselName), "Kessel 1");
    EXPECT_EQ(alsDateiinhalt(einstellungszeilen(gelesen)), *bytes);
}

TEST(Installationsdaten, BeispielrezepteLadenOhneFehler) {
    for (const char* name : {"Pils.rzt", "Weizen.rzt", "Kochen.rzt"}) {
        SCOPED_TRACE(name);
        const auto p = daten / "Rezepte" / name;
        const auto bytes = leseBytes(p);
        ASSERT_TRUE(bytes);
        // Ten rests with thirteen fields each give 130 lines.
        EXPECT_EQ(zerlegeZeilen(*bytes).size(), 130u);
        EXPECT_NE(bytes->find("\r\n"), std::string::npos);
        Rastplan plan;
        EXPECT_FALSE(RezeptLaden(p, plan).RezeptKorrupt);
        EXPECT_TRUE(plan[1].Rastwahl);
    }
    Rastplan pils;
    RezeptLaden(daten / "Rezepte" / "Pils.rzt", pils);
    EXPECT_EQ(pils[3].RastName, "Verzuckerung");
    EXPECT_EQ(pils[3].Solltemp, "72");
    EXPECT_TRUE(pils[3].Brauerruf);
    EXPECT_EQ(pils[3].RastMelde, "Jodprobe machen");
    EXPECT_FALSE(pils[5].Rastwahl);
}

TEST(Installationsdaten, StarteinstellungenVollstaendig) {
    Rastplan plan;
    // The defaults passed in ("x", "y", sensor 2, "0") all differ from the expected values; a line
    // missing from settings.txt would let one of them through.
    const auto e = StarteinstellungenLaden(daten / "Setup" / "settings.txt", plan, {"x", "y", 2, "0"});
    EXPECT_FALSE(e.RezeptKorrupt);
    EXPECT_EQ(e.werte.Alarmmodus, "Alarm pulsen");
    EXPECT_EQ(e.werte.Anzeigemodus, "Gesamtrast");
    EXPECT_EQ(e.werte.Sensorstartwahl, 0);
    EXPECT_EQ(e.werte.Vorlaufzeit, "10");
    EXPECT_EQ(plan[1].RastName, "Einmaischen");
}

TEST(Installationsdaten, HilfeseiteIstUtf8Html) {
    const auto bytes = leseBytes(daten / "Help" / "Help.html");
    ASSERT_TRUE(bytes);
    EXPECT_NE(bytes->find("<meta charset=\"utf-8\">"), std::string::npos);
    // Compared as bytes: a page saved as Windows-1252 would fail here whatever its meta tag says.
    EXPECT_NE(bytes->find("Bei Rasttemperaturüberschreitung"), std::string::npos);
    EXPECT_NE(bytes->find("01.01.00 00:00:00;0;21.0"), std::string::npos);
}
