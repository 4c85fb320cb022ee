// A brew killed in the middle (--abbruch-bei) and the program started again on the same
// installation: the question, the rest it goes on with and its remaining time, the brew
// log continued after one interruption line, and the journal's end.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>

#include "base/datumzeit.h"
#include "base/textdatei.h"
#include "persist/rezeptdatei.h"
#include "sim/simlauf.h"
#include "waechter/notabschaltung.h"

using namespace simtest;

namespace {

namespace fs = std::filesystem;

constexpr const char* Erster = "01.01.2026 08:00:00";
const sudlino::DatumZeit Anfang{2026, 1, 1, 8, 0, 0, 0};

std::string datumNach(int64_t sekunden) { return Anfang.plus(sekunden * 1000).text("dd.mm.yyyy hh:nn:ss"); }

struct Neustart {
    Ordner o;
    fs::path inst = kleineInstallation(o);
    fs::path journal() const { return inst / "Setup" / "Brauzustand.txt"; }

    // Brews the recipe until the kill at second `abbruch`.
    Ergebnis bisZumAbbruch(const fs::path& rzt, const std::string& temperatur, int64_t abbruch,
                           std::vector<std::string> mehr = {}) {
        std::vector<std::string> a = {"--verzeichnis", inst.string(), "--rezept",   rzt.string(),
                                      "--temperatur",  temperatur,    "--aktion",   "0:start",
                                      "--abbruch-bei", std::to_string(abbruch), "--start-datum", Erster};
        a.insert(a.end(), mehr.begin(), mehr.end());
        return simuliere(a);
    }
    // Starts again `spaeter` seconds after the start of the first run.
    Ergebnis danach(int64_t spaeter, const std::string& temperatur, const std::string& antwort,
                    std::vector<std::string> mehr = {}) {
        std::vector<std::string> a = {"--verzeichnis", inst.string(), "--temperatur", temperatur,
                                      "--start-datum", datumNach(spaeter)};
        if (!antwort.empty()) a.insert(a.end(), {"--antwort", antwort});
        a.insert(a.end(), mehr.begin(), mehr.end());
        return simuliere(a);
    }
    std::vector<std::string> log() const {
        for (const auto& e : fs::directory_iterator(inst / "log"))
            // The brew sheet (log_….pdf) lies beside the log at the end of a brew.
            if (e.path().filename().string().starts_with("log_") && e.path().extension() == ".log") return sudlino::leseZeilen(e.path()).value_or(std::vector<std::string>{});
        return {};
    }
};

std::vector<std::string> dialoge(const Ergebnis& e) {
    std::vector<std::string> d;
    for (const auto& z : e.zeilen)
        if (!feld(z, "Dialog").empty()) d.push_back(z);
    return d;
}

std::string liste0(const std::string& zeile, std::string_view name) {
    const std::string l = feld(zeile, name);
    return l.substr(1, l.find(',') - 1);  // the first element
}

// The first second with the process no longer running (the run ends a second later).
int64_t endeBei(const Ergebnis& e) {
    for (const auto& z : spurzeilen(e))
        if (feld(z, "Zustand") == "\"Beendet\"") return std::stoll(feld(z, "t"));
    return -1;
}

TEST(Wiederaufnahme, RestzeitNachRasttyp) {
    // A 30-minute rest at 63 °C, killed 10½ minutes into its phase, started again 5 minutes
    // later with the kettle away from its target for the first two minutes.
    const struct {
        const char* typ;
        const char* erreicht;
        const char* verfehlt;
        int restdauer;      // shown at the resume
        bool laeuft;        // its time runs at once
        int64_t ende;       // second of the second run at which it has ended
    } faelle[] = {
        {"Temperaturunabhängig", "0:70", "0:50,120:50,121:70", 15, true, 870},
        {"Bei Rasttemperaturüberschreitung", "0:70", "0:50,120:50,121:70", 20, false, 121 + 1170},
        {"Bei Rasttemperaturunterschreitung", "0:50", "0:70,120:70,121:50", 20, false, 121 + 1170},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.typ);
        Neustart n;
        const auto rzt = rezept(n.o, {{63, 30}}, [&](sudlino::Rastplan& p) { p[1].RastTyp = f.typ; });
        ASSERT_EQ(n.bisZumAbbruch(rzt, f.erreicht, 631).code, 0);
        ASSERT_TRUE(fs::exists(n.journal()));
        const Ergebnis zwei = n.danach(631 + 300, f.verfehlt, "Fortsetzen=6");
        ASSERT_EQ(zwei.code, 0) << zwei.fehler;
        const auto d = dialoge(zwei);
        ASSERT_FALSE(d.empty());
        EXPECT_NE(d[0].find("Brauvorgang vom 01.01.2026 08:10 bei Rast 1 (Rast) unterbrochen, Restzeit " +
                            std::to_string(f.restdauer) + " min. Fortsetzen?"),
                  std::string::npos)
            << d[0];
        const auto spur = spurzeilen(zwei);
        ASSERT_FALSE(spur.empty());
        EXPECT_EQ(feld(spur[0], "Zustand"), "\"Laeuft\"");
        EXPECT_EQ(liste0(spur[0], "Restdauer"), std::to_string(f.restdauer));
        EXPECT_EQ(liste0(spur[0], "RastphaseBegonnen"), f.laeuft ? "true" : "false");
        EXPECT_NEAR(static_cast<double>(endeBei(zwei)), static_cast<double>(f.ende), 6.0);
        // The kettle may have cooled: a rest that waits again says so.
        const bool gesagt = std::any_of(d.begin(), d.end(), [](const std::string& z) {
            return z.find("läuft erst wieder, wenn die Rasttemperatur erreicht ist") != std::string::npos;
        });
        EXPECT_EQ(gesagt, !f.laeuft);
        EXPECT_FALSE(fs::exists(n.journal())) << "the normal end removes the journal";
    }
}

