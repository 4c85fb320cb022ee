#include <gtest/gtest.h>

#include <string>

#include "base/simschleife.h"
#include "base/uhr.h"

using namespace sudlino;

TEST(SimSchleife, FaelligkeitsreihenfolgeUndGleichstand) {
    SimSchleife s;
    std::string spur;
    Timer a(s, "a", 30), b(s, "b", 20), c(s, "c", 30);
    a.setzeHandler([&] { spur += "a"; });
    b.setzeHandler([&] { spur += "b"; });
    c.setzeHandler([&] { spur += "c"; });
    c.starten();  // armed before a: ties go to c first
    a.starten();
    b.starten();
    s.einmalig(20, [&] { spur += "1"; });  // armed after b, due with it
    s.einmalig(5, [&] { spur += "0"; });
    s.spaeter([&] { spur += "s"; });
    s.laufeBis(60);
    // 0: s; 5: 0; 20: b 1; 30: c a; 40: b; 60: c a b (b re-armed at 40, after c and a at 30)
    EXPECT_EQ(spur, "s0b1cabcab");
    EXPECT_EQ(s.jetzt(), 60u);
    EXPECT_EQ(s.ereignisse(), 10u);

    // A one-off in the past runs now; an empty run still moves the clock.
    s.einmalig(10, [&] { spur += "!"; });
    a.stoppen();
    b.stoppen();
    c.stoppen();
    s.laufe(5);
    EXPECT_EQ(spur, "s0b1cabcab!");
    EXPECT_EQ(s.jetzt(), 65u);
}

TEST(SimSchleife, LaufeBisVonInnenUndDieUhr) {
    SimSchleife s;
    SimUhr uhr(s, 0xFFFFFFF0u, {2026, 12, 31, 23, 59, 59, 990});
    Timer takt(s, "takt", 10, true), dialog(s, "dialog", 25, true);
    int takte = 0, taktImDialog = -1;
    uint64_t zurueck = 0;
    takt.setzeHandler([&] { ++takte; });
    dialog.setzeHandler([&] {
        dialog.stoppen();
        const int vorher = takte;
        s.laufe(100);  // 25 … 125, as a scripted dialog waits
        taktImDialog = takte - vorher;
        zurueck = s.jetzt();
    });
    s.laufeBis(50);
    EXPECT_EQ(taktImDialog, 10);  // 30 … 120
    EXPECT_EQ(zurueck, 125u);
    EXPECT_EQ(s.jetzt(), 125u);  // the nested run went past the outer end
    EXPECT_EQ(takte, 12);
    EXPECT_EQ(uhr.tick(), 109u);  // wrapped: 0xFFFFFFF0 + 125
    EXPECT_EQ(uhr.jetzt(), (DatumZeit{2027, 1, 1, 0, 0, 0, 115}));
}
