// BeerXML and MMuM JSON recipes: the brew each reader gives, the plans built from it, and
// the files no plan may come from. The files are written here, small, each showing one
// case.
#include <gtest/gtest.h>

#include <filesystem>

#include "base/textdatei.h"
#include "gemeinsam/tempordner.h"
#include "kbh/fremdrezept.h"

using namespace sudlino;
using namespace sudlino::test;

namespace {
// Temperature and time are passed as text, not as numbers, so a test can also write what no number
// type would hold, such as "eine Stunde".
std::string schritt(const std::string& temp, const std::string& zeit, const std::string& typ = "Infusion",
                    const std::string& name = "Rast") {
    return "<MASH_STEP><NAME>" + name + "</NAME><VERSION>1</VERSION><TYPE>" + typ + "</TYPE><STEP_TEMP>" + temp +
           "</STEP_TEMP><STEP_TIME>" + zeit + "</STEP_TIME><RAMP_TIME>2</RAMP_TIME></MASH_STEP>";
}
// An empty argument gives a mash profile without steps, which is one of the refused recipes below.
std::string maische(const std::string& schritte) {
    return "<MASH><NAME>Profil</NAME><VERSION>1</VERSION><MASH_STEPS>" + schritte + "</MASH_STEPS></MASH>";
}
// The amount is in kilograms and the time in minutes, whatever the use: "0.020" appears as 20 g in
// a plan, and a dry hop's "4320" as 3 days.
std::string hopfen(const std::string& name, const std::string& kg, const std::string& use, const std::string& zeit) {
    return "<HOP><NAME>" + name + "</NAME><VERSION>1</VERSION><AMOUNT>" + kg + "</AMOUNT><USE>" + use +
           "</USE><TIME>" + zeit + "</TIME></HOP>";
}
// The boil time is fixed at 70 minutes, and hop times count back from the end of the boil: a hop
// with 70 goes in at its start. A recipe made here without a mash therefore still has a boil plan.
std::string rezept(const std::string& innen, const std::string& name = "Helles") {
    return "<RECIPE><NAME>" + name + "</NAME><VERSION>1</VERSION><BOIL_TIME>70.000000</BOIL_TIME>" + innen +
           "</RECIPE>";
}
// The XML declaration names no encoding, so texts wrapped here are expected to be read as UTF-8.
std::string rezepte(const std::string& innen) { return "<?xml version=\"1.0\"?>\n<RECIPES>" + innen + "</RECIPES>"; }
// 63.5 lies exactly between two whole degrees, which brings out the rounding, and the two-word
// name shows that only its first word reaches the plan.
const std::string ZweiRasten = maische(schritt("63.5", "40", "Infusion", "Maltose Rest") + schritt("72", "20"));

// Checks the error of the file only, not that of the recipe, so the tests of broken recipes can
// use it too. With no recipe the test is marked as failed and gets an empty one, as front() on an
// empty list would be undefined.
Fremdrezept erstes(const Fremddatei& d) {
    EXPECT_EQ(d.fehler, "");
    EXPECT_FALSE(d.rezepte.empty());
    return d.rezepte.empty() ? Fremdrezept{} : d.rezepte.front();
}
Fremdrezept xml(const std::string& text) { return erstes(fremdinhaltLesen(text, Rezeptquelle::BeerXml)); }
Fremdrezept json(const std::string& text) { return erstes(fremdinhaltLesen(text, Rezeptquelle::Mmum)); }

// Builds a plan with the default options. A refusal fails the test with the reason given, and the
// empty plan returned keeps the caller's row checks from reading an empty optional.
Exportplan plan(Planart art, const Fremdrezept& r) {
    std::string grund;
    const auto p = fremdplan(art, r, Planoptionen{}, &grund);
    EXPECT_TRUE(p) << grund;
    return p ? *p : Exportplan{};
}

// Looks for a part of a text and not for the whole, so a test depends only on the words it names.
bool enthaelt(const std::vector<std::string>& texte, std::string_view teil) {
    for (const auto& t : texte)
        if (t.find(teil) != std::string::npos) return true;
    return false;
}
}  // namespace