TEST(Wiederaufnahme, LogGehtMitEinerUnterbrechungszeileWeiter) {
    Neustart n;
    const auto rzt = rezept(n.o, {{63, 10}});
    ASSERT_EQ(n.bisZumAbbruch(rzt, "0:70", 303).code, 0);
    const auto vorher = n.log();
    ASSERT_FALSE(vorher.empty());
    ASSERT_EQ(n.danach(303 + 120, "0:70", "Fortsetzen=6").code, 0);
    const auto log = n.log();
    std::vector<std::string> luecken;
    for (const auto& z : log)
        if (z.starts_with("Unterbrechung")) luecken.push_back(z);
    ASSERT_EQ(luecken.size(), 1u);
    // From the last sign of life (the journal's minute, after the last sample) to the start.
    EXPECT_EQ(luecken[0], "Unterbrechung von 01.01.2026 08:05:01 bis " + datumNach(423));
    EXPECT_TRUE(std::equal(vorher.begin(), vorher.end(), log.begin())) << "the lines before stay";
    EXPECT_EQ(std::set<std::string>(log.begin(), log.end()).size(), log.size()) << "no line twice";
    EXPECT_TRUE(log.back().starts_with("01.01.2026;"));
}

TEST(Wiederaufnahme, NeinBeginntWieBisherUndFragtNichtWieder) {
    Neustart n;
    const auto rzt = rezept(n.o, {{63, 30}});
    ASSERT_EQ(n.bisZumAbbruch(rzt, "0:70", 200).code, 0);
    const Ergebnis zwei = n.danach(400, "0:70", "Fortsetzen=7", {"--dauer", "5"});
    ASSERT_EQ(zwei.code, 0);
    EXPECT_FALSE(fs::exists(n.journal()));
    for (const auto& z : spurzeilen(zwei)) EXPECT_EQ(feld(z, "Zustand"), "\"Beendet\"");
    const Ergebnis drei = n.danach(500, "0:70", "", {"--dauer", "2"});
    for (const auto& d : dialoge(drei)) EXPECT_EQ(d.find("Fortsetzen?"), std::string::npos) << d;
}

