// The real databases of KBH (its templates of the old and the current schema) and of a
// user, where the shared test data are beside the checkout: what the page shows of them
// and the plans built from them, against files checked by hand. Without that folder each
// test reports itself skipped, with the reason.
#include <gtest/gtest.h>

#include <tuple>

#include "kbh/kbhauswahl.h"
#include "kbh/kbhplaene.h"
#include "kbhdaten.h"

using namespace sudlino;
using namespace sudlino::test;

namespace {
class KbhEchteDateien : public ::testing::Test {
protected:
    void SetUp() override {
        const auto ordner = echteKbhDatei("");
        if (!std::filesystem::is_directory(ordner))
            GTEST_SKIP() << "no real KBH databases: " << ordner.string()
                         << " does not exist (configure SUDLINO_GEMEINSAM to the shared test data)";
    }
    static Sudauswahl lies(std::string_view name, int pos = SudpositionAnfang, Sudfilter f = Sudfilter::Alle) {
        return waehleSud(echteKbhDatei(name), f, pos);
    }
};
}  // namespace

TEST_F(KbhEchteDateien, MaischeplanDerVorlageMitVorderwuerzhopfen) {
    for (const auto name : {Vorlage1446, Vorlage1410}) {
        const auto a = lies(name);
        ASSERT_TRUE(a.sud) << name << ": " << (a.fehler ? a.fehler->grund : "");
        EXPECT_EQ(a.sud->schema, KbhSchema::Alt) << name;
        EXPECT_TRUE(a.sud->fehlend.empty()) << name;
        const std::vector<std::string> erwartet = {"Einmaischen - 57°C - 0 min.",
                                                   "Eiweißrast - 57°C - 10 min.",
                                                   "Maltoserast - 63°C - 35 min.",
                                                   "Verzuckerung - 72°C - 20 min.",
                                                   "Abmaischen - 78°C - 0 min.",
                                                   "",
                                                   "",
                                                   std::string(58, '='),
                                                   "",
                                                   "Gesamtkochdauer - 90 min.",
                                                   "",
                                                   "Vorderwürzhopfen :",
                                                   "31.65 g - Perle",
                                                   "",
                                                   "Hopfengabe nach :",
                                                   "90 min. - 20.24 g - Tettnanger",
                                                   "",
                                                   "Nachisomerisierungszeit - 10 min."};
        EXPECT_EQ(Maischeplan(*a.sud), erwartet) << name;
    }
}

TEST_F(KbhEchteDateien, AktuellesKbhWieEinAltes) {
    const auto a = lies(Kbh2);
    ASSERT_TRUE(a.sud) << (a.fehler ? a.fehler->grund : "");
    EXPECT_EQ(a.sud->schema, KbhSchema::Aktuell);
    EXPECT_EQ(a.sud->Sudname, "Beispielsud Sierra Nevada Pale Ale");
    const auto z = Maischeplan(*a.sud);
    const std::vector<std::string> anfang = {"Einmaischen - 67°C - 0 min.", "Maltoserast - 63°C - 60 min.",
                                             "Verzuckerungsrast - 72°C - 15 min.", "Abmaischen - 78°C - 1 min."};
    ASSERT_GE(z.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(z.begin(), z.begin() + 4), anfang);
    const std::vector<std::string> ende = {"Gesamtkochdauer - 70 min.",
                                           "",
                                           "Hopfengabe nach :",
                                           "10 min. - 8.77 g - Magnum",
                                           "40 min. - 8.77 g - Perle",
                                           "60 min. - 17.54 g - Cascade",
                                           "",
                                           "Nachisomerisierungszeit - 5 min.",
                                           "",
                                           "Hopfengabe beim Ausschlagen :",
                                           "35.08 g - Cascade"};
    ASSERT_GE(z.size(), ende.size());
    EXPECT_EQ(std::vector<std::string>(z.end() - static_cast<long>(ende.size()), z.end()), ende);
}

// The user's database: rows of brew 0 belong to no brew, names carry umlauts, one brew
// has neither rests nor hops.
TEST_F(KbhEchteDateien, FremdeZeilenUmlauteUndFilter) {
    const auto a = lies(Schliene, 1);
    ASSERT_TRUE(a.sud) << (a.fehler ? a.fehler->grund : "");
    EXPECT_EQ(a.sud->ID, 89);
    ASSERT_EQ(a.sud->rasten.size(), 4u);
    EXPECT_EQ(a.sud->rasten[0].name, "Eiweißrast (57°)");
    ASSERT_EQ(a.sud->gaben.size(), 4u);
    EXPECT_EQ(a.sud->gaben[0].name, "Mandarina");  // Zeit 90 first, then Zeit 1 in table order
    EXPECT_EQ(a.sud->gaben[3].name, "Hallertauer Mittelfrüh");
    for (const auto& g : a.sud->gaben) EXPECT_NE(g.name, "Mandarina 7,4");
    const auto leer = lies(Schliene, 2);
    ASSERT_TRUE(leer.sud);
    EXPECT_TRUE(leer.sud->rasten.empty());
    EXPECT_TRUE(leer.sud->gaben.empty());

    const std::pair<Sudfilter, std::vector<int64_t>> faelle[] = {
        {Sudfilter::Alle, {88, 89, 90}},      {Sudfilter::Ungebraut, {90}},   {Sudfilter::Gebraut, {88, 89}},
        {Sudfilter::Unverbraucht, {89, 90}}, {Sudfilter::Verbraucht, {88}},
    };
    for (const auto& [f, erwartet] : faelle) {
        std::vector<int64_t> ids;
        for (const auto& e : lies(Schliene, SudpositionAnfang, f).sude) ids.push_back(*e.ID.alsGanzzahl());
        EXPECT_EQ(ids, erwartet);
    }
}

TEST_F(KbhEchteDateien, GoldeneRezeptdateien) {
    const std::tuple<std::string_view, const char*, std::string_view> faelle[] = {
        {Vorlage1446, nullptr, "vorlage_1446"}, {Vorlage1410, nullptr, "vorlage_1410"},
        {Kbh2, nullptr, "kbh2_2009"},           {Schliene, "89", "schliene_89"},
        {Schliene, "90", "schliene_90"},
    };
    for (const auto& [db, id, stamm] : faelle) pruefeGoldenePlaene(echteKbhDatei(db), id, stamm);
}
