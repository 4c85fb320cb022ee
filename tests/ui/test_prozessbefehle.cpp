// The process commands: Start, Pause and resume, Stop, the jumps, the delayed restart
// and the multi-start queue.
#include <gtest/gtest.h>

#include "gemeinsam/steuerausgabe.h"

#include <fstream>
#include <map>

#include "ui/kessel.h"
#include "gemeinsam/testzugang.h"

namespace sudlino::test {
namespace {

// Everything a command can change, for "nothing has changed".
struct Abbild {
    std::map<Steuer, Steuerzustand> anzeige;
    // Keyed by the timer's name, with whether it runs and its interval, so a timer that keeps
    // running at a changed interval still counts as a change.
    std::map<std::string, std::pair<bool, uint32_t>> timer;
    std::array<int, 4> aktoren{};
    Zustand zustand{};
    std::vector<std::string> restdauern;

    // Copies the values at the moment of construction. A comparison therefore needs one object
    // built before the command and a second one built after it; the first does not follow later
    // changes.
    explicit Abbild(const Kessel& k) {
        test::teile(k.s).anzeige.fuerAlle([this](Steuer n, const Steuerzustand& z) { anzeige[n] = z; });
        for (const Timer* t : k.schleife.timer()) timer[t->name()] = {t->aktiv(), t->intervall()};
        aktoren = test::teile(k.s).aktoren.zustand;
        zustand = test::teile(k.s).bp.zustand;
        // The plan is indexed from 1 to Rastplan::Anzahl, while the vector fills from 0, so rest n
        // ends up at restdauern[n - 1].
        for (int n = 1; n <= Rastplan::Anzahl; ++n) restdauern.push_back(test::teile(k.s).plan[n].Restdauer);
    }
    // The defaulted comparison goes through the members one by one. A field added to this struct
    // is compared without further work, but its type must itself be comparable with ==.
    bool operator==(const Abbild&) const = default;
};

// The refusal must come before Start touches anything: the snapshots taken before and after have
// to be equal, and no log may be opened, no monitoring tick counted and no dialog shown.
TEST(Start, OhneGewaehlteRastAendertNichts) {
    Kessel k;
    k.rasten({});
    // A fresh start switches the alarm output off. With the output set beforehand, a Start that
    // cleared it before noticing that no rest is selected would show up as a difference between
    // the snapshots.
    test::teile(k.s).aktoren[Ausgang::Alarm] = 1;
    const Abbild vorher(k);
    test::teile(k.s).prozess.Start();
    EXPECT_TRUE(Abbild(k) == vorher);
    EXPECT_EQ(k.logGeoeffnet, 0);
    EXPECT_EQ(k.ueberwachungen, 0);
    EXPECT_TRUE(k.dialoge.gezeigt.empty());
}

// Covers the whole picture after a start from the ended state. The rows are mixed on purpose of
// coverage: two timed rests bound to the temperature, a zero rest, an independent one, a filled
// row that is switched off and, from row 6 on, unused rows.
TEST(Start, FrischerStartRichtetFensterUndTimerEin) {
    Kessel k;
    k.rasten({{63, "30", RastTyp::Ueber}, {20, "10", RastTyp::Unter}, {72, "0"}, {78, "5", RastTyp::Unabhaengig}});
    k.rast(5).Solldauer = "40";  // off: takes no part
    k.rast(5).RastTyp = std::string(RastTyp::Unter);
    // Function 9 and the alarm are switched on first, so that the checks below can tell that Start
    // clears leftovers and does not merely find them off.
    test::teile(k.s).plan.setzeZusatzfunktion(9);
    test::teile(k.s).aktoren[Ausgang::Alarm] = 1;
    // Exactly half a degree, because this is where the rounding rules part: rounding halves up
    // would store 21, rounding to the even neighbour stores 20.
    k.temperatur(20.5);
    test::teile(k.s).prozess.Start();

    const auto& a = test::teile(k.s).anzeige;
    EXPECT_EQ(k.zustand(), Zustand::Laeuft);
    EXPECT_EQ(test::teile(k.s).bp.Startzeittemperatur, 20);  // halves to even
    EXPECT_EQ(test::teile(k.s).aktoren[Ausgang::Alarm], 0);
    EXPECT_FALSE(test::teile(k.s).plan.zusatzfunktion(9));
    EXPECT_EQ(k.logGeoeffnet, 1);
    const std::vector<std::string> restdauern = {"30", "10", "0", "5", "0"};
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(k.rest(n), restdauern[static_cast<size_t>(n - 1)]) << n;
    // Only selected rests with a duration show their remaining time: row 3 is hidden for its
    // duration of 0, row 5 because it is off and row 6 because it is unused.
    const bool sichtbar[] = {true, true, false, true, false, false};
    for (int n = 1; n <= 6; ++n) {
        EXPECT_EQ(a.sichtbar(zeile(Reihe::Restdauerfeld, n)), sichtbar[n - 1]) << n;
        EXPECT_EQ(a.sichtbar(zeile(Reihe::Resteinheit, n)), sichtbar[n - 1]) << n;
        EXPECT_EQ(a.sichtbar(zeile(Reihe::Balken, n)), sichtbar[n - 1]) << n;
    }
    // The bar colour follows the rest type, independent of visibility: row 3 was given no type and
    // gets the colour of Ueber, and row 5 gets the colour of Unter although it is off and its bar
    // hidden.
    const Farbe farben[] = {Farbe::rgb(255, 140, 140), Farbe::rgb(166, 202, 240), Farbe::rgb(255, 140, 140),
                            Farbe::weiss(), Farbe::rgb(166, 202, 240)};
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(a.zustand(zeile(Reihe::Balken, n)).farbe, farben[n - 1]) << n;

    for (const Steuer aus : {Steuer::Panel11, Steuer::Button8, Steuer::Button9, Steuer::Button10, Steuer::Button11, Steuer::BitBtn8, Steuer::BitBtn9, Steuer::BitBtn12, Steuer::BitBtn16})
        EXPECT_FALSE(a.aktiv(aus)) << aus;
    for (const Steuer an : {Steuer::Button18, Steuer::Button23, Steuer::Rastwahl1, Steuer::Solltempwahl1, Steuer::Solldauerwahl10})
        EXPECT_TRUE(a.aktiv(an)) << an;
    EXPECT_FALSE(a.sichtbar(Steuer::Panel15));
    EXPECT_FALSE(a.sichtbar(Steuer::TabSheetKBH));
    EXPECT_TRUE(a.sichtbar(Steuer::UpDown2));
    EXPECT_EQ(a.bild(Steuer::Image5), "Graphics\\Automatik-aktiv.bmp");
    EXPECT_EQ(a.bild(Steuer::Image2), "Graphics\\Feuer-aus.bmp");
    EXPECT_EQ(a.bild(Steuer::Image4), "Graphics\\Kühlung-aus.bmp");

    for (Timer* t : {&k.s.trockenlauf().timer("Timer2"), &k.s.trockenlauf().timer("GesUpdateTimer"), &k.s.trockenlauf().timer("TimerHSet"), &k.s.trockenlauf().timer("TimerRSet"), &k.s.trockenlauf().timer("TimerKSet")})
        EXPECT_TRUE(t->aktiv()) << t->name();
    for (Timer* t : {&k.s.trockenlauf().timer("TimerHEin"), &k.s.trockenlauf().timer("TimerHAus"), &k.s.trockenlauf().timer("TimerKEin"), &k.s.trockenlauf().timer("TimerKAus"), &k.s.trockenlauf().timer("TimerREin"), &k.s.trockenlauf().timer("TimerRAus")})
        EXPECT_EQ(t->intervall(), 1000u) << t->name();
}

// One role of the third output and what follows from it during a run: whether the cooling
// regulator's TimerKSet runs, and whether Button10 stays usable by hand. In the two cases below
// exactly one of these holds.
struct Relaisfall {
    const char* rolle;
    bool kuehlregler;
    bool button10;
};

// googletest finds this overload through the parameter's namespace and uses it in failure
// messages. Without it the struct would be printed as raw bytes, so it has to stay in the same
// namespace as Relaisfall.
void PrintTo(const Relaisfall& f, std::ostream* os) { *os << f.rolle; }

class DritterAusgang : public ::testing::TestWithParam<Relaisfall> {};

TEST_P(DritterAusgang, StartUndStop) {
    const Relaisfall& f = GetParam();
    Kessel k;
    // The role is set before any command runs, because Start chooses the regulator and the state
    // of Button10 by it, and the stop builds the caption from it: "Pumpe" becomes "Pumpe Ein".
    test::teile(k.s).einst.kopieAendern().relais4 = f.rolle;
    // With this flag off Start opens no log and leaves Button18 disabled. In the fresh start
    // above, where a log is opened, the same button is enabled.
    test::teile(k.s).einst.setzeFlag(EZ::LogDateiSchreiben, false);
    k.rasten({{63, "30"}});
    test::teile(k.s).prozess.Stop();  // already ended: resets the window, shows nothing
    EXPECT_TRUE(k.dialoge.gezeigt.empty());
    test::teile(k.s).prozess.Start();
    EXPECT_EQ(k.s.trockenlauf().timer("TimerKSet").aktiv(), f.kuehlregler);
    EXPECT_EQ(test::teile(k.s).anzeige.aktiv(Steuer::Button10), f.button10);
    EXPECT_EQ(k.logGeoeffnet, 0);
    EXPECT_FALSE(test::teile(k.s).anzeige.aktiv(Steuer::Button18));
    if (f.button10) {  // the pump, switched by hand while the process runs …
        ASSERT_TRUE(k.s.klick(Steuer::Button10));
        ASSERT_TRUE(test::teile(k.s).aktoren.ein(Ausgang::Pumpe));
    }
    test::teile(k.s).prozess.StopKnopf();
    // … is off after the stop, as its button then says (seed 43 of the fault brews).
    EXPECT_FALSE(test::teile(k.s).aktoren.ein(Ausgang::Pumpe));
    EXPECT_EQ(test::teile(k.s).anzeige.text(Steuer::Button10), std::string(f.rolle) + " Ein");
    EXPECT_TRUE(test::teile(k.s).anzeige.aktiv(Steuer::Button10));
}

// These cases are numbered rather than named. googletest accepts only ASCII letters, digits and
// underscores in generated names, so rolle could not serve as the name because of the umlaut in
// "Kühlung".
INSTANTIATE_TEST_SUITE_P(Rollen, DritterAusgang,
                         ::testing::Values(Relaisfall{"Kühlung", true, false}, Relaisfall{"Pumpe", false, true}));

TEST(Start, ZweiterStartImLaufAendertDieRastNicht) {
    Kessel k;
    k.rasten({{20, "60", RastTyp::Unabhaengig}});
    test::teile(k.s).prozess.Start();
    k.laufe(10 * Minute);
    // Stopped by hand so that the second Start has something to repair: during a run the command
    // starts the regulator timer again but leaves the rest's time and the tick count alone.
    k.s.trockenlauf().timer("TimerHSet").stoppen();
    test::teile(k.s).prozess.Start();
    EXPECT_TRUE(k.s.trockenlauf().timer("TimerHSet").aktiv());
    // Ten minutes at one tick a second give 600, and the first Start adds one immediate tick. A
    // second Start that also ticked would make it 602.
    EXPECT_EQ(k.ueberwachungen, 601);  // no extra tick
    k.laufe(Sekunde);
    // After 10:01 minutes 49:59 remain. Begun minutes are rounded up, so the display still says
    // 50; a rest restarted by the second Start would say 60.
    EXPECT_EQ(k.rest(1), "50");
}

// Follows one rest through run, pause and resume. The pause must stop the counting and both
// regulators, remember which of their timers ran, and give back exactly that state on resume.
TEST(Pause, FortsetzenZaehltDiePauseNicht) {
    Kessel k;
    k.rasten({{20, "60", RastTyp::Unabhaengig}, {30, "10", RastTyp::Unabhaengig}});
    test::teile(k.s).prozess.Start();
    k.laufe(10 * Minute);
    EXPECT_EQ(k.rest(1), "50");

    test::teile(k.s).prozess.Pause();
    EXPECT_EQ(k.zustand(), Zustand::Pausiert);
    EXPECT_FALSE(k.s.trockenlauf().timer("Timer2").aktiv());
    EXPECT_TRUE(k.s.trockenlauf().timer("GesUpdateTimer").aktiv());
    EXPECT_TRUE(k.s.trockenlauf().timer("TimerRSet").aktiv());  // the stirrer keeps its cycle
    // Both regulators are remembered, the off-timers (stopped by heater and cooling off) are not;
    // whether an on-timer still runs after the switch-off is the regulators' business.
    Timer* const sechs[] = {&k.s.trockenlauf().timer("TimerKEin"), &k.s.trockenlauf().timer("TimerKAus"), &k.s.trockenlauf().timer("TimerKSet"), &k.s.trockenlauf().timer("TimerHEin"), &k.s.trockenlauf().timer("TimerHAus"), &k.s.trockenlauf().timer("TimerHSet")};
    // Entries 0 and 3, the two on-timers, are taken from the process itself, so the first loop
    // accepts either value. They still matter after the resume, where each timer must run again
    // exactly if it was remembered.
    const bool gemerkt[] = {test::teile(k.s).bp.gemerkt[0], false, true, test::teile(k.s).bp.gemerkt[3], false, true};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(test::teile(k.s).bp.gemerkt[i], gemerkt[i]) << sechs[i]->name();
        EXPECT_FALSE(sechs[i]->aktiv()) << sechs[i]->name();
    }
    EXPECT_EQ(test::teile(k.s).aktoren[Ausgang::Heizung], 0);
    EXPECT_EQ(test::teile(k.s).anzeige.bild(Steuer::Image5), "Graphics\\Automatik-pause.bmp");
    EXPECT_TRUE(test::teile(k.s).anzeige.aktiv(Steuer::Panel11));
    EXPECT_FALSE(test::teile(k.s).anzeige.aktiv(Steuer::Rastwahl1));
    EXPECT_TRUE(test::teile(k.s).anzeige.aktiv(Steuer::Solldauerwahl1));

