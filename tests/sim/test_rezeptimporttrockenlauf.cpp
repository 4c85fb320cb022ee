// A BeerXML recipe in the dry run: the source chosen by name, the file through --datei,
// its mash plan imported and brewed.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "sim/simlauf.h"

using namespace simtest;

TEST(SimRezeptImport, BeerXmlMaischplanWirdGebraut) {
    Ordner o;
    const auto xml = o.pfad() / "helles.xml";
    std::ofstream(xml) << "<RECIPE><NAME>Helles</NAME><BOIL_TIME>60</BOIL_TIME><MASH><MASH_STEPS>"
                          "<MASH_STEP><NAME>Maltose</NAME><STEP_TEMP>62.8</STEP_TEMP><STEP_TIME>30</STEP_TIME></MASH_STEP>"
                          "<MASH_STEP><NAME>Verzuckerung</NAME><STEP_TEMP>72</STEP_TEMP><STEP_TIME>20</STEP_TIME></MASH_STEP>"
                          "</MASH_STEPS></MASH></RECIPE>";
    const auto e = simuliere({"--aktion", "0:S:wert:ComboBoxQuelle=1", "--aktion", "0:S:klick:btnOpen", "--datei",
                              xml.string(), "--aktion", "0:S:klick:Button3", "--aktion", "1:start", "--kessel",
                              "start=60", "--dauer", "600"});
    ASSERT_EQ(e.code, 0) << e.fehler;
    const bool dialog = std::any_of(e.zeilen.begin(), e.zeilen.end(), [](const std::string& z) {
        return feld(z, "Dateidialog") == "\"oeffnen\"" && feld(z, "Filter").find("BeerXML") != std::string::npos;
    });
    EXPECT_TRUE(dialog);
    const auto spur = spurzeilen(e);
    ASSERT_GT(spur.size(), 200u);
    // Mashing in at the first step's 63 °C (62.8 rounded), and the brewer fills in the malt.
    EXPECT_EQ(feld(spur[10], "Solltemperatur"), "63.0");
    const bool gerufen = std::any_of(e.zeilen.begin(), e.zeilen.end(), [](const std::string& z) {
        return feld(z, "Dialog") == "\"Brauerruf\"" && feld(z, "Text").find("Malz einfüllen") != std::string::npos;
    });
    EXPECT_TRUE(gerufen);
}
