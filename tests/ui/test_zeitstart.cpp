// The timed start and the multi-start window on the whole program: countdown, sensor
// script, lead time, Stop, the restart of an armed start, and the queue from its window.
#include <gtest/gtest.h>

#include "base/textdatei.h"
#include "persist/rezeptdatei.h"
#include "ui/kessel.h"
#include "gemeinsam/testzugang.h"

namespace sudlino::test {
namespace {

// The simulated clock starts here, which makes each expected moment a fixed number: Beginn plus
// 90'000 ms is 10:01:30.
constexpr DatumZeit Beginn{2026, 3, 14, 10, 0, 0, 0};

class Zeitgesteuert : public ::testing::Test {
protected:
    Zeitgesteuert() {
        std::filesystem::create_directories(k.verzeichnis.pfad / "Setup");
        k.rasten({{20, "5", RastTyp::Unabhaengig}});
        k.temperatur(25);
        // Takes the place of the sensor script and notes which sensor was asked for and at what
        // simulated time.
        z().sensorStarten = [this](int n) { sensoren.push_back({n, k.uhr.jetzt()}); };
    }
    Zeitstart& z() { return k.s.fenster().zeitstart(); }
    // Opens the window, sets date, time, lead time and sensor box, and presses OK.
    void scharf(DatumZeit wann, std::string vorlauf = "10", int sensor = 0) {
        // Opening comes first because it fills the window's fields itself; values set before it
        // would be overwritten.
        z().Oeffnen();
        z().fenster.datum = wann;
        z().fenster.zeit = wann;
        z().fenster.vorlauf = std::move(vorlauf);
        // Leaving the field runs the range check, so a lead time outside 0 to 99 would be armed as
        // 10.
        z().VorlaufVerlassen();
        if (sensor > 0) {
            // Boxes count from 1 and the array from 0, so sensor 1 is sensor[0]. The box is set
            // before its click handler runs, because the handler clears the other boxes and works
            // from the new state.
            z().fenster.sensor[static_cast<size_t>(sensor - 1)] = true;
            z().SensorKlick(sensor);
        }
        z().Ok();
    }
    const std::string& text(Steuer s) { return test::teile(k.s).anzeige.text(s); }
    bool aktiv(Steuer s) { return test::teile(k.s).anzeige.aktiv(s); }
    std::filesystem::path planDatei() { return test::teile(k.s).inst.pfad(Timerstartdatei); }