    // All six timers are stopped by now. A second pause that recorded them anew would remember
    // nothing, and the resume would then bring back no regulator.
    test::teile(k.s).prozess.Pause();  // a second pause changes nothing
    k.laufe(5 * Minute);
    EXPECT_EQ(k.rest(1), "50");
    test::teile(k.s).prozess.Start();
    EXPECT_EQ(k.zustand(), Zustand::Laeuft);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(sechs[i]->aktiv(), gemerkt[i]) << sechs[i]->name();
        // The flags are used up by the resume, so that a later pause starts from an empty record.
        EXPECT_FALSE(test::teile(k.s).bp.gemerkt[i]);
    }
    EXPECT_TRUE(k.s.trockenlauf().timer("Timer2").aktiv());
    EXPECT_EQ(test::teile(k.s).anzeige.bild(Steuer::Image5), "Graphics\\Automatik-aktiv.bmp");
    k.laufe(Sekunde);
    // Counted time is 10:01, which leaves 49:59 and shows 50. If the five paused minutes counted,
    // 44:59 would be left and 45 shown.
    EXPECT_EQ(k.rest(1), "50");  // not 45
    // Together with the second above this makes 50 minutes after the resume and 60 in total, so
    // the rest has to reach 0 exactly here.
    k.laufe(50 * Minute - Sekunde);
    EXPECT_EQ(k.rest(1), "0");
}

