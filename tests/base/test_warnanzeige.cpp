/*
 * Reports two reasons under separate keys to one warning field: their texts share it, one per
 * line, and it stays visible until the last reason is lifted.
 */
#include <gtest/gtest.h>

#include "base/warnanzeige.h"
#include "gemeinsam/steuerausgabe.h"

using namespace sudlino;

TEST(Warnanzeige, MehrereGruendeZugleichJeEinmal) {
    Anzeige anzeige;
    Warnanzeige w(anzeige);
    int aenderungen = 0;
    // The comparison adds 1 for the warning field and 0 for any other control.
    anzeige.geaendert.verbinden([&](Steuer s, const Steuerzustand&) { aenderungen += s == Warnanzeige::Feld; });
    EXPECT_FALSE(anzeige.sichtbar(Warnanzeige::Feld));

    w.melden("Einstellungen", "Einstellungen können nicht gespeichert werden: voll");
    w.melden("Temperatur", "Temperaturdatei nicht lesbar: log.txt: Ist ein Ordner, keine Datei");
    EXPECT_TRUE(anzeige.sichtbar(Warnanzeige::Feld));
    EXPECT_EQ(anzeige.zustand(Warnanzeige::Feld).farbe, Farbe::rgb(255, 0, 0));
    EXPECT_EQ(anzeige.text(Warnanzeige::Feld),
              "Einstellungen können nicht gespeichert werden: voll\n"
              "Temperaturdatei nicht lesbar: log.txt: Ist ein Ordner, keine Datei");
    // Taken after both reports, so the check below needs no fixed number of signals per report,
    // only that a repeat adds none.
    const int gezeigt = aenderungen;
    w.melden("Temperatur", "Temperaturdatei nicht lesbar: log.txt: Ist ein Ordner, keine Datei");
    EXPECT_EQ(aenderungen, gezeigt) << "the same reason again changes nothing";

    w.aufheben("Einstellungen");
    EXPECT_EQ(anzeige.text(Warnanzeige::Feld), "Temperaturdatei nicht lesbar: log.txt: Ist ein Ordner, keine Datei");
    EXPECT_FALSE(w.gemeldet("Einstellungen"));
    w.aufheben("Temperatur");
    EXPECT_FALSE(anzeige.sichtbar(Warnanzeige::Feld));
    // Lifting a key that is already gone is allowed and leaves the field hidden.
    w.aufheben("Temperatur");
    EXPECT_FALSE(anzeige.sichtbar(Warnanzeige::Feld));
}