// Mashing in at the first step, every step a rest (rounded, its name's first word), the
// last one calling to mash out; the hops as KBH additions.
TEST(BeerXml, RezeptWirdZumSudDerPlaene) {
    // The hops stand in the file in another order than in the plan: the first-wort hop is third
    // here and first in the boil. Each use goes its own way: boil, first wort and aroma hops
    // become rows of the boil plan, the mash hop joins the mash-in message and the dry hop becomes
    // a notice.
    const auto r = xml(rezepte(rezept("<HOPS>" + hopfen("Perle", "0.020", "Boil", "70") +
                                      hopfen("Tettnanger", "0.0155", "Boil", "10") +
                                      hopfen("Hallertauer", "0.010", "First Wort", "70") +
                                      hopfen("Saphir", "0.005", "Mash", "60") + hopfen("Cascade", "0.030", "Aroma", "20") +
                                      hopfen("Citra", "0.050", "Dry Hop", "4320") + "</HOPS>" + ZweiRasten +
                                      "<MISCS><MISC><NAME>Irish Moss</NAME><USE>Boil</USE><TIME>10</TIME><AMOUNT>0.005"
                                      "</AMOUNT><AMOUNT_IS_WEIGHT>TRUE</AMOUNT_IS_WEIGHT></MISC></MISCS>")));
    ASSERT_EQ(r.fehler, "");
    EXPECT_EQ(r.sud.Sudname, "Helles");
    const auto m = plan(Planart::Maischen, r);
    EXPECT_EQ(m[0].Solltemp, "64");  // 63.5 rounds to the even neighbour
    // A mash hop gets no row of its own; 0.005 kg of Saphir is appended to the message of the
    // first row.
    EXPECT_EQ(m[0].RastMelde, "Malz einfüllen - 5 g Saphir");
    EXPECT_EQ(m[1].RastName, "Maltose");
    EXPECT_EQ(m[1].Solldauer, "40");
    EXPECT_EQ(m[2].RastMelde, "Maischeprozess beendet - Abmaischen");
    // Two steps make three rows, one for mashing in and one per rest; the row after them is not
    // selected.
    EXPECT_FALSE(m[3].Rastwahl);

    const auto k = plan(Planart::Kochen, r);
    const std::pair<std::string, std::string> erwartet[] = {
        {"Vorderwürze", "10 g Hallertauer"}, {"Hopfengabe", "20 g Perle"}, {"Hopfengabe", "15.5 g Tettnanger"},
        {"Hopfengabe", "30 g Cascade"}, {"Isomerisierung", "Nachisomerisierungszeit abgeschlossen"}};
    for (size_t i = 0; i < std::size(erwartet); ++i) {
        EXPECT_EQ(k[i].RastName, erwartet[i].first) << i;
        EXPECT_EQ(k[i].RastMelde, erwartet[i].second) << i;
    }
    // The aroma hop goes in when the boil ends and steeps its TIME: the whirlpool rest.
    EXPECT_EQ(k[2].Solldauer, "60");
    EXPECT_EQ(k[3].Solldauer, "10");
    EXPECT_EQ(k[4].Solltemp, "78");
    EXPECT_EQ(k[4].Solldauer, "20");
    EXPECT_FALSE(k[5].Rastwahl);
    // The dry hop is no rest; the notice names it with its days.
    EXPECT_TRUE(enthaelt(r.hinweise, "Stopfhopfen, nicht im Plan: 50 g Citra, 3 Tage")) << r.hinweise.size();
    // AMOUNT_IS_WEIGHT is TRUE here, so 0.005 is read as kilograms and told as 5 g.
    EXPECT_TRUE(enthaelt(r.hinweise, "Weitere Zutat, nicht im Plan: 5 g Irish Moss (Boil, 10 min)."));
}

