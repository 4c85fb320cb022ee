/*
 * Drives the log viewer the way a brewer does: a log file is written, loaded or refreshed by a
 * click, and the row numbers, curves, button states and messages are compared. Loading fills a
 * table of rows, a stretch of it is drawn, and the on-times, the page title and the footer all
 * follow from that stretch. Row r of a standard log lies r times 5 seconds after 14:00:00, which
 * is how expected times are worked out. The live tests open the log through the process's hooks
 * and move simulated time forward, so the order of running the loop, refreshing and closing the
 * log decides how many rows are seen.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/textdatei.h"
#include "logumgebung.h"

using namespace sudlino;
using namespace sudlino::test;

namespace {

// The values serve as indices into the button table in ausfuehren, so both must keep the same
// order.
enum class Schritt { ZoomIn, ZoomOut, Rechts, Links };

// Each step as the click on its button.
void ausfuehren(Logumgebung& u, Schritt s) {
    // In the order of Schritt: zoom in, zoom out, right, left. klick throws if a button has no
    // action, so a missing connection cannot pass as a step without effect.
    constexpr Steuer knopf[] = {Steuer::Button24, Steuer::Button19, Steuer::BitBtn14, Steuer::BitBtn15};
    u.klick(knopf[static_cast<int>(s)]);
}

// Matches a loaded log only if its rows keep the times of standardzeile at the default interval.
int64_t zeitVon(int r) { return standardzeile(r).zeit.alsMillisekunden(); }

}  // namespace

// Zoom and scroll work on row indices; after each step the charts show rows F … L − 1.
TEST(LogAnsicht, ZoomUndScrollAufZeilennummern) {
    // f is the first row drawn and l the one after the last, so l − f rows are visible. A whole
    // log of 102 rows is {1, 101}.
    struct Stand {
        int64_t f, l;
    };
    // The expected enabled state of the four buttons after the last step.
    struct Knoepfe {
        bool zoomOut, zoomIn, rechts, links;
    };
    struct Fall {
        const char* name;
        int n;
        Stand anfang;  // {0, 0}: the whole log
        std::vector<std::pair<Schritt, Stand>> schritte;
        Knoepfe danach;
    };
    using enum Schritt;
    // Zooming in cuts a quarter of the stretch from each side, with halves going to the even
    // number: 50 rows lose 12 per side (12.5), 30 rows lose 8 (7.5). Zooming out adds half the
    // stretch per side, and what overshoots one end goes to the other: {80, 100} would be {70,
    // 110}, the 9 rows past 101 move to the front, giving {61, 101}. Scrolling moves by half the
    // stretch and keeps its length, so {10, 60} stops at {1, 51}. Below 20 visible rows zooming in
    // does nothing.
    const Fall faelle[] = {
        {"zweimal hinein, einmal heraus", 102, {0, 0},
         {{ZoomIn, {26, 76}}, {ZoomIn, {38, 64}}, {ZoomOut, {25, 77}}}, {true, true, true, true}},
        {"rechts an das Ende und zurück", 102, {26, 76}, {{Rechts, {51, 101}}, {Links, {26, 76}}},
         {false, true, true, true}},
        {"links über den Anfang", 102, {10, 60}, {{Links, {1, 51}}}, {false, true, true, false}},
        {"heraus bis zum ganzen Log", 102, {0, 0}, {{ZoomIn, {26, 76}}, {ZoomOut, {1, 101}}},
         {false, true, false, false}},
        {"21 Zeilen: hinein tut nichts", 21, {0, 0}, {{ZoomIn, {1, 20}}}, {false, true, false, false}},
        {"heraus am Anfang", 102, {2, 40}, {{ZoomOut, {1, 76}}}, {false, true, true, false}},
        {"heraus am Ende", 102, {80, 100}, {{ZoomOut, {61, 101}}}, {false, true, false, true}},
        {"hinein bis unter 20 Zeilen", 60, {0, 0}, {{ZoomIn, {15, 45}}, {ZoomIn, {23, 37}}},
         {true, false, true, true}},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // A new environment for each case, because the zoom state and the buttons depend on what
        // was done before.
        Logumgebung u;
        u.logdatei("geladen.log", loginhalt(fall.n));
        u.dateiwahl.antworten.push_back(u.tmp / "log" / "geladen.log");
        u.klick(Steuer::BitBtn12);
        // No process runs and the log has at least ten rows, so the refresh keeps it and shows it
        // in full.
        u.ansicht.Auffrischen();
        ASSERT_EQ(u.ansicht.Zeilen(), fall.n);
        // Row 0 is never the first row drawn, which leaves 0 free to mean the whole log. A stretch
        // set here does not enable zooming out, so those cases expect that button off.
        if (fall.anfang.f > 0) u.ansicht.zeigeZeilen(fall.anfang.f, fall.anfang.l);
        for (const auto& [schritt, stand] : fall.schritte) {
            ausfuehren(u, schritt);
            EXPECT_EQ(u.ansicht.ErsteZeile(), stand.f);
            EXPECT_EQ(u.ansicht.LetzteZeile(), stand.l);
            const auto& ist = u.ansicht.kurven().ist;
            // These logs are short enough for every row to get a point. The ASSERT also protects
            // front() and back() from an empty series.
            ASSERT_EQ(static_cast<int64_t>(ist.size()), stand.l - stand.f);
            EXPECT_EQ(ist.front().ms, zeitVon(static_cast<int>(stand.f)));
            EXPECT_EQ(ist.back().ms, zeitVon(static_cast<int>(stand.l - 1)));
        }
        EXPECT_EQ(u.aktiv(Steuer::Button19), fall.danach.zoomOut);
        EXPECT_EQ(u.aktiv(Steuer::Button24), fall.danach.zoomIn);
        EXPECT_EQ(u.aktiv(Steuer::BitBtn14), fall.danach.rechts);
        EXPECT_EQ(u.aktiv(Steuer::BitBtn15), fall.danach.links);
    }
}

// Rows 1 … N − 2 are drawn; the bands keep the previous row's value up to each row's
// time and step there; the temperature axis spans both series with 2 K to spare.
TEST(LogAnsicht, GanzesLogZeigtZeilenEinsBisNMinusZwei) {
    Logumgebung u;
    // Row 0 is not drawn, yet its value 1 is where the band starts; row 5 is neither drawn nor
    // used.
    const int heizung[] = {1, 0, 0, 1, 1, 0};
    u.lade(loginhalt(6, [&](int r) {
        LogZeile z = standardzeile(r);
        z.heizung = heizung[r];
        // One outlier per series, both in drawn rows: the target of 80 sets the upper end of the
        // axis (80 + 2) and the 10.5 degrees in row 4 the lower one (10.5 − 2).
        z.soll = r == 2 ? 80 : 65;
        z.ist = r == 4 ? 10.5 : 50;
        return z;
    }));
    const Logkurven& k = u.ansicht.kurven();
    ASSERT_FALSE(k.leer);
    EXPECT_EQ(k.zeitVon, zeitVon(1));
    EXPECT_EQ(k.zeitBis, zeitVon(4));
    ASSERT_EQ(k.ist.size(), 4u);
    EXPECT_EQ(k.ist[3], (Logpunkt{zeitVon(4), 10.5}));
    EXPECT_EQ(k.soll[1], (Logpunkt{zeitVon(2), 80}));
    EXPECT_DOUBLE_EQ(k.tempMin, 8.5);
    EXPECT_DOUBLE_EQ(k.tempMax, 82);
    // Two points per row at the same time, first the previous value, then the row's own. At row 3
    // this gives 0 and then 1, a vertical step; without the first point the line would slope up
    // from row 2.
    const std::vector<Logpunkt> band = {{zeitVon(1), 1}, {zeitVon(1), 0}, {zeitVon(2), 0}, {zeitVon(2), 0},
                                        {zeitVon(3), 0}, {zeitVon(3), 1}, {zeitVon(4), 1}, {zeitVon(4), 1}};
    EXPECT_EQ(k.baender[0], band);
}

TEST(LogAnsicht, EinschaltzeitenZaehlenDasIntervallVorJederEingeschaltetenZeile) {
    Logumgebung u;
    u.einst.kopieAendern().relais4 = "Pumpe";
    struct Z {
        int s, h, r, p, a;
    };
    // Rows 1 to 5 are drawn, from second 5 to second 55. An interval counts if the output is on in
    // the row that ends it: heating gets 10 s before second 20 and 30 s before second 50, together
    // 40 s. The alarm gets the 30 s before second 50, the third relay all 50 s.
    const Z zeilen[] = {{0, 1, 0, 1, 0},  {5, 1, 1, 1, 0},  {10, 0, 0, 1, 0}, {20, 1, 0, 1, 0},
                        {50, 1, 0, 1, 1}, {55, 0, 0, 1, 0}, {60, 1, 1, 1, 1}};
    u.lade(loginhalt(7, [&](int r) {
        LogZeile z = standardzeile(0);
        // The uneven times show that real time differences are added up and not rows times a fixed
        // interval.
        z.zeit = z.zeit.plus(zeilen[r].s * 1000);
        z.heizung = zeilen[r].h;
        z.ruehrwerk = zeilen[r].r;  // on only in the first drawn row and the last line
        z.drittesRelais = zeilen[r].p;
        z.alarm = zeilen[r].a;
        return z;
    }));
    EXPECT_EQ(u.ansicht.einschaltzeiten(), (Einschaltzeiten{{40000, 0, 50000, 30000}, 50000}));

    u.klick(Steuer::SpeedButton1);
    ASSERT_EQ(u.dialoge.gezeigt.size(), 1u);
    const Meldung& m = u.dialoge.gezeigt[0];
    EXPECT_EQ(m.form, Meldung::Form::Hinweis);
    EXPECT_EQ(m.platz.links, 20 + 300);  // beside the window at (20, 20)
    EXPECT_EQ(m.platz.oben, 20 + 180);
    EXPECT_EQ(m.text,
              "Einschaltzeiten (hh:mm:ss):\r"
              "\r"
              "Heizung: \t\t00:00:40\r"
              "Rührwerk: \t\t00:00:00\r"
              "Pumpe:    \t\t00:00:50\r"
              "Alarm:      \t\t00:00:30\r"
              "\r"
              "Gesamt:     \t\t00:00:50");

    // The log is not loaded again: the relay's name is taken from the settings when the message is
    // made, while the times stay the same.
    u.einst.kopieAendern().relais4 = "Kühlung";
    u.klick(Steuer::SpeedButton1);
    ASSERT_EQ(u.dialoge.gezeigt.size(), 2u);
    EXPECT_NE(u.dialoge.gezeigt[1].text.find("\rKühlung:    \t\t00:00:50\r"), std::string::npos);
}

TEST(LogAnsicht, DauernAlsUhrzeitDesTages) {
    // Whole seconds are cut off, not rounded, so 59999 ms are 59 seconds. Full days drop out: 25
    // hours and 10 minutes show as 01:10:00. A negative duration loses its sign and does not count
    // back from midnight.
    const std::pair<int64_t, const char*> faelle[] = {{0, "00:00:00"},
                                                      {59999, "00:00:59"},
                                                      {(25 * 60 + 10) * 60000LL, "01:10:00"},
                                                      {24 * 3600000LL, "00:00:00"},
                                                      {-3600000, "01:00:00"}};
    for (auto [ms, text] : faelle) EXPECT_EQ(dauerText(ms), text) << ms;
}

// Whatever the file holds, the viewer draws what it can and says nothing.
TEST(LogAnsicht, SchlechteLogsZeichnenBisZurErstenUnlesbarenZeile) {
    const std::string gut = loginhalt(10);
    // Twelve standard rows with row r replaced. Drawing starts at row 1 and stops before the bad
    // row, so r − 1 points are expected.
    auto mitZeile = [](int r, std::string ersatz) {
        std::string inhalt;
        for (int i = 0; i < 12; ++i) inhalt += (i == r ? ersatz : standardzeile(i).text()) + "\r\n";
        return inhalt;
    };
    std::string lfNur = loginhalt(12);
    // With one of the two characters removed, the other alone has to end a line.
    std::erase(lfNur, '\r');
    std::string crNur = loginhalt(12);
    std::erase(crNur, '\n');
    struct Fall {
        const char* name;
        std::string inhalt;
        int64_t zeilen, punkte;
    };
    // zeilen counts the readable and the unreadable lines, and even an empty file has one. punkte
    // is limited by the first unreadable row and by N − 2: the torn last line makes 11 rows, of
    // which 1 to 9 are drawn. A heading in row 0 does no harm, since row 0 is not drawn. The
    // binary case passes its length because the text starts with zero bytes, which would otherwise
    // end it at once.
    const Fall faelle[] = {
        {"leer", "", 1, 0},
        {"eine Zeile", loginhalt(1), 1, 0},
        {"zwei Zeilen", loginhalt(2), 2, 0},
        {"drei Zeilen", loginhalt(3), 3, 1},
        {"abgerissene letzte Zeile", gut + "16.12.2024;14:0", 11, 9},
        {"Müll in der Mitte", mitZeile(5, "xx;\x01\xff;yy"), 12, 4},
        {"Komma statt Punkt", mitZeile(3, "16.12.2024;14:00:15;1;0;0;0;62,5;65;"), 12, 2},
        {"fehlende Spalte", mitZeile(4, "16.12.2024;14:00:20;1;0;0;0;62.5;"), 12, 3},
        {"Uhrzeit ohne Sinn", mitZeile(6, "16.12.2024;25:00:00;1;0;0;0;62.5;65;"), 12, 5},
        {"Datum, das keines ist", loginhalt(12, [](int r) {
             LogZeile z = standardzeile(r);
             z.zeit = {2024, 2, 31, 14, 0, r, 0};  // text() writes "31.02.2024"
             return z;
         }),
         12, 0},
        {"Kopfzeile ohne Semikolon", "Brau-Log\r\n" + gut, 11, 9},
        {"nur LF", lfNur, 12, 10},
        {"nur CR", crNur, 12, 10},
        {"binärer Müll", std::string("\0\0\xff;;;\n\x80;1;2", 11), 2, 0},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        Logumgebung u;
        u.lade(f.inhalt);
        EXPECT_EQ(u.ansicht.Zeilen(), f.zeilen);
        const Logkurven& k = u.ansicht.kurven();
        EXPECT_EQ(static_cast<int64_t>(k.ist.size()), f.punkte);
        EXPECT_EQ(static_cast<int64_t>(k.soll.size()), f.punkte);
        // Bands hold two points for each drawn row.
        for (const auto& b : k.baender) EXPECT_EQ(static_cast<int64_t>(b.size()), 2 * f.punkte);
        EXPECT_EQ(k.leer, f.punkte == 0);
        if (f.punkte == 0) {
            EXPECT_EQ(u.ansicht.einschaltzeiten(), Einschaltzeiten{});
        }
        EXPECT_TRUE(u.dialoge.gezeigt.empty());
    }
}

TEST(LogAnsicht, UnlesbareDateiLaesstDieZeilenStehen) {
    Logumgebung u;
    u.lade(loginhalt(30));
    // Narrows the view first, so that the range 1 to 29 checked below can only come from the
    // failed load setting it back to the whole log.
    u.ansicht.ZoomIn();
    u.dateiwahl.antworten.push_back(u.tmp / "log" / "gibt-es-nicht.log");
    u.ansicht.LogLaden();
    EXPECT_EQ(u.ansicht.Zeilen(), 30);
    EXPECT_EQ(u.ansicht.ErsteZeile(), 1);
    EXPECT_EQ(u.ansicht.LetzteZeile(), 29);
    EXPECT_FALSE(u.aktiv(Steuer::BitBtn14));
    EXPECT_FALSE(u.aktiv(Steuer::BitBtn15));
    EXPECT_TRUE(u.aktiv(Steuer::Button19));  // the zoom buttons keep their state

    // The first request came from lade, the second belongs to the file that does not exist.
    ASSERT_EQ(u.dateiwahl.anfragen.size(), 2u);
    const Dateianfrage& a = u.dateiwahl.anfragen[1];
    EXPECT_FALSE(a.speichern);
    EXPECT_EQ(a.filter, "Log-Datei|*.log|Alle Dateien|*.*");
    EXPECT_EQ(a.ordner, u.tmp / "log");
    u.ansicht.LogLaden();  // cancelled
    EXPECT_EQ(u.ansicht.Zeilen(), 30);
}

// A long log: at most a bounded number of points per series, every k-th row, the last
// drawn row included; the on-times still count every row.
TEST(LogAnsicht, GrossesLogZeichnetJedeKteZeileUndZaehltAlle) {
    constexpr int N = 60000;
    Logumgebung u;
    u.lade(loginhalt(N, [](int r) {
        LogZeile z = standardzeile(r);
        z.heizung = r % 3 == 0;
        z.ist = 20 + r % 70;
        return z;
    }));
    ASSERT_EQ(u.ansicht.Zeilen(), N);
    const Logkurven& k = u.ansicht.kurven();
    // The extra point is the last drawn row, which is added even when the step between drawn rows
    // misses it.
    EXPECT_LE(k.ist.size(), static_cast<size_t>(LogAnsicht::Hoechstpunkte) + 1);
    // A step of whole rows can overshoot the limit by less than a factor of two, so at least half
    // the allowed points remain.
    EXPECT_GE(k.ist.size(), static_cast<size_t>(LogAnsicht::Hoechstpunkte) / 2);
    EXPECT_EQ(k.ist.front().ms, zeitVon(1));
    EXPECT_EQ(k.ist.back().ms, zeitVon(N - 2));
    EXPECT_EQ(k.baender[0].size(), 2 * k.ist.size());
    int64_t heizzeilen = 0;
    // Starts at 2 because the first drawn row, row 1, has no counted interval before it. For the
    // same reason the span is N − 3 intervals.
    for (int r = 2; r <= N - 2; ++r) heizzeilen += r % 3 == 0;
    EXPECT_EQ(u.ansicht.einschaltzeiten().ein[0], heizzeilen * 5000);
    EXPECT_EQ(u.ansicht.einschaltzeiten().spanne, int64_t{N - 3} * 5000);
    // The measured values run from 20 to 89, the target of 65 lies between them, and 2 K are added
    // on each side.
    EXPECT_DOUBLE_EQ(k.tempMin, 18);
    EXPECT_DOUBLE_EQ(k.tempMax, 91);
}

TEST(LogAnsicht, OhneProzessZeigtAuffrischenDasBeispiellogWennWenigerAlsZehnZeilen) {
    Logumgebung u;
    u.ansicht.Auffrischen();  // no sample log yet: one empty row, nothing drawn
    EXPECT_EQ(u.ansicht.Zeilen(), 1);
    EXPECT_TRUE(u.ansicht.kurven().leer);
    EXPECT_FALSE(u.aktiv(Steuer::Button24));

    // The name under which the viewer looks for its sample log in the log folder.
    u.logdatei("Test-Log.log", loginhalt(40));
    u.ansicht.Auffrischen();
    EXPECT_EQ(u.ansicht.Zeilen(), 40);
    EXPECT_EQ(u.ansicht.LetzteZeile(), 39);
    EXPECT_TRUE(u.aktiv(Steuer::Button24));
    EXPECT_FALSE(u.anzeige.sichtbar(Steuer::Label61));
    EXPECT_FALSE(u.anzeige.sichtbar(Steuer::ProgressBar1));

    u.lade(loginhalt(12));  // ten rows and more stay, zoomed or not
    u.ansicht.Auffrischen();
    EXPECT_EQ(u.ansicht.Zeilen(), 12);
    // Nine rows are one too few, so the refresh replaces the loaded log with the sample.
    u.lade(loginhalt(9));
    u.ansicht.Auffrischen();
    EXPECT_EQ(u.ansicht.Zeilen(), 40);
    // A refresh also undoes the zoom: the whole log is drawn again and there is nothing left to
    // zoom out to.
    u.ansicht.ZoomIn();
    u.ansicht.Auffrischen();
    EXPECT_EQ(u.ansicht.ErsteZeile(), 1);
    EXPECT_EQ(u.ansicht.LetzteZeile(), 39);
    EXPECT_FALSE(u.aktiv(Steuer::Button19));
}

TEST(LogAnsicht, LaufenderProzessZeigtEineKopieSeinesLogsUndDieRastbalken) {
    Logumgebung u;
    u.logdatei("Test-Log.log", loginhalt(40));
    u.haken.logOeffnen();
    u.bp.zustand = Zustand::Laeuft;
    u.plan[1].Fortschritt = 40;
    u.plan[3].Fortschritt = 100;
    // The bar of the second rest follows the visibility of its gauge on the main page, so hiding
    // the gauge has to hide ProgressBar2 too.
    u.anzeige.verbergen(Steuer::Gauge2);
    u.schleife.laufe(60000);
    u.klick(Steuer::Button18);
    // The log gets a line every 5 seconds, which makes 12 in one minute.
    EXPECT_EQ(u.ansicht.Zeilen(), 12);
    EXPECT_EQ(u.ansicht.LetzteZeile(), 11);
    // The viewer works on the copy temp.log, while the process goes on writing to its own file.
    EXPECT_EQ(leseRoh(u.tmp / "log" / "temp.log"), leseRoh(u.log.pfad()));
    EXPECT_TRUE(u.anzeige.sichtbar(Steuer::Label61));
    EXPECT_TRUE(u.anzeige.sichtbar(Steuer::ProgressBar1));
    EXPECT_EQ(u.anzeige.wert(Steuer::ProgressBar1), 40);
    EXPECT_FALSE(u.anzeige.sichtbar(Steuer::ProgressBar2));
    EXPECT_EQ(u.anzeige.wert(Steuer::ProgressBar3), 100);
    EXPECT_FALSE(u.aktiv(Steuer::Button24));  // 12 rows

    // Paused, the table is not read again but drawn in full.
    u.bp.zustand = Zustand::Pausiert;
    // The log goes on growing during the pause; the row count of 12 below shows that the table was
    // not read again.
    u.schleife.laufe(60000);
    u.ansicht.ZoomIn();
    u.klick(Steuer::Button18);
    EXPECT_EQ(u.ansicht.Zeilen(), 12);
    EXPECT_EQ(u.ansicht.ErsteZeile(), 1);
    EXPECT_FALSE(u.anzeige.sichtbar(Steuer::Label61));

    // Logging switched off: no live log either.
    u.bp.zustand = Zustand::Laeuft;
    u.einst.setzeFlag(EZ::LogDateiSchreiben, false);
    u.klick(Steuer::Button18);
    EXPECT_EQ(u.ansicht.Zeilen(), 12);
    u.einst.setzeFlag(EZ::LogDateiSchreiben, true);
    // The stop refreshes before it closes the log: its complete log stays on the page.
    u.schleife.laufe(5000);
    // Refresh first, then close, while the state is still Laeuft. After the end no live log is
    // read any more, so the last lines would be missing from the page.
    u.haken.logAnsichtAuffrischen();
    u.haken.logSchliessen();
    u.bp.zustand = Zustand::Beendet;
    // 60 s running, 60 s paused and 5 s more make 125 s, that is 25 lines at one every 5 seconds.
    EXPECT_EQ(u.ansicht.Zeilen(), 25);
    u.ansicht.Auffrischen();
    EXPECT_EQ(u.ansicht.Zeilen(), 25);
}

// A log just opened holds no line yet: the page keeps what it showed, and zoom and
// scroll stay within the rows there are.
TEST(LogAnsicht, LeererLiveLogBehaeltDieAnsicht) {
    Logumgebung u;
    u.logdatei("Test-Log.log", loginhalt(40));
    // Draws the sample first, so that there are curves which the empty live log could wipe out.
    u.ansicht.Auffrischen();
    u.haken.logOeffnen();
    u.bp.zustand = Zustand::Laeuft;
    u.ansicht.Auffrischen();
    // The row count already belongs to the empty live log, while the curves are still those of the
    // sample.
    EXPECT_EQ(u.ansicht.Zeilen(), 1);
    EXPECT_FALSE(u.ansicht.kurven().leer);
    EXPECT_FALSE(u.aktiv(Steuer::Button24));
    for (const Steuer s : {Steuer::Button24, Steuer::Button19, Steuer::BitBtn14, Steuer::BitBtn15}) {
        u.klick(s);
        // With a single row the stretch is F = 1 and L = 0, which contains nothing. No click may
        // move it outside these limits.
        EXPECT_GE(u.ansicht.ErsteZeile(), 1) << name(s);
        EXPECT_LE(u.ansicht.LetzteZeile(), 0) << name(s);
    }
}

TEST(LogAnsicht, AutoUpdateFrischtAlleDreissigSekundenAufBisZumStopp) {
    Logumgebung u;
    u.haken.logOeffnen();
    u.bp.zustand = Zustand::Laeuft;
    // Log lines fall on multiples of 5 s after the opening, refreshes on 31 s and 61 s. At 31 s
    // the lines for 5 to 30 s are written, so 6 rows are certain.
    u.schleife.laufe(1000);  // the refresh does not coincide with a log line
    u.klick(Steuer::Button23);
    // The caption names what the next click does, so "Aus" means that the updates are running.
    EXPECT_EQ(u.anzeige.text(Steuer::Button23), "AutoUpdate Aus");
    EXPECT_TRUE(u.ansicht.LogUpdateTimer.aktiv());
    u.schleife.laufe(29999);
    EXPECT_EQ(u.ansicht.Zeilen(), 1);
    u.schleife.laufe(1);
    EXPECT_EQ(u.ansicht.Zeilen(), 6);
    u.schleife.laufe(30000);
    EXPECT_EQ(u.ansicht.Zeilen(), 12);
    u.klick(Steuer::Button23);
    EXPECT_EQ(u.anzeige.text(Steuer::Button23), "AutoUpdate Ein");
    EXPECT_FALSE(u.ansicht.LogUpdateTimer.aktiv());
    u.klick(Steuer::Button23);
    // Closing the log must stop the timer and reset the caption without a click.
    u.haken.logSchliessen();
    EXPECT_EQ(u.anzeige.text(Steuer::Button23), "AutoUpdate Ein");
    EXPECT_FALSE(u.ansicht.LogUpdateTimer.aktiv());
    u.schleife.laufe(60000);
    EXPECT_EQ(u.ansicht.Zeilen(), 12);
}

// The printout and its texts cover the stretch of the last redraw; without a printer
// (no window) nothing is printed.
TEST(LogAnsicht, DruckNimmtDieGezeichneteStrecke) {
    // Stands in for the printer: it notes title and footer at the moment of printing and returns
    // the result set by the test.
    struct Drucker : Logdrucker {
        std::vector<std::pair<std::string, std::string>> seiten;
        Druckergebnis ergebnis = Druckergebnis::Gedruckt;
        Druckergebnis drucken(const LogAnsicht& a) override {
            seiten.push_back({a.kurven().titel, a.kurven().fusszeile});
            return ergebnis;
        }
    } drucker;
    // Declared after the printer and therefore destroyed before it, so the pointer the viewer
    // holds stays valid as long as the viewer exists.
    Logumgebung u;
    u.klick(Steuer::BitBtn13);
    u.ansicht.setzeDrucker(&drucker);
    // The footer names the first and the last drawn row, not the file's first and last line.
    u.lade(loginhalt(102));
    // Zooms to rows 26 to 75. Row 26 lies 130 s after 14:00:00, at 14:02:10, and row 75 lies 375 s
    // after it, at 14:06:15.
    u.klick(Steuer::Button24);
    u.klick(Steuer::BitBtn13);
    ASSERT_EQ(drucker.seiten.size(), 1u);
    EXPECT_EQ(drucker.seiten[0].first, "Dokumentation des Brauvorgangs vom 16.12.2024");
    EXPECT_EQ(drucker.seiten[0].second, "Aufzeichnung vom 16.12.2024, 14:02:10 bis 16.12.2024, 14:06:15");
    // Drawing stops at a row that cannot be read; so does the footer.
    std::string inhalt = loginhalt(102);
    // 14:05:00 is row 60, so row 59 at 14:04:55 is the last one drawn. Loading has also undone the
    // zoom, and the footer starts at row 1 again.
    inhalt.replace(inhalt.find("14:05:00"), 8, "14:05:xx");
    u.lade(inhalt);
    EXPECT_EQ(u.ansicht.kurven().fusszeile, "Aufzeichnung vom 16.12.2024, 14:00:05 bis 16.12.2024, 14:04:55");
    // Up to here nothing has shown a message: not the click without a printer, not the successful
    // print, not the unreadable row.
    EXPECT_TRUE(u.dialoge.gezeigt.empty());
    drucker.ergebnis = Druckergebnis::Fehlgeschlagen;
    u.klick(Steuer::BitBtn13);
    EXPECT_EQ(u.dialoge.texte(), std::vector<std::string>{"Der Druck konnte nicht begonnen werden."});
}
