// The real recipe files beside the repository (BeerXML 1.0 examples of the standard, a
// real-world export, a MMuM JSON file) against golden recipe files checked by hand.
// Skipped where the folder is not there.
#include <gtest/gtest.h>

#include <filesystem>

#include "base/textdatei.h"
#include "gemeinsam/tempordner.h"
#include "kbh/fremdrezept.h"

using namespace sudlino;
using namespace sudlino::test;
namespace fs = std::filesystem;

namespace {
// This folder lies outside the source tree while the golden files lie inside it, so the golden
// files can be there without the recipes.
const fs::path Beispiele = fs::path(SUDLINO_QUELLEN) / ".." / "shared" / "rezepte";
fs::path golden(const std::string& name) { return fs::path(SUDLINO_QUELLEN "/tests/kbh/daten") / name; }

// namen gives both the expected names and the expected number of recipes, in file order.
struct Beispiel {
    const char* datei;
    const char* stamm;  // of the golden files: STAMM_N_PLAN.rzt
    std::vector<std::string> namen;
    bool kochen;        // a mash-profile file has no boil
};
const Beispiel Alle[] = {
    {"beerxml/recipes.xml", "beerxml_recipes", {"Burton Ale", "Dry Stout", "Porter", "Wit"}, true},
    {"beerxml/mash.xml",
     "beerxml_mash",
     {"Temperature Mash, 1 Step, Light Body", "Single Infusion, Light Body, No Mash Out", "Single Infusion, Full Body",
      "Double Infusion, Medium Body", "Decoction Mash, Triple"},
     false},
    {"beerxml/brewtlery_unetice_realworld_sample.xml", "beerxml_unetice", {"Únetický Vzor 10.7° (G70 30L)"}, true},
    {"mmum/dunkel_infusion.json", "mmum_dunkel", {"Böhmisches Dunkel"}, true},
};
// The names form the PLAN part of the golden file names, so a new spelling here needs renamed
// files.
constexpr std::pair<Planart, const char*> Plaene[] = {
    {Planart::Maischen, "maische"}, {Planart::Kochen, "kochen"}, {Planart::Gesamt, "gesamt"}};
}  // namespace

TEST(Rezeptbeispiele, JedesRezeptUndJederPlanWieGeprueft) {
    if (!fs::is_directory(Beispiele)) GTEST_SKIP() << "keine Rezeptbeispiele in " << Beispiele;
    Tempordner t;
    // One set of options serves all comparisons; other values here need golden files that agree
    // with them.
    Planoptionen o;
    o.RuehrwerkMaischen = true;
    o.RWEin = 30;
    o.RWAus = 90;
    for (const auto& b : Alle) {
        const Fremddatei d = fremddateiLesen(Beispiele / b.datei);
        ASSERT_EQ(d.fehler, "") << b.datei;
        EXPECT_TRUE(d.hinweise.empty()) << b.datei;
        // Stops the test on a wrong count, because namen[i] below would otherwise be read past its
        // end.
        ASSERT_EQ(d.rezepte.size(), b.namen.size()) << b.datei;
        for (size_t i = 0; i < d.rezepte.size(); ++i) {
            const Fremdrezept& r = d.rezepte[i];
            EXPECT_EQ(r.sud.Sudname, b.namen[i]);
            EXPECT_EQ(r.fehler, "") << b.datei << " " << i + 1;
            for (const auto& [art, name] : Plaene) {
                std::string grund;
                const auto plan = fremdplan(art, r, o, &grund);
                // Recipes count from 1 in the file names: the second one of recipes.xml is
                // compared with beerxml_recipes_2_kochen.rzt for its boil.
                const std::string datei = std::string(b.stamm) + "_" + std::to_string(i + 1) + "_" + name + ".rzt";
                // Without a boil neither the boil plan nor the whole plan may come out. The loop
                // goes on before any golden file is read, so none is needed for them.
                if (!b.kochen && art != Planart::Maischen) {
                    EXPECT_FALSE(plan) << datei;
                    continue;
                }
                ASSERT_TRUE(plan) << datei << ": " << grund;
                // The same file is written over for each plan. If writing failed and the test went
                // on, the plan before would be compared with the wrong golden file.
                ASSERT_TRUE(planSchreiben(t / "p.rzt", *plan));
                EXPECT_EQ(leseRoh(t / "p.rzt"), leseRoh(golden(datei))) << datei;
            }
        }
    }
}

// What the plans leave to the brewer is told, never lost.
TEST(Rezeptbeispiele, HinweiseAufStopfhopfenUndDekoktion) {
    if (!fs::is_directory(Beispiele)) GTEST_SKIP() << "keine Rezeptbeispiele in " << Beispiele;
    // at() throws when the file gave no recipe, so the test fails there instead of reading past
    // the end.
    const auto burton = fremddateiLesen(Beispiele / "beerxml/recipes.xml").rezepte.at(0);
    // Compared as a whole list, so the order of the notices counts too, as does a notice too many.
    // Amounts arrive in kilograms or litres and are told in grams or millilitres.
    const std::vector<std::string> hinweise = {
        "Stopfhopfen, nicht im Plan: 21.26 g Fuggles, 3 Tage.",
        "Weitere Zutat, nicht im Plan: 1.23 ml Irish Moss (Boil, 10 min).",  // AMOUNT_IS_WEIGHT FALSE: litres
        "Weitere Zutat, nicht im Plan: 7.39 ml Polyclar (Secondary, 1 Tag).",
    };
    EXPECT_EQ(burton.hinweise, hinweise);
    const auto dekoktion = fremddateiLesen(Beispiele / "beerxml/mash.xml").rezepte.at(4);
    // Only the number of notices is fixed here, not their wording.
    EXPECT_EQ(dekoktion.hinweise.size(), 3u);
    EXPECT_TRUE(fremddateiLesen(Beispiele / "mmum/dunkel_infusion.json").rezepte.at(0).hinweise.empty());
}