// A file can hold several recipes, or mash profiles outside any recipe. What a recipe lacks closes
// only the plans that need it, and the reason says which part is missing.
TEST(BeerXml, DateiMitMehrerenRezeptenUndMaischeprofilen) {
    const auto d = fremdinhaltLesen(rezepte(rezept(ZweiRasten, "Erstes") + rezept(ZweiRasten, "Zweites") + rezept("", "")),
                                    Rezeptquelle::BeerXml);
    ASSERT_EQ(d.rezepte.size(), 3u);
    EXPECT_EQ(d.rezepte[1].sud.Sudname, "Zweites");
    // A recipe without a name is called after its place in the file, counted from 1.
    EXPECT_EQ(d.rezepte[2].sud.Sudname, "Rezept 3");
    // An extract recipe has no mash: its boil plan, but no mash or whole plan.
    std::string grund;
    EXPECT_TRUE(fremdplan(Planart::Kochen, d.rezepte[2], {}, &grund));
    // The whole plan needs both halves, so the missing mash refuses it although the boil alone was
    // accepted just above.
    EXPECT_FALSE(fremdplan(Planart::Gesamt, d.rezepte[2], {}, &grund));
    EXPECT_NE(grund.find("keinen Maischplan"), std::string::npos) << grund;

    // A profile on its own takes the name of the mash. Its second rest is cooler than the first,
    // 50 after 65 degrees, and the mash plan is built all the same.
    const auto p = fremdinhaltLesen("<MASHS>" + maische(schritt("65", "60") + schritt("50", "20", "Decoction", "Protein")) +
                                        "</MASHS>",
                                    Rezeptquelle::BeerXml);
    ASSERT_EQ(p.rezepte.size(), 1u);
    const auto& profil = p.rezepte[0];
    EXPECT_EQ(profil.sud.Sudname, "Profil");
    EXPECT_TRUE(fremdplan(Planart::Maischen, profil, {}, &grund));
    EXPECT_FALSE(fremdplan(Planart::Kochen, profil, {}, &grund));
    EXPECT_NE(grund.find("keine Kochzeit"), std::string::npos) << grund;
    // A decoction step stays a rest in the plan, and the notice tells the brewer about it with its
    // number, counted from 1.
    EXPECT_TRUE(enthaelt(profil.hinweise, "Rast 2 \"Protein\" ist eine Dekoktion")) << profil.hinweise.size();
}

