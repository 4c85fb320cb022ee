// sudlino-import with recipe files: the options and exit codes of sudlino-kbh, the source
// told by the content, and nothing written from a recipe no plan can be made of.
#include <gtest/gtest.h>


#include "base/textdatei.h"
#include "befehlslauf.h"
#include "gemeinsam/tempordner.h"

using namespace sudlino;
using namespace sudlino::test;

namespace {
// Every run in these tests goes through here, so the program under test is named once; the other
// command line test calls lauf without that second argument.
Lauf importiere(const std::vector<std::string>& arg) { return lauf(arg, "sudlino-import"); }

// Amounts are in kilograms and times in minutes, as BeerXML has them: 0.03 becomes "30 g Saaz",
// and the dry hop's 7200 minutes become 7200 / 60 / 24 = 5 days. The second recipe has no mash on
// purpose: it can give a boil plan but no mash plan, and both outcomes are tested.
constexpr std::string_view ZweiRezepte = R"(<?xml version="1.0" encoding="UTF-8"?>
<RECIPES>
 <RECIPE><NAME>Pils</NAME><BOIL_TIME>60</BOIL_TIME>
  <HOPS><HOP><NAME>Saaz</NAME><AMOUNT>0.03</AMOUNT><USE>Boil</USE><TIME>60</TIME></HOP>
   <HOP><NAME>Saaz</NAME><AMOUNT>0.02</AMOUNT><USE>Dry Hop</USE><TIME>7200</TIME></HOP></HOPS>
  <MASH><MASH_STEPS><MASH_STEP><NAME>Maltose</NAME><TYPE>Infusion</TYPE><STEP_TEMP>63</STEP_TEMP>
   <STEP_TIME>45</STEP_TIME></MASH_STEP></MASH_STEPS></MASH></RECIPE>
 <RECIPE><NAME>Extrakt</NAME><BOIL_TIME>45</BOIL_TIME></RECIPE>
</RECIPES>
)";
}  // namespace

TEST(ImportBefehl, RezepteEinerDateiListenUndWaehlen) {
    Tempordner t;
    const std::string xml = (t / "rezepte.xml").string(), json = (t / "mmum.txt").string();
    schreibeRoh(xml, ZweiRezepte);
    // The rest's temperature and time are strings here while the boil time is a number; the plan
    // at the end of the test shows that the text "65" is read as 65 °C.
    schreibeRoh(json, R"({"Name": "Alt", "Infusion_Rasttemperatur1": "65", "Infusion_Rastzeit1": "60",
                          "Kochzeit_Wuerze": 70})");
    EXPECT_EQ(importiere({xml, "--liste"}).aus, "1\tPils\n2\tExtrakt\n");
    EXPECT_EQ(importiere({json, "--liste"}).aus, "1\tAlt\n");  // JSON by its content, whatever the name

    const std::string rzt = (t / "p.rzt").string();
    // Without a choice the first recipe; by name; by number.
    for (const auto& wahl : std::vector<std::vector<std::string>>{{}, {"--rezept", "Pils"}, {"--rezept", "1"}}) {
        std::vector<std::string> arg{xml, "--plan", "gesamt", "--datei", rzt, "--kochtemperatur", "98"};
        arg.insert(arg.end(), wahl.begin(), wahl.end());
        const Lauf l = importiere(arg);
        // ASSERT leaves the test at once, since the lines below dereference and index the written
        // file without a check.
        ASSERT_EQ(l.ende, 0) << l.fehler;
        // The dry hop is told, not lost.
        EXPECT_NE(l.fehler.find("sudlino-import: Hinweis: Stopfhopfen, nicht im Plan: 20 g Saaz, 5 Tage."),
                  std::string::npos)
            << l.fehler;
        const auto z = *leseZeilen(rzt);
        EXPECT_EQ(z[0], "63");  // mashing in at the first step
        EXPECT_EQ(z[2], "63");
        EXPECT_EQ(z[4], "98");  // the first boil rest at the boil temperature
        EXPECT_EQ(z[70], "Malz einfüllen");
        // This text belongs to the same rest as z[4]. Target temperatures take every second line
        // and texts every line from 70, so the third rest has 2 * 2 = 4 and 70 + 2 = 72.
        EXPECT_EQ(z[72], "30 g Saaz");
        // Without this the next choice could pass on the file the previous one wrote.
        std::filesystem::remove(rzt);
    }
    EXPECT_EQ(importiere({xml, "--position", "7", "--plan", "kochen", "--datei", rzt}).ende, 0);  // the last
    EXPECT_EQ((*leseZeilen(rzt))[1], "45");
    const Lauf plan = importiere({json, "--maischeplan"});
    EXPECT_EQ(plan.aus.substr(0, plan.aus.find('\n')), "Einmaischen - 65°C - 0 min.");
}

