// The program runs again after a freeze in which the guardian switched everything off: it
// switches nothing on by itself, pauses the process and asks the brewer.
#include <gtest/gtest.h>

#include "rufumgebung.h"

using namespace sudlino;
using test::Minute;
using test::Rufumgebung;
using test::Sekunde;

TEST(Stillstand, NachDemStillstandFragtDasProgrammUndSchaltetNichtsEin) {
    const struct {
        int antwort;
        Zustand danach;
        bool heizungDanach;
    } faelle[] = {{Ergebnis::Ok, Zustand::Laeuft, true}, {Ergebnis::Abbruch, Zustand::Pausiert, false}};
    for (const auto& f : faelle) {
        Rufumgebung u;
        u.rast(1, 72, "30");
        test::teile(u.s).mw.Isttemperatur = 50.0;
        u.starten();
        u.laufe(3 * Sekunde);
        ASSERT_TRUE(u.ein(Ausgang::Heizung));
        auto& ausgabe = test::teile(u.s).relaisausgabe;
        int gefragt = 0;
        u.meldungen.antwort = [&](const Meldung& m) {
            ++gefragt;
            EXPECT_EQ(m.text, "Sudlino stand 12 Sekunden still; alle Ausgänge wurden ausgeschaltet. Fortsetzen?");
            EXPECT_EQ(test::teile(u.s).bp.zustand, Zustand::Pausiert);
            // The brewer takes his time; every send meanwhile is all off.
            u.laufe(30 * Sekunde);
            EXPECT_EQ(ausgabe.werte().zustand, (std::array<int, 4>{}));
            return f.antwort;
        };
        // The guardian's word comes in the middle of a send: that send is all off already.
        test::teile(u.s).stillstand.melden(12);
        EXPECT_TRUE(ausgabe.zurueckgehalten());
        EXPECT_EQ(ausgabe.werte().zustand, (std::array<int, 4>{}));
        u.laufe(Sekunde);
        EXPECT_EQ(gefragt, 1);
        EXPECT_FALSE(ausgabe.zurueckgehalten());
        EXPECT_EQ(test::teile(u.s).bp.zustand, f.danach) << f.antwort;
        u.laufe(3 * Sekunde);
        EXPECT_EQ(u.ein(Ausgang::Heizung), f.heizungDanach) << f.antwort;
    }
}

// A second word while the question waits is the same question; an end of the program
// answers it.
TEST(Stillstand, EineFrageAufEinmalUndKeineNachDemEnde) {
    Rufumgebung u;
    int gefragt = 0;
    u.meldungen.antwort = [&](const Meldung&) {
        ++gefragt;
        test::teile(u.s).stillstand.melden(3);
        u.s.abschalten();
        return Ergebnis::Ok;
    };
    test::teile(u.s).stillstand.melden(12);
    u.laufe(Sekunde);
    EXPECT_EQ(gefragt, 1);
    EXPECT_TRUE(test::teile(u.s).relaisausgabe.zurueckgehalten());
}

// The guardian's word of a freeze reaches the brewer's notifications once, however often
// it comes while the question waits.
TEST(Stillstand, DieNotabschaltungWirdEinmalGemeldet) {
    Rufumgebung u;
    std::vector<std::string> gemeldet;
    u.s.trockenlauf().fernzugriff().push().gemeldet.verbinden(
        [&](const Pushnachricht& n) { gemeldet.push_back(n.titel + ": " + n.text); });
    u.s.trockenlauf().fernzugriff().freigeben();
    u.meldungen.antwort = [&](const Meldung&) {
        u.s.trockenlauf().waechter().stillstand(15);
        return Ergebnis::Ok;
    };
    u.s.trockenlauf().waechter().stillstand(12);
    u.laufe(2 * Sekunde);
    EXPECT_EQ(gemeldet, (std::vector<std::string>{
                            "Notabschaltung: Sudlino stand 12 Sekunden still; alle Ausgänge wurden ausgeschaltet. Fortsetzen?"}));
}
