#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "base/systemfehler.h"
#include "base/text8bit.h"
#include "log/logtabelle.h"
#include "logumgebung.h"

using namespace sudlino;
using namespace sudlino::test;
namespace fs = std::filesystem;

namespace {
// The process's hooks as its Start and Stop call them.
void start(Logumgebung& u) { u.haken.logOeffnen(); }
void stopp(Logumgebung& u) { u.haken.logSchliessen(); }
const std::string& fehlertext(const Logumgebung& u) { return u.anzeige.text(BrauLog::Fehlerfeld); }
}  // namespace

TEST(BrauLog, SchreibtJedenLogtaktEineZeileMitDemZustandDiesesAugenblicks) {
    Logumgebung u;
    u.mw.Isttemperatur = 21;
    u.mw.Solltemperatur = 65;
    u.aktoren[Ausgang::Heizung] = 1;
    start(u);
    ASSERT_TRUE(u.log.offen());
    EXPECT_EQ(u.log.pfad(), u.tmp / "log" / "log_Pils_16122024140300.log");
    EXPECT_EQ(leseRoh(u.log.pfad()), "");  // the first line comes one interval after the start

    u.schleife.laufe(5000);
    u.mw.Isttemperatur = 62.5;
    u.aktoren[Ausgang::Ruehrwerk] = 2;
    u.aktoren[Ausgang::Pumpe] = 3;
    u.schleife.laufe(5000);
    // A pending brewer call shows as "1" whatever the alarm output does.
    u.bp.Brauerrufoffen = true;
    u.aktoren[Ausgang::Alarm] = 0;
    u.aktoren[Ausgang::Heizung] = 0;
    u.mw.Isttemperatur = 21.25;
    u.schleife.laufe(5000);
    u.aktoren[Ausgang::Alarm] = 4;
    u.bp.Brauerrufoffen = false;
    u.mw.Isttemperatur = 0.1 + 0.2;
    u.mw.Solltemperatur = -0.0;
    u.schleife.laufe(5000);

    EXPECT_EQ(leseRoh(u.log.pfad()),
              "16.12.2024;14:03:05;1;0;0;0;21;65;\r\n"
              "16.12.2024;14:03:10;1;1;1;0;62.5;65;\r\n"
              "16.12.2024;14:03:15;0;1;1;1;21.25;65;\r\n"
              "16.12.2024;14:03:20;0;1;1;0;0.3;0;\r\n");

    stopp(u);
    u.schleife.laufe(60000);
    EXPECT_EQ(u.logzeilen().size(), 4u);
    EXPECT_FALSE(u.log.LogTimer.aktiv());
    EXPECT_FALSE(u.log.offen());
    EXPECT_EQ(fehlertext(u), "");
}

// Line 51 applies when it is read from a file and when the brewer changes it; a
// different interval counts from the moment of the change.
TEST(BrauLog, LogtaktFolgtDerEinstellung) {
    Logumgebung u;
    ASSERT_TRUE(u.einst.anwenden(EZ::LoggingTakt, "5€€€Minuten"));
    EXPECT_EQ(u.log.LogTimer.intervall(), 300000u);
    start(u);
    u.schleife.laufe(900000);
    auto z = u.logzeilen();
    ASSERT_EQ(z.size(), 3u);
    EXPECT_EQ(z[0].substr(0, 20), "16.12.2024;14:08:00;");
    EXPECT_EQ(z[1].substr(0, 20), "16.12.2024;14:13:00;");
    EXPECT_EQ(z[2].substr(0, 20), "16.12.2024;14:18:00;");
    u.schleife.laufe(100000);  // 14:19:40
    u.einst.setzeWert(EZ::LoggingTakt, "30 Sekunden");
    EXPECT_TRUE(u.einst.reagieren(EZ::LoggingTakt, Anlass::Aenderung));
    u.schleife.laufe(30000);
    z = u.logzeilen();
    ASSERT_EQ(z.size(), 4u);
    EXPECT_EQ(z.back().substr(11, 9), "14:20:10;");
}

TEST(BrauLog, LogtaktNachEintrag) {
    const std::pair<const char*, int64_t> faelle[] = {{"5 Sekunden", 5000}, {"30 Sekunden", 30000},
                                                      {"1 Minute", 60000},  {"5 Minuten", 300000},
                                                      {"", 5000},           {"10 Minuten", 5000}};
    for (auto [eintrag, ms] : faelle) EXPECT_EQ(logtakt(auswahlAus<Logtakt>(eintrag)), ms) << eintrag;
}

TEST(BrauLog, ZahlenKuerzestMitHoechstensFuenfzehnStellen) {
    const std::pair<double, const char*> faelle[] = {
        {21, "21"},           {62.5, "62.5"},  {21.25, "21.25"}, {-3.2, "-3.2"},
        {-0.0, "0"},          {100, "100"},    {1.0 / 3, "0.333333333333333"},
        {72.1 + 0.2, "72.3"}, {1e20, "1e+20"}, {123456789012345678.0, "1.23456789012346e+17"}};
    for (auto [x, text] : faelle) EXPECT_EQ(logZahl(x), text) << x;
}

