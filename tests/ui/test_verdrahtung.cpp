/*
 * Builds the whole program object on a simulated loop and checks that button clicks and timer
 * ticks reach the outputs and the display, first by hand and then through the regulators.
 */
#include <gtest/gtest.h>

#include "base/simschleife.h"
#include "base/uhr.h"
#include "gemeinsam/listendialoge.h"
#include "gemeinsam/tempordner.h"
#include "ui/sudlino.h"
#include "gemeinsam/testzugang.h"

namespace sudlino {
namespace {

// The owner connects the regulators, timers and buttons of the outputs.
TEST(Verdrahtung, KnoepfeTimerUndAusgabeSindVerbunden) {
    SimSchleife schleife;
    SimUhr uhr(schleife);
    test::Listendialoge dialoge;
    test::Tempordner ordner;
    Sudlino s(schleife, uhr, dialoge, ordner.pfad);

    EXPECT_TRUE(s.klick("Button9"));
    EXPECT_TRUE(test::teile(s).aktoren.ein(Ausgang::Heizung));
    EXPECT_EQ(test::teile(s).anzeige.text(Steuer::Edit52), "1");  // RelaisAusgabe ran
    EXPECT_TRUE(s.klick("BitBtn10"));
    EXPECT_TRUE(test::teile(s).anzeige.sichtbar(Steuer::Panel12));
    EXPECT_TRUE(s.klick("BitBtn11"));
    EXPECT_FALSE(test::teile(s).anzeige.sichtbar(Steuer::Panel12));
    // The second click switches the heater off again, so the heater found on further down can only
    // come from the timers.
    EXPECT_TRUE(s.klick("Button9"));
    EXPECT_FALSE(test::teile(s).aktoren.ein(Ausgang::Heizung));

    // The regulator timers drive the switch actions.
    test::teile(s).bp.AktuelleRast = 1;
    test::teile(s).plan[1].Ruehrwerk = true;
    // The kettle is 25 degrees below its target, which makes the regulator call for heat; the
    // stirrer follows the flag of the current rest, 1.
    test::teile(s).mw.Solltemperatur = 65;
    test::teile(s).mw.Isttemperatur = 40;
    s.trockenlauf().timer("TimerHSet").starten();
    s.trockenlauf().timer("TimerRSet").starten();
    schleife.laufe(1000);
    EXPECT_TRUE(test::teile(s).aktoren.ein(Ausgang::Heizung));
    EXPECT_TRUE(test::teile(s).aktoren.ein(Ausgang::Ruehrwerk));
    EXPECT_TRUE(s.trockenlauf().timer("HendiTimer").aktiv());
}

}  // namespace
}  // namespace sudlino