TEST(Pause, GeaenderteDauerGiltNachDemFortsetzen) {
    Kessel k;
    k.rasten({{63, "30", RastTyp::Unabhaengig}, {72, "60", RastTyp::Unabhaengig}, {78, "20"}});
    test::teile(k.s).prozess.Start();
    // Rest 1 ends with the tick at 30:00 and rest 2 begins with the next one, at 30:01. The extra
    // second makes up for this step between the rests.
    k.laufe(30 * Minute + Sekunde + 10 * Minute);  // rest 2 has run 10 minutes
    ASSERT_EQ(test::teile(k.s).bp.AktuelleRast, 2);
    test::teile(k.s).prozess.Pause();
    // During the pause the finished rest 1 is locked, while the current rest and the one still to
    // come can be edited.
    EXPECT_FALSE(test::teile(k.s).anzeige.aktiv(Steuer::Solltempwahl1));
    EXPECT_TRUE(test::teile(k.s).anzeige.aktiv(Steuer::Solltempwahl2));
    EXPECT_TRUE(test::teile(k.s).anzeige.aktiv(Steuer::Solldauerwahl3));
    k.rast(2).Solldauer = "70";
    k.rast(3).Solldauer = "25";
    k.rast(1).Solldauer = "99";  // a finished rest is not filled again
    k.laufe(3 * Minute);
    test::teile(k.s).prozess.Start();
    EXPECT_EQ(k.rest(1), "0");
    EXPECT_EQ(k.rest(3), "25");
    k.laufe(Sekunde);
    // The new duration of 70 less the 10 minutes already run gives 60. The three paused minutes do
    // not count, and the second just passed is hidden by rounding up.
    EXPECT_EQ(k.rest(2), "60");
}

