#include <gtest/gtest.h>

#include "core/regelumgebung.h"
#include "gemeinsam/steuerausgabe.h"

namespace sudlino::test {
namespace {

struct Heizregler : ::testing::Test {
    Regelumgebung u;
    void SetUp() override {
        u.mw.Solltemperatur = 65;
        u.mw.Isttemperatur = 60;
        u.mw.PulsEin = 5;
        u.mw.PulsAus = 5;
    }
    void temperatur(double ist, double gradient = 0.0) {
        u.mw.Isttemperatur = ist;
        u.mw.Gradient = gradient;
    }
};

TEST_F(Heizregler, DurchlaeuftVollheizenPulsenGradientstoppZiel) {
    u.starten();
    u.laufe(1000);
    EXPECT_TRUE(u.ein(Ausgang::Heizung));
    EXPECT_EQ(u.heiz.modus(), Heizmodus::Vollheizen);
    EXPECT_EQ(u.anzeige.bild(Steuer::Image2), "Graphics\\Feuer-ein.bmp");

    // In the band, rising slowly: pulses of 5 s on, 5 s off, beginning with an on phase.
    temperatur(63.5, 0.5);
    u.laufe(1000);  // t = 2000: the regulator enters the pulse cycle
    EXPECT_EQ(u.heiz.modus(), Heizmodus::Pulsen);
    u.laufe(30000);
    // The on phase of full heating runs on into the first pulse (on since 1000, off at 7000).
    const auto phasen = u.phasen(Ausgang::Heizung);
    ASSERT_GE(phasen.size(), 5u);
    EXPECT_EQ(phasen[0], 6000u);
    for (size_t i = 1; i < phasen.size(); ++i) EXPECT_EQ(phasen[i], 5000u) << i;

    // Rising too fast: off, and it stays off while the gradient is high.
    temperatur(64, 1.2);
    u.laufe(1000);
    EXPECT_FALSE(u.ein(Ausgang::Heizung));
    EXPECT_EQ(u.heiz.modus(), Heizmodus::Gradientstopp);
    const size_t vorher = u.wechselVon(Ausgang::Heizung).size();
    u.laufe(20000);
    EXPECT_EQ(u.wechselVon(Ausgang::Heizung).size(), vorher);

    temperatur(65.0, 0.2);
    u.laufe(1000);
    EXPECT_FALSE(u.ein(Ausgang::Heizung));
    EXPECT_EQ(u.heiz.modus(), Heizmodus::ZielErreicht);
    EXPECT_FALSE(u.zeit.TimerHEin.aktiv());
    EXPECT_FALSE(u.zeit.TimerHAus.aktiv());
    EXPECT_EQ(u.anzeige.bild(Steuer::Image2), "Graphics\\Feuer-aus.bmp");
}

TEST_F(Heizregler, OhneGradientbegrenzungPulstAuchBeiSteilemAnstieg) {
    u.einst.setzeFlag(EZ::GradientbegrenzteHeizung, false);
    temperatur(64, 5.0);
    u.starten();
    u.laufe(1000);
    EXPECT_EQ(u.heiz.modus(), Heizmodus::Pulsen);
    EXPECT_TRUE(u.ein(Ausgang::Heizung));
}

TEST_F(Heizregler, OhnePulsenHeiztImBandVoll) {
    u.einst.setzeFlag(EZ::GepulsteHeizung, false);
    temperatur(64, 0.1);
    u.starten();
    u.laufe(30000);
    EXPECT_EQ(u.heiz.modus(), Heizmodus::Vollheizen);
    EXPECT_EQ(u.wechselVon(Ausgang::Heizung).size(), 1u);
}

TEST_F(Heizregler, HystereseNurInDerRastphase) {
    temperatur(65.5);
    u.starten();
    u.laufe(1000);
    ASSERT_EQ(u.heiz.modus(), Heizmodus::ZielErreicht);

    // Heating phase: on again as soon as the kettle is below the target.
    temperatur(64.9);
    u.laufe(1000);
    EXPECT_TRUE(u.ein(Ausgang::Heizung));

    temperatur(65.0);
    u.laufe(1000);
    ASSERT_EQ(u.heiz.modus(), Heizmodus::ZielErreicht);
    u.plan[1].RastphaseBegonnen = true;
    for (double t : {64.9, 63.5, 63.0}) {
        temperatur(t);
        u.laufe(1000);
        EXPECT_FALSE(u.ein(Ausgang::Heizung)) << t;
    }
    temperatur(62.9);
    u.laufe(1000);
    EXPECT_TRUE(u.ein(Ausgang::Heizung));

    // Without the hysteresis flag the rest phase reacts like the heating phase.
    temperatur(65.0);
    u.laufe(1000);
    u.einst.setzeFlag(EZ::HystereseVerwenden, false);
    temperatur(64.9);
    u.laufe(1000);
    EXPECT_TRUE(u.ein(Ausgang::Heizung));
}

TEST_F(Heizregler, ZielErreichtBleibtUeberPauseUndFortsetzenAus) {
    temperatur(65.0);
    u.starten();
    u.laufe(1000);
    ASSERT_EQ(u.heiz.modus(), Heizmodus::ZielErreicht);
    u.plan[1].RastphaseBegonnen = true;
    // The pause switches the heater off once more; that must not leave an on-timer for the resume.
    u.pausieren();
    u.laufe(5000);
    u.fortsetzen();
    u.laufe(30000);
    EXPECT_TRUE(u.wechselVon(Ausgang::Heizung).empty());
    EXPECT_FALSE(u.zeit.TimerHEin.aktiv());
    EXPECT_FALSE(u.zeit.TimerHAus.aktiv());

    // Below the band of the hysteresis the regulator still takes over.
    temperatur(62.9);
    u.laufe(1000);
    EXPECT_TRUE(u.ein(Ausgang::Heizung));
}

TEST_F(Heizregler, KochtemperaturHeiztDauernd) {
    u.einst.setzeFlag(EZ::DauerheizenKochen, true);
    u.einst.setzeWert(EZ::Kochtemperatur, "99");
    u.mw.Solltemperatur = 100;
    temperatur(100.5, 3.0);  // above target and rising fast: boiling ignores both
    u.starten();
    u.laufe(1000);
    EXPECT_TRUE(u.ein(Ausgang::Heizung));
    EXPECT_EQ(u.heiz.modus(), Heizmodus::Dauerheizen);
    EXPECT_EQ(u.anzeige.bild(Steuer::Image2), "Graphics\\Feuer-dauerein.bmp");
    u.laufe(600000);
    EXPECT_EQ(u.wechselVon(Ausgang::Heizung).size(), 1u);

    // Below the boiling temperature, or without the flag, the target rules again.
    u.einst.setzeFlag(EZ::DauerheizenKochen, false);
    u.laufe(1000);
    EXPECT_FALSE(u.ein(Ausgang::Heizung));
}

TEST_F(Heizregler, PauseOderPulsNullImBand) {
    struct Fall {
        int puls, pause;
        bool ein;
    };
    for (const Fall f : {Fall{5, 0, true}, Fall{0, 5, false}}) {
        Regelumgebung v;
        v.mw.Solltemperatur = 65;
        v.mw.Isttemperatur = 64;
        v.mw.PulsEin = f.puls;
        v.mw.PulsAus = f.pause;
        v.starten();
        v.laufe(1000);
        EXPECT_EQ(v.ein(Ausgang::Heizung), f.ein) << f.puls << "/" << f.pause;
        v.laufe(60000);
        EXPECT_EQ(v.ein(Ausgang::Heizung), f.ein) << f.puls << "/" << f.pause;
        EXPECT_LE(v.wechselVon(Ausgang::Heizung).size(), 1u);
    }
}

TEST_F(Heizregler, PulsstufeEinsZuEinsBeginntTrotzGleicherStartintervalle) {
    // Start leaves 1000 / 1000 on the idle timers; a 1 s pause must not pass for a running cycle.
    u.mw.PulsEin = 1;
    u.mw.PulsAus = 1;
    temperatur(64);
    u.starten();
    u.laufe(1000);
    EXPECT_TRUE(u.ein(Ausgang::Heizung));
    u.laufe(10000);
    for (uint64_t p : u.phasen(Ausgang::Heizung)) EXPECT_EQ(p, 1000u);
}

TEST_F(Heizregler, PulsweitenaenderungStoertLaufendenZyklusNicht) {
    temperatur(64);
    u.starten();
    u.laufe(1000);  // on at 1000 for 5 s
    u.mw.PulsEin = 2;
    u.laufe(9000);  // t = 10000: off at 6000, on again at 11000
    EXPECT_EQ(u.wechselVon(Ausgang::Heizung).at(1).zeit, 6000u);
    u.laufe(10000);
    // The new width applies once the cycle is restarted (pause change).
    u.mw.PulsAus = 3;
    u.laufe(20000);
    const auto p = u.phasen(Ausgang::Heizung);
    const std::vector<uint64_t> letzte(p.end() - 4, p.end());
    EXPECT_TRUE(letzte == (std::vector<uint64_t>{2000, 3000, 2000, 3000}) ||
                letzte == (std::vector<uint64_t>{3000, 2000, 3000, 2000}));
}

TEST_F(Heizregler, HeizungszwangSchlaegtTemperaturAus) {
    u.starten();
    u.bp.Heizungszwang = 1;
    u.laufe(30000);
    EXPECT_FALSE(u.ein(Ausgang::Heizung));
    EXPECT_TRUE(u.wechselVon(Ausgang::Heizung).empty());

    u.bp.Heizungszwang = 2;
    temperatur(80);
    u.laufe(1000);
    EXPECT_TRUE(u.ein(Ausgang::Heizung));
    u.laufe(30000);
    EXPECT_TRUE(u.ein(Ausgang::Heizung));

    u.bp.Heizungszwang = 0;
    u.laufe(1000);
    EXPECT_FALSE(u.ein(Ausgang::Heizung));
}

TEST_F(Heizregler, HendipauseNach100MinutenUnterbrochenemHeizenAbErstemEinschalten) {
    // Thirty minutes pass before the process starts: the count begins with the heater.
    u.laufe(30 * 60000);
    u.starten();
    u.laufe(1000);
    const uint64_t ein = u.schleife.jetzt();
    ASSERT_TRUE(u.ein(Ausgang::Heizung));
    u.laufe(6000000 - 1000);
    EXPECT_TRUE(u.ein(Ausgang::Heizung));
    u.laufe(6000000 + 1000 - (u.schleife.jetzt() - ein));
    EXPECT_FALSE(u.ein(Ausgang::Heizung));
    u.laufe(6000);
    EXPECT_TRUE(u.ein(Ausgang::Heizung));
    const auto w = u.wechselVon(Ausgang::Heizung);
    ASSERT_EQ(w.size(), 3u);
    EXPECT_GE(w[1].zeit - ein, 6000000u);  // the break begins when the 100 minutes are up
    EXPECT_LE(w[1].zeit - ein, 6001000u);
    EXPECT_LE(w[2].zeit - w[1].zeit, 6000u);  // 5 s, and the next regulator run
    EXPECT_GE(w[2].zeit - w[1].zeit, 5000u);
    EXPECT_FALSE(u.heiz.Hendipause);

    // The count starts afresh with the new switching-on.
    u.laufe(6000000 - 3000);
    EXPECT_EQ(u.wechselVon(Ausgang::Heizung).size(), 3u);
    u.laufe(3000);
    EXPECT_EQ(u.wechselVon(Ausgang::Heizung).size(), 4u);
}

TEST_F(Heizregler, HendipauseZaehltNurUnterbrochenesHeizenUndNurMitSchalter) {
    // Pulsing switches off every 5 s: no break ever.
    temperatur(64);
    u.starten();
    u.laufe(7000000);
    EXPECT_FALSE(u.heiz.Hendipause);
    EXPECT_FALSE(u.zeit.HendiBreakTimer.aktiv());

    Regelumgebung ohne;
    ohne.einst.setzeFlag(EZ::HendiBreak, false);
    ohne.mw.Solltemperatur = 65;
    ohne.mw.Isttemperatur = 20;
    ohne.starten();
    ohne.laufe(7000000);
    EXPECT_EQ(ohne.wechselVon(Ausgang::Heizung).size(), 1u);
    EXPECT_FALSE(ohne.zeit.HendiTimer.aktiv());
}

}  // namespace
}  // namespace sudlino::test
