// The temperature file's tail: kept open while the path names it, never blocking, only
// regular files, only the last window.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <fstream>

#include "base/dateiende.h"
#include "gemeinsam/tempordner.h"

using namespace sudlino;
using sudlino::test::Tempordner;
namespace fs = std::filesystem;

namespace {
void anhaengen(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary | std::ios::app) << text;
}
}  // namespace

TEST(Dateiende, FolgtAnhaengenErsetzenUndKuerzen) {
    Tempordner ordner;
    const auto datei = ordner.pfad / "log.txt";
    Dateiende ende;
    int nr = 0;
    EXPECT_FALSE(ende.lesen(datei, &nr));
    EXPECT_EQ(nr, ENOENT);

    anhaengen(datei, "a;20.0\r\n");
    auto s = ende.lesen(datei);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->letzte.zeile, "a;20.0");
    EXPECT_EQ(s->letzte.anzahl, 1u);
    EXPECT_FALSE(s->gekuerzt);

    // Appended while held open.
    anhaengen(datei, "b;21.0\r\n");
    EXPECT_EQ(ende.lesen(datei)->letzte.zeile, "b;21.0");
    EXPECT_EQ(ende.lesen(datei)->letzte.anzahl, 2u);

    // Replaced by a new file of the same name (the tick's own cut works so).
    ASSERT_TRUE(schreibeZeilen(datei, {"c;22.0"}));
    EXPECT_EQ(ende.lesen(datei)->letzte.zeile, "c;22.0");

    // Cut in place to nothing, then written again.
    fs::resize_file(datei, 0);
    EXPECT_EQ(ende.lesen(datei)->letzte.anzahl, 0u);
    anhaengen(datei, "d;23.0");
    EXPECT_EQ(ende.lesen(datei)->letzte.zeile, "d;23.0");

    fs::remove(datei);
    EXPECT_FALSE(ende.lesen(datei, &nr));
    EXPECT_EQ(nr, ENOENT);
}

TEST(Dateiende, LiestVonEinerLangenDateiNurDasEnde) {
    Tempordner ordner;
    const auto datei = ordner.pfad / "log.txt";
    anhaengen(datei, std::string(3 * Dateiende::Fenster, 'x') + "\r\nletzte;63.5\r\n");
    Dateiende ende;
    const auto s = ende.lesen(datei);
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->gekuerzt);
    EXPECT_EQ(s->letzte.zeile, "letzte;63.5");
}

// A FIFO must not block the tick (no writer holds it open), a device not flood it.
TEST(Dateiende, NurGewoehnlicheDateien) {
    Tempordner ordner;
    const auto fifo = ordner.pfad / "fifo.txt";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto null = ordner.pfad / "null.txt";
    fs::create_symlink("/dev/zero", null);
    const auto ordnerdatei = ordner.pfad / "ordner.txt";
    fs::create_directory(ordnerdatei);

    const struct {
        fs::path pfad;
        int fehler;
    } faelle[] = {{fifo, EINVAL}, {null, EINVAL}, {ordnerdatei, EISDIR}};
    Dateiende ende;
    for (const auto& f : faelle) {
        const auto start = std::chrono::steady_clock::now();
        int nr = 0;
        EXPECT_FALSE(ende.lesen(f.pfad, &nr)) << f.pfad;
        EXPECT_EQ(nr, f.fehler) << f.pfad;
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100)) << f.pfad;
    }
}

// The dry run's scratch installation hands its sensor's lines over in memory: reads see
// them as the disk would, another path or a replaced file goes back to the disk.
TEST(Dateiende, ZugelieferteZeilenWieGeschrieben) {
    Tempordner ordner;
    const auto datei = ordner.pfad / "log.txt";
    Dateiende ende;
    EXPECT_FALSE(ende.zuliefern(datei, "a;20.0\r\n"));  // nothing held yet: the writer writes
    anhaengen(datei, "a;20.0\r\n");
    ASSERT_TRUE(ende.lesen(datei));

    EXPECT_FALSE(ende.zuliefern(ordner.pfad / "anders.txt", "x;1.0\r\n"));
    EXPECT_TRUE(ende.zuliefern(datei, "b;21.0\r\n"));
    EXPECT_TRUE(ende.zuliefern(datei, "c;22.0\r\n"));
    auto s = ende.lesen(datei);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->letzte.zeile, "c;22.0");
    EXPECT_EQ(s->letzte.anzahl, 3u);
    EXPECT_EQ(fs::file_size(datei), 8u);  // the disk stays behind

    // Beyond the window the oldest bytes go, as a read of the file's tail would drop them.
    EXPECT_TRUE(ende.zuliefern(datei, std::string(Dateiende::Fenster, 'x') + "\r\nd;23.0\r\n"));
    s = ende.lesen(datei);
    EXPECT_TRUE(s->gekuerzt);
    EXPECT_EQ(s->letzte.zeile, "d;23.0");

    // The program replaced the file (its cut): the disk counts again, and takes nothing
    // handed over until it was read.
    ASSERT_TRUE(schreibeZeilen(datei, {"e;24.0"}));
    ende.vergessen();
    EXPECT_FALSE(ende.zuliefern(datei, "f;25.0\r\n"));
    s = ende.lesen(datei);
    EXPECT_EQ(s->letzte.zeile, "e;24.0");
    EXPECT_EQ(s->letzte.anzahl, 1u);
    EXPECT_FALSE(s->gekuerzt);
}
