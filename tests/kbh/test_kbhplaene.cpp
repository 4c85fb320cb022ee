#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <sstream>
#include <tuple>

#include "base/textdatei.h"
#include "kbh/kbhbefehl.h"
#include "kbh/kbhplaene.h"
#include "kbh/kbhtext.h"
#include "kbhdaten.h"

using namespace sudlino;
using namespace sudlino::test;

namespace {
KbhZahl z(double x) { return {x, kuerzesteZahl(x)}; }

KbhSud sud(double kochdauer, std::vector<KbhHopfen> gaben, double nachiso = 0) {
    KbhSud s;
    s.ID = 7;
    s.Sudname = "Test";
    s.einmaischen = z(57);
    s.kochdauer = z(kochdauer);
    s.nachisomerisierung = z(nachiso);
    s.gaben = std::move(gaben);
    return s;
}

// The brew of the examples: boil 70, additions at Zeit 70, 70 and 10, mash with three rests.
KbhSud beispiel() {
    KbhSud s = sud(70, {{"20", "Perle", 70}, {"10", "Tettnanger", 70}, {"15", "Tettnanger", 10}});
    s.rasten = {{"Eiweissrast", z(57), z(10)}, {"Maltoserast kurz", z(63), z(40)}, {"Verzuckerung", z(72), z(20)}};
    return s;
}

struct Erwartet {
    std::string temp, dauer, name, melde;
    bool an;
    std::string_view typ = RastTyp::Unabhaengig;
    std::optional<bool> ruf = {};  // the brewer call, when it differs from Rastwahl
};

void pruefe(const Exportplan& p, const std::vector<Erwartet>& e) {
    for (size_t k = 0; k < p.size(); ++k) {
        SCOPED_TRACE("Rast " + std::to_string(k + 1));
        const Erwartet x = k < e.size() ? e[k] : Erwartet{"20", "0", "ungenutzte Rast", "", false};
        EXPECT_EQ(p[k].Solltemp, x.temp);
        EXPECT_EQ(p[k].Solldauer, x.dauer);
        EXPECT_EQ(p[k].RastName, x.name);
        EXPECT_EQ(p[k].RastMelde, x.melde);
        EXPECT_EQ(p[k].Rastwahl, x.an);
        EXPECT_EQ(p[k].Brauerruf, x.ruf.value_or(x.an));
        EXPECT_EQ(p[k].RastTyp, x.typ);
    }
}
}  // namespace

// Every plan of a brew of each database of both schemas, against files checked by hand.
TEST(KbhPlaene, GoldeneRezeptdateien) {
    const std::tuple<Kbh, const char*, std::string_view> faelle[] = {
        {Kbh::Vorlage, nullptr, "eigen_vorlage"},   {Kbh::Aktuell, nullptr, "eigen_aktuell"},
        {Kbh::Sammlung, "42", "eigen_sammlung_42"}, {Kbh::Sammlung, "43", "eigen_sammlung_43"},
    };
    Tempordner tmp;
    for (const auto& [art, id, stamm] : faelle) pruefeGoldenePlaene(schreibeKbh(tmp / "kbh.sqlite", art), id, stamm);
}

TEST(KbhPlaene, BeispielAusMaischeUndKochen) {
    const KbhSud s = beispiel();
    const Planoptionen o;
    const Exportplan maische = Maischeexport(s, o);
    const std::string_view U = RastTyp::Ueber;
    pruefe(maische, {{"57", "0", "Einmaischen", "Malz einfüllen", true, U},
                     {"57", "10", "Eiweissrast", "", true, U, false},
                     {"63", "40", "Maltoserast", "", true, U, false},
                     {"72", "20", "Verzuckerung", "Maischeprozess beendet - Abmaischen", true, U},
                     {"20", "60", "ungenutzte Rast", "", false, U},
                     {"20", "60", "ungenutzte Rast", "", false, U},
                     {"20", "60", "ungenutzte Rast", "", false, U},
                     {"20", "60", "ungenutzte Rast", "", false, U},
                     {"20", "60", "ungenutzte Rast", "", false, U},
                     {"20", "60", "ungenutzte Rast", "", false, U}});

    const std::vector<Erwartet> kochen = {{"99", "0", "Hopfengabe", "20 g Perle - 10 g Tettnanger", true, U},
                                          {"99", "60", "Hopfengabe", "15 g Tettnanger", true},
                                          {"99", "10", "Restkochzeit", "Restkochzeit abgeschlossen", true}};
    pruefe(Kochexport(s, o), kochen);

    const Exportplan gesamt = Gesamtexport(maische, Kochexport(s, o));
    for (size_t k = 0; k < 4; ++k) EXPECT_EQ(gesamt[k].RastName, maische[k].RastName);
    for (size_t k = 4; k < 7; ++k) {
        EXPECT_EQ(gesamt[k].RastMelde, kochen[k - 4].melde);
        EXPECT_TRUE(gesamt[k].flagsKlein);
    }
    EXPECT_FALSE(gesamt[7].Rastwahl);
}