// Paused in the second between the end of a rest with a brewer call and the next tick:
// the rest stays ended and the brewer is not called a second time.
TEST(Pause, BeendeteRastWirdNichtNochmalBeendet) {
    Kessel k;
    k.rasten({{20, "1", RastTyp::Unabhaengig, true}, {30, "10", RastTyp::Unabhaengig}});
    test::teile(k.s).prozess.Start();
    k.laufe(Minute);
    ASSERT_TRUE(test::teile(k.s).bp.Brauerrufoffen);
    test::teile(k.s).prozess.Pause();
    // Confirmed while still paused, so the resume finds a rest that is over and no open call.
    // Ending the rest again would set Brauerrufoffen once more.
    k.brauerBestaetigt();
    test::teile(k.s).prozess.Start();
    EXPECT_EQ(k.rest(1), "0");
    EXPECT_FALSE(test::teile(k.s).bp.Brauerrufoffen);
    // No time has passed since Start, so the resume's own tick already moves on to rest 2.
    EXPECT_EQ(test::teile(k.s).bp.AktuelleRast, 2);
}

// The resume counts at once: it shows the remaining time, not for a second the full time,
// and a rest whose time ran out just before the pause, between two ticks, ends with it
// rather than a tick later (seeds 1937, 3034 and 8891 of the fault brews: paused by the
// sensor watch in that moment, the rest ran 1.5 s past its time).
TEST(Pause, FortsetzenZaehltSofort) {
    // When to pause, and what must be shown directly after the resume, before any further timer
    // tick.
    struct Fall {
        uint64_t vorDerPause;
        const char* rest1;
        int aktuelleRast;
    };
    // The first case has used 10 of 30 minutes and must show 20 at once. The second pauses one
    // unit before the tick at 30:00: the last tick, at 29:59, still saw a second left, yet the
    // resume has to show 0.
    for (const Fall f : {Fall{10 * Minute, "20", 1}, Fall{30 * Minute - 1, "0", 1}}) {
        Kessel k;
        k.rasten({{20, "30", RastTyp::Unabhaengig}, {30, "10", RastTyp::Unabhaengig}});
        test::teile(k.s).prozess.Start();
        k.laufe(f.vorDerPause);
        ASSERT_NE(k.rest(1), "0");  // the tick before saw time left
        test::teile(k.s).prozess.Pause();
        k.laufe(5 * Minute);
        test::teile(k.s).prozess.Start();
        EXPECT_EQ(k.zustand(), Zustand::Laeuft);
        EXPECT_EQ(k.rest(1), f.rest1) << f.vorDerPause;
        EXPECT_EQ(test::teile(k.s).bp.AktuelleRast, f.aktuelleRast);
        k.laufe(Sekunde);
        // Ending a rest and moving on take separate ticks. The resume ends rest 1 but leaves it
        // current, and the tick a second later selects rest 2; in the first case rest 1 simply
        // goes on.
        EXPECT_EQ(test::teile(k.s).bp.AktuelleRast, std::string(f.rest1) == "0" ? 2 : 1);
    }
}