// What the brewer's programs write besides clean UTF-8.
TEST(BeerXml, ZeichensaetzeUndNamen) {
    // The single byte E4 followed by "r" is not valid UTF-8, so this text can only be read with a
    // one-byte character set. It is used once with a declaration and once without.
    const std::string latin = rezept(ZweiRasten, "M\xE4rzen");
    struct Fall {
        std::string text;
        std::string name;
        bool hinweis;  // read as Windows-1252 for want of a declaration
    };
    // Byte 80 is the euro sign in Windows-1252 but a control character in ISO-8859-1, so that case
    // shows that the declared character set is really applied. The last case adds a predefined
    // entity, which has to be resolved to "&".
    const Fall faelle[] = {
        {"\xEF\xBB\xBF" + rezepte(rezept(ZweiRasten, "M\xC3\xA4rzen")), "Märzen", false},
        {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><RECIPES>" + latin + "</RECIPES>", "Märzen", false},
        {"<?xml version='1.0' encoding='windows-1252'?><RECIPES>" + rezept(ZweiRasten, "Bock \x80") + "</RECIPES>",
         "Bock €", false},
        {"<RECIPES>" + latin + "</RECIPES>", "Märzen", true},
        {rezepte(rezept(ZweiRasten, "\xC3\x9An\xC4\x9Btick\xC3\xBD &amp; Co")), "Únetický & Co", false},
    };
    for (const auto& f : faelle) {
        const auto d = fremdinhaltLesen(f.text, Rezeptquelle::BeerXml);
        ASSERT_EQ(d.fehler, "") << f.name;
        ASSERT_EQ(d.rezepte.size(), 1u);
        EXPECT_EQ(d.rezepte[0].sud.Sudname, f.name);
        // The notice must appear exactly when the character set had to be guessed; a declared or
        // valid encoding gives none.
        EXPECT_EQ(d.hinweise.empty(), !f.hinweis) << f.name;
    }
    // UTF-16 with its byte-order mark.
    std::string utf16 = "\xFF\xFE";
    // Each ASCII character gets a zero byte after it, which makes it UTF-16 with the low byte
    // first, matching the mark FF FE. The list form of += appends the zero as well, where a C
    // string would end at it.
    for (const char c : rezepte(rezept(ZweiRasten, "Alt"))) utf16 += {c, '\0'};
    EXPECT_EQ(xml(utf16).sud.Sudname, "Alt");
}

// Two kinds of failure are kept apart. The first table holds files that cannot be read at all,
// with the reason in the file's fehler. The second holds readable files with an unusable recipe,
// where the reason stands in the recipe and is passed on by fremdplan.
TEST(BeerXml, UnbrauchbareDateienSagenWarum) {
    // The tags are all closed again, so the text is well-formed and the depth alone can be the
    // reason for refusing it.
    std::string tief = "<RECIPES><RECIPE>";
    for (int i = 0; i < 100000; ++i) tief += "<A>";
    for (int i = 0; i < 100000; ++i) tief += "</A>";
    tief += "</RECIPE></RECIPES>";
    std::string lacher = "<?xml version=\"1.0\"?><!DOCTYPE RECIPES [<!ENTITY a \"hahahahahahahahahaha\">";
    // Entity b stands for ten times a, c for ten times b, and so on up to k: ten steps, each with
    // the factor ten, from a file of a few hundred bytes.
    for (char c = 'b'; c <= 'k'; ++c) {
        std::string wert;
        for (int i = 0; i < 10; ++i) wert += std::string("&") + static_cast<char>(c - 1) + ";";
        lacher += std::string("<!ENTITY ") + c + " \"" + wert + "\">";
    }
    lacher += "]><RECIPES>" + rezept(ZweiRasten, "&k;") + "</RECIPES>";
    // The unsupported character set is written "Shift_JIS" in the file and expected in small
    // letters in the message.
    const std::pair<std::string, std::string> datei[] = {
        {"Braurezept: Helles", "kein gültiges XML"},
        {"<RECIPES><RECIPE><NAME>x</RECIPE>", "kein gültiges XML"},
        {"<HTML><BODY/></HTML>", "keine BeerXML Datei"},
        {"<RECIPES></RECIPES>", "kein Rezept"},
        {"<?xml version=\"1.0\" encoding=\"Shift_JIS\"?><RECIPES/>", "\"shift_jis\""},
        {tief, "verschachtelt"},
    };
    for (const auto& [text, meldung] : datei)
        EXPECT_NE(fremdinhaltLesen(text, Rezeptquelle::BeerXml).fehler.find(meldung), std::string::npos) << meldung;

    // The temperatures run from 40 to 59 degrees and are fine by themselves, so only the number of
    // rests can be refused.
    std::string zwanzig;
    for (int i = 0; i < 20; ++i) zwanzig += schritt(std::to_string(40 + i), "10");
    // "1e300" is a number and fails by its range, whereas "nan" has to be refused as no number,
    // although the C library's conversion functions accept it. Amounts are reported in grams:
    // -0.02 kg becomes -20 g.
    const std::pair<std::string, std::string> rezeptfehler[] = {
        {maische(""), "keine Rast"},
        {maische(zwanzig), "hat 20 Rasten"},
        {maische(schritt("-5", "10")), "Rast 1 \"Rast\": die Temperatur -5 °C liegt nicht zwischen 0 und 110 °C"},
        {maische(schritt("650", "10")), "liegt nicht zwischen 0 und 110"},
        {maische(schritt("65", "1e300")), "die Zeit"},
        {maische(schritt("65", "eine Stunde")), "STEP_TIME \"eine Stunde\" ist keine Zahl"},
        {maische("<MASH_STEP><NAME>Rast</NAME><STEP_TIME>10</STEP_TIME></MASH_STEP>"), "die Temperatur fehlt"},
        {ZweiRasten + "<HOPS>" + hopfen("Perle", "-0.02", "Boil", "60") + "</HOPS>", "Hopfen 1 \"Perle\": die Menge -20 g"},
        {ZweiRasten + "<HOPS>" + hopfen("Perle", "0.02", "Boil", "-1") + "</HOPS>", "die Zeit -1 min"},
        {ZweiRasten + "<HOPS>" + hopfen("Perle", "0.02", "Boil", "nan") + "</HOPS>", "ist keine Zahl"},
    };
    for (const auto& [innen, meldung] : rezeptfehler) {
        // xml() expects the file itself to be without error, so one bad recipe must not turn into
        // a failure of the whole file.
        const auto r = xml(rezepte(rezept(innen)));
        EXPECT_NE(r.fehler.find(meldung), std::string::npos) << meldung << "\n" << r.fehler;
        std::string grund;
        // Even where only a hop is wrong and the mash is complete, the mash plan is refused, and
        // with the recipe's own message as the reason.
        EXPECT_FALSE(fremdplan(Planart::Maischen, r, {}, &grund)) << meldung;
        EXPECT_EQ(grund, r.fehler);
    }
    // Entities of a DTD are not expanded: the reference stays as it is written, nothing
    // grows (expanded, the name would be 10^10 × 20 bytes).
    EXPECT_EQ(xml(lacher).sud.Sudname, "&k;");
}

TEST(MmumJson, RezeptWirdZumSudDerPlaene) {
    // Values come both as JSON numbers and as text and must read the same, such as 57 beside "55".
    // The whirlpool hop has a word in place of its minutes. Nested entries such as the malts must
    // not disturb the reading.
    const auto r = json(R"({"Name": "Dunkel", "Maischform": "infusion",
        "Infusion_Einmaischtemperatur": 57, "Infusion_Rasttemperatur1": "55", "Infusion_Rastzeit1": 10,
        "Infusion_Rasttemperatur2": 62.5, "Infusion_Rastzeit2": "40", "Infusion_Rasttemperatur3": "",
        "Infusion_Rastzeit3": "", "Infusion_Rasttemperatur4": "72", "Infusion_Rastzeit4": "20",
        "Abmaischtemperatur": "78", "Kochzeit_Wuerze": "90",
        "Hopfen_VWH_1_Sorte": "Saazer", "Hopfen_VWH_1_Menge": 20,
        "Hopfen_1_Sorte": "Saazer", "Hopfen_1_Menge": "35", "Hopfen_1_Kochzeit": "70",
        "Hopfen_2_Sorte": "Perle", "Hopfen_2_Menge": 12.5, "Hopfen_2_Kochzeit": 15,
        "Hopfen_3_Sorte": "Saazer", "Hopfen_3_Menge": 20, "Hopfen_3_Kochzeit": "whirlpool",
        "Hopfen_4_Sorte": "", "Hopfen_4_Menge": "", "Hopfen_4_Kochzeit": "",
        "Stopfhopfen_1_Sorte": "Cascade", "Stopfhopfen_1_Menge": 50,
        "Nachisomerisierungszeit": "10", "Malze": [{"Name": "Pilsner"}], "Hefe": {"Name": "W 34/70"}})");
    ASSERT_EQ(r.fehler, "");
    EXPECT_EQ(r.sud.Sudname, "Dunkel");
    const auto m = plan(Planart::Maischen, r);
    // Mashing in and mashing out are rows with a duration of 0. 62.5 goes down to 62, where the
    // BeerXML test has 63.5 go up to 64: a half goes to the even neighbour. The third rest of the
    // file gives no row, so 72 follows directly.
    const std::pair<std::string, std::string> rasten[] = {{"57", "0"}, {"55", "10"}, {"62", "40"}, {"72", "20"}, {"78", "0"}};
    for (size_t i = 0; i < std::size(rasten); ++i) {
        EXPECT_EQ(m[i].Solltemp, rasten[i].first) << i;
        EXPECT_EQ(m[i].Solldauer, rasten[i].second) << i;
    }
    EXPECT_EQ(m[4].RastName, "Abmaischen");
    EXPECT_EQ(m[4].RastMelde, "Maischeprozess beendet - Abmaischen");
    EXPECT_FALSE(m[5].Rastwahl);

    const auto k = plan(Planart::Kochen, r);
    // The durations are the waits before an addition in a boil of 90 minutes: 90 - 70 = 20 for the
    // first hop, 70 - 15 = 55 for the second, and 15 more to the end of the boil, where the
    // whirlpool hop goes in.
    const std::string erwartet[][3] = {{"Vorderwürze", "0", "20 g Saazer"},
                                       {"Hopfengabe", "20", "35 g Saazer"},
                                       {"Hopfengabe", "55", "12.5 g Perle"},
                                       {"Hopfengabe", "15", "20 g Saazer"},
                                       {"Isomerisierung", "10", "Nachisomerisierungszeit abgeschlossen"}};
    for (size_t i = 0; i < std::size(erwartet); ++i) {
        EXPECT_EQ(k[i].RastName, erwartet[i][0]) << i;
        EXPECT_EQ(k[i].Solldauer, erwartet[i][1]) << i;
        EXPECT_EQ(k[i].RastMelde, erwartet[i][2]) << i;
    }
    EXPECT_TRUE(enthaelt(r.hinweise, "Stopfhopfen, nicht im Plan: 50 g Cascade"));

    // The whole plan: five mash rests, then the boil as far as it fits.
    const auto g = plan(Planart::Gesamt, r);
    // The mash fills rows 0 to 4, so the five rows of the boil follow from row 5 to row 9 without
    // a gap.
    EXPECT_EQ(g[4].RastName, "Abmaischen");
    EXPECT_EQ(g[5].RastName, "Vorderwürze");
    EXPECT_EQ(g[9].RastName, "Isomerisierung");
}