TEST(Wiederaufnahme, AelterAls24StundenWirdOhneFrageEntfernt) {
    Neustart n;
    const auto rzt = rezept(n.o, {{63, 30}});
    ASSERT_EQ(n.bisZumAbbruch(rzt, "0:70", 200).code, 0);
    const Ergebnis zwei = n.danach(200 + 24 * 3600 + 60, "0:70", "Fortsetzen=6", {"--dauer", "3"});
    const auto d = dialoge(zwei);
    ASSERT_FALSE(d.empty());
    EXPECT_NE(d[0].find("\"Hinweis\""), std::string::npos);
    EXPECT_NE(d[0].find("ist älter als 24 Stunden und wird nicht fortgesetzt"), std::string::npos) << d[0];
    EXPECT_FALSE(fs::exists(n.journal()));
    EXPECT_EQ(feld(spurzeilen(zwei)[0], "Zustand"), "\"Beendet\"");
}

TEST(Wiederaufnahme, OffenerBrauerrufKommtWiederUndDieNaechsteRastFolgt) {
    Neustart n;
    const auto rzt = rezept(n.o, {{63, 1}, {72, 1}}, [](sudlino::Rastplan& p) {
        p[1].Brauerruf = true;
        p[1].RastMelde = "Jodprobe";
    });
    // The call comes at 61 s; the brewer is still away when the power goes.
    const Ergebnis eins = n.bisZumAbbruch(rzt, "0:75", 120, {"--brauer", "600:ok"});
    ASSERT_EQ(eins.code, 0);
    const Ergebnis zwei = n.danach(300, "0:75", "Fortsetzen=6");
    ASSERT_EQ(zwei.code, 0);
    const auto d = dialoge(zwei);
    ASSERT_GE(d.size(), 2u);
    EXPECT_NE(d[0].find("bei Rast 1 (Rast) unterbrochen, Restzeit 0 min"), std::string::npos) << d[0];
    EXPECT_NE(d[1].find("\"Brauerruf\""), std::string::npos) << d[1];
    EXPECT_NE(d[1].find("Jodprobe"), std::string::npos) << d[1];
    const auto spur = spurzeilen(zwei);
    EXPECT_EQ(feld(spur[2], "AktuelleRast"), "2");
    EXPECT_NEAR(static_cast<double>(endeBei(zwei)), 62.0, 3.0);
}

TEST(Wiederaufnahme, GeaendertesRezeptWirdGemeldetUndDieTabelleDesSudesGilt) {
    Neustart n;
    const auto rzt = rezept(n.o, {{63, 30}});
    ASSERT_EQ(n.bisZumAbbruch(rzt, "0:70", 631).code, 0);
    rezept(n.o, {{50, 90}});  // the same file, another table
    const Ergebnis zwei = n.danach(700, "0:70", "Fortsetzen=6", {"--dauer", "3"});
    const auto d = dialoge(zwei);
    EXPECT_TRUE(std::any_of(d.begin(), d.end(), [](const std::string& z) {
        return z.find("wurde seit der Unterbrechung geändert") != std::string::npos;
    }));
    const auto spur = spurzeilen(zwei);
    EXPECT_EQ(feld(spur[0], "Solltemperatur"), "63.0");
    EXPECT_EQ(liste0(spur[0], "Restdauer"), "20");
}

TEST(Wiederaufnahme, NotabschaltungStehtVorDerFrage) {
    Neustart n;
    const auto rzt = rezept(n.o, {{63, 30}});
    ASSERT_EQ(n.bisZumAbbruch(rzt, "0:70", 100).code, 0);
    const sudlino::Notabschaltung bericht{"01.01.2026 08:01:39", "01.01.2026 08:01:40", "Programm ohne Abschied beendet", {}};
    ASSERT_TRUE(sudlino::notabschaltungSchreiben(n.inst / "Setup" / "Notabschaltung.txt", bericht));
    const auto d = dialoge(n.danach(200, "0:70", "Fortsetzen=7", {"--dauer", "2"}));
    ASSERT_FALSE(d.empty());
    // One dialog: the guardian's report, then the question; the report is not told again.
    EXPECT_NE(d[0].find(sudlino::notabschaltungstext(bericht) + "\\rBrauvorgang vom"), std::string::npos) << d[0];
    EXPECT_FALSE(fs::exists(n.inst / "Setup" / "Notabschaltung.txt"));
    EXPECT_EQ(std::count_if(d.begin(), d.end(), [](const std::string& z) { return z.find("unerwartet beendet") != std::string::npos; }), 1);
}

}  // namespace

