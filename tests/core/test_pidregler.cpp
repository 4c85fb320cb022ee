#include <gtest/gtest.h>

#include "core/pidregler.h"
#include "core/regelumgebung.h"

namespace sudlino::test {
namespace {

// The window gives the share as whole seconds: on-seconds over a long time match the share,
// every pulse and every pause lasts at least the minimum (but the last of the run).
TEST(Pidregler, FensterMitMindestzeitGibtDenMittlerenAnteil) {
    struct Fall {
        double anteil;
        int fenster, mindest;
    };
    for (const Fall f : {Fall{0.5, 10, 0}, Fall{0.07, 15, 15}, Fall{0.3, 10, 4}, Fall{0.93, 15, 5}, Fall{0.0, 10, 5},
                         Fall{1.0, 10, 5}}) {
        Pidregler p;
        PidWerte w;
        w.fenster = f.fenster;
        w.mindestzeit = f.mindest;
        int ein = 0, laenge = 0, kuerzeste = 1 << 30;
        bool vorher = false;
        const int dauer = 3000;
        for (int s = 0; s < dauer; ++s) {
            const bool jetzt = p.schalten(w, f.anteil);
            ein += jetzt;
            if (s > 0 && jetzt != vorher) {
                kuerzeste = std::min(kuerzeste, laenge);
                laenge = 0;
            }
            ++laenge;
            vorher = jetzt;
        }
        EXPECT_NEAR(ein, f.anteil * dauer, f.fenster) << f.anteil;
        if (kuerzeste != 1 << 30) {
            EXPECT_GE(kuerzeste, f.mindest) << f.anteil;
        }
    }
}

TEST(Pidregler, KeinWindupKeinSollwertstossUndHaltenBeiFehlwert) {
    PidWerte w;
    w.kp = 0.5;
    w.nachstellzeit = 300;
    w.vorhaltezeit = 30;
    Pidregler p;
    // An hour far below the target: the output stands at 1, the integral does not grow.
    for (int s = 0; s < 3600; ++s) EXPECT_EQ(p.anteil(w, 63, 20 + s * 0.01), 1.0);
    EXPECT_LE(p.integral(), 1e-9);
    // At the target the output falls at once instead of heating off a stored integral.
    EXPECT_LT(p.anteil(w, 63, 63), 0.2);

    // Derivative on the measurement: a new target moves the output by the proportional
    // step only (setpoint weight b), however large the derivative time.
    w.nachstellzeit = 0;
    w.gewichtung = 0.5;
    Pidregler q;
    for (int s = 0; s < 100; ++s) q.anteil(w, 60, 59);
    const double vorher = q.anteil(w, 60, 59);
    EXPECT_NEAR(q.anteil(w, 61, 59), vorher + w.kp * w.gewichtung * 1, 1e-9);

    // A reading that is none holds the last output, whatever the stale value says.
    const double gehalten = q.anteil(w, 61, 59);
    EXPECT_EQ(q.anteil(w, 61, 10, false), gehalten);
    EXPECT_EQ(q.anteil(w, 61, 99, false), gehalten);
}

// In the program: the PID switches the heater through the regulator's timers, forced off
// by the brewer call as every mode, and back to the steps when the setting is off.
TEST(Pidregler, ImHeizreglerMitZwangUndAbschalten) {
    Regelumgebung u;
    u.einst.setzeFlag(EZ::PidRegler, true);
    u.mw.Solltemperatur = 65;
    u.mw.Isttemperatur = 40;
    u.starten();
    u.laufe(3000);
    EXPECT_TRUE(u.ein(Ausgang::Heizung));
    u.bp.Heizungszwang = 1;
    u.laufe(2000);
    EXPECT_FALSE(u.ein(Ausgang::Heizung));
    u.bp.Heizungszwang = 0;
    u.laufe(2000);
    EXPECT_TRUE(u.ein(Ausgang::Heizung));
    // At the target with a falling need the PID keeps the heater off for whole windows.
    u.mw.Isttemperatur = 66;
    u.laufe(20000);
    EXPECT_FALSE(u.ein(Ausgang::Heizung));
    u.einst.setzeFlag(EZ::PidRegler, false);
    u.mw.Isttemperatur = 60;
    u.laufe(2000);
    EXPECT_EQ(u.heiz.modus(), Heizmodus::Vollheizen);
}

}  // namespace
}  // namespace sudlino::test
