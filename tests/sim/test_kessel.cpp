#include <gtest/gtest.h>

#include <algorithm>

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

namespace sudlino {
namespace {

// The element keeps heating after the relay opens: the mash peaks after the switching-off,
// by about the heat stored in the element (C_e · (T_e − T_mash) / C_mash).
TEST(Kessel, ElementHeiztNachDemAusschaltenWeiter) {
    Kessel k(*Kesselparameter::lesen("kessel=30l-tauchsieder"));
    k.schritt(600, true, false);
    const double beimAus = k.wasser();
    const double gespeichert = k.parameter().element * (k.elementtemperatur() - beimAus);
    EXPECT_GT(k.elementtemperatur(), beimAus + 20);
    double hoechste = beimAus;
    for (int s = 0; s < 120; ++s) {
        k.schritt(1, false, false);
        hoechste = std::max(hoechste, k.wasser());
    }
    const double kapazitaet = k.parameter().waermekapazitaet() - k.parameter().element;
    EXPECT_GT(hoechste - beimAus, 0.7 * gespeichert / kapazitaet);
    EXPECT_LT(hoechste - beimAus, gespeichert / kapazitaet);
}

TEST(Kessel, TotzeitAnlaufUndUngeruehrt) {
    // The sensor sees nothing of a step for the dead time.
    Kessel t(*Kesselparameter::lesen("verlust=0,verzoegerung=0,totzeit=5,leistung=125580,liter=30"));  // 1 K/s
    t.schritt(5, true, false);
    EXPECT_DOUBLE_EQ(t.sensor(), 20);
    t.schritt(1, true, false);
    EXPECT_NEAR(t.sensor(), 21, 1e-9);
    // An induction hob heats only after its start-up: two seconds on give nothing, three one.
    Kessel a(*Kesselparameter::lesen("verlust=0,verzoegerung=0,anlauf=2,leistung=125580,liter=30"));
    a.schritt(2, true, false);
    EXPECT_DOUBLE_EQ(a.wasser(), 20);
    a.schritt(1, true, false);
    EXPECT_NEAR(a.wasser(), 21, 1e-9);
    a.schritt(1, false, false);
    a.schritt(1, true, false);
    EXPECT_NEAR(a.wasser(), 21, 1e-9);  // each switching-on starts afresh
    // Without the stirrer the thermowell lags more.
    Kessel g(*Kesselparameter::lesen("start=60,verzoegerung=10,ungeruehrt=60"));
    Kessel u(g.parameter());
    g.schritt(30, true, false, true);
    u.schritt(30, true, false, false);
    EXPECT_DOUBLE_EQ(g.wasser(), u.wasser());
    EXPECT_GT(g.sensor(), u.sensor() + 0.1);
}

TEST(Kessel, VerdampfenNimmtWasserWeg) {
    Kessel k(*Kesselparameter::lesen("start=100,verzoegerung=0,verlust=0,verdampfen=1"));
    k.schritt(3600, true, false);
    // 3500 W for an hour evaporate 12.6 MJ / 2.257 MJ/kg ≈ 5.6 l.
    EXPECT_NEAR(k.liter(), 30 - 3500.0 * 3600 / Kessel::Verdampfungswaerme, 0.01);
    Kessel ohne(*Kesselparameter::lesen("start=100,verzoegerung=0,verlust=0"));
    ohne.schritt(3600, true, false);
    EXPECT_EQ(ohne.liter(), 30);
}

TEST(Kesselparameter, VorlagenUndNeueSchluessel) {
    for (const auto& v : Kesselparameter::vorlagen()) EXPECT_TRUE(Kesselparameter::lesen(v.schluessel)) << v.name;
    // The preset first, wherever it stands; the other keys change it.
    for (const char* text : {"kessel=50l-2x3kw,liter=45", "liter=45,kessel=50l-2x3kw"}) {
        const auto p = Kesselparameter::lesen(text);
        ASSERT_TRUE(p) << text;
        EXPECT_EQ(p->leistung, 6000) << text;
        EXPECT_EQ(p->liter, 45) << text;
    }
    for (const char* falsch : {"kessel=60l", "kessel=", "totzeit=1.5", "totzeit=4000", "verdampfen=2", "uebergang=0",
                               "malz=-1"}) {
        std::string fehler;
        EXPECT_FALSE(Kesselparameter::lesen(falsch, &fehler)) << falsch;
        EXPECT_FALSE(fehler.empty()) << falsch;
    }
}

}  // namespace
}  // namespace sudlino