TEST(MmumJson, EinmaischenAbmaischenUndDekoktion) {
    // Without a mash-in temperature the first rest's; a mash-out the last rest reached
    // already is no rest of its own.
    const auto r = json(R"({"Name": "Weizen", "Maischform": "dekoktion", "Infusion_Rasttemperatur1": 45,
        "Infusion_Rastzeit1": 15, "Infusion_Rasttemperatur2": 78, "Infusion_Rastzeit2": 10,
        "Abmaischtemperatur": 78, "Kochzeit_Wuerze": 60, "Dekoktion_1_Volumen": 8})");
    const auto m = plan(Planart::Maischen, r);
    EXPECT_EQ(m[0].Solltemp, "45");
    // Row 0 is mashing in, rows 1 and 2 are the two rests. The mash-out at 78 equals the last
    // rest, so that rest carries the closing message and row 3 stays free.
    EXPECT_EQ(m[2].Solltemp, "78");
    EXPECT_EQ(m[2].RastMelde, "Maischeprozess beendet - Abmaischen");
    EXPECT_FALSE(m[3].Rastwahl);
    // The rests of a decoction recipe still become a plan; the notice says what the brewer has to
    // do by hand.
    EXPECT_TRUE(enthaelt(r.hinweise, "Dekoktionen (Teilmaische ziehen, kochen und zurückgeben) geschehen von Hand"));
    // A boil without hops: one rest of the whole boil time.
    const auto k = plan(Planart::Kochen, r);
    EXPECT_EQ(k[0].RastName, "Restkochzeit");
    EXPECT_EQ(k[0].Solldauer, "60");

    // An array at the top level gives one recipe per element, in the same order.
    const auto d = fremdinhaltLesen(R"([{"Name": "A", "Infusion_Rasttemperatur1": 65, "Infusion_Rastzeit1": 60},
                                        {"Name": "B", "Infusion_Rasttemperatur1": 66, "Infusion_Rastzeit1": 60}])",
                                    Rezeptquelle::Mmum);
    ASSERT_EQ(d.rezepte.size(), 2u);
    EXPECT_EQ(d.rezepte[1].sud.Sudname, "B");
    // No boil time is given in these recipes, so they are marked as having no boil.
    EXPECT_FALSE(d.rezepte[1].kochen);
    // Latin-1 from an old export, and a byte-order mark.
    EXPECT_EQ(json("{\"Name\": \"M\xE4rzen\", \"Infusion_Rasttemperatur1\": 65, \"Infusion_Rastzeit1\": 60}").sud.Sudname,
              "Märzen");
    EXPECT_EQ(json("\xEF\xBB\xBF{\"Name\": \"Alt\", \"Infusion_Rasttemperatur1\": 65, \"Infusion_Rastzeit1\": 60}").sud.Sudname,
              "Alt");
}

