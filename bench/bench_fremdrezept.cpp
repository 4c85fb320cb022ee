// Reading recipe files: a BeerXML export of a whole library (the page reads the file anew
// for every show and every plan button) and a MMuM JSON recipe.
#include <benchmark/benchmark.h>

#include <string>

#include "kbh/fremdrezept.h"

using namespace sudlino;

namespace {
// Builds the export in memory, so no disk access is timed. Recipes differ only in the number in
// their name, so the text grows almost linearly with `rezepte`; 0 gives an empty RECIPES element.
std::string bibliothek(int rezepte) {
    std::string x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<RECIPES>\n";
    for (int i = 0; i < rezepte; ++i) {
        x += "<RECIPE><NAME>Rezept " + std::to_string(i) + "</NAME><VERSION>1</VERSION><BOIL_TIME>90.000000</BOIL_TIME><HOPS>";
        // Boil times fall in steps of 15 from 80.000 to 20.000, all within the BOIL_TIME of 90.
        for (int h = 0; h < 5; ++h)
            x += "<HOP><NAME>Hallertauer Mittelfrüh</NAME><VERSION>1</VERSION><ALPHA>4.5</ALPHA><AMOUNT>0.0150000</AMOUNT>"
                 "<USE>Boil</USE><TIME>" + std::to_string(80 - 15 * h) + ".000</TIME><DISPLAY_AMOUNT>0.53 oz</DISPLAY_AMOUNT></HOP>";
        x += "</HOPS><MASH><NAME>Stufen</NAME><VERSION>1</VERSION><MASH_STEPS>";
        // The fraction is appended as text: s = 0 gives 52.7777778, s = 3 gives 73.7777778.
        for (int s = 0; s < 4; ++s)
            x += "<MASH_STEP><NAME>Rast " + std::to_string(s) + "</NAME><VERSION>1</VERSION><TYPE>Infusion</TYPE>"
                 "<STEP_TEMP>" + std::to_string(52 + 7 * s) + ".7777778</STEP_TEMP><STEP_TIME>30</STEP_TIME>"
                 "<RAMP_TIME>2</RAMP_TIME></MASH_STEP>";
        x += "</MASH_STEPS></MASH></RECIPE>\n";
    }
    return x + "</RECIPES>\n";
}
}  // namespace

static void BM_BeerXmlBibliothek(benchmark::State& state) {
    const std::string x = bibliothek(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(fremdinhaltLesen(x, Rezeptquelle::BeerXml));
    // Bytes per second make the runs with 1 and 1000 recipes comparable despite their different
    // sizes.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * x.size()));
}
BENCHMARK(BM_BeerXmlBibliothek)->Arg(1)->Arg(1000)->Unit(benchmark::kMicrosecond);

static void BM_MmumRezept(benchmark::State& state) {
    std::string j = R"({"Name": "Böhmisches Dunkel", "Maischform": "infusion", "Infusion_Einmaischtemperatur": 57)";
    // The object is still open here, so each entry starts with its comma. Temperatures run from 53
    // to 71 as quoted strings, unlike the bare 57 above, so the reader meets both forms.
    for (int n = 1; n <= 7; ++n)
        j += ", \"Infusion_Rasttemperatur" + std::to_string(n) + "\": \"" + std::to_string(50 + 3 * n) +
             "\", \"Infusion_Rastzeit" + std::to_string(n) + "\": \"10\"";
    // Here amounts and times are bare numbers; the times fall from 70 to 10.
    for (int n = 1; n <= 7; ++n)
        j += ", \"Hopfen_" + std::to_string(n) + "_Sorte\": \"Saazer\", \"Hopfen_" + std::to_string(n) +
             "_Menge\": 20, \"Hopfen_" + std::to_string(n) + "_Kochzeit\": " + std::to_string(80 - 10 * n);
    j += R"(, "Kochzeit_Wuerze": "90", "Abmaischtemperatur": 78, "Nachisomerisierungszeit": 10})";
    for (auto _ : state) benchmark::DoNotOptimize(fremdinhaltLesen(j, Rezeptquelle::Mmum));
}
BENCHMARK(BM_MmumRezept)->Unit(benchmark::kMicrosecond);
