/*
 * Runs the settings, log file and lock file code of Sensorlog against real files in a temporary
 * folder that each test makes for itself. Settings are written as raw bytes and read back, or
 * saved and compared as raw bytes, so the encoding on disk is checked too. The log file tests go
 * by the returned status and by what is left on disk. The lock tests depend on object lifetime: a
 * lock is held for as long as its object lives.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "gemeinsam/tempordner.h"
#include "persist/konfigordner.h"
#include "sensorlog/einzelinstanz.h"
#include "sensorlog/ohnerootrechte.h"
#include "sensorlog/protokolldatei.h"
#include "sensorlog/sensorlogeinstellungen.h"

using namespace sudlino;
namespace fs = std::filesystem;
using test::leseRoh;
using test::schreibeRoh;

namespace {

TEST(SensorlogEinstellungen, JedeZeileFuerSich) {
    test::Tempordner tmp{"sensorlog-einst"};
    const SensorlogEinstellungen vorgabe{"/vorgabe/log.txt", 0};
    struct Fall {
        const char* inhalt;  // nullptr: no file
        SensorlogEinstellungen erwartet;
    };
    // A bad line costs only its own value. The second line counts only as a bare number in range:
    // 7, -1, abc and a 2 after a space all give the default 0, while the path above them stays. A
    // plain LF or a missing last line end is accepted. The file holds one byte per character, so
    // FC is read as ü and comes back as UTF-8.
    const Fall faelle[] = {
        {nullptr, vorgabe},
        {"", vorgabe},
        {"/brau/log.txt\r\n3\r\n", {"/brau/log.txt", 3}},
        {"/brau/log.txt\n2", {"/brau/log.txt", 2}},
        {"/brau/log.txt\r\n", {"/brau/log.txt", 0}},
        {"/brau/log.txt\r\n7\r\n", {"/brau/log.txt", 0}},
        {"/brau/log.txt\r\n-1\r\n", {"/brau/log.txt", 0}},
        {"/brau/log.txt\r\nabc\r\n", {"/brau/log.txt", 0}},
        {"/brau/log.txt\r\n 2\r\n", {"/brau/log.txt", 0}},
        {"\r\n1\r\n", {"/vorgabe/log.txt", 1}},
        {"/K\xFChlraum/log.txt\r\n1\r\n", {"/Kühlraum/log.txt", 1}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.inhalt ? f.inhalt : "(keine Datei)");
        const fs::path datei = tmp / "Settings.txt";
        // Makes each case independent of the one before: a case without a file would otherwise
        // read its predecessor's content.
        fs::remove(datei);
        if (f.inhalt) schreibeRoh(datei, f.inhalt);
        EXPECT_EQ(leseSensorlogEinstellungen(datei, vorgabe), f.erwartet);
    }
    // A NUL is in no path: the line is damaged, the default stays, the next line counts.
    schreibeRoh(tmp / "Settings.txt", std::string("/br\0au/log.txt\r\n2\r\n", 19));
    EXPECT_EQ(leseSensorlogEinstellungen(tmp / "Settings.txt", vorgabe), (SensorlogEinstellungen{"/vorgabe/log.txt", 2}));
    fs::create_directory(tmp / "ordner");
    // A folder in the file's place gives the defaults, just as a missing file does.
    EXPECT_EQ(leseSensorlogEinstellungen(tmp / "ordner", vorgabe), vorgabe);
}

TEST(SensorlogEinstellungen, EinPfadDenDieDateiNichtHaltenKannWirdNichtGespeichert) {
    test::Tempordner tmp{"sensorlog-einst"};
    std::string fehler;
    EXPECT_FALSE(schreibeSensorlogEinstellungen(tmp / "Settings.txt", {"/home/пиво/log.txt", 1}, &fehler));
    // The length 4 is needed: built from the bare literal, the string would end at the NUL and be
    // the valid path "/a".
    EXPECT_FALSE(schreibeSensorlogEinstellungen(tmp / "Settings.txt", {std::string("/a\0b", 4), 1}, &fehler));
    // A refused path must not leave an empty or half-written file behind.
    EXPECT_FALSE(fs::exists(tmp / "Settings.txt"));
    EXPECT_FALSE(fehler.empty());
    // The folder is made when it is missing (Sensorlog may start before Sudlino ever ran).
    EXPECT_TRUE(schreibeSensorlogEinstellungen(tmp / "neu" / "Settings.txt", {"/brau/Würze.txt", 1}, &fehler));
    EXPECT_EQ(leseRoh(tmp / "neu" / "Settings.txt"), "/brau/W\xFCrze.txt\r\n1\r\n");
}

TEST(Protokolldatei, NurEineGewoehnlicheDateiDieGeschriebenWerdenDarf) {
    test::Tempordner tmp{"sensorlog-datei"};
    schreibeRoh(tmp / "gut.txt", "alt\r\n");
    schreibeRoh(tmp / "nur-lesen.txt", "alt\r\n");
    ::chmod((tmp / "nur-lesen.txt").c_str(), 0444);
    fs::create_directory(tmp / "ordner");
    // Nobody reads the pipe: opening it must neither block nor count as a file.
    ::mkfifo((tmp / "rohr").c_str(), 0644);
    // Lowered only once the files are set up, and held to the end of the test. It is destroyed
    // before tmp, so the folder is removed with full rights again.
    test::OhneRootrechte ohne;

    struct Fall {
        const char* name;
        Dateistatus zuruecksetzen, anhaengen;
        std::string danach;  // content afterwards; "-" for no regular file
    };
    // In the first row the reset replaces "alt" with the one start line and the append adds the
    // second. Neither call creates a missing file. The last row needs gut.txt to exist: a path
    // that leads through a file is an error, not a missing file.
    const Fall faelle[] = {
        {"gut.txt", Dateistatus::Geschrieben, Dateistatus::Geschrieben, "01-01-2000 00:00:00;21.0\r\nx;1.0\r\n"},
        {"fehlt.txt", Dateistatus::Fehlt, Dateistatus::Fehlt, "-"},
        {"nur-lesen.txt", Dateistatus::KeinSchreibrecht, Dateistatus::KeinSchreibrecht, "alt\r\n"},
        {"ordner", Dateistatus::Ordner, Dateistatus::Ordner, "-"},
        {"rohr", Dateistatus::Fehler, Dateistatus::Fehler, "-"},
        {"gut.txt/unter.txt", Dateistatus::Fehler, Dateistatus::Fehler, "-"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        const fs::path p = tmp / f.name;
        EXPECT_EQ(protokolldateiZuruecksetzen(p).status, f.zuruecksetzen);
        EXPECT_EQ(zeileAnhaengen(p, "x;1.0").status, f.anhaengen);
        if (f.danach != "-") EXPECT_EQ(leseRoh(p), f.danach);
        else EXPECT_FALSE(fs::is_regular_file(p));
    }
    EXPECT_TRUE(fs::is_directory(tmp / "ordner"));
    EXPECT_EQ(protokolldateiZuruecksetzen(tmp / "rohr").fehler, "keine gewöhnliche Datei");
}

TEST(Einzelinstanz, NurEineZurZeit) {
    test::Tempordner tmp{"sensorlog-sperre"};
    const fs::path sperre = tmp / "HIDControl.lock";
    {
        const Einzelinstanz erste(sperre);
        EXPECT_EQ(erste.stand(), Einzelinstanz::Stand::Allein);
        // Both objects live in one process, so the lock has to tell two openings apart there as
        // well; a classic fcntl record lock would let the second one in.
        const Einzelinstanz zweite(sperre);
        EXPECT_EQ(zweite.stand(), Einzelinstanz::Stand::Besetzt);
        EXPECT_EQ((fs::status(sperre).permissions() & fs::perms::all), fs::perms::owner_read | fs::perms::owner_write);
    }
    // Ended (in any way): the lock is free, the file left behind does not count.
    EXPECT_TRUE(fs::exists(sperre));
    EXPECT_EQ(Einzelinstanz(sperre).stand(), Einzelinstanz::Stand::Allein);

    // The link's target does not exist. Opening through the link would create it, so the missing
    // target below shows that the link was not followed.
    fs::create_symlink(tmp / "anderswo", tmp / "verlinkt.lock");
    const Einzelinstanz verlinkt(tmp / "verlinkt.lock");
    EXPECT_EQ(verlinkt.stand(), Einzelinstanz::Stand::Fehler);
    EXPECT_FALSE(fs::exists(tmp / "anderswo"));
    EXPECT_FALSE(verlinkt.fehler().empty());
}

TEST(Einzelinstanz, SperrdateiImLaufzeitordner) {
    test::Tempordner tmp{"sensorlog-lauf"};
    {
        const test::Umgebung u("XDG_RUNTIME_DIR", tmp.pfad.string());
        EXPECT_EQ(sperrdateiPfad(), tmp / "HIDControl.lock");
    }
    const test::Umgebung u("XDG_RUNTIME_DIR", (tmp / "fehlt").string());
    // Searching backwards from position 0 can match only at the start, so this checks a prefix;
    // the name outside the runtime folder may carry a suffix.
    EXPECT_EQ(sperrdateiPfad().filename().string().rfind("HIDControl", 0), 0u);
    EXPECT_NE(sperrdateiPfad().parent_path(), tmp / "fehlt");
}

}  // namespace