    Kessel k{0, Beginn};
    std::vector<std::pair<int, DatumZeit>> sensoren;
};

TEST(Countdown, TageUndUhrzeit) {
    // Milliseconds are cut to whole seconds, so 90'999 still shows 1:30. Days have no leading zero
    // and no upper limit at 30, and a time already past shows as zero. The fourth case is 93'784
    // s: one day of 86'400 s leaves 7'384 s, which is 2:03:04.
    const struct {
        int64_t ms;
        const char* text;
    } faelle[] = {{90'000, "0:00:01:30"},       {90'999, "0:00:01:30"},
                  {86'400'000, "1:00:00:00"},   {((26 * 60 + 3) * 60 + 4) * 1000LL, "1:02:03:04"},
                  {30LL * 86'400'000, "30:00:00:00"}, {-5'000, "0:00:00:00"}};
    for (const auto& f : faelle) EXPECT_EQ(countdownText(f.ms), f.text) << f.ms;
}

TEST_F(Zeitgesteuert, ZaehltHerunterStartetSensorUndNachDemVorlaufDenProzess) {
    // The timeline from here: sensor 1 at 90 s, the process ten seconds of lead time later, at 100
    // s.
    scharf(Beginn.plus(90'000), "10", 1);
    EXPECT_FALSE(aktiv(Steuer::BitBtn1));
    EXPECT_FALSE(aktiv(Steuer::BitBtn2));
    EXPECT_FALSE(aktiv(Steuer::BitBtn17));
    EXPECT_EQ(test::teile(k.s).anzeige.bild(Steuer::Image5), "Graphics\\Automatik-timer.bmp");
    EXPECT_TRUE(z().fenster.aktiv);
    // The plan is on disk as soon as OK is pressed; it is what a restarted program takes the armed
    // start from.
    const auto plan = zeitstartplanLesen(leseBytes(planDatei()).value_or(""));
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->zeitpunkt, Beginn.plus(90'000));
    EXPECT_EQ(plan->vorlauf, 10);
    EXPECT_EQ(plan->sensor, 1);

    k.laufe(Sekunde);
    EXPECT_EQ(text(Steuer::Label136), "0:00:01:29");
    EXPECT_TRUE(test::teile(k.s).anzeige.sichtbar(Steuer::Label136));
    k.laufe(88 * Sekunde);
    // 1 + 88 = 89 s have passed, one second short of the moment.
    EXPECT_TRUE(sensoren.empty());
    k.laufe(Sekunde);  // the moment
    ASSERT_EQ(sensoren.size(), 1u);
    EXPECT_EQ(sensoren[0].first, 1);
    EXPECT_EQ(sensoren[0].second, Beginn.plus(90'000));
    EXPECT_FALSE(test::teile(k.s).anzeige.sichtbar(Steuer::Label136));
    EXPECT_FALSE(z().TimerTimer.aktiv());
    k.laufe(9 * Sekunde);
    // 99 s: the countdown is over and its timer has stopped, but the lead time still holds the
    // process back.
    EXPECT_EQ(k.zustand(), Zustand::Beendet);
    k.laufe(Sekunde);  // ten seconds of lead time
    EXPECT_EQ(k.zustand(), Zustand::Laeuft);
    // Once the process runs the plan must be gone, or the next program start would take up the
    // same moment again.
    EXPECT_FALSE(std::filesystem::exists(planDatei()));
    EXPECT_TRUE(k.dialoge.gezeigt.empty());
}

TEST_F(Zeitgesteuert, OhneVorlaufStartetDerProzessImSelbenAugenblick) {
    scharf(Beginn.plus(5'000), "0");
    k.laufe(5 * Sekunde);
    EXPECT_EQ(k.zustand(), Zustand::Laeuft);
    EXPECT_TRUE(sensoren.empty());
}

// A moment in the past starts when today's clock reaches its time of day.
TEST_F(Zeitgesteuert, VergangenesDatumStartetZurUhrzeitVonHeute) {
    // Yesterday at 10:01:00. The date is past, so just the time of day counts, and that lies 60 s
    // ahead of the clock.
    DatumZeit gestern = Beginn.plus(-86'400'000 + 60'000);
    scharf(gestern, "0");
    k.laufe(Sekunde);
    EXPECT_EQ(text(Steuer::Label136), "0:00:00:59");
    k.laufe(59 * Sekunde);
    EXPECT_EQ(k.zustand(), Zustand::Laeuft);
}

TEST_F(Zeitgesteuert, StopImCountdownOderImVorlaufStartetNichts) {
    // With the moment at 90 s and the process due at 100 s, 30 falls into the countdown and 95
    // into the lead time, where a different timer is running.
    for (const int64_t stopNach : {30, 95}) {
        // Counted from the current time and not from Beginn, since the second pass begins with the
        // clock already moved on.
        scharf(k.uhr.jetzt().plus(90'000), "10");
        k.laufe(static_cast<uint64_t>(stopNach) * Sekunde);
        test::teile(k.s).prozess.StopKnopf();
        k.dialoge.gezeigt.clear();
        // From 30 s this reaches the armed moment at 90 s, from 95 s it runs past the end of the
        // lead time at 100 s.
        k.laufe(Minute);
        EXPECT_EQ(k.zustand(), Zustand::Beendet) << stopNach;
        EXPECT_FALSE(z().scharf()) << stopNach;
        EXPECT_FALSE(k.s.trockenlauf().timer("Timer3").aktiv()) << stopNach;
        EXPECT_FALSE(z().fenster.aktiv) << stopNach;
        EXPECT_TRUE(aktiv(Steuer::BitBtn1)) << stopNach;
        EXPECT_FALSE(std::filesystem::exists(planDatei())) << stopNach;
    }
}

// A start by the board's button (or the queue) in the countdown or the lead time is the
// brew: the armed moment must not stop it and start it again at rest 1.
TEST_F(Zeitgesteuert, FernstartImCountdownOderImVorlaufEntschaerft) {
    // Rests long enough that the two minutes below cannot end the brew by themselves.
    k.rasten({{20, "30", RastTyp::Unabhaengig}, {20, "30", RastTyp::Unabhaengig}});
    for (const int64_t startNach : {30, 95}) {
        scharf(k.uhr.jetzt().plus(90'000), "10");
        k.laufe(static_cast<uint64_t>(startNach) * Sekunde);
        // The number of logs opened tells how often a process was started: one more than this is
        // the start below, two more would mean that the armed moment started it again.
        const int geoeffnet = k.logGeoeffnet;
        test::teile(k.s).prozess.Start();  // what the board's start key runs
        ASSERT_EQ(k.zustand(), Zustand::Laeuft) << startNach;
        EXPECT_FALSE(z().scharf()) << startNach;
        EXPECT_FALSE(k.s.trockenlauf().timer("Timer3").aktiv()) << startNach;
        EXPECT_FALSE(z().fenster.aktiv) << startNach;
        EXPECT_FALSE(std::filesystem::exists(planDatei())) << startNach;
        EXPECT_FALSE(test::teile(k.s).anzeige.sichtbar(Steuer::Label136)) << startNach;
        EXPECT_TRUE(aktiv(Steuer::BitBtn2)) << startNach;  // the brewer can pause it
        EXPECT_EQ(test::teile(k.s).titel.fenstertitel().find("Zeitstart"), std::string::npos) << startNach;
        // Goes beyond both the moment at 90 s and the process start at 100 s, from either starting
        // point.
        k.laufe(2 * Minute);
        EXPECT_EQ(k.zustand(), Zustand::Laeuft) << startNach;
        EXPECT_EQ(k.logGeoeffnet, geoeffnet + 1) << startNach;
        EXPECT_EQ(k.dialoge.anzahl(EndeText), 0) << startNach;
        // Ends the brew so that the next pass arms from an idle program, and clears the dialogs so
        // that its count of end messages begins at zero.
        test::teile(k.s).prozess.StopKnopf();
        k.dialoge.gezeigt.clear();
    }
}

TEST_F(Zeitgesteuert, VorlaufzeitWirdGeprueft) {
    // 0 and 99 are the outermost values taken. "100" follows directly on "99" and still gives
    // "10", so a refused entry gets the fixed replacement and not the value that stood there
    // before.
    const struct {
        const char* eingabe;
        const char* bleibt;
    } faelle[] = {{"0", "0"}, {"99", "99"}, {"100", "10"}, {"abc", "10"}, {"-1", "10"}, {"", "10"}};
    for (const auto& f : faelle) {
        k.dialoge.gezeigt.clear();
        z().fenster.vorlauf = f.eingabe;
        z().VorlaufVerlassen();
        EXPECT_EQ(z().fenster.vorlauf, f.bleibt) << f.eingabe;
        // An entry that stays as typed brings no notice, a replaced one brings exactly one.
        EXPECT_EQ(k.dialoge.anzahl("Unerlaubte Eingabe!"), std::string(f.eingabe) == f.bleibt ? 0 : 1) << f.eingabe;
    }
}

TEST_F(Zeitgesteuert, WiederOeffnenZeigtDenMomentAbbruchLaesstIhnScharf) {
    const DatumZeit wann{2026, 3, 15, 6, 0, 0, 0};
    scharf(wann, "20", 2);
    k.laufe(Sekunde);
    // While armed, the window opens with the armed values instead of a proposal, including the
    // sensor box.
    z().Oeffnen();
    EXPECT_EQ(z().fenster.datum, wann);
    EXPECT_EQ(z().fenster.vorlauf, "20");
    EXPECT_EQ(z().fenster.sensor, (std::array<bool, 3>{false, true, false}));
    // The window's mark fenster.aktiv and the armed state are separate: cancelling takes the mark
    // away and leaves the countdown running.
    z().Abbruch();
    EXPECT_TRUE(z().scharf());
    EXPECT_FALSE(z().fenster.aktiv);
    k.laufe(Sekunde);
    z().Oeffnen();  // the mark is off: the current moment is proposed
    EXPECT_EQ(z().fenster.datum, k.uhr.jetzt());
}

TEST_F(Zeitgesteuert, SensorkaestchenSchliessenSichAus) {
    z().Oeffnen();
    // Each click has to clear the box set before it. The order 1, 3, 2 moves both up and down, and
    // box 2 alone is left.
    for (int n : {1, 3, 2}) {
        z().fenster.sensor[static_cast<size_t>(n - 1)] = true;
        z().SensorKlick(n);
    }
    EXPECT_EQ(z().fenster.sensor, (std::array<bool, 3>{false, true, false}));
    z().Ok();
    // The choice is passed on as the box number, counted from 1, and only Ok is pressed before it
    // is read.
    EXPECT_EQ(test::teile(k.s).rezeptbefehle.Sensorstartwahl, 2);
}

// The program ended while armed and starts again: a moment to come is armed again and
// shown in the title; one missed by more than the lead time is told, not started; one
// within the lead time starts when the lead time would have ended.
TEST_F(Zeitgesteuert, NachEinemNeustart) {
    // All cases have a lead time of 10 s. 3'600'000 + 10'000 gives 3'610'000 until the process
    // runs; -4'000 + 10'000 leaves 6'000; -11'000 + 10'000 is below zero, so that start is missed.
    const struct {
        int64_t moment;  // ms from now
        bool scharf;
        int64_t startNach;  // ms until the process runs, -1 never
        bool verpasst;
    } faelle[] = {{3'600'000, true, 3'610'000, false}, {-4'000, false, 6'000, false}, {-11'000, false, -1, true}};
    for (const auto& f : faelle) {
        // A program of its own for each case, because the plan file has to be in place before the
        // start is taken up and nothing armed by an earlier case may be left.
        Kessel n{0, Beginn};
        std::filesystem::create_directories(n.verzeichnis.pfad / "Setup");
        n.rasten({{20, "5", RastTyp::Unabhaengig}});
        n.temperatur(25);
        const DatumZeit moment = Beginn.plus(f.moment);
        const auto datei = test::teile(n.s).inst.pfad(Timerstartdatei);
        ASSERT_TRUE(schreibeBytes(datei, zeitstartplanText({moment, 10, 0})));
        n.s.fenster().zeitstart().Wiederaufnehmen();
        EXPECT_EQ(n.s.fenster().zeitstart().scharf(), f.scharf) << f.moment;
        // The title names the moment only while the start is armed. In the second case the moment
        // has passed and just the rest of the lead time runs, so the title stays without it.
        EXPECT_EQ(test::teile(n.s).titel.fenstertitel().find("Zeitstart " + moment.text("dd.mm.yyyy hh:nn:ss")) != std::string::npos,
                  f.scharf)
            << f.moment;
        EXPECT_EQ(n.dialoge.anzahl("Zeitgesteuerter Start vom " + moment.text("dd.mm.yyyy hh:nn:ss") +
                                   " wurde verpasst"),
                  f.verpasst ? 1 : 0)
            << f.moment;
        if (f.startNach < 0) {
            n.laufe(Minute);
            EXPECT_EQ(n.zustand(), Zustand::Beendet) << f.moment;
            // A missed plan is removed as well, otherwise it would be told again at the next
            // start.
            EXPECT_FALSE(std::filesystem::exists(datei)) << f.moment;
            continue;
        }
        // Stops one second before the expected start, 5 s in the second case, so that a start that
        // comes too early is noticed too.
        n.laufe(static_cast<uint64_t>(f.startNach) - Sekunde);
        EXPECT_EQ(n.zustand(), Zustand::Beendet) << f.moment;
        n.laufe(Sekunde);
        EXPECT_EQ(n.zustand(), Zustand::Laeuft) << f.moment;
        EXPECT_EQ(test::teile(n.s).titel.fenstertitel().find("Zeitstart"), std::string::npos) << f.moment;
    }
}

// A damaged file dropped the armed start without a word: it is told once and removed.
TEST_F(Zeitgesteuert, BeschaedigteTimerstartdateiWirdGemeldetUndEntfernt) {
    using namespace std::string_literals;
    // A valid plan text, the source of two damaged ones: its first 12 characters alone, and the
    // whole text followed by 20'971'520 further bytes.
    const std::string gut = zeitstartplanText({Beginn.plus(3'600'000), 10, 0});
    const struct {
        const char* name;
        // A std::string and not a const char*, because some contents hold NUL bytes and would end
        // at the first one; the s suffix on those literals keeps the bytes behind it.
        std::string inhalt;
        const char* grund;
    } faelle[] = {
        {"leer", "", "unvollständig"},
        {"abgeschnitten", gut.substr(0, 12), "unvollständig"},
        {"falsches Datum", "14.13.2026 10:00:00\r\n10\r\n0\r\n", "kein gültiger Zeitpunkt"},
        {"30. Februar", "30.02.2026 10:00:00\r\n10\r\n0\r\n", "kein gültiger Zeitpunkt"},
        {"Jahr 0", "14.03.0000 10:00:00\r\n10\r\n0\r\n", "kein gültiger Zeitpunkt"},
        {"NUL", "14.03.2026 11:00:00\r\n1\0\r\n0\r\n"s, "Vorlaufzeit"},
        {"binär", "\x89PNG\r\n\x1a\n\0\0\0\rIHDR"s, "kein gültiger Zeitpunkt"},
        {"Vorlauf 100", "14.03.2026 11:00:00\r\n100\r\n0\r\n", "Vorlaufzeit"},
        {"Sensor 4", "14.03.2026 11:00:00\r\n10\r\n4\r\n", "Sensorstart"},
        {"20 MB", gut + std::string(20 << 20, 'x'), "zu groß"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        Kessel n{0, Beginn};
        std::filesystem::create_directories(n.verzeichnis.pfad / "Setup");
        const auto datei = test::teile(n.s).inst.pfad(Timerstartdatei);
        ASSERT_TRUE(schreibeBytes(datei, f.inhalt));
        n.s.fenster().zeitstart().Wiederaufnehmen();
        const auto texte = n.dialoge.texte();
        ASSERT_EQ(texte.size(), 1u);
        // rfind with position 0 can match only at the very beginning, so this checks what the
        // message starts with.
        EXPECT_EQ(texte[0].rfind("Zeitgesteuerter Start konnte nicht wiederhergestellt werden: ", 0), 0u) << texte[0];
        EXPECT_NE(texte[0].find(f.grund), std::string::npos) << texte[0];
        EXPECT_FALSE(n.s.fenster().zeitstart().scharf());
        EXPECT_FALSE(std::filesystem::exists(datei));
        n.s.fenster().zeitstart().Wiederaufnehmen();  // told once: the file is gone
        EXPECT_EQ(n.dialoge.texte().size(), 1u);
    }
    // No file: nothing to tell.
    Kessel ohne{0, Beginn};
    ohne.s.fenster().zeitstart().Wiederaufnehmen();
    EXPECT_TRUE(ohne.dialoge.gezeigt.empty());
}

// ---------------------------------------------------------------- multi-start window

class Multistartschlange : public ::testing::Test {
protected:
    // Writes three recipes of one rest each, one minute long and set to 20 while the kettle is at
    // 25. The rest is named like its file, so a test can tell from the loaded plan which recipe is
    // running.
    Multistartschlange() {
        k.temperatur(25);
        for (const char* name : {"Erstes", "Zweites", "Drittes"}) {
            Rastplan plan;
            plan[1].Rastwahl = true;
            plan[1].Solltemp = "20";
            plan[1].Solldauer = "1";
            plan[1].RastTyp = std::string(RastTyp::Unabhaengig);
            plan[1].RastName = name;
            EXPECT_TRUE(RezeptSpeichern(datei(name), plan));
        }
    }
    std::filesystem::path datei(const std::string& name) { return k.verzeichnis.pfad / (name + ".rzt"); }
    Multistartfenster& m() { return k.s.fenster().multistart(); }
    // Adds a recipe to place n as the brewer would, through the file dialog. The dialog gets
    // exactly one answer, which this call uses up.
    void eintragen(int n, const std::string& name) {
        test::teile(k.s).rezeptbefehle.setzeDialoge(dateidialoge);
        dateidialoge.antworten = {datei(name)};
        m().Hinzufuegen(n);
    }
    struct Eine : Dateidialoge {
        std::deque<std::optional<std::filesystem::path>> antworten;
        // Gives the prepared answers in order; with none left it returns nothing, which stands for
        // a cancelled dialog.
        std::optional<std::filesystem::path> zeige(const Dateianfrage&) override {
            if (antworten.empty()) return std::nullopt;
            auto p = antworten.front();
            antworten.pop_front();
            return p;
        }
    } dateidialoge;
    // Declared after dateidialoge and so destroyed before it: the program goes on using the
    // dialogs handed to it in eintragen.
    Kessel k{0, Beginn};
};

TEST_F(Multistartschlange, EintraegeEinsUndDreiLaufenNacheinander) {
    m().Oeffnen();
    ASSERT_TRUE(m().offen());
    eintragen(1, "Erstes");
    eintragen(3, "Drittes");
    m().Hinzufuegen(2);  // cancelled: stays empty
    EXPECT_EQ(m().eintrag(2), "");
    m().Ok();
    EXPECT_FALSE(m().offen());
    EXPECT_EQ(test::teile(k.s).anzeige.bild(Steuer::BitBtn1), "Graphics\\Multiplay.bmp");
    EXPECT_FALSE(test::teile(k.s).anzeige.aktiv(Steuer::BitBtn17));

    ASSERT_TRUE(k.s.klick(Steuer::BitBtn1));
    EXPECT_EQ(test::teile(k.s).titel.rezeptname(), "Erstes");
    EXPECT_EQ(test::teile(k.s).plan[1].RastName, "Erstes");
    // One minute for the rest and a second for the change to the next recipe; the empty place 2 is
    // passed over.
    k.laufe(Minute + Sekunde);
    EXPECT_EQ(test::teile(k.s).titel.rezeptname(), "Drittes");
    EXPECT_EQ(k.zustand(), Zustand::Laeuft);
    k.laufe(Minute + Sekunde);
    EXPECT_EQ(k.zustand(), Zustand::Beendet);
    EXPECT_EQ(k.dialoge.anzahl(MultiEndeText), 1);
    // The queue uses itself up: after the last recipe all five places are empty and the button has
    // its normal picture again.
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(m().eintrag(n), "") << n;
    EXPECT_EQ(test::teile(k.s).anzeige.bild(Steuer::BitBtn1), "Graphics\\play.bmp");
}

TEST_F(Multistartschlange, LeerNichtScharfImLaufGesperrtAbbruchBehaeltEintraege) {
    m().Oeffnen();
    // OK on an empty list must not arm anything, or the start button would begin a queue without
    // recipes.
    m().Ok();
    EXPECT_FALSE(test::teile(k.s).prozess.multistart.MultistartAktiv);
    EXPECT_NE(test::teile(k.s).anzeige.bild(Steuer::BitBtn1), "Graphics\\Multiplay.bmp");

    m().Oeffnen();
    eintragen(2, "Zweites");
    // Cancelling closes the window but does not undo what was added; only Loeschen empties the
    // place.
    m().Abbruch();
    m().Oeffnen();
    EXPECT_EQ(m().eintrag(2), datei("Zweites").string());
    m().Loeschen(2);
    EXPECT_EQ(m().eintrag(2), "");
    m().Abbruch();

    k.rasten({{20, "5", RastTyp::Unabhaengig}});
    test::teile(k.s).prozess.Start();
    // With a process running the window does not open, so the list cannot be changed from it
    // during a brew.
    m().Oeffnen();
    EXPECT_FALSE(m().offen());
}

// A queued recipe that turned corrupt is told once and skipped; the queue goes on with
// the next, and the later rounds do not tell it again.
TEST_F(Multistartschlange, KorruptesRezeptWirdEinmalGemeldetUndUebersprungen) {
    m().Oeffnen();
    eintragen(1, "Erstes");
    eintragen(2, "Zweites");
    eintragen(3, "Drittes");
    m().Ok();
    // Broken only after OK, so that the damage is met when the queue reaches the recipe.
    ASSERT_TRUE(schreibeBytes(datei("Zweites"), "kaputt\r\n"));
    k.dialoge.antworten = {};
    ASSERT_TRUE(k.s.klick(Steuer::BitBtn1));
    EXPECT_EQ(test::teile(k.s).titel.rezeptname(), "Erstes");
    k.laufe(Minute + Sekunde);
    EXPECT_EQ(k.dialoge.anzahl("Rezept korrupt, Sandardrezept wird geladen"), 1);
    // The skipped place is emptied at once, while the third recipe is already running.
    EXPECT_EQ(m().eintrag(2), "");
    EXPECT_EQ(test::teile(k.s).titel.rezeptname(), "Drittes");
    EXPECT_EQ(test::teile(k.s).plan[1].RastName, "Drittes");
    EXPECT_EQ(k.zustand(), Zustand::Laeuft);
    k.laufe(Minute + Sekunde);
    EXPECT_EQ(k.zustand(), Zustand::Beendet);
    EXPECT_EQ(k.dialoge.anzahl(MultiEndeText), 1);
    EXPECT_EQ(k.dialoge.anzahl("Rezept korrupt, Sandardrezept wird geladen"), 1);
}

}  // namespace
}  // namespace sudlino::test
