/*
 * Runs the cooling regulator and the stirrer on a simulated clock. A test sets temperatures, plan
 * row and settings in a Regelumgebung, calls starten, moves the time on with laufe (milliseconds)
 * and reads outputs, timers and the log of switchings, which also shows pulses that the final
 * state would hide. Where a test sets the heater by hand, it stops TimerHSet after starten, so
 * that the heating regulator does not overwrite the value. The case tables that run a regulator
 * build a fresh environment per case, so no timer or count carries over.
 */
#include <gtest/gtest.h>

#include "core/regelumgebung.h"
#include "gemeinsam/steuerausgabe.h"

namespace sudlino::test {
namespace {

TEST(Kuehlregler, KuehltBisZumZielUndInDerRastphaseMitHysterese) {
    Regelumgebung u;
    u.mw.Solltemperatur = 20;
    u.mw.Isttemperatur = 25;
    u.starten();
    u.laufe(1000);
    EXPECT_TRUE(u.ein(Ausgang::Pumpe));
    EXPECT_EQ(u.anzeige.bild(Steuer::Image4), "Graphics\\Kühlung-ein.bmp");

    // Exactly on the target already counts as reached.
    u.mw.Isttemperatur = 20.0;
    u.laufe(1000);
    EXPECT_FALSE(u.ein(Ausgang::Pumpe));
    EXPECT_FALSE(u.zeit.TimerKEin.aktiv());
    EXPECT_EQ(u.anzeige.bild(Steuer::Image4), "Graphics\\Kühlung-aus.bmp");

    // Once the rest has begun, cooling waits until the kettle is more than 2 K above the target:
    // 22.0 is still off, 22.1 is on.
    u.plan[1].RastphaseBegonnen = true;
    for (double t : {20.5, 22.0}) {
        u.mw.Isttemperatur = t;
        u.laufe(1000);
        EXPECT_FALSE(u.ein(Ausgang::Pumpe)) << t;
    }
    u.mw.Isttemperatur = 22.1;
    u.laufe(1000);
    EXPECT_TRUE(u.ein(Ausgang::Pumpe));
}

// With the PID heating, the cooling leaves the first tenths above the target to it (the
// PID simply heats less) and joins only beyond its band.
TEST(Kuehlregler, LaesstDemPidSeinBandUeberDemZiel) {
    struct Fall {
        bool pid;
        double ist;
        bool kuehlt;
    };
    // At 0.2 K above the target only the cooling without PID runs. With PID it still waits at 0.3
    // K and has joined at 0.5 K.
    for (const Fall f : {Fall{false, 63.2, true}, Fall{true, 63.2, false}, Fall{true, 63.3, false},
                         Fall{true, 63.5, true}}) {
        Regelumgebung u;
        u.einst.setzeFlag(EZ::PidRegler, f.pid);
        u.mw.Solltemperatur = 63;
        u.mw.Isttemperatur = f.ist;
        u.starten();
        u.laufe(3000);
        EXPECT_FALSE(u.ein(Ausgang::Heizung)) << f.pid << " " << f.ist;
        EXPECT_EQ(u.ein(Ausgang::Pumpe), f.kuehlt) << f.pid << " " << f.ist;
    }
}

TEST(Kuehlregler, ZielErreichtBleibtUeberPauseUndFortsetzenAus) {
    Regelumgebung u;
    u.mw.Solltemperatur = 20;
    u.mw.Isttemperatur = 20;
    u.starten();
    u.laufe(1000);
    ASSERT_FALSE(u.zeit.TimerKEin.aktiv());
    // From here the hysteresis holds, so 20 degrees gives no reason to cool after the resume
    // either.
    u.plan[1].RastphaseBegonnen = true;
    u.pausieren();
    u.laufe(5000);
    u.fortsetzen();
    u.laufe(30000);
    // The empty log rules out even a short pulse during the pause or after the resume.
    EXPECT_TRUE(u.wechselVon(Ausgang::Pumpe).empty());
    u.mw.Isttemperatur = 22.1;
    u.laufe(1000);
    EXPECT_TRUE(u.ein(Ausgang::Pumpe));
}

TEST(Kuehlregler, NieMitDerHeizungOderUnterHeizungszwang) {
    Regelumgebung u;
    u.mw.Solltemperatur = 20;
    u.mw.Isttemperatur = 25;
    u.starten();
    // At 25 degrees against a target of 20 the heating regulator would switch the heater off again
    // and undo the next line.
    u.zeit.TimerHSet.stoppen();
    u.aktoren[Ausgang::Heizung] = 1;  // the heater regulator decided to heat
    u.laufe(10000);
    // The kettle is 5 K too warm the whole time, so it is the running heater alone that holds the
    // pump back.
    EXPECT_TRUE(u.wechselVon(Ausgang::Pumpe).empty());

    u.aktoren[Ausgang::Heizung] = 0;
    u.laufe(1000);
    EXPECT_TRUE(u.ein(Ausgang::Pumpe));
    // The forced state 1 stops the pump too, although the temperature still asks for cooling.
    u.bp.Heizungszwang = 1;
    u.laufe(1000);
    EXPECT_FALSE(u.ein(Ausgang::Pumpe));
}

struct Ruehrwerk : ::testing::Test {
    Regelumgebung u;
    void SetUp() override {
        u.mw.Solltemperatur = 20;  // heater off unless a test sets it
        u.mw.Isttemperatur = 20;
        u.plan[1].Ruehrwerk = true;
        u.einst.setzeWert(EZ::Ruehrzeiteinheit, "Sekunden");
    }
    // Sets the on and off times of rest 1 as text, the form the plan holds; their unit comes from
    // the setting Ruehrzeiteinheit.
    void takte(const char* ein, const char* aus) {
        u.plan[1].RWEin = ein;
        u.plan[1].RWAus = aus;
    }
};

// The cycle begins with its on phase in the first second; each phase lasts its time and
// 100 ms more, so a phase of 0 still switches.
TEST_F(Ruehrwerk, ZykluslaengenUndBeginnMitEinphase) {
    struct Fall {
        const char *ein, *aus;
        uint64_t dauer;
        size_t mindestens;
        uint64_t einphase, ausphase;
    };
    // 30 s become 30 000 + 100 = 30 100 ms, and an off time of 0 becomes 100 ms. In 400 s there is
    // room for four full cycles of 90.2 s, so the minimum of 6 phases leaves slack.
    const Fall faelle[] = {{"30", "60", 400000, 6, 30100, 60100}, {"5", "0", 60000, 10, 5100, 100}};
    for (const Fall& f : faelle) {
        Regelumgebung v;
        v.mw.Solltemperatur = 20;
        v.mw.Isttemperatur = 20;
        v.plan[1].Ruehrwerk = true;
        v.plan[1].RWEin = f.ein;
        v.plan[1].RWAus = f.aus;
        v.einst.setzeWert(EZ::Ruehrzeiteinheit, "Sekunden");
        v.starten();
        v.laufe(f.dauer);
        const auto& w = v.wechselVon(Ausgang::Ruehrwerk);
        ASSERT_FALSE(w.empty()) << f.ein;
        EXPECT_TRUE(w[0].ein);
        EXPECT_EQ(w[0].zeit, 1000u);
        const auto p = v.phasen(Ausgang::Ruehrwerk);
        // Without a minimum the loop below would also pass on an empty list.
        ASSERT_GE(p.size(), f.mindestens) << f.ein;
        // The first switching is an on, so even indices are on phases and odd ones off phases.
        for (size_t i = 0; i < p.size(); ++i) EXPECT_EQ(p[i], i % 2 == 0 ? f.einphase : f.ausphase) << f.ein << " " << i;
    }
}

TEST_F(Ruehrwerk, RastOhneRuehrwerkStopptBinnenEinerSekunde) {
    takte("30", "30");
    u.starten();
    u.laufe(5000);
    ASSERT_TRUE(u.ein(Ausgang::Ruehrwerk));
    u.plan[1].Ruehrwerk = false;
    u.laufe(1000);
    EXPECT_FALSE(u.ein(Ausgang::Ruehrwerk));
    // Both timers must be stopped, since either one left running would carry the cycle on.
    EXPECT_FALSE(u.zeit.TimerREin.aktiv());
    EXPECT_FALSE(u.zeit.TimerRAus.aktiv());
    // Longer than a full cycle of 60.2 s, so a cycle still alive would show.
    u.laufe(100000);
    EXPECT_FALSE(u.ein(Ausgang::Ruehrwerk));
}

TEST_F(Ruehrwerk, UnlesbarerTaktBehaeltLetztenGueltigenWert) {
    takte("10", "20");
    u.starten();
    u.laufe(1000);
    u.plan[1].RWEin = "abc";
    u.laufe(1000);
    // TimerRAus ends the on phase and therefore carries the on time: 10 s + 100 ms from the last
    // readable value.
    EXPECT_EQ(u.zeit.TimerRAus.intervall(), 10100u);
    // Another row has its own last value (the default until it was read once).
    u.bp.AktuelleRast = 2;
    u.plan[2].RWEin = "";
    u.laufe(1000);
    // The default of 60 s + 100 ms, not the 10 s remembered for row 1.
    EXPECT_EQ(u.zeit.TimerRAus.intervall(), 60100u);
}

TEST_F(Ruehrwerk, LangeTakteIn64BitBisZurGrenzeDesTimers) {
    u.einst.setzeWert(EZ::Ruehrzeiteinheit, "Stunden");
    takte("596", "597");
    u.starten();
    u.laufe(1000);
    // 596 h are 2 145 600 000 ms, the last whole hour below the timer's limit; 597 h are already
    // capped.
    EXPECT_EQ(u.zeit.TimerRAus.intervall(), 2145600100u);
    EXPECT_EQ(u.zeit.TimerREin.intervall(), static_cast<uint32_t>(Timer::maxIntervall));  // 2 149 200 100
    // Cut to 32 bits this would be 1 636 661 732 ms, a believable but wrong interval, so the cap
    // has to be applied to the wide value.
    takte("9999", "1");  // 35 996 400 100 ms
    u.laufe(1000);
    EXPECT_EQ(u.zeit.TimerRAus.intervall(), static_cast<uint32_t>(Timer::maxIntervall));
    // A recipe file can carry any number: beyond 64 bits of milliseconds it is still the cap.
    takte("9223372036854775807", "2562047788016");
    u.laufe(1000);
    EXPECT_EQ(u.zeit.TimerRAus.intervall(), static_cast<uint32_t>(Timer::maxIntervall));
    EXPECT_EQ(u.zeit.TimerREin.intervall(), static_cast<uint32_t>(Timer::maxIntervall));
}

TEST_F(Ruehrwerk, KopplungMitEinUndAusschaltverzoegerung) {
    u.einst.setzeFlag(EZ::RuehrwerkKoppeln, true);
    u.einst.setzeWert(EZ::RuehrwerkZeitabstand1, "10 Sekunden");
    u.einst.setzeWert(EZ::RuehrwerkZeitabstand2, "30 Sekunden");
    // The on phase of 600 s outlasts the test, so the stirrer's own cycle cannot be what switches
    // it off below.
    takte("600", "1");
    u.starten();
    u.zeit.TimerHSet.stoppen();  // the heater is set by hand here
    u.aktoren[Ausgang::Heizung] = 1;
    u.laufe(10000);
    EXPECT_FALSE(u.ein(Ausgang::Ruehrwerk));
    u.laufe(1000);  // 11th run with the heater on
    EXPECT_TRUE(u.ein(Ausgang::Ruehrwerk));
    // The delay of 10 s is over when the count exceeds 10, not when it reaches it.
    EXPECT_EQ(u.ruehr.heizungEinZaehler(), 11);

    u.aktoren[Ausgang::Heizung] = 0;
    u.laufe(30000);
    EXPECT_TRUE(u.ein(Ausgang::Ruehrwerk));
    u.laufe(1000);  // 31st run with the heater off
    EXPECT_FALSE(u.ein(Ausgang::Ruehrwerk));
    EXPECT_FALSE(u.zeit.TimerREin.aktiv());
    // With an off phase of only 1 s, a cycle still running would have switched on again long
    // before this ends.
    u.laufe(60000);
    EXPECT_FALSE(u.ein(Ausgang::Ruehrwerk));
}

TEST(Ruehrwerksverzoegerung, NachPositionDerAuswahl) {
    Einstellungen e;
    // The texts are matched against the fixed choices and not read as numbers: 7 Minuten is not
    // among them and gives 0, not 420.
    const std::pair<const char*, int> faelle[] = {{"0 Sekunden", 0}, {"5 Sekunden", 5},  {"10 Sekunden", 10},
                                                  {"30 Sekunden", 30}, {"1 Minute", 60},  {"2 Minuten", 120},
                                                  {"5 Minuten", 300},  {"7 Minuten", 0}};
    for (const auto& [text, s] : faelle) {
        e.setzeWert(EZ::RuehrwerkZeitabstand2, text);
        EXPECT_EQ(Ruehrwerkregler::verzoegerung(e, EZ::RuehrwerkZeitabstand2), s) << text;
    }
}

TEST_F(Ruehrwerk, DurchgehendAnWaehrendDieHeizungLaeuft) {
    u.einst.setzeFlag(EZ::RuehrwerkDurchgehend, true);
    takte("5", "10");
    u.starten();
    u.zeit.TimerHSet.stoppen();
    u.aktoren[Ausgang::Heizung] = 1;
    u.laufe(60000);
    EXPECT_TRUE(u.ein(Ausgang::Ruehrwerk));
    // A single switching in 60 s: the on phase of 5 s was not ended while the heater ran.
    EXPECT_EQ(u.wechselVon(Ausgang::Ruehrwerk).size(), 1u);

    // Heater off: the current on phase runs to its end, then the cycle goes on.
    u.aktoren[Ausgang::Heizung] = 0;
    const uint64_t aus = u.schleife.jetzt();
    // Longer than one on phase (5.1 s) but too short for the off phase of 10.1 s to end as well,
    // so exactly one more switching is due.
    u.laufe(6000);
    const auto& w = u.wechselVon(Ausgang::Ruehrwerk);
    ASSERT_EQ(w.size(), 2u);
    EXPECT_LE(w[1].zeit - aus, 5100u);
    EXPECT_FALSE(w[1].ein);
}

TEST_F(Ruehrwerk, LaeuftInDerPauseWeiter) {
    takte("5", "5");
    u.starten();
    u.laufe(3000);
    u.pausieren();
    // Counted after pausieren, so a switching caused by the pause itself does not help to reach
    // the number below.
    const size_t vorher = u.wechselVon(Ausgang::Ruehrwerk).size();
    u.laufe(60000);
    // Phases of 5.1 s give at least 11 switchings in 60 s.
    EXPECT_GE(u.wechselVon(Ausgang::Ruehrwerk).size(), vorher + 10);
    EXPECT_FALSE(u.ein(Ausgang::Heizung));
}

}  // namespace
}  // namespace sudlino::test
