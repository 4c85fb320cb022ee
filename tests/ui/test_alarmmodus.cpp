// The alarm mode switch (Button1) and the pulse and pause sliders (TrackBar2, TrackBar3).
#include <gtest/gtest.h>
#include "gemeinsam/steuerausgabe.h"

#include "core/brauerruf.h"
#include "ui/rufumgebung.h"
#include "gemeinsam/testzugang.h"

namespace sudlino::test {
namespace {

TEST(Alarmdauer, PositionenEinsBisZehn) {
    const int64_t sekunden[] = {1, 2, 3, 8, 10, 12, 14, 24, 27, 30};
    for (int p = 1; p <= 10; ++p) EXPECT_EQ(alarmdauer(p), sekunden[p - 1] * 1000) << p;
    EXPECT_EQ(alarmdauer(0), 1000);
    EXPECT_EQ(alarmdauer(11), 30000);
}

TEST(Alarmmodus, KnopfWechseltReihumUndSetztDieZeiten) {
    Rufumgebung u;
    u.s.positionGeaendert("TrackBar2", 2);
    u.s.positionGeaendert("TrackBar3", 8);
    struct Schritt {
        const char* modus;
        uint32_t aein, aaus;
    };
    const Schritt schritte[] = {{"Alarm still", 9999999, 1}, {"Alarm aktiv", 1, 9999999}, {"Alarm pulsen", 24000, 2000}};
    EXPECT_EQ(test::teile(u.s).anzeige.text(Steuer::Button1), "Alarm pulsen");
    for (const Schritt& s : schritte) {
        EXPECT_TRUE(u.s.klick("Button1"));
        EXPECT_EQ(test::teile(u.s).anzeige.text(Steuer::Button1), s.modus);
        EXPECT_EQ(u.s.trockenlauf().timer("TimerAEin").intervall(), s.aein) << s.modus;
        EXPECT_EQ(u.s.trockenlauf().timer("TimerAAus").intervall(), s.aaus) << s.modus;
    }
}

TEST(Alarmmodus, SchieberWirkenNurBeimPulsen) {
    Rufumgebung u;
    u.s.positionGeaendert("TrackBar3", 5);
    EXPECT_EQ(u.s.trockenlauf().timer("TimerAEin").intervall(), 10000u);
    EXPECT_EQ(test::teile(u.s).einst.position(EZ::AlarmPauseDauer), 5);
    u.s.positionGeaendert("TrackBar3", 8);
    EXPECT_EQ(u.s.trockenlauf().timer("TimerAEin").intervall(), 24000u);
    u.s.positionGeaendert("TrackBar2", 3);
    EXPECT_EQ(u.s.trockenlauf().timer("TimerAAus").intervall(), 3000u);
    EXPECT_EQ(test::teile(u.s).anzeige.wert(Steuer::TrackBar2), 3);

    u.klickeModus(1);  // still
    u.s.positionGeaendert("TrackBar2", 10);
    u.s.positionGeaendert("TrackBar3", 1);
    EXPECT_EQ(u.s.trockenlauf().timer("TimerAEin").intervall(), 9999999u);
    EXPECT_EQ(u.s.trockenlauf().timer("TimerAAus").intervall(), 1u);
    u.klickeModus(2);  // aktiv, pulsen: the sliders apply now
    EXPECT_EQ(u.s.trockenlauf().timer("TimerAEin").intervall(), 1000u);
    EXPECT_EQ(u.s.trockenlauf().timer("TimerAAus").intervall(), 30000u);
}

// A change of mode applies at once to a running alarm: a new interval restarts the count.
TEST(Alarmmodus, WechselWirktSofortAufLaufendenAlarm) {
    Rufumgebung u;
    test::teile(u.s).regelung.schalt.AlarmEinschalten();  // on, TimerAAus counts 1 s
    u.laufe(500);
    u.klickeModus(1);  // still: off after 1 ms
    u.laufe(2);
    EXPECT_FALSE(u.ein(Ausgang::Alarm));
    u.laufe(Minute);
    EXPECT_FALSE(u.ein(Ausgang::Alarm));
    u.klickeModus(1);  // aktiv: on after 1 ms, then stays
    u.laufe(2);
    EXPECT_TRUE(u.ein(Ausgang::Alarm));
    u.laufe(Minute);
    EXPECT_TRUE(u.ein(Ausgang::Alarm));
}

}  // namespace
}  // namespace sudlino::test
