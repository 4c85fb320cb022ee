// Recipe files on the page "Rezept Import": the source choice, its open dialog, stepping
// through a file's recipes, the plans imported like a KBH plan, and the brewer told why
// a recipe gives no plan.
#include <gtest/gtest.h>

#include "gemeinsam/testzugang.h"
#include "ui/startumgebung.h"

using namespace sudlino;
using namespace sudlino::test;

namespace {
constexpr std::string_view Rezepte = R"(<RECIPES>
 <RECIPE><NAME>Pils</NAME><BOIL_TIME>60</BOIL_TIME>
  <HOPS><HOP><NAME>Saaz</NAME><AMOUNT>0.03</AMOUNT><USE>Boil</USE><TIME>60</TIME></HOP>
   <HOP><NAME>Citra</NAME><AMOUNT>0.02</AMOUNT><USE>Dry Hop</USE><TIME>7200</TIME></HOP></HOPS>
  <MASH><MASH_STEPS><MASH_STEP><NAME>Maltose</NAME><TYPE>Infusion</TYPE><STEP_TEMP>63</STEP_TEMP>
   <STEP_TIME>45</STEP_TIME></MASH_STEP></MASH_STEPS></MASH></RECIPE>
 <RECIPE><NAME>Kaputt</NAME><BOIL_TIME>60</BOIL_TIME>
  <MASH><MASH_STEPS><MASH_STEP><NAME>Heiss</NAME><STEP_TEMP>140</STEP_TEMP><STEP_TIME>45</STEP_TIME></MASH_STEP>
  </MASH_STEPS></MASH></RECIPE>
</RECIPES>
)";

class RezeptImport : public Startumgebung {
protected:
    RezeptImport() {
        einstellungenSchreiben("Setup/Setup.txt", {{EZ::KesselName, "Kessel 2"}});
        starten();
        schreibeRoh(datei("rezepte.xml"), Rezepte);
        dialoge.gezeigt.clear();
    }
    const KbhSeitenzustand& seite() { return s->fenster().kbhseite().zustand(); }
};
}  // namespace

TEST_F(RezeptImport, BeerXmlDateiWaehlenBlaetternUndImportieren) {
    EXPECT_EQ(s->trockenlauf().anzeige().text(Steuer::btnOpen), "KBH Datenbank laden");
    ASSERT_TRUE(s->positionGeaendert("ComboBoxQuelle", 1));
    EXPECT_EQ(s->trockenlauf().anzeige().text(Steuer::btnOpen), "BeerXML Datei laden");
    EXPECT_FALSE(s->trockenlauf().anzeige().aktiv(Steuer::ComboBox43));  // files have no brew filter
    EXPECT_FALSE(s->trockenlauf().anzeige().aktiv(Steuer::Button3));

    dateidialoge.antworten = {datei("rezepte.xml")};
    ASSERT_TRUE(s->klick("btnOpen"));
    ASSERT_EQ(dateidialoge.anfragen.size(), 1u);
    EXPECT_EQ(dateidialoge.anfragen[0].titel, "BeerXML Datei laden");
    EXPECT_EQ(seite().Edit89, "1 / 2");
    EXPECT_EQ(seite().ebName, "Pils");
    ASSERT_FALSE(seite().memMaisch.empty());
    EXPECT_EQ(seite().memMaisch.front(), "Einmaischen - 63°C - 0 min.");
    EXPECT_EQ(seite().memMaisch.back(), "Stopfhopfen, nicht im Plan: 20 g Citra, 5 Tage.");
    EXPECT_TRUE(s->trockenlauf().anzeige().aktiv(Steuer::Button12));

    ASSERT_TRUE(s->klick("Button12"));
    EXPECT_TRUE(dialoge.gezeigt.empty());
    EXPECT_EQ(test::teile(*s).titel.rezeptname(), "temp");
    EXPECT_EQ(test::teile(*s).titel.fenstertitel(), "Sudlino V 1.64 - Kessel 2 - Gesamt - Pils");
    EXPECT_EQ(s->trockenlauf().rastplan()[1].RastMelde, "Malz einfüllen");
    EXPECT_EQ(s->trockenlauf().rastplan()[3].RastMelde, "30 g Saaz");

    // The second recipe cannot be brewed: the page says why, the buttons are off, and a
    // click by name writes nothing.
    ASSERT_TRUE(s->positionGeaendert("ScrollBar1", 1));
    EXPECT_EQ(seite().ebName, "Kaputt");
    EXPECT_NE(seite().memMaisch.back().find("Kein Plan möglich: Rast 1 \"Heiss\": die Temperatur 140 °C"),
              std::string::npos);
    EXPECT_FALSE(s->trockenlauf().anzeige().aktiv(Steuer::Button3));
    EXPECT_TRUE(s->trockenlauf().anzeige().aktiv(Steuer::ScrollBar1));  // the way back to the first stays open
    ASSERT_TRUE(s->klick("Button3"));
    ASSERT_EQ(dialoge.gezeigt.size(), 1u);
    EXPECT_NE(dialoge.gezeigt[0].text.find("Es wurde nichts geschrieben."), std::string::npos);
    EXPECT_EQ(test::teile(*s).titel.fenstertitel(), "Sudlino V 1.64 - Kessel 2 - Gesamt - Pils");
}

TEST_F(RezeptImport, MmumDateiUndUnlesbareDatei) {
    schreibeRoh(datei("dunkel.json"), R"({"Name": "Dunkel", "Infusion_Einmaischtemperatur": 57,
        "Infusion_Rasttemperatur1": "62", "Infusion_Rastzeit1": "40", "Abmaischtemperatur": 78, "Kochzeit_Wuerze": 80})");
    ASSERT_TRUE(s->positionGeaendert("ComboBoxQuelle", 2));
    dateidialoge.antworten = {datei("dunkel.json"), datei("rezepte.xml"), datei("dunkel.json")};
    ASSERT_TRUE(s->klick("btnOpen"));
    EXPECT_EQ(dateidialoge.anfragen[0].titel, "MMuM Datei laden");
    EXPECT_EQ(seite().ebName, "Dunkel");
    ASSERT_TRUE(s->klick("Button3"));
    EXPECT_EQ(s->trockenlauf().rastplan()[3].RastName, "Abmaischen");
    EXPECT_EQ(s->trockenlauf().rastplan()[3].Solltemp, "78");

    // An XML file chosen as MMuM: the brewer is told, the page shows no recipe.
    ASSERT_TRUE(s->klick("btnOpen"));
    ASSERT_EQ(dialoge.gezeigt.size(), 1u);
    EXPECT_NE(dialoge.gezeigt[0].text.find("kein gültiges JSON"), std::string::npos);
    EXPECT_EQ(seite().ebName, "");
    EXPECT_FALSE(s->trockenlauf().anzeige().aktiv(Steuer::Button3));

    // Back to KBH, whose page shows nothing until a database is opened.
    ASSERT_TRUE(s->klick("btnOpen"));  // the MMuM recipe again
    ASSERT_TRUE(s->positionGeaendert("ComboBoxQuelle", 0));
    EXPECT_EQ(seite().ebName, "");
    EXPECT_TRUE(seite().memMaisch.empty());
    EXPECT_EQ(s->trockenlauf().anzeige().text(Steuer::btnOpen), "KBH Datenbank laden");
    EXPECT_TRUE(s->trockenlauf().anzeige().aktiv(Steuer::ComboBox43));
}
