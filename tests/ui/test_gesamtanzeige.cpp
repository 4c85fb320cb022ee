// The totals display of a running process in its display modes.
#include <gtest/gtest.h>

#include "gemeinsam/steuerausgabe.h"
#include "gemeinsam/testzugang.h"
#include "ui/kessel.h"

namespace sudlino::test {
namespace {

// A new kettle starts on Gesamtrast, so the first switch gives Gesamtheizzeit and the fifth closes
// the circle. The tests below reach a mode by counting switches from there and depend on this
// order.
TEST(Anzeigemodus, Zyklus) {
    Kessel k;
    const char* folge[] = {"Gesamtheizzeit", "Gesamtkühlzeit", "Gesamtprozeß", "ETA", "Gesamtrast"};
    for (const char* m : folge) {
        test::teile(k.s).prozessansicht.AnsichtWechseln();
        EXPECT_EQ(test::teile(k.s).anzeige.text(Steuer::Button31), m);
        const bool eta = std::string_view(m) == "ETA";
        EXPECT_EQ(test::teile(k.s).anzeige.sichtbar(Steuer::Panel5), eta) << m;
        // In ETA a date in Panel5 takes the place of the number, its unit and the bar, so the two
        // groups swap their visibility.
        for (const Steuer n : {Steuer::Edit53, Steuer::Label60, Steuer::Gauge11}) EXPECT_EQ(test::teile(k.s).anzeige.sichtbar(n), !eta) << m << n;
    }
    EXPECT_EQ(test::teile(k.s).anzeige.text(Steuer::Edit53), "90");  // outside a process the values stay
    EXPECT_EQ(anzeigemodus("???"), Anzeigemodus::ETA);  // an unknown caption: the cycle begins again
    EXPECT_EQ(naechster(anzeigemodus("???")), Anzeigemodus::Gesamtrast);
}

TEST(Anzeigemodus, WerteImLauf) {
    Kessel k;
    // The rests rise from 63 to 78 °C, so there is nothing to cool: Gesamtkühlzeit is 0, and a
    // total of 0 gives a full bar of 100.
    k.rasten({{63, "30"}, {72, "20"}, {78, "0"}});
    k.temperatur(20.0);
    test::teile(k.s).prozess.Start();
    k.laufe(Sekunde);
    struct Fall {
        const char* modus;
        const char* feld;
        int balken;
    };
    // 43 K to rest 1 from 20 °C: HR 22 + 4 + 3 = 29 = H, P_H 0; GR = 29 + 50
    const Fall faelle[] = {{"Gesamtheizzeit", "29", 0}, {"Gesamtkühlzeit", "0", 100}, {"Gesamtprozeß", "79", 0},
                           {"Gesamtrast", "50", 0}};
    for (const Fall& f : faelle) {
        // No loop time passes between the cases, so during a process the switch itself has to fill
        // the field and the bar for the new mode.
        test::teile(k.s).prozessansicht.AnsichtWechseln();
        if (std::string_view(f.modus) == "Gesamtrast") test::teile(k.s).prozessansicht.AnsichtWechseln();  // past ETA
        ASSERT_EQ(test::teile(k.s).anzeige.text(Steuer::Button31), f.modus);
        EXPECT_EQ(test::teile(k.s).anzeige.text(Steuer::Edit53), f.feld) << f.modus;
        EXPECT_EQ(test::teile(k.s).anzeige.wert(Steuer::Gauge11), f.balken) << f.modus;
    }
}

TEST(Anzeigemodus, EtaZaehltNurDieRestzeit) {
    Kessel k(0, {2026, 3, 14, 10, 0, 0, 0});
    // The ETA is the clock plus the rest time left: 10:00 + 45 minutes = 10:45. The later step to
    // 90 °C, with rest time 0, adds nothing.
    k.rasten({{20, "45", RastTyp::Unabhaengig}, {90, "0"}});
    test::teile(k.s).prozess.Start();
    for (int i = 0; i < 4; ++i) test::teile(k.s).prozessansicht.AnsichtWechseln();
    ASSERT_EQ(test::teile(k.s).anzeige.text(Steuer::Button31), "ETA");
    k.laufe(Sekunde);
    EXPECT_EQ(test::teile(k.s).anzeige.text(Steuer::Panel5), "14.03.2026 10:45");
    k.laufe(20 * Minute);
    EXPECT_EQ(test::teile(k.s).anzeige.text(Steuer::Panel5), "14.03.2026 10:45");  // 25 minutes left at 10:20:01

    Kessel h(0, {2026, 3, 14, 23, 30, 0, 0});
    // With hours as the unit the "2" counts as two hours, and 23:30 + 2 h must carry over into the
    // next day.
    test::teile(h.s).einst.setzeWert(EZ::Rastzeiteinheit, "Stunden");
    h.rasten({{20, "2", RastTyp::Unabhaengig}});
    test::teile(h.s).prozess.Start();
    for (int i = 0; i < 4; ++i) test::teile(h.s).prozessansicht.AnsichtWechseln();
    h.laufe(Sekunde);
    EXPECT_EQ(test::teile(h.s).anzeige.text(Steuer::Panel5), "15.03.2026 01:30");
}

// With both rates 0 no heating or cooling time can be worked out by division. The display then
// shows 0 and a full bar, and the process still runs to its end, since the rests depend on the
// measured temperature and the clock.
TEST(Gesamtanzeige, RateNullImLauf) {
    Kessel k;
    test::teile(k.s).einst.kopieAendern().aufheizrate = 0.0;
    test::teile(k.s).einst.kopieAendern().abkuehlrate = 0.0;
    k.rasten({{63, "1"}, {20, "1", RastTyp::Unter}});
    k.temperatur(20.0);
    test::teile(k.s).prozess.Start();
    test::teile(k.s).prozessansicht.AnsichtWechseln();  // Gesamtheizzeit
    k.laufe(Sekunde);
    EXPECT_EQ(test::teile(k.s).anzeige.text(Steuer::Edit53), "0");
    EXPECT_EQ(test::teile(k.s).anzeige.wert(Steuer::Gauge11), 100);
    k.temperatur(63.0);
    // One minute of rest plus two seconds of margin for the ticks that notice the temperature and
    // the end of the rest.
    k.laufe(Minute + 2 * Sekunde);
    k.temperatur(20.0);
    k.laufe(Minute + 2 * Sekunde);
    EXPECT_EQ(k.zustand(), Zustand::Beendet);
}

}  // namespace
}  // namespace sudlino::test
