// Totals and estimates: the computation on a plan.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/gesamtanzeige.h"

namespace sudlino::test {
namespace {

struct Zeile {
    int temp;
    int dauer;
    // Only a view, which the cases fill from literals or RastTyp constants; planAus copies the
    // text, so the plan does not depend on it.
    std::string_view typ = RastTyp::Ueber;
};

// Row i becomes rest i + 1, since the plan's keys begin at 1. Every rest is selected and still has
// its full duration ahead (Restdauer equals Solldauer); tests that need progress change the plan
// afterwards.
Rastplan planAus(const std::vector<Zeile>& zeilen) {
    Rastplan p;
    for (size_t i = 0; i < zeilen.size(); ++i) {
        Rast& r = p[static_cast<int>(i) + 1];
        r.Rastwahl = true;
        r.Solltemp = std::to_string(zeilen[i].temp);
        r.Solldauer = std::to_string(zeilen[i].dauer);
        r.Restdauer = r.Solldauer;
        r.RastTyp = std::string(zeilen[i].typ);
    }
    return p;
}

struct Schaetzfall {
    const char* name;
    std::vector<Zeile> zeilen;
    int start;
    Gesamteingaben ein;
    int H, K, T;
};

// googletest finds this by argument-dependent lookup and prints the case name in its messages
// instead of the raw bytes of the struct. It must stay in the namespace of Schaetzfall.
void PrintTo(const Schaetzfall& f, std::ostream* os) { *os << f.name; }

class Schaetzung : public ::testing::TestWithParam<Schaetzfall> {};

TEST_P(Schaetzung, GanzerPlan) {
    const Schaetzfall& f = GetParam();
    const Rastplan p = planAus(f.zeilen);
    Brauprozess bp;
    bp.Startzeittemperatur = f.start;
    Gesamteingaben e = f.ein;
    // Replaces the 0 from the table, so that the remaining estimate sets out from the same
    // temperature as the whole one.
    e.isttemperatur = f.start;
    const Gesamtwerte g = berechneGesamtwerte(p, bp, e);
    EXPECT_EQ(g.H, f.H);
    EXPECT_EQ(g.K, f.K);
    EXPECT_EQ(g.T, f.T);
    // nothing has begun and the kettle is at its start temperature: the remaining estimate is the whole one
    EXPECT_EQ(g.HR, g.H);
    EXPECT_EQ(g.KR, g.K);
    EXPECT_EQ(g.G, g.H + g.K + g.T);
    EXPECT_EQ(g.GR, g.HR + g.KR + g.R);
}

// The inner braces hold measured temperature, faktor, heating rate and cooling rate; the expected
// H, K and T follow. In Beispiel, 43, 9 and 6 K at 2 K/min give 22 + 4 + 3 = 29. In Kuehlrast, 52
// K at 1.5 K/min are 34.7, hence 35. A lower target costs time only with type Unter, and a rate of
// 0 gives an estimate of 0.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Schaetzung,
    ::testing::Values(
        // 21.5 and 4.5 go to the even neighbours
        Schaetzfall{"Beispiel", {{63, 30}, {72, 20}, {78, 0}}, 20, {0, 1, 2.0, 2.0}, 29, 0, 50},
        Schaetzfall{"TieferesZielOhneHeizzeit", {{72, 30}, {63, 20}}, 20, {0, 1, 2.0, 2.0}, 26, 0, 50},
        Schaetzfall{"Kuehlrast", {{72, 30}, {20, 10, RastTyp::Unter}}, 20, {0, 1, 2.0, 1.5}, 26, 35, 40},
        Schaetzfall{"UnabhaengigOhneSchaetzung", {{90, 30, RastTyp::Unabhaengig}}, 20, {0, 1, 2.0, 2.0}, 0, 0, 30},
        Schaetzfall{"UnbekannterTypWieUeber", {{60, 30, "xyz"}}, 20, {0, 1, 2.0, 2.0}, 20, 0, 30},
        // 150 heating minutes are 2.5 hours, rounded to 2
        Schaetzfall{"Stunden", {{95, 2}}, 20, {0, 60, 0.5, 2.0}, 2, 0, 2},
        Schaetzfall{"AufheizrateNull", {{72, 30}, {20, 10, RastTyp::Unter}}, 20, {0, 1, 0.0, 2.0}, 0, 26, 40},
        Schaetzfall{"AbkuehlrateNull", {{72, 30}, {20, 10, RastTyp::Unter}}, 20, {0, 1, 2.0, 0.0}, 26, 0, 40}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Gesamtwerte, RastfortschrittUndRestschaetzung) {
    Rastplan p = planAus({{63, 30}, {72, 20}, {78, 0}});
    p[1].RastphaseBegonnen = true;
    // Fits the remaining time: 10 of the 30 minutes are over.
    p[1].Fortschritt = 33;
    p[1].Restdauer = "20";
    Brauprozess bp;
    bp.Startzeittemperatur = 20;
    bp.AktuelleRast = 1;
    const Gesamtwerte g = berechneGesamtwerte(p, bp, {63.4, 1, 2.0, 2.0});
    EXPECT_EQ(g.R, 40);
    EXPECT_EQ(g.P_R, 20);  // round(33 · 30 / 50)
    EXPECT_EQ(g.H, 29);
    EXPECT_EQ(g.HR, 7);  // rest 1 has begun: 72 − 63 and 78 − 72 at 2 K/min
    // 22 of 29 are done, which is 75.9 %.
    EXPECT_EQ(g.P_H, 76);
    EXPECT_EQ(g.GR, 47);
    EXPECT_EQ(g.P, 41);  // round((76 · 29 + 20 · 50) / 79)
}

TEST(Gesamtwerte, AktuelleRastWirdAbIsttemperaturGeschaetzt) {
    Rastplan p = planAus({{63, 30}, {72, 20}});
    p[1].RastphaseBegonnen = true;
    p[1].Restdauer = "0";
    Brauprozess bp;
    bp.Startzeittemperatur = 20;
    bp.AktuelleRast = 2;
    // Rest 2 is current, so the way counts from the kettle: (72 − 66) / 2 = 3. Rest 1 has begun
    // and adds nothing.
    EXPECT_EQ(berechneGesamtwerte(p, bp, {66.0, 1, 2.0, 2.0}).HR, 3);
    bp.AktuelleRast = 0;  // no current rest: estimated from rest 1's target
    // (72 − 63) / 2 = 4.5 goes to the even 4; the measured 66 plays no part.
    EXPECT_EQ(berechneGesamtwerte(p, bp, {66.0, 1, 2.0, 2.0}).HR, 4);
}

// With no rests and rates of 0 there is nothing to divide by: an estimate of 0 counts as fully
// done, while the rest progress stays at 0.
TEST(Gesamtwerte, LeererPlan) {
    const Gesamtwerte g = berechneGesamtwerte(Rastplan{}, Brauprozess{}, {20.0, 1, 0.0, 0.0});
    EXPECT_EQ(g.P_R, 0);
    EXPECT_EQ(g.P_H, 100);
    EXPECT_EQ(g.P_K, 100);
    EXPECT_EQ(g.P, 100);
}


// The remembered totals follow every input they read: after each change the result is
// the one computed afresh, and each change does move the totals.
TEST(Gesamtrechner, RechnetNachJederAenderungNeu) {
    Rastplan p = planAus({{63, 30}, {72, 20}, {20, 10, RastTyp::Unter}});
    Brauprozess bp;
    bp.Startzeittemperatur = 20;
    bp.AktuelleRast = 1;
    Gesamteingaben e{40.0, 1, 2.0, 2.0};
    struct Aenderung {
        const char* was;
        std::function<void()> tun;
    };
    // The changes pile up in this order, so some entries first take back an older one: Abkuehlrate
    // makes rest 3 Unter again, because an Unabhaengig rest has no estimate that the rate could
    // move.
    const std::vector<Aenderung> aenderungen = {
        {"Restdauer", [&] { p[1].Restdauer = "12"; }},
        {"Fortschritt", [&] { p[1].Fortschritt = 60; }},
        {"RastphaseBegonnen", [&] { p[1].RastphaseBegonnen = true; }},
        {"Rastwahl", [&] { p[2].Rastwahl = false; }},
        {"Solltemp", [&] { p[1].Solltemp = "70"; }},
        {"Solldauer", [&] { p[1].Solldauer = "40"; }},
        {"AktuelleRast", [&] { bp.AktuelleRast = 3; }},
        {"RastTyp", [&] { p[3].RastTyp = std::string(RastTyp::Unabhaengig); }},
        {"Startzeittemperatur", [&] { bp.Startzeittemperatur = 30; }},
        {"Isttemperatur", [&] { p[1].RastphaseBegonnen = false, e.isttemperatur = 50.0; }},
        {"Faktor", [&] { e.faktor = 60; }},
        {"Aufheizrate", [&] { e.faktor = 1, e.aufheizrate = 0.5; }},
        {"Abkuehlrate", [&] { p[3].RastTyp = std::string(RastTyp::Unter), e.abkuehlrate = 0.5; }},
    };
    // One calculator serves the whole loop; a new one per change would have nothing remembered
    // that could be stale.
    Gesamtrechner rechner;
    EXPECT_EQ(rechner.rechne(p, bp, e), berechneGesamtwerte(p, bp, e));
    for (const Aenderung& a : aenderungen) {
        const Gesamtwerte vorher = berechneGesamtwerte(p, bp, e);
        a.tun();
        const Gesamtwerte frisch = berechneGesamtwerte(p, bp, e);
        // A change that left the totals alone would let a stale result pass the next check.
        ASSERT_NE(frisch, vorher) << a.was;
        EXPECT_EQ(rechner.rechne(p, bp, e), frisch) << a.was;
        EXPECT_EQ(rechner.rechne(p, bp, e), frisch) << a.was << " (unchanged)";
    }
}

}  // namespace
}  // namespace sudlino::test
