// The program itself killed outright in the middle of a brew and started again on its
// installation: the real dialog's "Ja" takes the brew up at its rest, with the time away
// counted for a rest that runs whatever the temperature, its log goes on, and nothing was
// switched on between the start and the answer.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <set>
#include <thread>

#include "gemeinsam/schaltinstallation.h"
#include "persist/brauzustand.h"
#include "persist/rezeptdatei.h"

using namespace sudlino;
namespace fs = std::filesystem;

using test::Schaltinstallation;

namespace {

std::vector<std::string> logzeilen(const fs::path& ordner) {
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(ordner, ec))
        if (e.path().filename().string().starts_with("log_") && e.path().extension() == ".log") return leseZeilen(e.path()).value_or(std::vector<std::string>{});
    return {};
}

}  // namespace

TEST_F(Schaltinstallation, NachSigkillNimmtDasFensterDenSudBeiSeinerRastWiederAuf) {
    Rastplan plan;
    plan[1].Rastwahl = true;
    plan[1].Solltemp = "60";
    plan[1].Solldauer = "10";
    plan[1].RastTyp = "Temperaturunabhängig";
    ASSERT_TRUE(RezeptSpeichern(t / "Rezepte" / "Kill.rzt", plan));
    const fs::path journal = t / "Setup" / "Brauzustand.txt";

    const pid_t erster = starte(SUDLINO_SUDKIND, {"--verzeichnis", t.pfad.string()},
                                {"SUDLINO_REZEPT=" + (t / "Rezepte" / "Kill.rzt").string()});
    ASSERT_GT(erster, 0);
    ASSERT_TRUE(test::warteBis([&] {
        const auto z = BrauzustandLaden(journal);
        return z && z->begonnen && heizungEin();
    }, 30000)) << fehlerausgabe();
    std::this_thread::sleep_for(std::chrono::seconds(6));  // a log line (every 5 s) and more rest time
    ASSERT_EQ(::kill(erster, SIGKILL), 0);
    EXPECT_EQ(endeAbwarten(erster), 1000 + SIGKILL);
    const auto vorher = BrauzustandLaden(journal);
    ASSERT_TRUE(vorher) << "a kill leaves the journal";
    EXPECT_TRUE(heizungEin()) << "killed outright, nothing switched off";
    // The time away; a script the killed program started just before may still write.
    std::this_thread::sleep_for(std::chrono::seconds(3));
    const size_t geschaltetBisDahin = geschaltet().size();

    const pid_t zweiter = starte(SUDLINO_SUDKIND, {"--verzeichnis", t.pfad.string()},
                                 {"SUDLINO_FORTSETZEN=ja", "SUDLINO_ANTWORT_NACH_MS=1500", "SUDLINO_BEREIT=" + (t / "bereit").string()});
    ASSERT_GT(zweiter, 0);
    ASSERT_TRUE(test::warteBis([&] { return fs::exists(t / "bereit"); }, 30000)) << fehlerausgabe();
    // The entry of the resumed brew: the same rest, its time on by the time away as well.
    std::optional<Brauzustand> danach;
    ASSERT_TRUE(test::warteBis([&] {
        danach = BrauzustandLaden(journal);
        return danach && !(danach->zeit == vorher->zeit);
    }, 10000));
    EXPECT_EQ(danach->rast, 1);
    EXPECT_EQ(danach->zustand, Zustand::Laeuft);
    EXPECT_TRUE(danach->begonnen);
    const int64_t weg = (danach->zeit.alsMillisekunden() - vorher->zeit.alsMillisekunden()) / 1000;
    EXPECT_GE(danach->verstrichen, vorher->verstrichen + weg - 2);
    EXPECT_LE(danach->verstrichen, vorher->verstrichen + weg + 2);
    // The start-up switched everything off before it asked; the heater only after the answer.
    // The start-up switched everything off before it asked (the answer comes 1.5 s after
    // the question); the heater only after the answer.
    EXPECT_TRUE(test::warteBis([&] { return heizungEin(); }, 10000));
    const auto nachher = geschaltet();
    std::set<std::string> vorDemEin;
    for (size_t i = geschaltetBisDahin; i < nachher.size() && nachher[i].find(" Ein") == std::string::npos; ++i)
        vorDemEin.insert(nachher[i]);
    EXPECT_EQ(vorDemEin, (std::set<std::string>{"Alarm Aus", "Heizung Aus", "Pumpe Aus", "Ruehrwerk Aus"}));
    const auto log = logzeilen(t / "log");
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& z) { return z.starts_with("Unterbrechung von "); }), 1)
        << "Log: " << log.size() << " Zeilen";

    ASSERT_EQ(::kill(zweiter, SIGTERM), 0);
    EXPECT_EQ(endeAbwarten(zweiter), 128 + SIGTERM) << fehlerausgabe();
    EXPECT_TRUE(test::warteBis([&] { return zuletzt() == alleAus; }, 2000));
    EXPECT_TRUE(fs::exists(journal)) << "the program's end keeps the brew for the next start";
}
