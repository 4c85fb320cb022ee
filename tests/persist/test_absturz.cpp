/*
 * Forks a child that saves one file in an endless loop, kills it with SIGKILL after a random
 * delay, and checks from the parent that a whole file is still there. One test does this with the
 * settings, the other with the journal of a brew. Each writes a valid file before its first round,
 * and a round goes on with the file the last one left.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "base/textdatei.h"
#include "persist/brauzustand.h"
#include "persist/einstellungsdatei.h"
#include "persist/rezeptdatei.h"
#include "gemeinsam/tempordner.h"

using namespace sudlino;
using sudlino::test::Tempordner;

namespace {
// The child saves again and again, with a value that changes, until it is killed.
[[noreturn]] void speichereFuerImmer(const std::filesystem::path& datei) {
    Einstellungen e;
    for (unsigned long n = 0;; ++n) {
        // The number changes the content with each save, so the parent can tell by comparing bytes
        // that a new file is there.
        e.setzeWert(EZ::KesselName, "Kessel " + std::to_string(n));
        EinstellungenSpeichern(datei, e);
    }
}
}  // namespace

TEST(Absturz, GetoeteteSpeicherungHinterlaesstGanzeDatei) {
    Tempordner tmp;
    const auto datei = tmp / "Setup.txt";
    Einstellungen anfang;
    ASSERT_TRUE(EinstellungenSpeichern(datei, anfang));

    std::mt19937 zufall(20261220);
    std::uniform_int_distribution<int> warten(0, 20000);  // µs until the kill
    int getoetet = 0, unterbrochen = 0;
    for (int runde = 0; runde < 300; ++runde) {
        const std::string vorher = *leseBytes(datei);
        const pid_t kind = ::fork();
        ASSERT_GE(kind, 0);
        // The child never returns from this call, so the checks below run in the parent alone.
        if (kind == 0) speichereFuerImmer(datei);
        ::usleep(static_cast<useconds_t>(warten(zufall)));
        ::kill(kind, SIGKILL);
        int status = 0;
        // Waiting until the child is gone makes sure that it no longer writes while the file is
        // read below.
        ASSERT_EQ(::waitpid(kind, &status, 0), kind);
        ASSERT_TRUE(WIFSIGNALED(status));
        ++getoetet;

        const auto zeilen = leseZeilen(datei);
        ASSERT_TRUE(zeilen);
        ASSERT_EQ(zeilen->size(), 125u) << "nach " << getoetet << " Abbrüchen";
        Einstellungen gelesen;
        ASSERT_TRUE(EinstellungenLaden(datei, gelesen)) << "nach " << getoetet << " Abbrüchen";
        // Only the start of the name is fixed: the kill can fall before the first save or after
        // any later one.
        EXPECT_TRUE(gelesen.wert(EZ::KesselName).starts_with("Kessel"));
        if (*leseBytes(datei) != vorher) ++unterbrochen;
    }
    std::printf("%d Speicherungen abgebrochen, %d Mal war schon eine neue Datei da\n", getoetet, unterbrochen);
    EXPECT_EQ(getoetet, 300);
    EXPECT_GT(unterbrochen, 0);  // the child did get to save in between
}

namespace {
// The child writes the journal of a brew whose rest time moves on, until it is killed.
[[noreturn]] void journalFuerImmer(const std::filesystem::path& datei, const Brauzustand& z) {
    Brauzustand neu = z;
    for (int64_t n = 0;; ++n) {
        // Both values stay in range however long the child runs: n = 3599 gives 3599 s and rest
        // 10, n = 3600 gives 0 s and rest 1.
        neu.verstrichen = n % 3600;
        neu.rast = static_cast<int>(n % 10) + 1;
        BrauzustandSchreiben(datei, neu);
    }
}
}  // namespace

TEST(Absturz, GetoetetesJournalBleibtLesbar) {
    Tempordner tmp;
    const auto datei = tmp / "Brauzustand.txt";
    Brauzustand z;
    z.rezeptname = "Pils";
    z.rasttabelle = rezeptzeilen(Rastplan{});
    z.logdatei = "log_Pils_01012026080000.log";
    ASSERT_TRUE(BrauzustandSchreiben(datei, z));

    std::mt19937 zufall(20270103);
    std::uniform_int_distribution<int> warten(0, 3000);  // µs until the kill
    int unterbrochen = 0;
    for (int runde = 0; runde < 1000; ++runde) {
        const std::string vorher = *leseBytes(datei);
        const pid_t kind = ::fork();
        ASSERT_GE(kind, 0);
        if (kind == 0) journalFuerImmer(datei, z);
        ::usleep(static_cast<useconds_t>(warten(zufall)));
        ::kill(kind, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(kind, &status, 0), kind);
        ASSERT_TRUE(WIFSIGNALED(status));
        const auto gelesen = BrauzustandLaden(datei);
        ASSERT_TRUE(gelesen) << "nach " << runde + 1 << " Abbrüchen";
        // The child changes only the time and the rest number, so the table must be the same after
        // each kill.
        EXPECT_EQ(gelesen->rasttabelle, z.rasttabelle);
        if (*leseBytes(datei) != vorher) ++unterbrochen;
    }
    std::printf("1000 Journale abgebrochen, %d Mal war schon ein neues da\n", unterbrochen);
    EXPECT_GT(unterbrochen, 0);
}
