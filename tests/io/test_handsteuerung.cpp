// Manual control of outputs whose regulators run: the regulator goes on, the output
// stays as the brewer set it, and back in automatic the regulator decides at once.
#include <gtest/gtest.h>

#include "gemeinsam/steuerausgabe.h"
#include "io/ausgabeumgebung.h"

namespace sudlino::test {
namespace {

struct HeizungVonHand : ::testing::Test {
    Ausgabeumgebung u;
    void SetUp() override {
        u.mw.Solltemperatur = 65;
        u.mw.Isttemperatur = 60;
        u.mw.PulsEin = 5;
        u.mw.PulsAus = 5;
    }
    void temperatur(double ist) { u.mw.Isttemperatur = ist; }
};

TEST_F(HeizungVonHand, HandsteuerungLaesstReglerLaufenAberDenAktorInRuhe) {
    temperatur(64);
    u.starten();
    u.laufe(1000);
    ASSERT_TRUE(u.ein(Ausgang::Heizung));
    u.hand.Modusknopf(Ausgang::Heizung);  // "Manuell" → "Auto"
    EXPECT_EQ(u.anzeige.text(Steuer::Button13), "Auto");
    EXPECT_FALSE(u.ein(Ausgang::Heizung));
    EXPECT_TRUE(u.anzeige.aktiv(Steuer::Button9));
    u.hand.Schaltknopf(Ausgang::Heizung);
    ASSERT_TRUE(u.ein(Ausgang::Heizung));

    // The pulse timers keep alternating; the heater stays as the brewer set it.
    bool einGesehen = false, ausGesehen = false;
    for (int i = 0; i < 40; ++i) {
        u.laufe(500);
        einGesehen |= u.zeit.TimerHEin.aktiv();
        ausGesehen |= u.zeit.TimerHAus.aktiv();
        EXPECT_TRUE(u.ein(Ausgang::Heizung));
    }
    EXPECT_TRUE(einGesehen && ausGesehen);
    temperatur(70);
    u.laufe(5000);
    EXPECT_TRUE(u.ein(Ausgang::Heizung));

    // Back to automatic: off, and the regulator decides at once.
    temperatur(60);
    const uint64_t jetzt = u.schleife.jetzt();
    u.hand.Modusknopf(Ausgang::Heizung);
    EXPECT_EQ(u.anzeige.text(Steuer::Button13), "Manuell");
    EXPECT_FALSE(u.anzeige.aktiv(Steuer::Button9));
    EXPECT_EQ(u.anzeige.text(Steuer::Button9), "Heizung Ein");
    EXPECT_TRUE(u.ein(Ausgang::Heizung));
    EXPECT_EQ(u.wechselVon(Ausgang::Heizung).back().zeit, jetzt);
}

TEST_F(HeizungVonHand, RueckkehrZurAutomatikMitPauseNullHeiztSofort) {
    // The 0 left on TimerHEin must not pass for a running cycle with pause 0.
    u.mw.PulsAus = 0;
    temperatur(64);
    u.starten();
    u.laufe(1000);
    u.hand.Modusknopf(Ausgang::Heizung);
    u.hand.Modusknopf(Ausgang::Heizung);
    EXPECT_TRUE(u.ein(Ausgang::Heizung));
}

TEST(Handsteuerung, PumpeZurueckInDieAutomatikStartetKeinenKuehlregler) {
    Ausgabeumgebung u;
    u.einst.kopieAendern().relais4 = "Pumpe";
    u.mw.Solltemperatur = 20;
    u.mw.Isttemperatur = 25;
    u.starten();
    u.laufe(10000);
    EXPECT_FALSE(u.zeit.TimerKSet.aktiv());
    EXPECT_TRUE(u.wechselVon(Ausgang::Pumpe).empty());
    // Handing the pump back to automatic does not let a cooling decision switch it.
    u.hand.Modusknopf(Ausgang::Pumpe);
    u.hand.Modusknopf(Ausgang::Pumpe);
    u.laufe(5000);
    EXPECT_FALSE(u.ein(Ausgang::Pumpe));
    EXPECT_EQ(u.anzeige.bild(Steuer::Image4), "Graphics\\Pumpe-aus.bmp");
}

}  // namespace
}  // namespace sudlino::test