TEST(BrauLog, DateinameNachRezeptUndStartsekunde) {
    const DatumZeit start{2024, 12, 16, 14, 3, 0, 0};
    EXPECT_EQ(logdateiname("Pils", start), "log\\log_Pils_16122024140300.log");
    EXPECT_EQ(logdateiname("temp", {2025, 1, 2, 3, 4, 5, 0}), "log\\log_temp_02012025030405.log");
    // A name cannot lead out of the folder.
    EXPECT_EQ(logdateiname("../x\\y", start), "log\\log_.._x_y_16122024140300.log");
    // A brew's name from a database: no control characters, and cut between characters.
    EXPECT_EQ(logdateiname("Land\tbier\n", start), "log\\log_Land_bier__16122024140300.log");
    const std::string lang = std::string(119, 'x') + "ü";
    EXPECT_EQ(logdateiname(lang, start), "log\\log_" + std::string(119, 'x') + "_16122024140300.log");
}

// A long recipe name gave no log ("File name too long"): its part is cut to fit, whole
// characters, and the start moment stays whole.
TEST(BrauLog, LangerRezeptnameWirdGekuerzt) {
    const struct {
        std::string rezept;
        size_t name;  // bytes of the recipe's part that stay
    } faelle[] = {{std::string(120, 'a'), 120}, {std::string(240, 'a'), 120}, {"x" + std::string(300, '\xE4'), 119}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.rezept.size());
        // "ä" is two bytes: the cut never splits one.
        std::string rezept = f.rezept;
        for (size_t i = 1; i < rezept.size(); ++i)
            if (rezept[i] == '\xE4') rezept.replace(i, 1, "ä");
        Logumgebung u;
        u.rezeptname = rezept;
        start(u);
        ASSERT_TRUE(u.log.offen()) << fehlertext(u);
        const std::string datei = u.log.pfad().filename().string();
        EXPECT_LE(datei.size(), 255u);
        EXPECT_EQ(datei, "log_" + rezept.substr(0, f.name) + "_16122024140300.log");
    }
}

// A serial start opens the next program's log while the last one is still open; two
// starts in the same second with the same recipe give the same name.
TEST(BrauLog, ZweiStartsInDerselbenSekundeUeberschreibenDieErsteDatei) {
    Logumgebung u;
    u.log.LogTimer.setzeIntervall(300);
    start(u);
    u.schleife.laufe(950);
    ASSERT_EQ(u.logzeilen().size(), 3u);
    const fs::path erste = u.log.pfad();
    u.rezeptname = "Weizen";
    start(u);
    EXPECT_EQ(u.log.pfad(), u.tmp / "log" / "log_Weizen_16122024140300.log");
    EXPECT_EQ(u.logzeilen().size(), 0u);
    EXPECT_EQ(zerlegeZeilen(leseRoh(erste)).size(), 3u);  // closed whole
    u.rezeptname = "Pils";
    start(u);  // still 14:03:00
    EXPECT_EQ(u.log.pfad(), erste);
    EXPECT_EQ(leseRoh(erste), "");
    u.schleife.laufe(300);
    EXPECT_EQ(u.logzeilen().size(), 1u);
}

// A missing "log" folder is made; when there is no way to make the log, the process runs
// without one and the red label over the page tabs says why, once.
TEST(BrauLog, OhneLogordnerWirdErAngelegtSonstLaeuftDerProzessOhneLog) {
    {
        Logumgebung u(false);
        start(u);
        EXPECT_TRUE(u.log.offen());
        EXPECT_TRUE(fs::is_directory(u.tmp / "log"));
    }
    Logumgebung u(false);
    schreibeRoh(u.tmp / "log", "kein Ordner");
    int geaendert = 0;
    u.anzeige.geaendert.verbinden([&](Steuer s, const Steuerzustand&) { geaendert += s == BrauLog::Fehlerfeld; });
    start(u);
    EXPECT_FALSE(u.log.offen());
    EXPECT_FALSE(u.log.LogTimer.aktiv());
    EXPECT_TRUE(u.log.pfad().empty());
    EXPECT_TRUE(u.anzeige.sichtbar(BrauLog::Fehlerfeld));
    EXPECT_EQ(u.anzeige.zustand(BrauLog::Fehlerfeld).farbe, Farbe::rgb(255, 0, 0));
    EXPECT_EQ(fehlertext(u), "Brauvorgang ohne Brau-Log: Ordner log: Ein Teil des Pfades ist kein Ordner");
    const int gemeldet = geaendert;
    u.schleife.laufe(60000);
    EXPECT_EQ(geaendert, gemeldet);  // said once, not at every tick
    EXPECT_EQ(leseRoh(u.tmp / "log"), "kein Ordner");
    stopp(u);
    EXPECT_TRUE(u.anzeige.sichtbar(BrauLog::Fehlerfeld));  // the brewer may not have looked yet

    // A file the file system refuses: a folder of that name is in the way.
    fs::remove(u.tmp / "log");
    u.rezeptname = "Weg";
    fs::create_directories(u.inst.pfad(logdateiname("Weg", u.uhr.jetzt())));
    start(u);
    EXPECT_FALSE(u.log.offen());
    EXPECT_EQ(fehlertext(u), "Brauvorgang ohne Brau-Log: " + systemfehlertext(EISDIR));

    // The next log that can be made takes the notice away.
    u.rezeptname = "Pils";
    start(u);
    EXPECT_TRUE(u.log.offen());
    EXPECT_FALSE(u.anzeige.sichtbar(BrauLog::Fehlerfeld));
}

