// The process tick: start conditions, counting down, zero-duration rests, the end of
// the program, the one-minute commands, the tick wrap and the pulse bands.
#include <gtest/gtest.h>

#include "ui/kessel.h"
#include "gemeinsam/testzugang.h"

namespace sudlino::test {
namespace {

// Below the target the rest phase must not begin, so ten minutes of heating cost nothing. The
// countdown starts with the first tick that sees 63 °C, and the rest is left one tick after it
// shows "0".
TEST(Prozesstakt, RastWartetAufTemperaturUndZaehltDannMinutenweise) {
    Kessel k;
    k.rasten({{63, "30"}, {72, "20"}});
    k.temperatur(50.0);
    test::teile(k.s).prozess.Start();
    EXPECT_EQ(k.zustand(), Zustand::Laeuft);
    EXPECT_EQ(test::teile(k.s).mw.Solltemperatur, 63.0);

    k.laufe(10 * Minute);
    EXPECT_EQ(k.rest(1), "30");
    EXPECT_EQ(k.rast(1).Fortschritt, 0);
    EXPECT_FALSE(k.rast(1).RastphaseBegonnen);

    k.temperatur(63.0);
    k.laufe(Sekunde);  // this tick starts the rest phase
    ASSERT_TRUE(k.rast(1).RastphaseBegonnen);
    // The times are absolute and the loop runs only the difference to the previous case, so cases
    // must stay in ascending order. An earlier time after a later one would wrap the unsigned
    // subtraction into a huge run.
    struct Fall {
        uint64_t nach;  // since the rest phase began
        const char* rest;
        int fortschritt;
    };
    // The remaining minutes are rounded up and the percentage to the nearest whole number. After
    // 59 s, 29:01 is left, shown as "30", and 59 of 1800 s is 3.3, so 3. After 29:59 one second is
    // left, still "1", while 1799 of 1800 s already rounds to 100. A full gauge therefore does not
    // mean that the rest is over.
    const Fall faelle[] = {
        {0, "30", 0}, {59 * Sekunde, "30", 3}, {Minute, "29", 3}, {10 * Minute, "20", 33},
        {29 * Minute + 59 * Sekunde, "1", 100}, {30 * Minute, "0", 100},
    };
    uint64_t bisher = 0;
    for (const Fall& f : faelle) {
        k.laufe(f.nach - bisher);
        bisher = f.nach;
        EXPECT_EQ(k.rest(1), f.rest) << f.nach;
        EXPECT_EQ(k.rast(1).Fortschritt, f.fortschritt) << f.nach;
        EXPECT_EQ(test::teile(k.s).anzeige.wert(Steuer::Gauge1), f.fortschritt) << f.nach;
        // Holds for the last case too: at "0" and 100 % rest 1 is still the current one.
        EXPECT_EQ(test::teile(k.s).bp.AktuelleRast, 1) << f.nach;
    }
    // the next tick takes up rest 2 with its heating phase
    k.laufe(Sekunde);
    EXPECT_EQ(test::teile(k.s).bp.AktuelleRast, 2);
    EXPECT_EQ(test::teile(k.s).mw.Solltemperatur, 72.0);
    EXPECT_FALSE(k.rast(2).RastphaseBegonnen);
    EXPECT_TRUE(k.rast(1).RastphaseBegonnen);
    EXPECT_EQ(test::teile(k.s).anzeige.zustand(Steuer::Rastname1).farbe, Farbe::hinweis());  // reached rows stay marked
    EXPECT_EQ(test::teile(k.s).anzeige.zustand(Steuer::Rastwahl2).farbe, Farbe::hinweis());
    EXPECT_EQ(test::teile(k.s).anzeige.zustand(Steuer::Rastname3).farbe, Farbe::schaltflaeche());
}

// One start condition against a target of 63 °C: begonnen tells whether the rest phase begins in
// the very tick that Start() performs.
struct Startfall {
    std::string_view typ;
    double ist;
    bool begonnen;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Startfall. Without it a failing case is printed as raw bytes.
void PrintTo(const Startfall& f, std::ostream* os) { *os << '"' << f.typ << "\" bei " << f.ist; }

class Startbedingung : public ::testing::TestWithParam<Startfall> {};

TEST_P(Startbedingung, ErsterTakt) {
    const Startfall& f = GetParam();
    Kessel k;
    k.rasten({{63, "30", f.typ}});
    // Function 1 belongs to the heating phase and function 2 to the rest phase. Function 1 must be
    // on even if the phase begins at once, whereas function 2 follows the start condition.
    k.rast(1).ZF_HA = 1;
    k.rast(1).ZF_RA = 2;
    k.temperatur(f.ist);
    test::teile(k.s).prozess.Start();
    // No time has been run yet: Start() does the first tick itself, so its result is visible here.
    EXPECT_EQ(k.rast(1).RastphaseBegonnen, f.begonnen);
    EXPECT_TRUE(test::teile(k.s).plan.zusatzfunktion(1));
    EXPECT_EQ(test::teile(k.s).plan.zusatzfunktion(2), f.begonnen);
    // the time runs only once the phase has begun
    k.laufe(2 * Minute);
    EXPECT_EQ(k.rest(1), f.begonnen ? "28" : "30");
}

// The target itself satisfies both directions: 63.0 starts a rest that waits from below as well as
// one that waits from above, and a tenth of a degree on the wrong side keeps either waiting. The
// independent type starts at 20 °C, 43 degrees short of the target. An empty type waits for
// warming, as an unknown one does.
INSTANTIATE_TEST_SUITE_P(Modi, Startbedingung,
                         ::testing::Values(Startfall{RastTyp::Ueber, 62.9, false},
                                           Startfall{RastTyp::Ueber, 63.0, true},
                                           Startfall{RastTyp::Unter, 63.0, true},
                                           Startfall{RastTyp::Unter, 63.1, false},
                                           Startfall{RastTyp::Unabhaengig, 20.0, true},
                                           // an unknown keyword waits like "Überschreitung"
                                           Startfall{"Irgendwas", 62.9, false}, Startfall{"Irgendwas", 63.0, true},
                                           Startfall{"", 20.0, false}));

// An unknown type must not take over the direction of the rest before it. If rest 2 inherited
// "below" from the cooling rest, 20 °C would satisfy its target of 63 °C and it would begin at
// once.
TEST(Prozesstakt, UnbekannterTypNachKuehlrastWartetAufErwaermung) {
    Kessel k;
    k.rasten({{20, "0", RastTyp::Unter}, {63, "10", "bei Überschreitung"}});
    // Starts above the target of 20 °C so that the cooling rest really has to wait; the drop to
    // 20.0 below then ends it.
    k.temperatur(30.0);
    test::teile(k.s).prozess.Start();
    k.temperatur(20.0);
    k.laufe(Sekunde);  // the cooling rest ends
    k.laufe(Sekunde);  // the next rest is current
    EXPECT_EQ(test::teile(k.s).bp.AktuelleRast, 2);
    k.laufe(Minute);
    EXPECT_FALSE(k.rast(2).RastphaseBegonnen);  // 20 °C is not "below" 63 for this rest
    EXPECT_EQ(k.rest(2), "10");
}

TEST(Prozesstakt, NullrastEndetMitIhrerTemperaturUndRuftDenBrauer) {
    Kessel k;
    k.rasten({{72, "1"}, {78, "0", RastTyp::Ueber, true}});
    k.rast(2).ZF_RA = 3;
    k.rast(2).ZF_RE = 4;
    k.temperatur(72.0);
    test::teile(k.s).prozess.Start();
    EXPECT_TRUE(test::teile(k.s).bp.NullrastVorhanden);
    // The flag marks a zero rest that is still to come or still heating. It drops in the tick that
    // reaches the temperature, as checked further down.
    EXPECT_TRUE(k.rast(2).Nullrast);
    EXPECT_EQ(k.rest(2), "0");
    // A rest without duration has no time to show, so its time field, label and gauge are hidden,
    // while the field of rest 1 stays visible.
    EXPECT_FALSE(test::teile(k.s).anzeige.sichtbar(Steuer::Edit22));
    EXPECT_FALSE(test::teile(k.s).anzeige.sichtbar(Steuer::Label27));
    EXPECT_FALSE(test::teile(k.s).anzeige.sichtbar(Steuer::Gauge2));
    EXPECT_TRUE(test::teile(k.s).anzeige.sichtbar(Steuer::Edit21));

    // One minute uses up rest 1 and one more tick moves on to rest 2.
    k.laufe(Minute + Sekunde);
    EXPECT_EQ(test::teile(k.s).bp.AktuelleRast, 2);
    EXPECT_EQ(test::teile(k.s).mw.Solltemperatur, 78.0);
    k.laufe(5 * Minute);  // a zero-duration rest has no time limit while it heats
    EXPECT_EQ(test::teile(k.s).bp.AktuelleRast, 2);
    EXPECT_FALSE(test::teile(k.s).bp.Brauerrufoffen);
    EXPECT_FALSE(test::teile(k.s).plan.zusatzfunktion(3));

    k.temperatur(78.0);
    k.laufe(Sekunde);
    EXPECT_TRUE(test::teile(k.s).bp.Brauerrufoffen);
    // With no duration, the beginning and the end of the rest phase fall into the same tick, so
    // both functions come on together.
    EXPECT_TRUE(test::teile(k.s).plan.zusatzfunktion(3));
    EXPECT_TRUE(test::teile(k.s).plan.zusatzfunktion(4));
    EXPECT_FALSE(k.rast(2).Nullrast);
    EXPECT_EQ(k.zustand(), Zustand::Laeuft);

    k.laufe(30 * Sekunde);  // nothing advances while the brewer is called
    EXPECT_EQ(k.zustand(), Zustand::Laeuft);
    EXPECT_EQ(test::teile(k.s).mw.Solltemperatur, 78.0);
    // Only the confirmation releases the program. The 30 ticks before it left the state at Laeuft,
    // although the last rest was already over.
    k.brauerBestaetigt();
    k.laufe(Sekunde);
    EXPECT_EQ(k.zustand(), Zustand::Beendet);
    EXPECT_EQ(k.dialoge.anzahl(EndeText), 1);
}

TEST(Prozesstakt, NurNullrastenStartenAuch) {
    Kessel k;
    k.rasten({{78, "0"}});
    k.temperatur(60.0);
    test::teile(k.s).prozess.Start();
    EXPECT_EQ(k.zustand(), Zustand::Laeuft);
    EXPECT_EQ(test::teile(k.s).bp.AktuelleRast, 1);
    k.laufe(10 * Minute);
    EXPECT_EQ(k.zustand(), Zustand::Laeuft);
    k.temperatur(78.0);
    k.laufe(2 * Sekunde);  // ends in one tick, the program in the next
    EXPECT_EQ(k.zustand(), Zustand::Beendet);
}

TEST(Prozesstakt, ProgrammEndetImTaktNachDerLetztenRast) {
    Kessel k;
    k.rasten({{20, "1", RastTyp::Unabhaengig}});
    k.rast(1).ZF_RE = 7;
    test::teile(k.s).prozess.Start();
    k.laufe(Minute);
    EXPECT_EQ(k.rest(1), "0");
    // The function for the end of the rest comes on in the tick that shows "0", one tick before
    // the program stops and clears it.
    EXPECT_TRUE(test::teile(k.s).plan.zusatzfunktion(7));
    EXPECT_EQ(k.zustand(), Zustand::Laeuft);
    EXPECT_TRUE(k.dialoge.gezeigt.empty());

    k.laufe(Sekunde);
    EXPECT_EQ(k.zustand(), Zustand::Beendet);
    // Must be an ASSERT: the next line takes element 0, which would be undefined behaviour on an
    // empty list.
    ASSERT_EQ(k.dialoge.gezeigt.size(), 1u);
    const Meldung& m = k.dialoge.gezeigt[0];
    EXPECT_EQ(m.text, EndeText);
    EXPECT_EQ(m.art, Dialogart::Information);
    EXPECT_EQ(m.beschriftungen, std::vector<std::string>{"Ok"});
    EXPECT_FALSE(m.mitAbbruch);
    EXPECT_EQ(m.platz.links, 20 + 350);
    EXPECT_EQ(m.platz.oben, 20 + 250);
    EXPECT_EQ(k.logGeoeffnet, 1);
    EXPECT_EQ(k.logGeschlossen, 1);
    EXPECT_FALSE(test::teile(k.s).plan.zusatzfunktion(7));  // cleared by the stop
}

// Paused after the last rest had ended, or when its time had just run out, before the
// tick that would end the program: the resume's tick ends it, with its notice, rather
// than a second later.
TEST(Prozesstakt, FortsetzenNachDerLetztenRastBeendetDasProgramm) {
    // Two ways to be paused just before the end: a zero rest already finished, or a timed rest
    // whose last tick came at 119 s and still showed "1".
    for (const bool nullrastVorbei : {true, false}) {
        Kessel k;
        if (nullrastVorbei) {
            k.rasten({{20, "1", RastTyp::Unabhaengig}, {78, "0"}});
            k.temperatur(20.0);
            test::teile(k.s).prozess.Start();
            k.laufe(Minute + Sekunde);  // rest 1 over, the zero rest heats
            ASSERT_EQ(test::teile(k.s).bp.AktuelleRast, 2);
            k.temperatur(78.0);
            k.laufe(Sekunde);  // the zero rest ends
            ASSERT_FALSE(k.rast(2).Nullrast);
        } else {
            k.rasten({{20, "2", RastTyp::Unabhaengig}});
            test::teile(k.s).prozess.Start();
            k.laufe(2 * Minute - 1);  // due now, the last tick saw a minute left
            ASSERT_EQ(k.rest(1), "1");
        }
        test::teile(k.s).prozess.Pause();
        k.laufe(Minute);
        test::teile(k.s).prozess.Start();
        EXPECT_EQ(k.zustand(), Zustand::Beendet) << nullrastVorbei;
        // Start() ends the program within its own tick here, so neither timer may be left running
        // afterwards. A start that switched them on after that tick would fail here.
        EXPECT_FALSE(k.s.trockenlauf().timer("Timer2").aktiv());
        EXPECT_FALSE(k.s.trockenlauf().timer("GesUpdateTimer").aktiv());
        EXPECT_EQ(k.dialoge.texte(), std::vector<std::string>{EndeText});
    }
}

TEST(Prozesstakt, HeizungsueberwachungLaeuftInJedemTakt) {
    Kessel k;
    k.rasten({{63, "30"}});
    k.temperatur(20.0);
    test::teile(k.s).prozess.Start();
    // The first check comes from the tick inside Start(); five seconds add five more, which makes
    // six.
    EXPECT_EQ(k.ueberwachungen, 1);
    k.laufe(5 * Sekunde);
    EXPECT_EQ(k.ueberwachungen, 6);
}

// ±1 minute: the rest start moves; twice "less" in the last minute must still end the rest.
TEST(Prozesstakt, EineMinuteMehrUndWeniger) {
    Kessel k;
    k.rasten({{20, "2", RastTyp::Unabhaengig}, {30, "5", RastTyp::Unabhaengig}});
    test::teile(k.s).prozess.Start();
    test::teile(k.s).prozess.MinutePlus();  // at the very start: the start lies ahead of now
    k.laufe(Sekunde);
    // The start now lies 60 s after the real one, so after 1 s there are 179 s left, rounded up to
    // "3". The elapsed time is negative and the progress must stay at 0 rather than wrap or go
    // below it.
    EXPECT_EQ(k.rest(1), "3");
    EXPECT_EQ(k.rast(1).Fortschritt, 0);
    test::teile(k.s).prozess.MinuteMinus();
    k.laufe(Minute);  // 61 s of 2 minutes gone
    EXPECT_EQ(k.rest(1), "1");

    // Two minutes less at 61 s put the elapsed time at 181 s, and at 182 s after the next tick,
    // beyond the 120 s of the rest. The remainder must stop at "0".
    test::teile(k.s).prozess.MinuteMinus();
    test::teile(k.s).prozess.MinuteMinus();
    k.laufe(Sekunde);
    EXPECT_EQ(k.rest(1), "0");
    // Only the five minutes of rest 2 are left; a negative remainder of rest 1 would lower this
    // sum.
    EXPECT_EQ(test::teile(k.s).plan.Restsumme(), 5);
    k.laufe(Sekunde);
    EXPECT_EQ(test::teile(k.s).bp.AktuelleRast, 2);
}

TEST(Prozesstakt, EineMinuteWirktNichtInDerHeizphase) {
    Kessel k;
    k.rasten({{63, "30"}});
    k.temperatur(20.0);
    test::teile(k.s).prozess.Start();
    // Pressed while still heating, where no rest start exists that could be moved, so the full 30
    // minutes must remain once the phase begins.
    for (int i = 0; i < 3; ++i) test::teile(k.s).prozess.MinuteMinus();
    k.laufe(Sekunde);
    k.temperatur(63.0);
    k.laufe(Sekunde);
    EXPECT_EQ(k.rest(1), "30");
}

TEST(Prozesstakt, StundenRastEndetNachIhrerVollenZeit) {
    Kessel k;
    test::teile(k.s).einst.setzeWert(EZ::Rastzeiteinheit, "Stunden");
    k.rasten({{20, "1", RastTyp::Unabhaengig}, {30, "1", RastTyp::Unabhaengig}});
    test::teile(k.s).prozess.Start();
    struct Fall {
        uint64_t nach;
        const char* rest;
    };
    // Hours are rounded up like minutes. After 31 minutes 29 are left, less than half an hour, and
    // still "1" is shown; rounding to the nearest would show "0" far too early.
    const Fall faelle[] = {{Sekunde, "1"},
                           {31 * Minute, "1"},
                           {59 * Minute + 59 * Sekunde, "1"},
                           {60 * Minute, "0"}};
    uint64_t bisher = 0;
    for (const Fall& f : faelle) {
        k.laufe(f.nach - bisher);
        bisher = f.nach;
        EXPECT_EQ(k.rest(1), f.rest) << f.nach;
    }
    EXPECT_EQ(k.rast(1).Fortschritt, 100);
    k.laufe(Sekunde);
    EXPECT_EQ(test::teile(k.s).bp.AktuelleRast, 2);
}

// The parameter is the tick count at which the kettle starts.
class Tickueberlauf : public ::testing::TestWithParam<uint32_t> {};

TEST_P(Tickueberlauf, RastZaehltUeberDenUeberlaufHinweg) {
    Kessel k(GetParam());
    k.rasten({{20, "2", RastTyp::Unabhaengig}, {30, "5", RastTyp::Unabhaengig}});
    test::teile(k.s).prozess.Start();
    k.laufe(30 * Sekunde);
    EXPECT_EQ(k.rest(1), "2");
    test::teile(k.s).prozess.Pause();
    k.laufe(Minute);
    test::teile(k.s).prozess.Start();
    k.laufe(Sekunde);
    // The minute in pause does not count: 31 s have run and 89 s are left, hence "2". Counting the
    // pause would give 91 s and "1".
    EXPECT_EQ(k.rest(1), "2");
    EXPECT_EQ(k.rast(1).Fortschritt, 26);  // 31 s of 120 s
    k.laufe(88 * Sekunde);
    EXPECT_EQ(k.rest(1), "1");
    k.laufe(Sekunde);
    EXPECT_EQ(k.rest(1), "0");
    k.laufe(Sekunde);
    EXPECT_EQ(test::teile(k.s).bp.AktuelleRast, 2);
    EXPECT_EQ(k.rest(2), "5");
}

// Read in milliseconds, the second value wraps after 45 s, within the pause from 30 s to 90 s, and
// the third after 100 s, in the resumed run. The last wraps right after the start, and 0 is the
// case without a wrap.
INSTANTIATE_TEST_SUITE_P(Tickstart, Tickueberlauf,
                         ::testing::Values(0u, 4294967295u - 45000u, 4294967295u - 100000u, 4294967295u));

struct Bandfall {
    int soll;
    int ein, aus;
};

// Names the failing case by its target temperature; it must share the namespace of Bandfall to be
// found.
void PrintTo(const Bandfall& f, std::ostream* os) { *os << "Solltemperatur " << f.soll; }

class Pulsband : public ::testing::TestWithParam<Bandfall> {};

TEST_P(Pulsband, NachSolltemperatur) {
    const Bandfall& f = GetParam();
    Kessel k;
    const int einLinien[] = {EZ::Einschaltpuls1, EZ::Einschaltpuls2, EZ::Einschaltpuls3, EZ::Einschaltpuls4,
                             EZ::EinschaltpulsBis100};
    const int ausLinien[] = {EZ::Ausschaltpuls1, EZ::Ausschaltpuls2, EZ::Ausschaltpuls3, EZ::Ausschaltpuls4,
                             EZ::AusschaltpulsBis100};
    // Each band gets its own pair, 11/21 up to 15/25, so the pulses read back show which band was
    // chosen.
    for (int b = 0; b < 5; ++b) {
        test::teile(k.s).einst.setzeWert(einLinien[b], std::to_string(11 + b));
        test::teile(k.s).einst.setzeWert(ausLinien[b], std::to_string(21 + b));
    }
    k.rasten({{f.soll, "30"}});
    k.temperatur(20.0);
    test::teile(k.s).prozess.Start();
    EXPECT_EQ(test::teile(k.s).mw.PulsEin, f.ein);
    EXPECT_EQ(test::teile(k.s).mw.PulsAus, f.aus);
    EXPECT_EQ(test::teile(k.s).anzeige.text(Steuer::Panel4), std::to_string(f.soll) + ".0 °C");
    EXPECT_EQ(test::teile(k.s).anzeige.wert(Steuer::UpDown2), f.soll);
}

// The cases pin the limits at which a band changes: 59 still takes the first band and 60 the
// second, 89 the fourth and 90 the last. For 60 the pair is 12/22, the values written for b = 1.
INSTANTIATE_TEST_SUITE_P(Baender, Pulsband,
                         ::testing::Values(Bandfall{59, 11, 21}, Bandfall{60, 12, 22}, Bandfall{79, 13, 23},
                                           Bandfall{89, 14, 24}, Bandfall{90, 15, 25}, Bandfall{95, 15, 25}));

}  // namespace
}  // namespace sudlino::test
