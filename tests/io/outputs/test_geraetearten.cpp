#include <gtest/gtest.h>

#include <set>

#include "base/installation.h"
#include "core/einstellungen.h"
#include "core/geraetearten.h"
#include "io/outputs/relaisausgabe.h"
#include "io/outputs/steckdosenarten.h"

using namespace sudlino;

// Each kind of the settings' list has its driver, in the order of the list; the kinds
// that switch themselves off are re-armed by the plug channel.
TEST(Geraetearten, JedeSteckdosenartHatIhrenTreiber) {
    Installation inst;
    const auto arten = steckdosenarten(inst);
    const auto liste = auswahltexte(Steckdosentyp{});
    ASSERT_EQ(arten.size(), liste.size());
    const struct {
        Steckdosentyp typ;
        bool selbstabschaltend;
    } erwartet[] = {{Steckdosentyp::Edimax, false},
                    {Steckdosentyp::Tasmota, true},
                    {Steckdosentyp::Shelly, true},
                    {Steckdosentyp::ShellyPlus, true}};
    ASSERT_EQ(std::size(erwartet), arten.size());
    for (size_t i = 0; i < arten.size(); ++i) {
        EXPECT_EQ(arten[i]->typ(), liste[i].wert) << liste[i].datei;
        EXPECT_EQ(arten[i]->typ(), erwartet[i].typ) << liste[i].datei;
        EXPECT_EQ(arten[i]->selbstabschaltend(), erwartet[i].selbstabschaltend) << liste[i].datei;
    }
}

TEST(Geraetearten, JedeKarteHatIhrenEigenenKanal) {
    std::set<Kanal> kanaele;
    for (const auto& karte : auswahltexte(Kartentyp{})) {
        Kanal k = Kanal::LPT;
        Einstellungen einst;
        ASSERT_TRUE(einst.anwenden(EZ::Kartentyp, karte.datei));
        ASSERT_TRUE(usbKanal(einst.kopie().karte(), k)) << karte.datei;
        EXPECT_EQ(k, kanalDerKarte(karte.wert)) << karte.datei;
        EXPECT_TRUE(kanaele.insert(k).second) << karte.datei;
        EXPECT_NE(k, Kanal::LPT);
        EXPECT_NE(k, Kanal::BATCH);
        EXPECT_NE(k, Kanal::WLAN);
    }
    // A type read from a file that none of the kinds has gives no channel.
    Kanal k = Kanal::LPT;
    Einstellungen einst;
    ASSERT_TRUE(einst.anwenden(EZ::Kartentyp, "Conrad"));
    EXPECT_FALSE(usbKanal(einst.kopie().karte(), k));
}