TEST(Stop, SetztFensterUndZustandZurueck) {
    Kessel k;
    k.rasten({{63, "30"}, {72, "0"}});
    k.rast(1).ZF_HA = 2;
    k.temperatur(63.0);
    test::teile(k.s).prozess.Start();
    k.laufe(Minute);
    // The delayed start, the label and the button picture are put by hand into states that differ
    // from the reset ones. Otherwise the checks below would pass even if the stop never touched
    // them.
    k.s.trockenlauf().timer("Timer3").starten();
    test::teile(k.s).prozess.zeitstartScharf = true;
    test::teile(k.s).anzeige.zeigen(Steuer::Label136);
    test::teile(k.s).anzeige.setzeBild(Steuer::BitBtn1, "Graphics\\Multiplay.bmp");
    test::teile(k.s).prozess.StopKnopf();

    const auto& a = test::teile(k.s).anzeige;
    EXPECT_EQ(k.zustand(), Zustand::Beendet);
    EXPECT_EQ(test::teile(k.s).bp.AktuelleRast, 0);
    EXPECT_FALSE(test::teile(k.s).plan.zusatzfunktion(2));
    EXPECT_FALSE(k.rast(1).RastphaseBegonnen);
    EXPECT_FALSE(test::teile(k.s).prozess.zeitstartScharf);
    for (const char* t : {"Timer2", "TimerKEin", "TimerKAus", "TimerKSet", "TimerHEin", "TimerHAus", "TimerHSet",
                          "TimerREin", "TimerRAus", "TimerRSet", "Timer3", "GesUpdateTimer"})
        EXPECT_FALSE(k.s.trockenlauf().timer(t).aktiv()) << t;
    // The reset covers all ten rows, including those that Start hides because they are unused or,
    // like row 2 here, have a duration of 0.
    for (int n = 1; n <= 10; ++n) {
        const std::string k1 = std::to_string(n);
        EXPECT_TRUE(a.sichtbar(zeile(Reihe::Restdauerfeld, n)));
        EXPECT_TRUE(a.sichtbar(zeile(Reihe::Balken, n)));
        EXPECT_EQ(a.zustand(zeile(Reihe::Balken, n)).farbe, Farbe::weiss());
        EXPECT_EQ(a.zustand(zeile(Reihe::Rastwahl, n)).farbe, Farbe::schaltflaeche());
        EXPECT_EQ(a.zustand(zeile(Reihe::Rastname, n)).farbe, Farbe::schaltflaeche());
    }
    for (const Steuer an : {Steuer::Panel11, Steuer::Button8, Steuer::Button9, Steuer::Button10, Steuer::Button11, Steuer::BitBtn1, Steuer::BitBtn2, Steuer::BitBtn8, Steuer::BitBtn9, Steuer::BitBtn12, Steuer::BitBtn16, Steuer::BitBtn17})
        EXPECT_TRUE(a.aktiv(an)) << an;
    EXPECT_FALSE(a.aktiv(Steuer::Button18));
    EXPECT_FALSE(a.aktiv(Steuer::Button23));
    EXPECT_FALSE(a.sichtbar(Steuer::UpDown2));
    EXPECT_FALSE(a.sichtbar(Steuer::Label136));
    EXPECT_TRUE(a.sichtbar(Steuer::Panel15));
    EXPECT_TRUE(a.sichtbar(Steuer::TabSheetKBH));
    EXPECT_EQ(a.text(Steuer::Button8), "Rührwerk Ein");
    EXPECT_EQ(a.text(Steuer::Button9), "Heizung Ein");
    EXPECT_EQ(a.text(Steuer::Button11), "Alarm Ein");
    EXPECT_EQ(a.bild(Steuer::BitBtn1), "Graphics\\play.bmp");
    EXPECT_EQ(a.bild(Steuer::Image5), "Graphics\\Automatik-inaktiv.bmp");
    // Of the 30 minutes one has run and the zero rest adds nothing, which leaves 29. The stop must
    // not overwrite this with a reset value.
    EXPECT_EQ(a.text(Steuer::Edit53), "29");  // the last totals stay visible
    EXPECT_EQ(k.dialoge.anzahl(EndeText), 1);
}

// The flag suppresses the notice for one stop and is cleared by it. The final part proves this:
// after a new start, a stop by the button shows the notice again.
TEST(Stop, FernstoppZeigtKeinenHinweisUndGiltNurEinmal) {
    Kessel k;
    k.rasten({{63, "30"}});
    test::teile(k.s).prozess.Start();
    test::teile(k.s).bp.Fernstopp = true;
    test::teile(k.s).prozess.Stop();
    EXPECT_EQ(k.zustand(), Zustand::Beendet);
    EXPECT_TRUE(k.dialoge.gezeigt.empty());
    EXPECT_FALSE(test::teile(k.s).bp.Fernstopp);
    EXPECT_EQ(k.logGeschlossen, 1);

    test::teile(k.s).prozess.Stop();  // already ended: no notice, the log is not closed again
    EXPECT_TRUE(k.dialoge.gezeigt.empty());
    EXPECT_EQ(k.logGeschlossen, 1);

    test::teile(k.s).prozess.Start();
    test::teile(k.s).prozess.StopKnopf();
    EXPECT_EQ(k.dialoge.anzahl(EndeText), 1);
}

// While the end notice waits, the modal loop goes on dispatching (the Arduino link's remote
// commands among others). A command arriving then must not leave a half-stopped process
// behind: regulators running, the table locked or a second notice.
struct Befehlfall {
    const char* name;
    bool pausiert;  // stopped from Pausiert, else from Laeuft
    // A member pointer, so that one test body can issue any of the commands on the same Prozess
    // from inside the dialog.
    void (Prozess::*befehl)();
};

void PrintTo(const Befehlfall& f, std::ostream* os) { *os << f.name; }

class BefehlWaehrendDesEndhinweises : public ::testing::TestWithParam<Befehlfall> {};

// The command runs nested inside StopKnopf, while the notice is on display. Whatever it is, the
// stop must win: process ended, timers off, table usable and a single notice.
TEST_P(BefehlWaehrendDesEndhinweises, DerStoppWirdZuEndeGefuehrt) {
    const Befehlfall& f = GetParam();
    Kessel k;
    k.rasten({{63, "30", RastTyp::Unabhaengig}});
    test::teile(k.s).prozess.Start();
    k.laufe(Minute);
    if (f.pausiert) test::teile(k.s).prozess.Pause();
    k.dialoge.beimZeigen = [&k, &f] { (test::teile(k.s).prozess.*f.befehl)(); };
    test::teile(k.s).prozess.StopKnopf();

    EXPECT_EQ(k.zustand(), Zustand::Beendet);
    EXPECT_EQ(k.dialoge.anzahl(EndeText), 1);
    for (const Timer* t : {&k.s.trockenlauf().timer("Timer2"), &k.s.trockenlauf().timer("TimerHEin"), &k.s.trockenlauf().timer("TimerHAus"), &k.s.trockenlauf().timer("TimerHSet"), &k.s.trockenlauf().timer("TimerKEin"), &k.s.trockenlauf().timer("TimerKSet"),
                           &k.s.trockenlauf().timer("TimerRSet"), &k.s.trockenlauf().timer("GesUpdateTimer")})
        EXPECT_FALSE(t->aktiv()) << t->name();
    EXPECT_EQ(test::teile(k.s).anzeige.bild(Steuer::Image5), "Graphics\\Automatik-inaktiv.bmp");
    EXPECT_TRUE(test::teile(k.s).anzeige.aktiv(Steuer::Rastwahl1));
    EXPECT_TRUE(test::teile(k.s).anzeige.aktiv(Steuer::Panel11));

    // Whatever keeps commands out during the notice must be lifted once the stop is through, or
    // the process could not be started again.
    test::teile(k.s).prozess.Start();  // afterwards the commands work as before
    EXPECT_EQ(k.zustand(), Zustand::Laeuft);
}