TEST(MmumJson, UnbrauchbareDateienSagenWarum) {
    // Together with the outer object 71 braces are opened, and 71 are closed, so the text is valid
    // JSON and fails by its depth alone. The nesting sits in a field that the plans do not use.
    std::string verschachtelt = R"({"Name": "Tief", "Malze": )";
    for (int i = 0; i < 70; ++i) verschachtelt += R"({"a": )";
    verschachtelt += "1" + std::string(71, '}');
    // "42" and "[]" are valid JSON, so they need messages of their own and not the one about
    // syntax.
    const std::pair<std::string, std::string> datei[] = {
        {"Name: Helles", "kein gültiges JSON"},
        {R"({"Name": "Helles", )", "kein gültiges JSON"},
        {"42", "einzelnen Wert"},
        {"[]", "kein Rezept"},
        {std::string(100000, '[') + std::string(100000, ']'), "verschachtelt"},
        {verschachtelt, "verschachtelt"},
    };
    for (const auto& [text, meldung] : datei)
        EXPECT_NE(fremdinhaltLesen(text, Rezeptquelle::Mmum).fehler.find(meldung), std::string::npos) << meldung;

    // The closing brace is left out here and added where the text is used in the table below.
    std::string zwanzig = R"({"Name": "Viele")";
    for (int i = 1; i <= 20; ++i)
        zwanzig += ", \"Infusion_Rasttemperatur" + std::to_string(i) + "\": " + std::to_string(40 + i) +
                   ", \"Infusion_Rastzeit" + std::to_string(i) + "\": 5";
    // 1e400 is beyond the range of a double and makes the whole file invalid JSON, while 99999 is
    // readable and fails as a time out of range. A value of the wrong type, like true for an
    // amount, is reported with the name of its field.
    const std::pair<std::string, std::string> rezeptfehler[] = {
        {zwanzig + "}", "hat 20 Rasten"},
        {R"({"Kochzeit_Wuerze": 60})", "keine Rast"},
        {R"({"Name": "Bock", "Maischform": "dekoktion", "Dekoktion_1_Volumen": 8})",
         "Das Dekoktionsrezept \"Bock\" nennt keine Rasten"},
        {R"({"Infusion_Rasttemperatur1": -3, "Infusion_Rastzeit1": 10})", "die Temperatur -3 °C"},
        {R"({"Infusion_Rasttemperatur1": 65, "Infusion_Rastzeit1": 1e400})", "kein gültiges JSON"},
        {R"({"Infusion_Rasttemperatur1": 65, "Infusion_Rastzeit1": 99999})", "die Zeit 99999 min"},
        {R"({"Infusion_Rasttemperatur1": 65, "Infusion_Rastzeit1": ""})", "Rast 1: die Zeit fehlt"},
        {R"({"Infusion_Rasttemperatur1": "warm", "Infusion_Rastzeit1": 10})", "\"warm\" ist keine Zahl"},
        {R"({"Infusion_Rasttemperatur1": 65, "Infusion_Rastzeit1": 60, "Hopfen_1_Sorte": "Perle",
            "Hopfen_1_Menge": 20})", "Hopfen 1 \"Perle\": die Zeit fehlt"},
        {R"({"Infusion_Rasttemperatur1": 65, "Infusion_Rastzeit1": 60, "Hopfen_1_Sorte": "Perle",
            "Hopfen_1_Menge": true, "Hopfen_1_Kochzeit": 60})", "Hopfen_1_Menge: der Wert ist keine Zahl"},
    };
    for (const auto& [text, meldung] : rezeptfehler) {
        const auto d = fremdinhaltLesen(text, Rezeptquelle::Mmum);
        // The reason can stand in two places: a text that is no valid JSON leaves no recipe and
        // sets the error of the file, while a bad value sets that of the recipe.
        const std::string f = d.rezepte.empty() ? d.fehler : d.rezepte[0].fehler;
        EXPECT_NE(f.find(meldung), std::string::npos) << meldung << "\n" << f;
    }
}

