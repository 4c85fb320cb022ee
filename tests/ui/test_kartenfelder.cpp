/*
 * Checks which connection fields the settings page offers for a relay card, and that the boxes for
 * device kinds match the tables behind them. The card tests set a type, call KartenfelderZeigen
 * and read the visibility back from the display. The last test goes through the field description
 * of a box instead: it picks entries by index and looks at the name that lands in the settings.
 */
#include <gtest/gtest.h>

#include "base/anzeige.h"
#include "core/einstellungen.h"
#include "ui/einstellungsfelder.h"
#include "ui/kartenfelder.h"

using namespace sudlino;

TEST(Kartenfelder, JedeKarteZeigtDieFelderDieSieBraucht) {
    // index covers ComboBox16 with Label111, port covers ComboBox7 with Label76, knopf is
    // Button21. A box and its label must show and hide together.
    const struct {
        const char* typ;
        bool index, port, knopf;
    } faelle[] = {
        {"Denkovi", true, false, false},  {"SainSmart", true, false, false}, {"KMTronic", false, true, false},
        {"ICStation", false, true, true}, {"IO-Warrior-Basis", false, false, false},
    };
    for (const auto& f : faelle) {
        Einstellungen einst;
        Anzeige anzeige;
        einst.setzeWert(EZ::Kartentyp, f.typ);
        KartenfelderZeigen(einst, anzeige);
        EXPECT_EQ(anzeige.sichtbar(Steuer::ComboBox16), f.index) << f.typ;
        EXPECT_EQ(anzeige.sichtbar(Steuer::Label111), f.index) << f.typ;
        EXPECT_EQ(anzeige.sichtbar(Steuer::ComboBox7), f.port) << f.typ;
        EXPECT_EQ(anzeige.sichtbar(Steuer::Label76), f.port) << f.typ;
        EXPECT_EQ(anzeige.sichtbar(Steuer::Button21), f.knopf) << f.typ;
    }
}

TEST(Kartenfelder, OhneAuswahlGiltDieKarteInKraftUndEinUnbekannterTypZeigtKeinFeld) {
    Einstellungen einst;
    Anzeige anzeige;
    // Two places hold the card type: the copy in force and the stored choice. With the choice
    // empty the copy decides, so KMTronic brings up the port field.
    einst.kopieAendern().kartentyp = "KMTronic";
    einst.setzeWert(EZ::Kartentyp, "");
    KartenfelderZeigen(einst, anzeige);
    EXPECT_TRUE(anzeige.sichtbar(Steuer::ComboBox7));
    EXPECT_FALSE(anzeige.sichtbar(Steuer::ComboBox16));

    // Same display as before, so the port field shown for KMTronic has to be hidden again, not
    // merely left out.
    einst.kopieAendern().kartentyp = "Conrad";
    KartenfelderZeigen(einst, anzeige);
    for (const Steuer s : {Steuer::ComboBox16, Steuer::Label111, Steuer::ComboBox7, Steuer::Label76, Steuer::Button21})
        EXPECT_FALSE(anzeige.sichtbar(s));
}

// The pages show each kind by its shown name, and a pick stores its name in the file.
TEST(Geraetearten, DieSeitenZeigenUndSpeichernDieArten) {
    const auto pruefe = [](Steuer feld, const auto& arten) {
        const Einstellungsfeld* f = einstellungsfeld(feld);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(angezeigteEintraege(*f), angezeigteTexte(arten));
        Einstellungen einst;
        for (size_t i = 0; i < std::size(arten); ++i) {
            // The settings are kept through the loop, so a pick must replace the one before it.
            waehleEintrag(einst, *f, static_cast<int>(i));
            EXPECT_EQ(einst.wert(f->zeile), arten[i].datei);
            EXPECT_EQ(angezeigterIndex(einst, *f), static_cast<int>(i));
        }
    };
    pruefe(Steuer::ComboBox2, Kartenarten);
    pruefe(Steuer::ComboBox39, Quellenarten);
    pruefe(Steuer::ComboBoxSteckdose1, Steckdosenarten);
    pruefe(Steuer::ComboBox28, RelaisverwendungTexte);
    EXPECT_EQ(einstellungsfeld(Steuer::ComboBoxSteckdose1)->hinweis, steckdosentypHinweis());
}