TEST(ImportBefehl, FehlerNennenDenGrundUndSchreibenNichts) {
    Tempordner t;
    const std::string xml = (t / "rezepte.xml").string(), rzt = (t / "p.rzt").string();
    schreibeRoh(xml, ZweiRezepte);
    schreibeRoh(t / "kaputt.json", R"({"Name": "Kaputt", "Infusion_Rasttemperatur1": 165, "Infusion_Rastzeit1": 60})");
    schreibeRoh(t / "leer.xml", "");
    struct Fall {
        std::vector<std::string> arg;
        int ende;
        std::string meldung;
    };
    // 2 stands for input or options that cannot be used, 1 for a target that cannot be written.
    // The one case ending with 0 shows that --liste does not look up the recipe chosen, so an
    // unknown name does no harm there. Its empty message is found in any output, so only the code
    // is tested.
    const Fall faelle[] = {
        {{xml, "--rezept", "3", "--plan", "maische", "--datei", rzt}, 2, "kein Rezept \"3\" in der Datei (2 Rezepte"},
        {{xml, "--rezept", "Bock", "--liste"}, 0, ""},
        {{xml, "--rezept", "Bock", "--plan", "maische", "--datei", rzt}, 2, "kein Rezept \"Bock\""},
        {{xml, "--rezept", "Extrakt", "--plan", "gesamt", "--datei", rzt}, 2, "keinen Maischplan"},
        {{xml, "--filter", "gebraut", "--liste"}, 2, "nur für KBH Datenbanken"},
        {{xml, "--quelle", "mmum", "--liste"}, 2, "kein gültiges JSON"},
        {{xml, "--quelle", "rezeptbuch", "--liste"}, 2, "--quelle braucht beerxml, mmum oder kbh"},
        {{xml, "--rezept", "1", "--position", "1", "--liste"}, 2, "--rezept nicht zusammen"},
        {{(t / "kaputt.json").string(), "--plan", "maische", "--datei", rzt}, 2,
         "Rast 1: die Temperatur 165 °C liegt nicht zwischen 0 und 110 °C. Nichts geschrieben."},
        {{(t / "leer.xml").string(), "--quelle", "beerxml", "--liste"}, 2, "kein gültiges XML"},
        {{(t / "fehlt.xml").string(), "--liste"}, 2, "nicht gefunden"},
        {{xml, "--plan", "maische", "--datei", (t / "fehlt" / "p.rzt").string()}, 1, "kann nicht geschrieben werden"},
    };
    for (const auto& f : faelle) {
        const Lauf l = importiere(f.arg);
        // All cases fail at the same source lines, so the joined arguments are what tells them
        // apart in the output.
        std::string befehl;
        for (const auto& a : f.arg) befehl += a + " ";
        EXPECT_EQ(l.ende, f.ende) << befehl << "\n" << l.fehler;
        EXPECT_NE(l.fehler.find(f.meldung), std::string::npos) << befehl << "\n" << l.fehler;
        // All cases share this path and nothing removes the file: one written by mistake also
        // fails every case after it. The case with the unwritable target names a path in a missing
        // folder instead.
        EXPECT_FALSE(std::filesystem::exists(rzt)) << befehl;
    }
    EXPECT_NE(importiere({"--help"}).aus.find("sudlino-import DATEI [--quelle kbh|beerxml|mmum]"), std::string::npos);
}