TEST(Rezeptdatei, QuelleAmInhaltUndGrenzeDerGroesse) {
    // The length 16 is needed for the first text, because the zero byte belongs to the header of
    // an SQLite file and a plain C string would end before it. A byte-order mark, blanks and line
    // breaks may stand before the first character that decides. The content is not checked at this
    // point: "[{}]" is enough for Mmum.
    const std::pair<std::string, std::optional<Rezeptquelle>> faelle[] = {
        {std::string("SQLite format 3\0", 16), Rezeptquelle::Kbh},
        {"\xEF\xBB\xBF  <?xml version=\"1.0\"?>", Rezeptquelle::BeerXml},
        {"\r\n\t{\"Name\":1}", Rezeptquelle::Mmum},
        {"[{}]", Rezeptquelle::Mmum},
        {"Name;Temperatur", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [anfang, quelle] : faelle) EXPECT_EQ(quelleErkennen(anfang), quelle) << anfang;

    Tempordner t;
    const auto gross = t / "gross.xml";
    schreibeRoh(gross, "<RECIPES>");
    // 100 << 20 is 104857600 bytes, well above the limit named in the message.
    std::filesystem::resize_file(gross, size_t{100} << 20);  // sparse: nothing is written
    EXPECT_NE(fremddateiLesen(gross).fehler.find("größer als 16 MB"), std::string::npos);
    schreibeRoh(t / "r.json", R"({"Name": "Kölsch", "Infusion_Rasttemperatur1": 65, "Infusion_Rastzeit1": 60})");
    // No source is passed here, so the reader has to find out by itself that this is a MMuM
    // recipe.
    const auto d = fremddateiLesen(t / "r.json");
    ASSERT_EQ(d.rezepte.size(), 1u) << d.fehler;
    EXPECT_EQ(d.rezepte[0].sud.Sudname, "Kölsch");
    // A missing file is reported in fehler like any other failure, not thrown as an exception.
    EXPECT_NE(fremddateiLesen(t / "fehlt.xml").fehler.find("kann nicht gelesen werden"), std::string::npos);
    // A source passed by the caller wins over what the content shows: the same JSON file that was
    // read just above now fails as XML.
    EXPECT_NE(fremddateiLesen(t / "r.json", Rezeptquelle::BeerXml).fehler.find("kein gültiges XML"), std::string::npos);
}
