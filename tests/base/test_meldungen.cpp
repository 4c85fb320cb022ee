/*
 * Checks where messages are placed and what they hand to the dialog layer. The first test covers
 * the pure calculation and the reading of the scale text; the second sends three messages through
 * Meldungen to a recording dialog object and then inspects the records in the order of the calls.
 */
#include <gtest/gtest.h>

#include "base/meldungen.h"
#include "gemeinsam/listendialoge.h"

using namespace sudlino;
using sudlino::test::Listendialoge;

TEST(Meldungen, Platzierung) {
    const struct {
        Fensterlage fenster;
        int dx, dy;
        double s;
        int links, oben;
        double faktor;
    } faelle[] = {
        {{20, 20}, 350, 250, 1.0, 370, 270, 1.0},
        {{20, 20}, 350, 250, 1.5, 545, 395, 1.5},
        {{20, 20}, 320, 250, 0.6, 212, 170, 0.6},
        {{100, 50}, 30, 90, 1.6, 148, 194, 1.6},
        {{0, 0}, 325, 315, 1.5, 488, 472, 1.5},  // 487.5 and 472.5: halves to even
        {{0, 0}, 50, 50, 1.234, 62, 62, 1.23},
    };
    for (const auto& f : faelle) {
        const Platzierung p = platziere(f.fenster, f.dx, f.dy, f.s);
        EXPECT_EQ(p.links, f.links) << f.dx << " · " << f.s;
        EXPECT_EQ(p.oben, f.oben) << f.dy << " · " << f.s;
        EXPECT_DOUBLE_EQ(p.faktor, f.faktor) << f.s;
    }
    EXPECT_EQ(skalaAusText("1.5"), 1.5);
    EXPECT_EQ(skalaAusText("0.6"), 0.6);
    EXPECT_EQ(skalaAusText("1.6"), 1.6);
    // Text that is no number, or lies outside the accepted range, falls back to 1.0; 0.6 and 1.6
    // above are still accepted.
    for (const char* kein : {"", "1,5", "abc", "0", "0.5", "1.65", "1e300"}) EXPECT_EQ(skalaAusText(kein), 1.0) << kein;
}

TEST(Meldungen, RueckfrageUndHinweisMitEscapeRegel) {
    Listendialoge dialoge;
    Fensterlage lage{20, 20};
    std::string skala = "1.5";
    // Both lambdas capture by reference, so the changes to skala and lage below take effect with
    // the next message.
    Meldungen meldungen(dialoge, [&] { return lage; }, [&] { return skala; });

    dialoge.antworten = {Ergebnis::Abbruch};
    EXPECT_EQ(meldungen.rueckfrage("Rast wirklich löschen?", Dialogart::Warnung, {"Ok", "Abbruch"}), Ergebnis::Abbruch);
    skala = "1.0";
    lage = {100, 40};
    EXPECT_EQ(meldungen.rueckfrage("Rezept wurde überschrieben!", Dialogart::Information, {"Ok"}, 50, 50), Ergebnis::Ok);
    EXPECT_EQ(meldungen.hinweis("Unerlaubte Eingabe!"), Ergebnis::Ok);

    ASSERT_EQ(dialoge.gezeigt.size(), 3u);
    const Meldung& frage = dialoge.gezeigt[0];
    EXPECT_EQ(frage.form, Meldung::Form::Rueckfrage);
    EXPECT_EQ(frage.art, Dialogart::Warnung);
    EXPECT_TRUE(frage.mitAbbruch);
    EXPECT_EQ(frage.beschriftungen, (std::vector<std::string>{"Ok", "Abbruch"}));
    // No offset was passed, so the default 350, 250 applies: 20 + 350 · 1.5 = 545 and 20 + 250 ·
    // 1.5 = 395.
    EXPECT_EQ(frage.platz.links, 545);
    EXPECT_EQ(frage.platz.oben, 395);
    EXPECT_EQ(frage.platz.faktor, 1.5);
    EXPECT_EQ(frage.schrift, "Arial");
    EXPECT_EQ(frage.schriftgroesse, 9);
    EXPECT_EQ(frage.escape(), Ergebnis::Geschlossen);  // Escape must not confirm a question

    const Meldung& notiz = dialoge.gezeigt[1];
    EXPECT_FALSE(notiz.mitAbbruch);
    // With Ok as the sole button there is nothing to refuse, so Escape counts as Ok.
    EXPECT_EQ(notiz.escape(), Ergebnis::Ok);
    EXPECT_EQ(notiz.platz.links, 150);
    EXPECT_EQ(notiz.platz.oben, 90);

    const Meldung& hinweis = dialoge.gezeigt[2];
    EXPECT_EQ(hinweis.form, Meldung::Form::Hinweis);
    EXPECT_EQ(hinweis.art, Dialogart::Information);
    EXPECT_EQ(hinweis.beschriftungen, std::vector<std::string>{"OK"});
    EXPECT_EQ(hinweis.escape(), Ergebnis::Ok);
    // The default offset again, now from the moved window at scale 1.0: 100 + 350 and 40 + 250.
    EXPECT_EQ(hinweis.platz.links, 450);
    EXPECT_EQ(hinweis.platz.oben, 290);
}