INSTANTIATE_TEST_SUITE_P(
    Befehle, BefehlWaehrendDesEndhinweises,
    ::testing::Values(Befehlfall{"StartNachPause", true, &Prozess::Start},
                      Befehlfall{"StartImLauf", false, &Prozess::Start},
                      Befehlfall{"Pause", false, &Prozess::Pause}, Befehlfall{"Stop", false, &Prozess::Stop}),
    [](const auto& info) { return std::string(info.param.name); });

// A jump forward goes one phase at a time: the first ends the heating phase and starts the clock,
// the second ends the rest with everything that belongs to a normal end, brewer call and
// additional function included.
TEST(Sprung, VorwaertsStartetDieZeitUndBeendetDieRast) {
    Kessel k;
    k.rasten({{63, "30", RastTyp::Ueber, true}, {72, "20"}});
    k.rast(1).ZF_RE = 5;
    // Below the 63 of rest 1, so its time cannot start by itself. The minute that passes before
    // the first jump therefore uses up none of the 30.
    k.temperatur(50.0);
    test::teile(k.s).prozess.Start();
    k.laufe(Minute);
    test::teile(k.s).prozess.SprungVor();
    EXPECT_TRUE(k.rast(1).RastphaseBegonnen);
    k.laufe(2 * Minute);
    EXPECT_EQ(k.rest(1), "28");  // counts although the kettle is cold
    test::teile(k.s).prozess.SprungVor();
    EXPECT_EQ(k.rest(1), "0");
    EXPECT_EQ(k.rast(1).Fortschritt, 100);
    EXPECT_TRUE(test::teile(k.s).bp.Brauerrufoffen);
    EXPECT_TRUE(test::teile(k.s).plan.zusatzfunktion(5));
    EXPECT_EQ(k.zustand(), Zustand::Laeuft);
    k.brauerBestaetigt();
    k.laufe(Sekunde);
    EXPECT_EQ(test::teile(k.s).bp.AktuelleRast, 2);
    EXPECT_EQ(test::teile(k.s).mw.Solltemperatur, 72.0);
}

// After the jump no timed rest is left, but a zero rest still waits for its 78 degrees with the
// kettle at 63. The process must go on to it instead of ending.
TEST(Sprung, VorwaertsUeberLetzteZeitrastMitWartenderNullrast) {
    Kessel k;
    k.rasten({{63, "30", RastTyp::Unabhaengig}, {78, "0"}});
    k.temperatur(63.0);
    test::teile(k.s).prozess.Start();
    test::teile(k.s).prozess.SprungVor();
    EXPECT_EQ(k.zustand(), Zustand::Laeuft);
    EXPECT_TRUE(k.s.trockenlauf().timer("Timer2").aktiv());
    k.laufe(Sekunde);
    EXPECT_EQ(test::teile(k.s).bp.AktuelleRast, 2);
    EXPECT_EQ(test::teile(k.s).mw.Solltemperatur, 78.0);
    EXPECT_TRUE(k.dialoge.gezeigt.empty());
}

// With no rest left the jump itself ends the process, without another tick. The totals must show
// the finished state, 0 minutes and 100 percent, and the notice appears once.
TEST(Sprung, VorwaertsUeberLetzteRastBeendet) {
    Kessel k;
    k.rasten({{63, "30", RastTyp::Unabhaengig}});
    test::teile(k.s).prozess.Start();
    k.laufe(Minute);
    test::teile(k.s).prozess.SprungVor();
    EXPECT_EQ(k.zustand(), Zustand::Beendet);
    EXPECT_EQ(test::teile(k.s).anzeige.text(Steuer::Edit53), "0");
    EXPECT_EQ(test::teile(k.s).anzeige.wert(Steuer::Gauge11), 100);
    EXPECT_EQ(k.dialoge.anzahl(EndeText), 1);
}

TEST(Sprung, VorwaertsUebergehtAbgeschalteteZeilen) {
    Kessel k;
    k.rasten({{20, "1", RastTyp::Unabhaengig, true}, {30, "9"}, {40, "10"}});
    k.rast(2).Rastwahl = false;
    k.temperatur(20.0);
    test::teile(k.s).prozess.Start();
    k.laufe(Minute);  // rest 1 over, brewer call pending
    ASSERT_EQ(k.rest(1), "0");
    // AktuelleRast may still point to the finished rest 1, but the jump has to act on the next
    // selected row. Row 2 is off, so rest 3 begins its time although the kettle is at 20 instead
    // of 40.
    test::teile(k.s).prozess.SprungVor();  // skips the heating phase of rest 3
    EXPECT_TRUE(k.rast(3).RastphaseBegonnen);
    EXPECT_FALSE(k.rast(2).RastphaseBegonnen);
}

