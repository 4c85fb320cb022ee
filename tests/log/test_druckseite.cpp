#include <gtest/gtest.h>

#include "log/druckseite.h"

using namespace sudlino;

// Page less LX/2 left, right and top and LY/2 at the bottom, moved by the unprintable
// offsets; charts from page left to page right − 60, as high as on the screen relative
// to their width, LX/10 apart; the footer LY/5 below the last chart.
TEST(Druckseite, LageAusAufloesungPapierUndVersatz) {
    struct Fall {
        const char* name;
        Druckgeraet geraet;
        Druckseite erwartet;
    };
    const std::array<Druckpunkt, 5> bildschirm = {{{769, 393}, {769, 25}, {769, 25}, {769, 25}, {769, 25}}};
    const std::array<Druckpunkt, 5> halb = {{{2, 1}, {2, 1}, {2, 1}, {2, 1}, {2, 1}}};
    const Fall faelle[] = {
        {"A4 bei 600 dpi, ohne Versatz",
         {600, 600, 4961, 7016, 0, 0, 100, bildschirm},
         {{300, 300, 4661, 6716},
          {450, 300},
          {{{300, 550, 4601, 2748},
            {300, 2808, 4601, 2948},
            {300, 3008, 4601, 3148},
            {300, 3208, 4601, 3348},
            {300, 3408, 4601, 3548}}},
          {450, 3668}}},
        // Different resolutions; a height of exactly x.5 goes to the even neighbour.
        {"300 × 600 dpi mit Versatz",
         {300, 600, 2551, 6600, 20, 30, 50, halb},
         {{170, 180, 2421, 6330},
          {245, 180},
          {{{170, 305, 2361, 1401},
            {170, 1431, 2361, 2527},
            {170, 2557, 2361, 3653},
            {170, 3683, 2361, 4779},
            {170, 4809, 2361, 5905}}},
          {245, 6025}}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        const Druckseite d = berechneDruckseite(f.geraet);
        EXPECT_EQ(d.seite, f.erwartet.seite);
        EXPECT_EQ(d.titel, f.erwartet.titel);
        for (size_t i = 0; i < 5; ++i) EXPECT_EQ(d.diagramme[i], f.erwartet.diagramme[i]) << i;
        EXPECT_EQ(d.fusszeile, f.erwartet.fusszeile);
    }
}
