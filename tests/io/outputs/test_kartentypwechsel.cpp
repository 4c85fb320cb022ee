/*
 * Runs the card-type change for each of five card types and checks that the relay codes fall back
 * to 1 to 4, that the type is stored, and which controls become visible. The codes are read both
 * as settings values and from the struct of kopieAendern(), so a reset that reaches just one of
 * them fails.
 */
#include <gtest/gtest.h>

#include "base/anzeige.h"
#include "core/einstellungen.h"
#include "io/outputs/kartentypwechsel.h"

using namespace sudlino;

TEST(Kartentypwechsel, RelaisZurueckUndDieFelderDerKarte) {
    const struct {
        const char* typ;
        bool index, port, knopf;
    } faelle[] = {
        {"Denkovi", true, false, false},   {"SainSmart", true, false, false}, {"KMTronic", false, true, false},
        {"ICStation", false, true, true},  {"IO-Warrior-Basis", false, false, false},
    };
    for (const auto& f : faelle) {
        Einstellungen einst;
        Anzeige anzeige;
        // Every code starts different from its default, so the 1, 2, 3 and 4 expected below can
        // come from the change alone.
        for (int i = 0; i < 4; ++i) einst.setzeWert(EZ::USBHeizung + i, "Code");
        einst.kopieAendern().usbRelais = {19, 19, 8, 7};
        einst.setzeWert(EZ::Kartentyp, f.typ);
        EXPECT_EQ(Kartentypwechsel(einst, anzeige), f.knopf) << f.typ;  // ICStation: re-initialise now
        for (int i = 0; i < 4; ++i) EXPECT_EQ(einst.wert(EZ::USBHeizung + i), std::to_string(i + 1)) << f.typ;
        EXPECT_EQ(einst.kopieAendern().usbRelais, (std::array<int, 4>{1, 2, 3, 4})) << f.typ;
        EXPECT_EQ(einst.kopieAendern().kartentyp, f.typ);
        EXPECT_EQ(anzeige.sichtbar(Steuer::ComboBox16), f.index) << f.typ;
        EXPECT_EQ(anzeige.sichtbar(Steuer::Label111), f.index) << f.typ;
        EXPECT_EQ(anzeige.sichtbar(Steuer::ComboBox7), f.port) << f.typ;
        EXPECT_EQ(anzeige.sichtbar(Steuer::Label76), f.port) << f.typ;
        EXPECT_EQ(anzeige.sichtbar(Steuer::Button21), f.knopf) << f.typ;
    }
}