TEST(Sprung, ZurueckZweimal) {
    Kessel k;
    k.rasten({{63, "30"}, {72, "20"}});
    k.temperatur(63.0);
    test::teile(k.s).prozess.Start();
    k.laufe(30 * Minute + Sekunde);
    ASSERT_EQ(test::teile(k.s).bp.AktuelleRast, 2);
    k.temperatur(72.0);
    k.laufe(5 * Minute);
    // Five of 20 minutes are 25 percent. This progress makes the first jump back repeat the rest
    // instead of leaving it.
    EXPECT_EQ(k.rast(2).Fortschritt, 25);

    // Two degrees below the target of rest 2, so that after the jump it really stays in its
    // heating phase. At 72 its time could begin again at once.
    k.temperatur(70.0);
    test::teile(k.s).prozess.SprungZurueck();  // rest 2 again from its heating phase
    EXPECT_EQ(test::teile(k.s).bp.AktuelleRast, 2);
    EXPECT_EQ(k.rest(2), "20");
    EXPECT_EQ(k.rast(2).Fortschritt, 0);
    EXPECT_FALSE(k.rast(2).RastphaseBegonnen);
    EXPECT_EQ(test::teile(k.s).mw.Solltemperatur, 72.0);

    // The first jump set the progress to 0, and a jump back without progress goes to the rest
    // before. Target temperature, remaining time and the highlighted name must all move along.
    test::teile(k.s).prozess.SprungZurueck();  // now the previous rest
    EXPECT_EQ(test::teile(k.s).bp.AktuelleRast, 1);
    EXPECT_EQ(k.rest(1), "30");
    EXPECT_EQ(test::teile(k.s).mw.Solltemperatur, 63.0);
    EXPECT_EQ(test::teile(k.s).anzeige.zustand(Steuer::Rastname2).farbe, Farbe::schaltflaeche());
    EXPECT_EQ(test::teile(k.s).anzeige.zustand(Steuer::Rastname1).farbe, Farbe::hinweis());
    k.laufe(Sekunde);
    EXPECT_EQ(k.rest(1), "30");
    EXPECT_TRUE(k.rast(1).RastphaseBegonnen);  // 70 °C is above 63
}

// Back within the first seconds of a rest (no progress to show yet) goes to the previous
// rest; the rest left kept its begun phase and, when its turn came again, ended at once
// with the start time of the rest before it (seed 59 of the fault brews).
TEST(Sprung, ZurueckKurzNachRastbeginnLaesstDieRastWiederWarten) {
    Kessel k;
    k.rasten({{63, "30"}, {72, "60"}});
    k.temperatur(72.0);
    test::teile(k.s).prozess.Start();
    // Rest 2 began at 30:01 and has run 4 seconds of 60 minutes, about 0.1 percent. Its phase has
    // begun while Fortschritt is still 0, which is the state this test needs.
    k.laufe(30 * Minute + 5 * Sekunde);
    ASSERT_EQ(test::teile(k.s).bp.AktuelleRast, 2);
    ASSERT_TRUE(k.rast(2).RastphaseBegonnen);
    ASSERT_EQ(k.rast(2).Fortschritt, 0);

    test::teile(k.s).prozess.SprungZurueck();
    EXPECT_EQ(test::teile(k.s).bp.AktuelleRast, 1);
    EXPECT_FALSE(k.rast(2).RastphaseBegonnen);
    EXPECT_EQ(k.rest(2), "60");

    k.laufe(30 * Minute + Sekunde);  // rest 1 once more, then rest 2 from its beginning
    ASSERT_EQ(test::teile(k.s).bp.AktuelleRast, 2);
    // Counted from a fresh beginning, 59 of 60 minutes leave 1, and one more minute ends the rest.
    // With an old start time it would already have ended.
    k.laufe(59 * Minute);
    EXPECT_EQ(k.rest(2), "1");
    k.laufe(Minute);
    EXPECT_EQ(k.rest(2), "0");
}

// The tick that ends a zero rest clears its Nullrast flag. Jumping back must set it again, or the
// row would no longer be a rest that waits for its temperature.
TEST(Sprung, ZurueckMachtDieVergangeneNullrastWiederWartend) {
    Kessel k;
    k.rasten({{63, "0"}, {72, "30"}});
    k.temperatur(63.0);
    test::teile(k.s).prozess.Start();  // the zero rest ends in the first tick
    k.laufe(Sekunde);
    ASSERT_EQ(test::teile(k.s).bp.AktuelleRast, 2);
    ASSERT_FALSE(k.rast(1).Nullrast);
    // Cooled below 63, since at 63 the condition that ends the zero rest would be met again
    // straight away and it could not be seen waiting.
    k.temperatur(60.0);
    test::teile(k.s).prozess.SprungZurueck();
    EXPECT_TRUE(k.rast(1).Nullrast);
    EXPECT_FALSE(k.rast(1).RastphaseBegonnen);
    EXPECT_EQ(test::teile(k.s).bp.AktuelleRast, 1);
    EXPECT_EQ(test::teile(k.s).mw.Solltemperatur, 63.0);
}

