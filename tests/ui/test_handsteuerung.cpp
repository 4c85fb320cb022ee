// Manual control with the view that paints it: the buttons, the views of the process page,
// and outputs whose regulators run (the regulator goes on, the output stays as the brewer
// set it, and back in automatic the regulator decides at once).
#include <gtest/gtest.h>

#include "gemeinsam/steuerausgabe.h"
#include "io/ausgabeumgebung.h"
#include "ui/handansicht.h"

namespace sudlino::test {
namespace {

struct Handumgebung : Ausgabeumgebung {
    Handansicht ansicht{hand, anzeige, aktoren, schalt, bp, einst};
};

struct Handbetrieb : ::testing::Test {
    Handumgebung u;
};

struct HeizungVonHand : ::testing::Test {
    Handumgebung u;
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
    Handumgebung u;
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

TEST_F(Handbetrieb, HandknopfOhneLaufendenProzess) {
    u.einst.setzeFlag(EZ::LPT, true);
    u.einst.setzeWert(EZ::LPTRelais[1], "5");
    u.hand.Schaltknopf(Ausgang::Ruehrwerk);
    EXPECT_EQ(u.aktoren[Ausgang::Ruehrwerk], 5);
    EXPECT_EQ(u.anzeige.text(Steuer::Button8), "Rührwerk Aus");
    EXPECT_EQ(u.anzeige.bild(Steuer::Image3), "Graphics\\Ruehrwerk-ein.bmp");
    EXPECT_EQ(u.ausgabe.werte().LPTSumme, 16);
    u.hand.Schaltknopf(Ausgang::Ruehrwerk);
    EXPECT_EQ(u.aktoren[Ausgang::Ruehrwerk], 0);
    EXPECT_EQ(u.anzeige.text(Steuer::Button8), "Rührwerk Ein");
    EXPECT_EQ(u.anzeige.bild(Steuer::Image3), "Graphics\\Ruehrwerk-aus.bmp");

    // The third output by its name.
    u.hand.Schaltknopf(Ausgang::Pumpe);
    EXPECT_EQ(u.anzeige.text(Steuer::Button10), "Kühlung Aus");
    EXPECT_EQ(u.anzeige.bild(Steuer::Image4), "Graphics\\Kühlung-ein.bmp");
}

TEST_F(Handbetrieb, AnsichtenUndRueckgabeAnDieRegler) {
    u.einst.setzeFlag(EZ::ArduinoZusatzfunktionen, true);
    u.hand.ManuelleAnsicht();
    for (const Steuer p : {Steuer::Panel6, Steuer::Panel8, Steuer::Panel10, Steuer::Panel14, Steuer::Panel13, Steuer::Panel15, Steuer::BitBtn10, Steuer::BitBtn66})
        EXPECT_FALSE(u.anzeige.sichtbar(p)) << p;
    for (const Steuer p : {Steuer::Panel12, Steuer::BitBtn11, Steuer::BitBtn65}) EXPECT_TRUE(u.anzeige.sichtbar(p)) << p;
    EXPECT_FALSE(u.anzeige.aktiv(Steuer::Button13));  // no process: the mode buttons are locked

    u.hand.AutomatischeAnsicht();
    for (const Steuer p : {Steuer::Panel6, Steuer::Panel13, Steuer::Button29, Steuer::BitBtn10, Steuer::Panel15, Steuer::BitBtn65})
        EXPECT_TRUE(u.anzeige.sichtbar(p)) << p;
    for (const Steuer p : {Steuer::Panel8, Steuer::Panel10, Steuer::Panel14, Steuer::Panel12, Steuer::Button30, Steuer::BitBtn11, Steuer::BitBtn66})
        EXPECT_FALSE(u.anzeige.sichtbar(p)) << p;

    // While the process runs every output goes back to its regulator, in button order.
    u.mw.Solltemperatur = 65;
    u.mw.Isttemperatur = 60;
    u.starten();
    u.laufe(1000);
    u.hand.ManuelleAnsicht();
    EXPECT_TRUE(u.anzeige.aktiv(Steuer::Button16));
    u.hand.Modusknopf(Ausgang::Heizung);
    u.hand.Modusknopf(Ausgang::Alarm);
    u.hand.Schaltknopf(Ausgang::Alarm);
    ASSERT_TRUE(u.ein(Ausgang::Alarm));
    std::vector<Steuer> reihenfolge;
    u.anzeige.geaendert.verbinden([&](Steuer n, const Steuerzustand& z) {
        if (z.text == "Manuell") reihenfolge.push_back(n);
    });
    u.hand.AutomatischeAnsicht();
    // The outputs under manual control come back in button order; every mode button says "Manuell".
    EXPECT_EQ(reihenfolge, (std::vector<Steuer>{Steuer::Button13, Steuer::Button16}));
    for (Ausgang a : alleAusgaenge) {
        EXPECT_EQ(u.anzeige.text(Handsteuerung::modusknopf(a)), "Manuell");
        EXPECT_FALSE(u.anzeige.aktiv(Handsteuerung::schaltknopf(a)));
    }
    EXPECT_FALSE(u.anzeige.sichtbar(Steuer::Panel15));
    EXPECT_TRUE(u.ein(Ausgang::Heizung));  // the regulator's step ran at once
    EXPECT_FALSE(u.ein(Ausgang::Alarm));
    for (Ausgang a : alleAusgaenge) EXPECT_FALSE(u.aktoren.hand(a));

    // Paused: the view changes, the mode buttons stay as they are.
    u.hand.ManuelleAnsicht();
    u.hand.Modusknopf(Ausgang::Ruehrwerk);
    u.bp.zustand = Zustand::Pausiert;
    u.hand.AutomatischeAnsicht();
    EXPECT_EQ(u.anzeige.text(Steuer::Button14), "Auto");
    EXPECT_TRUE(u.aktoren.hand(Ausgang::Ruehrwerk));
}

TEST_F(Handbetrieb, HeizungZurueckAufAutomatikInDerPauseBleibtAus) {
    u.mw.Solltemperatur = 65;
    u.mw.Isttemperatur = 60;
    u.starten();
    u.laufe(1000);
    u.hand.Modusknopf(Ausgang::Heizung);
    u.pausieren();
    u.hand.Modusknopf(Ausgang::Heizung);
    u.laufe(60000);
    EXPECT_FALSE(u.ein(Ausgang::Heizung));
}

TEST_F(Handbetrieb, NachDemStoppBleibtKeinAusgangInHandsteuerung) {
    u.mw.Solltemperatur = 65;
    u.mw.Isttemperatur = 70;
    u.starten();
    u.laufe(1000);
    u.hand.ManuelleAnsicht();
    u.hand.Modusknopf(Ausgang::Heizung);
    u.hand.Schaltknopf(Ausgang::Heizung);
    ASSERT_TRUE(u.ein(Ausgang::Heizung));

    // What Stop does before it switches to the automatic view.
    u.schalt.HeizungAusschalten();
    for (Timer* t : {&u.zeit.TimerHSet, &u.zeit.TimerHEin, &u.zeit.TimerHAus, &u.zeit.TimerRSet}) t->stoppen();
    u.anzeige.setzeAktiv(Steuer::Button9, true);
    u.anzeige.setzeText(Steuer::Button9, "Heizung Ein");
    u.bp.zustand = Zustand::Beendet;
    u.hand.AutomatischeAnsicht();

    EXPECT_FALSE(u.ein(Ausgang::Heizung));
    EXPECT_EQ(u.anzeige.bild(Steuer::Image2), "Graphics\\Feuer-aus.bmp");
    EXPECT_TRUE(u.anzeige.aktiv(Steuer::Button9));
    for (Ausgang a : alleAusgaenge) {
        EXPECT_FALSE(u.aktoren.hand(a));
        EXPECT_EQ(u.anzeige.text(Handsteuerung::modusknopf(a)), "Manuell");
    }
    // The next start heats again by the regulator.
    u.mw.Isttemperatur = 60;
    u.starten();
    u.laufe(1000);
    EXPECT_TRUE(u.ein(Ausgang::Heizung));

    // Without a process a manual switching outside the mode buttons is left alone.
    u.bp.zustand = Zustand::Beendet;
    u.zeit.TimerHSet.stoppen();
    u.zeit.TimerHAus.stoppen();
    u.aktoren[Ausgang::Heizung] = 0;
    u.anzeige.setzeText(Steuer::Button8, "Rührwerk Ein");
    u.hand.Schaltknopf(Ausgang::Ruehrwerk);
    u.hand.AutomatischeAnsicht();
    EXPECT_TRUE(u.ein(Ausgang::Ruehrwerk));
}

TEST_F(Handbetrieb, KnoepfeSindEingetragen) {
    EXPECT_TRUE(u.befehle.klick(Steuer::Button9));
    EXPECT_TRUE(u.ein(Ausgang::Heizung));
    EXPECT_TRUE(u.befehle.klick(Steuer::BitBtn10));
    EXPECT_TRUE(u.anzeige.sichtbar(Steuer::Panel12));
    EXPECT_FALSE(u.befehle.klick(Steuer::Button17));
}

}  // namespace
}  // namespace sudlino::test
