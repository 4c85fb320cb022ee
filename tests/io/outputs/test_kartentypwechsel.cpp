/*
 * Checks what a change of card type does to the settings: the four relay choices return to 1 to 4
 * in both the rows and the working copy, and the result tells whether the card must be initialised
 * again.
 */
#include <gtest/gtest.h>

#include "core/einstellungen.h"
#include "io/outputs/kartentypwechsel.h"

using namespace sudlino;

TEST(Kartentypwechsel, RelaisZurueckUndNurDieICStationWirdNeuInitialisiert) {
    const struct {
        const char* typ;
        bool neuinitialisieren;
    } faelle[] = {
        {"Denkovi", false}, {"SainSmart", false}, {"KMTronic", false}, {"ICStation", true}, {"IO-Warrior-Basis", false},
    };
    for (const auto& f : faelle) {
        Einstellungen einst;
        for (const int zeile : EZ::USBRelais) einst.setzeWert(zeile, "Code");
        // Each entry differs from its place in 1, 2, 3, 4, so a relay that was not reset would
        // show.
        einst.kopieAendern().usbRelais = {19, 19, 8, 7};
        einst.setzeWert(EZ::Kartentyp, f.typ);
        EXPECT_EQ(Kartentypwechsel(einst), f.neuinitialisieren) << f.typ;
        for (size_t i = 0; i < EZ::USBRelais.size(); ++i)
            EXPECT_EQ(einst.wert(EZ::USBRelais[i]), std::to_string(i + 1)) << f.typ;
        EXPECT_EQ(einst.kopie().usbRelais, (std::array<int, 4>{1, 2, 3, 4})) << f.typ;
        EXPECT_EQ(einst.kopie().kartentyp, f.typ);
    }
}

TEST(Kartentypwechsel, EinUnbekannterTypBleibtAlsArbeitskopie) {
    Einstellungen einst;
    ASSERT_TRUE(einst.anwenden(EZ::Kartentyp, "Conrad"));
    EXPECT_EQ(einst.wert(EZ::Kartentyp), "");
    EXPECT_FALSE(Kartentypwechsel(einst));
    // The change must leave the applied text in the working copy, although karte() finds no kind
    // for it.
    EXPECT_EQ(einst.kopie().kartentyp, "Conrad");
    EXPECT_FALSE(einst.kopie().karte().has_value());
}
