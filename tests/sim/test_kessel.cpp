#include <gtest/gtest.h>

#include <string>

#include "sim/kessel.h"

namespace sudlino {
namespace {

TEST(Kessel, HeiztMitLeistungDurchWaermekapazitaet) {
    Kessel k(*Kesselparameter::lesen("verlust=0,verzoegerung=0"));
    k.schritt(600, true, false);
    // 3500 W for 10 min into 30 kg of water: 2 100 000 J / 125 580 J/K.
    EXPECT_NEAR(k.wasser(), 20 + 2100000.0 / 125580.0, 1e-9);
    EXPECT_DOUBLE_EQ(k.sensor(), k.wasser());
}

TEST(Kessel, VerlustZurUmgebungUndKuehlungNichtUnterUmgebung) {
    Kessel k(*Kesselparameter::lesen("start=60,verzoegerung=0"));
    k.schritt(3600, false, false);
    EXPECT_LT(k.wasser(), 60);
    EXPECT_GT(k.wasser(), 20);
    // Equilibrium with the heater: 3500 W = 10 W/K · (T − 20) → 370 °C, so the kettle boils.
    Kessel h(*Kesselparameter::lesen("start=95,verzoegerung=0"));
    h.schritt(3600, true, false);
    EXPECT_DOUBLE_EQ(h.wasser(), 100);
    EXPECT_GT(h.verdampft(), 0);

    Kessel c(*Kesselparameter::lesen("start=30,verzoegerung=0"));
    c.schritt(36000, false, true);
    EXPECT_DOUBLE_EQ(c.wasser(), 20);
    // Heater and cooling together cancel to the difference.
    Kessel b(*Kesselparameter::lesen("verlust=0,verzoegerung=0,kuehlung=3500"));
    b.schritt(600, true, true);
    EXPECT_NEAR(b.wasser(), 20, 1e-9);
}

TEST(Kessel, SensorFolgtMitVerzoegerung) {
    Kessel k(*Kesselparameter::lesen("verlust=0,verzoegerung=10,leistung=125580,liter=30"));  // 1 K/s
    k.schritt(10, true, false);
    EXPECT_NEAR(k.wasser(), 30, 1e-9);
    // A ramp seen through a 10 s lag trails by almost one time constant.
    EXPECT_LT(k.sensor(), 25);
    EXPECT_GT(k.sensor(), 22);
    k.schritt(100, false, false);
    EXPECT_NEAR(k.sensor(), k.wasser(), 1e-3);
}

TEST(Kesselparameter, LesenUndFehler) {
    const auto p = Kesselparameter::lesen("");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->leistung, 3500);
    EXPECT_EQ(p->liter, 30);
    EXPECT_EQ(p->kuehlung, 2000);

    const auto q = Kesselparameter::lesen("liter=50,leistung=2000.5,umgebung=-5");
    ASSERT_TRUE(q);
    EXPECT_EQ(q->liter, 50);
    EXPECT_EQ(q->leistung, 2000.5);
    EXPECT_EQ(q->umgebung, -5);

    for (const char* falsch : {"farbe=rot", "liter=0", "liter=abc", "leistung=-1", "liter", "liter=30,", "=5"}) {
        std::string fehler;
        EXPECT_FALSE(Kesselparameter::lesen(falsch, &fehler)) << falsch;
        EXPECT_FALSE(fehler.empty()) << falsch;
    }
    std::string fehler;
    Kesselparameter::lesen("farbe=rot", &fehler);
    EXPECT_NE(fehler.find("farbe"), std::string::npos);
}

}  // namespace
}  // namespace sudlino