TEST(Sprung, NurImLauf) {
    Kessel k;
    k.rasten({{63, "30", RastTyp::Unabhaengig}});
    test::teile(k.s).prozess.Start();
    k.laufe(Minute);
    test::teile(k.s).prozess.Pause();
    // The tick count shows whether a jump did any work during the pause. The values below cover
    // each direction: a jump forward would set the remaining time to 0, a jump back the progress.
    const int takte = k.ueberwachungen;
    test::teile(k.s).prozess.SprungVor();
    test::teile(k.s).prozess.SprungZurueck();
    EXPECT_EQ(k.ueberwachungen, takte);
    EXPECT_NE(k.rast(1).Fortschritt, 0);
    EXPECT_EQ(k.rest(1), "29");
}

// Timer3 fires once after its interval, then runs the stop and the start in one go. The process
// had not been running, so the stop shows no notice, and both the timer and its armed flag are off
// afterwards.
TEST(VerzoegerterNeustart, StopptUndStartet) {
    Kessel k;
    k.rasten({{63, "30"}});
    test::teile(k.s).prozess.zeitstartScharf = true;
    k.s.trockenlauf().timer("Timer3").setzeIntervall(10 * Sekunde);
    k.s.trockenlauf().timer("Timer3").starten();
    k.laufe(10 * Sekunde);
    EXPECT_EQ(k.zustand(), Zustand::Laeuft);
    EXPECT_FALSE(k.s.trockenlauf().timer("Timer3").aktiv());
    EXPECT_FALSE(test::teile(k.s).prozess.zeitstartScharf);
    EXPECT_TRUE(k.dialoge.gezeigt.empty());
}

class Multistart : public ::testing::Test {
protected:
    Multistart() {
        // The queue skips files that do not exist, so these two must be on disk. Their content
        // does not matter, because the loading is replaced below.
        for (const char* name : {"Erstes.rzt", "Zweites.rzt"}) std::ofstream(k.verzeichnis.pfad / name) << "x";
        auto& m = test::teile(k.s).prozess.multistart;
        m.MultistartAktiv = true;
        m.Multistartzaehler = 1;
        // Five slots with a missing file and empty entries between the usable ones, so the queue
        // has to search for the next recipe and cannot just take the next slot.
        m.dateien = {datei("Erstes.rzt"), datei("Fehlt.rzt"), "", datei("Zweites.rzt"), ""};
        // Replaces the loading of a recipe: it records the path and sets up a single rest of one
        // minute, so each program in the queue is over after a minute.
        test::teile(k.s).prozess.haken.rezeptLaden = [this](const std::string& d) {
            geladen.push_back(d);
            k.rasten({{20, "1", RastTyp::Unabhaengig}});
            return true;
        };
    }
    std::string datei(const char* name) { return (k.verzeichnis.pfad / name).string(); }

    Kessel k;
    std::vector<std::string> geladen;
};

TEST_F(Multistart, RezepteLaufenNacheinanderUndDieSchlangeEndetMitHinweis) {
    test::teile(k.s).prozess.Start();
    ASSERT_EQ(geladen, std::vector<std::string>{datei("Erstes.rzt")});
    EXPECT_EQ(test::teile(k.s).titel.rezeptname(), "Erstes");
    EXPECT_EQ(test::teile(k.s).prozess.multistart.dateien[0], "");
    EXPECT_EQ(k.zustand(), Zustand::Laeuft);

    k.laufe(Minute + Sekunde);  // end of the first program: the second starts at once
    EXPECT_EQ(k.zustand(), Zustand::Laeuft);
    EXPECT_EQ(geladen.size(), 2u);
    EXPECT_EQ(test::teile(k.s).titel.rezeptname(), "Zweites");
    EXPECT_EQ(test::teile(k.s).prozess.multistart.dateien[1], datei("Fehlt.rzt"));  // skipped, kept
    // The second recipe came from index 3, yet the counter stands at 2, so it must not be read as
    // an index into dateien.
    EXPECT_EQ(test::teile(k.s).prozess.multistart.Multistartzaehler, 2);
    EXPECT_TRUE(k.dialoge.gezeigt.empty());

    k.laufe(Minute + Sekunde);  // nothing left: the counter runs up to 5 and the queue ends
    EXPECT_EQ(k.zustand(), Zustand::Beendet);
    EXPECT_FALSE(test::teile(k.s).prozess.multistart.MultistartAktiv);
    EXPECT_EQ(test::teile(k.s).prozess.multistart.Multistartzaehler, 5);
    // At the end of the queue the remaining entries are emptied too, including the missing file
    // that was kept until now.
    for (const auto& d : test::teile(k.s).prozess.multistart.dateien) EXPECT_EQ(d, "");
    EXPECT_EQ(k.dialoge.anzahl(MultiEndeText), 1);
    // The queue's own notice replaces the usual one, and the change between programs shows none.
    // The log, in contrast, is opened anew for each of the two programs.
    EXPECT_EQ(k.dialoge.anzahl(EndeText), 0);
    EXPECT_EQ(k.logGeoeffnet, 2);
}

// Unlike a program that runs out, the stop button must not load the next recipe: the second file
// is still waiting, but only one has been loaded and the queue is switched off with its own
// notice.
TEST_F(Multistart, StopKnopfBeendetDieSchlange) {
    test::teile(k.s).prozess.Start();
    k.laufe(10 * Sekunde);
    test::teile(k.s).prozess.StopKnopf();
    EXPECT_EQ(geladen.size(), 1u);
    EXPECT_EQ(k.zustand(), Zustand::Beendet);
    EXPECT_FALSE(test::teile(k.s).prozess.multistart.MultistartAktiv);
    EXPECT_EQ(k.dialoge.anzahl(MultiEndeText), 1);
    EXPECT_EQ(k.dialoge.anzahl(EndeText), 0);
}

}  // namespace
}  // namespace sudlino::test