// A full disk, played by the file size limit on the real file: the line that does not
// fit is taken back whole and held, and written before the next one once there is room.
TEST(BrauLog, ZeileDieNichtGanzPasstWirdNachgetragen) {
    Logumgebung u;
    start(u);
    u.schleife.laufe(5000);
    const auto eineZeile = leseRoh(u.log.pfad()).size();

    rlimit vorher{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &vorher), 0);
    const auto signalVorher = ::signal(SIGXFSZ, SIG_IGN);
    rlimit eng = vorher;
    eng.rlim_cur = eineZeile + 10;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &eng), 0);
    u.schleife.laufe(5000);
    ::setrlimit(RLIMIT_FSIZE, &vorher);
    ::signal(SIGXFSZ, signalVorher);

    EXPECT_EQ(leseRoh(u.log.pfad()).size(), eineZeile);
    EXPECT_EQ(u.log.zurueckgehalten(), 1u);
    EXPECT_EQ(fehlertext(u).rfind("Brau-Log kann nicht geschrieben werden: ", 0), 0u) << fehlertext(u);
    u.schleife.laufe(5000);
    EXPECT_EQ(leseRoh(u.log.pfad()),
              "16.12.2024;14:03:05;0;0;0;0;21;0;\r\n"
              "16.12.2024;14:03:10;0;0;0;0;21;0;\r\n"
              "16.12.2024;14:03:15;0;0;0;0;21;0;\r\n");
    EXPECT_FALSE(u.warnungen.gemeldet("Brau-Log"));
}

// A disk full for longer than the log holds lines (a day of them): the oldest go, the
// rest follow in order behind a marker line that says how many went, which the viewer
// skips; the label names the log while it cannot be written.
TEST(BrauLog, VolleFestplatteHaeltEinenTagUndMarkiertDieLuecke) {
    const struct {
        int volleTakte;
        uint64_t verloren;
    } faelle[] = {{3, 0}, {290, 3}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.volleTakte);
        Logumgebung u;
        u.einst.setzeWert(EZ::LoggingTakt, "5 Minuten");
        u.einst.reagieren(EZ::LoggingTakt, Anlass::Aenderung);
        bool voll = false;
        u.log.dateiSchreiben = [&](int fd, const void* d, size_t n) -> ssize_t {
            if (!voll) return ::write(fd, d, n);
            errno = ENOSPC;
            return -1;
        };
        start(u);
        u.schleife.laufe(300'000);
        voll = true;
        u.schleife.laufe(static_cast<uint64_t>(f.volleTakte) * 300'000);
        EXPECT_EQ(fehlertext(u), "Brau-Log kann nicht geschrieben werden: " + systemfehlertext(ENOSPC));
        EXPECT_EQ(u.log.zurueckgehalten(), std::min<size_t>(static_cast<size_t>(f.volleTakte), 288));
        voll = false;
        u.schleife.laufe(300'000);
        EXPECT_EQ(u.log.zurueckgehalten(), 0u);
        EXPECT_FALSE(u.warnungen.gemeldet("Brau-Log"));

        const auto zeilen = zerlegeZeilen(leseRoh(u.log.pfad()));
        const size_t geschrieben = 1 + static_cast<size_t>(f.volleTakte) + 1 - f.verloren;
        ASSERT_EQ(zeilen.size(), geschrieben + (f.verloren > 0 ? 1 : 0));
        if (f.verloren > 0) {
            EXPECT_EQ(cp1252NachUtf8(zeilen[1]), lueckenzeile(f.verloren, geschrieben - 2));
        }
        // Every line that was kept, in order and five minutes apart, none twice.
        const auto tabelle = Logtabelle::zerlegen(leseRoh(u.log.pfad()));
        ASSERT_EQ(static_cast<size_t>(tabelle.zeilen()), geschrieben);
        for (int64_t r = 1; r < tabelle.zeilen(); ++r) {
            ASSERT_TRUE(tabelle.werte(r).gut) << r;
            const int64_t abstand = tabelle.werte(r).ms - tabelle.werte(r - 1).ms;
            EXPECT_EQ(abstand, r == 1 ? static_cast<int64_t>(1 + f.verloren) * 300'000 : 300'000) << r;
        }
    }
}