namespace {

// A brew paused with the stirrer under manual control: it comes back paused, its rest
// time as at the pause, the stirrer manual and off.
TEST(Wiederaufnahme, PauseUndHandsteuerungBleiben) {
    Neustart n;
    const auto rzt = rezept(n.o, {{63, 30}}, [](sudlino::Rastplan& p) { p[1].RastTyp = "Temperaturunabhängig"; });
    ASSERT_EQ(n.bisZumAbbruch(rzt, "0:70", 700, {"--aktion", "9:S:klick:BitBtn10", "--aktion", "10:S:klick:Button14", "--aktion", "600:pause"}).code, 0);
    const Ergebnis zwei = n.danach(700 + 3600, "0:70", "Fortsetzen=6", {"--dauer", "5"});
    ASSERT_EQ(zwei.code, 0);
    const auto d = dialoge(zwei);
    ASSERT_FALSE(d.empty());
    EXPECT_NE(d[0].find("Restzeit 20 min"), std::string::npos) << d[0];  // 10 minutes ran before the pause
    for (const auto& z : spurzeilen(zwei)) {
        EXPECT_EQ(feld(z, "Zustand"), "\"Pausiert\"");
        EXPECT_EQ(liste0(z, "Restdauer"), "20");
        EXPECT_EQ(feld(z, "Handsteuerung"), "[false,true,false,false]");
        EXPECT_EQ(feld(z, "Aktor"), "{\"Heizung\":0,\"Ruehrwerk\":0,\"Pumpe\":0,\"Alarm\":0}");
    }
}

}  // namespace

namespace {

// Killed in the first of two queued recipes: the first goes on, then the queue brews the
// second and ends with its notice.
TEST(Wiederaufnahme, MultistartGehtMitDerWarteschlangeWeiter) {
    Neustart n;
    const auto schreibe = [&](const char* name, const char* dauer) {
        sudlino::Rastplan p;
        p[1].Rastwahl = true;
        p[1].Solldauer = dauer;
        p[1].RastTyp = "Temperaturunabhängig";
        const fs::path pfad = n.o.pfad() / name;
        sudlino::RezeptSpeichern(pfad, p);
        return pfad.string();
    };
    const std::string erstes = schreibe("Erstes.rzt", "3"), zweites = schreibe("Zweites.rzt", "2");
    const std::vector<std::string> schlange = {"--aktion", "1:S:klick:BitBtn17", "--datei", erstes, "--datei", zweites,
                                               "--aktion", "2:S:klick:Multistart.Button1", "--aktion",
                                               "2:S:klick:Multistart.Button4", "--aktion", "3:S:klick:Multistart.BitBtn1",
                                               "--aktion", "4:start"};
    std::vector<std::string> a = {"--verzeichnis", n.inst.string(), "--temperatur", "0:70", "--abbruch-bei", "64"};
    a.insert(a.end(), schlange.begin(), schlange.end());
    ASSERT_EQ(simuliere(a).code, 0);
    const Ergebnis zwei = n.danach(64 + 30, "0:70", "Fortsetzen=6");
    ASSERT_EQ(zwei.code, 0) << zwei.fehler;
    const auto d = dialoge(zwei);
    ASSERT_FALSE(d.empty());
    EXPECT_NE(d[0].find("Restzeit 2 min"), std::string::npos) << d[0];  // 1 of 3 minutes, and 30 s away
    EXPECT_TRUE(std::any_of(d.begin(), d.end(), [](const std::string& z) {
        return z.find("Multi-Brauvorgang wurde beendet") != std::string::npos;
    }));
    // 2 minutes of the first (less the time away), then the whole second.
    EXPECT_NEAR(static_cast<double>(endeBei(zwei)), 90.0 + 120.0, 5.0);
    std::set<std::string> logs;
    for (const auto& e : fs::directory_iterator(n.inst / "log"))
        if (e.path().filename().string().starts_with("log_")) logs.insert(e.path().filename().string().substr(0, 12));
    EXPECT_EQ(logs, (std::set<std::string>{"log_Erstes_0", "log_Zweites_"}));
}

}  // namespace
