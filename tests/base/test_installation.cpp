/*
 * Checks how Installation::pfad turns names written with backslashes and in any letter case into
 * paths under its root. The first test creates real files, because matching the case needs names
 * to find; the second uses only paths whose expected result is the text itself with its separators
 * converted.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "base/installation.h"
#include "gemeinsam/tempordner.h"

using namespace sudlino;
using sudlino::test::Tempordner;
namespace fs = std::filesystem;

TEST(Installation, RelativePfadeMitBackslashUndOhneGrossKlein) {
    Tempordner ordner;
    fs::create_directories(ordner.pfad / "Graphics");
    fs::create_directories(ordner.pfad / "Setup");
    std::ofstream(ordner.pfad / "Graphics" / "Thermo21.jpg") << "x";
    std::ofstream(ordner.pfad / "Setup" / "Setup.txt") << "x";
    std::ofstream(ordner.pfad / "Setup" / "setup.TXT") << "y";  // exact name wins over a case twin

    const Installation inst(ordner.pfad);
    const struct {
        const char* relativ;
        fs::path erwartet;
    } faelle[] = {
        {"Graphics\\Thermo21.jpg", ordner.pfad / "Graphics" / "Thermo21.jpg"},
        {"graphics\\thermo21.JPG", ordner.pfad / "Graphics" / "Thermo21.jpg"},
        {"GRAPHICS/Thermo21.jpg", ordner.pfad / "Graphics" / "Thermo21.jpg"},
        {"Setup\\Setup.txt", ordner.pfad / "Setup" / "Setup.txt"},
        {"Setup\\setup.TXT", ordner.pfad / "Setup" / "setup.TXT"},
        {"Setup\\Neu.txt", ordner.pfad / "Setup" / "Neu.txt"},          // not there: as written
        {"fehlt\\Datei.txt", ordner.pfad / "fehlt" / "Datei.txt"},
        {"Rezepte\\", ordner.pfad / "Rezepte"},
    };
    // A match returns the spelling on disk, so "graphics\thermo21.JPG" gives
    // Graphics/Thermo21.jpg. The trailing backslash of "Rezepte\" must vanish, since fs::path
    // treats "Rezepte/" and "Rezepte" as different.
    for (const auto& f : faelle) EXPECT_EQ(inst.pfad(f.relativ), f.erwartet) << f.relativ;
}

TEST(Installation, AbsolutePfadeBleiben) {
    const Installation inst("/opt/sudlino");
    EXPECT_EQ(inst.pfad("/var/tmp/Temp.txt"), fs::path("/var/tmp/Temp.txt"));
    // A leading backslash also marks an absolute path, so the root is not put in front.
    EXPECT_EQ(inst.pfad("\\var\\tmp\\Temp.txt"), fs::path("/var/tmp/Temp.txt"));
    EXPECT_EQ(inst.pfad("Setup\\Setup.txt"), fs::path("/opt/sudlino/Setup/Setup.txt"));
}