TEST(KbhPlaene, KochplanRandfaelle) {
    const std::string_view U = RastTyp::Ueber;
    // The last addition at Zeit 0: no rest of the boil, the post-isomerisation follows it.
    pruefe(Kochexport(sud(60, {{"20", "Perle", 60}, {"10", "Saaz", 0}}, 15), {}),
           {{"99", "0", "Hopfengabe", "20 g Perle", true, U},
            {"99", "60", "Hopfengabe", "10 g Saaz", true},
            {"78", "15", "Isomerisierung", "Nachisomerisierungszeit abgeschlossen", true}});
    // No hops at all: the whole boil is one rest that waits for the boil temperature.
    pruefe(Kochexport(sud(75, {}), {}), {{"99", "75", "Restkochzeit", "Restkochzeit abgeschlossen", true, U}});
    // First-wort hops come at the start; the first addition waits for the boil.
    KbhSud vw = sud(90, {{"20", "Tettnanger", 10}});
    vw.vorderwuerze = {{"30", "Perle", 0}, {"5", "Magnum", 0}};
    pruefe(Kochexport(vw, {}), {{"99", "0", "Vorderwürze", "30 g Perle - 5 g Magnum", true},
                                {"99", "80", "Hopfengabe", "20 g Tettnanger", true, U},
                                {"99", "10", "Restkochzeit", "Restkochzeit abgeschlossen", true}});
    // Times beyond the boil go in at its start, negative ones at its end; knock-out hops
    // join the last call when there is no post-isomerisation.
    KbhSud aus = sud(60, {{"1", "A", 75}, {"2", "B", -5}});
    aus.ausschlag = {{"35.08", "Cascade", 0}};
    pruefe(Kochexport(aus, {}), {{"99", "0", "Hopfengabe", "1 g A", true, U},
                                 {"99", "60", "Hopfengabe", "2 g B - 35.08 g Cascade", true}});
}

// Twelve distinct addition minutes, first-wort hops and a post-isomerisation do not fit
// ten rests: the boil keeps its full time and its post-isomerisation, no hop is lost, and
// the closest minutes share a rest, so every hop goes in at most one gap early.
TEST(KbhPlaene, ZuVieleGabenTeilenDieNaechstenMinuten) {
    std::vector<KbhHopfen> gaben;
    for (int i = 0; i < 12; ++i) gaben.push_back({"1", "H" + std::to_string(i), 100.0 - 7 * i});  // minute 7·i
    KbhSud s = sud(100, gaben, 20);
    s.vorderwuerze = {{"9", "V", 0}};
    const Exportplan p = Kochexport(s, {});
    ASSERT_TRUE(std::all_of(p.begin(), p.end(), [](const Planrast& r) { return r.Rastwahl; }));
    EXPECT_EQ(p[0].RastName, "Vorderwürze");
    EXPECT_EQ(p[8].RastName, "Restkochzeit");
    EXPECT_EQ(p[9].RastName, "Isomerisierung");
    EXPECT_EQ(p[9].Solldauer, "20");
    int minute = 0;
    std::map<std::string, int> gerufen;  // hop → the minute of the call that names it
    for (size_t k = 1; k < 9; ++k) {
        minute += std::stoi(p[k].Solldauer);
        const std::string& ruf = p[k].RastName == "Hopfengabe" ? p[k].RastMelde : "";
        for (size_t a = 0, e; a < ruf.size(); a = e + 3) {
            e = std::min(ruf.find(" - ", a), ruf.size());
            EXPECT_TRUE(gerufen.emplace(ruf.substr(a + 4, e - a - 4), minute).second) << ruf;  // after "1 g "
        }
    }
    EXPECT_EQ(minute, 100);
    ASSERT_EQ(gerufen.size(), 12u);
    for (int i = 0; i < 12; ++i) {
        const int geplant = 7 * i, bei = gerufen["H" + std::to_string(i)];
        EXPECT_LE(bei, geplant) << i;
        EXPECT_GE(bei, geplant - 7) << i;
    }
    // The late ones stay at their minute: the pairs closest together were the first ones.
    EXPECT_EQ(gerufen["H11"], 77);
    EXPECT_EQ(gerufen["H10"], 70);
}

TEST(KbhPlaene, WerteWerdenGanzeZahlenImErlaubtenBereich) {
    KbhSud s = sud(1e12, {{"1", "X", 1e300}}, 2.5);
    s.einmaischen = z(-3);
    s.rasten = {{"A", z(63.5), z(9.5)}, {"B", z(62.5), z(1e9)}, {"C", z(150), z(-2)}};
    const Exportplan m = Maischeexport(s, {});
    const std::vector<std::pair<std::string, std::string>> erwartet = {
        {"0", "0"}, {"64", "10"}, {"62", "9999"}, {"110", "0"}};
    for (size_t k = 0; k < erwartet.size(); ++k) {
        EXPECT_EQ(m[k].Solltemp, erwartet[k].first) << k;
        EXPECT_EQ(m[k].Solldauer, erwartet[k].second) << k;
    }
    const Exportplan k = Kochexport(s, {});
    EXPECT_EQ(k[0].Solldauer, "0");      // at the start of a boil of 9999 minutes
    EXPECT_EQ(k[1].Solldauer, "9999");
    EXPECT_EQ(k[2].Solldauer, "2");      // 2.5 to the even neighbour
}

TEST(KbhPlaene, OptionenDerSeite) {
    const KbhSud s = beispiel();
    const Planoptionen o{true, true, 30, 90, 104};
    const Exportplan m = Maischeexport(s, o);
    const Exportplan k = Kochexport(s, o);
    for (size_t i = 0; i < m.size(); ++i) {
        EXPECT_EQ(m[i].Ruehrwerk, i < 4) << i;  // used rests only
        EXPECT_EQ(k[i].Ruehrwerk, i < 3) << i;
        for (const Planrast* r : {&m[i], &k[i]}) {
            EXPECT_EQ(r->RWEin, "30");
            EXPECT_EQ(r->RWAus, "90");
        }
    }
    EXPECT_EQ(k[0].Solltemp, "104");
    const auto zeilen = planzeilen(k);
    EXPECT_EQ(zeilen[40], "true");   // Rastwahl of rest 1, as the boil plan writes flags
    EXPECT_EQ(zeilen[43], "false");
    EXPECT_EQ(zeilen[60], "true");   // Ruehrwerk
    EXPECT_EQ(planzeilen(m)[60], "TRUE");
}

TEST(KbhPlaene, ZwoelfRastenGebenZehn) {
    KbhSud s = sud(60, {});
    for (int i = 1; i <= 12; ++i) s.rasten.push_back({"Rast" + std::to_string(i), z(50 + i), z(i)});
    const Exportplan p = Maischeexport(s, {});
    EXPECT_TRUE(std::all_of(p.begin(), p.end(), [](const Planrast& r) { return r.Rastwahl; }));
    EXPECT_EQ(p[9].RastName, "Rast9");
    EXPECT_EQ(p[9].RastMelde, "Maischeprozess beendet - Abmaischen");
    EXPECT_TRUE(p[9].Brauerruf);
    // Nothing of the boil fits after ten mash rests.
    EXPECT_EQ(Gesamtexport(p, Kochexport(s, {}))[9].RastName, "Rast9");
}

TEST(KbhPlaene, ErstesWortDesRastnamens) {
    const std::pair<std::string, std::string> faelle[] = {
        {"Maltoserast kurz", "Maltoserast"},
        {"Eiweißrast (57°)", "Eiweißrast"},
        {"Abmaischen", "Abmaischen"},
        {"", ""},
        {"  Maltose", "Maltose"},
        {"Lang " + std::string(200, 'x'), "Lang"},  // not the tail beyond 98 characters
    };
    for (const auto& [name, erwartet] : faelle) EXPECT_EQ(ersterTeil(name), erwartet) << name;
}

TEST(KbhPlaene, MaischeplanDesBeispiels) {
    KbhSud s = beispiel();
    s.gaben = {{"20", "Perle", 70}, {"15", "Tettnanger", 10}};
    s.rasten.resize(2);
    s.rasten[1] = {"Maltose", z(63), z(40)};
    const std::vector<std::string> erwartet = {"Einmaischen - 57°C - 0 min.",
                                               "Eiweissrast - 57°C - 10 min.",
                                               "Maltose - 63°C - 40 min.",
                                               "",
                                               "",
                                               std::string(58, '='),
                                               "",
                                               "Gesamtkochdauer - 70 min.",
                                               "",
                                               "Hopfengabe nach :",
                                               "0 min. - 20 g - Perle",
                                               "60 min. - 15 g - Tettnanger",
                                               ""};
    EXPECT_EQ(Maischeplan(s), erwartet);
}
