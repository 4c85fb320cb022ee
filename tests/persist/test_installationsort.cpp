/*
 * Checks which directory the program takes as its installation and how that directory is filled. A
 * directory passed in wins, then a program folder that holds Setup, and last the user's data
 * folder, which is filled from the installed data. Stand builds all of this in a temporary tree,
 * and several tests call ermittle() more than once on it, so a later call sees what the earlier
 * ones left behind.
 */
#include <gtest/gtest.h>

#include "persist/konfigordner.h"
#include "persist/installationsort.h"

using namespace sudlino;
using sudlino::test::leseRoh;
using sudlino::test::schreibeRoh;
using sudlino::test::Tempordner;
using sudlino::test::Umgebung;
namespace fs = std::filesystem;

namespace {
// Members are initialised in the order of their declaration. tmp has to stay first, because the
// paths and the value of XDG_DATA_HOME are built from it.
struct Stand {
    Tempordner tmp;
    fs::path programm = tmp / "bin", daten = tmp / "share", benutzer = tmp / "xdg" / "sudlino";
    Umgebung xdg{"XDG_DATA_HOME", (tmp / "xdg").string()};
    // Neither the user's folder nor programm/Setup exists afterwards, so a plain ermittle()
    // behaves like a first start.
    Stand() {
        fs::create_directories(programm);
        fs::create_directories(daten / "Setup");
        fs::create_directories(daten / "Help");
        schreibeRoh(daten / "Setup" / "Standard_Setup.txt", "Werkseinstellungen");
        schreibeRoh(daten / "Setup" / "settings.txt", "Startrezept");
        schreibeRoh(daten / "Help" / "Help.html", "<html>");
    }
    std::optional<Installationsort> ermittle(std::optional<fs::path> verzeichnis = {}) {
        return ermittleInstallationsort(verzeichnis, programm, daten);
    }
};
}  // namespace

TEST(Installationsort, BefehlszeileVorProgrammordnerVorBenutzerordner) {
    Stand s;
    auto ort = s.ermittle(s.tmp / "eigen");
    ASSERT_TRUE(ort);
    // Appending an empty path adds the trailing separator, "eigen" becoming "eigen/", which is the
    // form the result has.
    EXPECT_EQ(ort->verzeichnis, (s.tmp / "eigen" / "").lexically_normal());
    EXPECT_FALSE(fs::exists(s.benutzer));

    // An empty Setup folder is enough to make the program folder count.
    fs::create_directories(s.programm / "Setup");
    ort = s.ermittle();
    ASSERT_TRUE(ort);
    EXPECT_EQ(ort->verzeichnis, (s.programm / "").lexically_normal());
    EXPECT_FALSE(fs::exists(s.benutzer));

    // remove() throws on a folder that is not empty, so this step also shows that nothing was
    // copied into the program folder.
    fs::remove(s.programm / "Setup");
    ort = s.ermittle();
    ASSERT_TRUE(ort);
    EXPECT_EQ(ort->verzeichnis, (s.benutzer / "").lexically_normal());
    EXPECT_TRUE(ort->verzeichnis.string().ends_with("/"));
}

TEST(Installationsort, ErsterStartFuelltDenBenutzerordner) {
    Stand s;
    const auto ort = s.ermittle();
    ASSERT_TRUE(ort);
    EXPECT_TRUE(ort->neuAngelegt);
    EXPECT_EQ(leseRoh(s.benutzer / "Help" / "Help.html"), "<html>");
    EXPECT_EQ(leseRoh(s.benutzer / "Setup" / "settings.txt"), "Startrezept");
    // The first start reads the factory settings.
    EXPECT_EQ(leseRoh(s.benutzer / "Setup" / "Setup.txt"), "Werkseinstellungen");
}

TEST(Installationsort, DateienDesNutzersBleiben) {
    Stand s;
    ASSERT_TRUE(s.ermittle());
    schreibeRoh(s.benutzer / "Setup" / "settings.txt", "mein Rezept");
    schreibeRoh(s.benutzer / "Setup" / "Setup.txt", "meine Einstellungen");
    fs::remove(s.benutzer / "Help" / "Help.html");
    // The installation now differs in two ways: the changed factory file must not replace the
    // user's copy, the new recipe must be added.
    schreibeRoh(s.daten / "Setup" / "Standard_Setup.txt", "neue Werkseinstellungen");
    fs::create_directories(s.daten / "Rezepte");
    schreibeRoh(s.daten / "Rezepte" / "Pils.rzt", "Pils");

    const auto ort = s.ermittle();
    ASSERT_TRUE(ort);
    EXPECT_FALSE(ort->neuAngelegt);
    EXPECT_EQ(leseRoh(s.benutzer / "Setup" / "settings.txt"), "mein Rezept");
    EXPECT_EQ(leseRoh(s.benutzer / "Setup" / "Setup.txt"), "meine Einstellungen");
    EXPECT_EQ(leseRoh(s.benutzer / "Setup" / "Standard_Setup.txt"), "Werkseinstellungen");
    // Missing files come (back) from the installation.
    EXPECT_EQ(leseRoh(s.benutzer / "Rezepte" / "Pils.rzt"), "Pils");
    EXPECT_EQ(leseRoh(s.benutzer / "Help" / "Help.html"), "<html>");

    // A deleted Setup.txt is not replaced silently: the start-up's restore takes over.
    fs::remove(s.benutzer / "Setup" / "Setup.txt");
    ASSERT_TRUE(s.ermittle());
    EXPECT_FALSE(fs::exists(s.benutzer / "Setup" / "Setup.txt"));
}

TEST(Installationsort, OhneXdgUnterHome) {
    Stand s;
    ::unsetenv("XDG_DATA_HOME");
    // Stand has set XDG_DATA_HOME, which would win over HOME. HOME points into the temporary tree
    // so that the real home is not touched.
    Umgebung home("HOME", (s.tmp / "home").string());
    EXPECT_EQ(benutzerdatenordner(), s.tmp / "home" / ".local" / "share" / "sudlino");
    const auto ort = s.ermittle();
    ASSERT_TRUE(ort);
    EXPECT_TRUE(fs::exists(s.tmp / "home" / ".local" / "share" / "sudlino" / "Setup" / "Setup.txt"));
}

TEST(Installationsort, BenutzerordnerNichtAnlegbar) {
    Stand s;
    // A plain file where a folder is needed makes the creation fail even for root, which a
    // permission bit would not.
    schreibeRoh(s.tmp / "blockiert", "");
    Umgebung xdg("XDG_DATA_HOME", (s.tmp / "blockiert").string());
    std::string fehler;
    EXPECT_FALSE(ermittleInstallationsort({}, s.programm, s.daten, &fehler));
    EXPECT_FALSE(fehler.empty());
}

// Installed, the data lies in <prefix>/share/sudlino beside <prefix>/bin; in the build
// tree the program's own folder holds it.
TEST(Installationsort, InstallierteDatenNebenDemProgramm) {
    Tempordner tmp;
    fs::create_directories(tmp / "usr" / "bin");
    fs::create_directories(tmp / "usr" / "share" / "sudlino");
    fs::create_directories(tmp / "bau" / "bin");
    // With a trailing separator, parent_path() of "usr/bin/" is "usr/bin" and not "usr", hence the
    // second case. The third has no share/sudlino beside it and falls back to the program folder.
    const std::pair<fs::path, fs::path> faelle[] = {
        {tmp / "usr" / "bin", tmp / "usr" / "share" / "sudlino"},
        {tmp / "usr" / "bin" / "", tmp / "usr" / "share" / "sudlino"},
        {tmp / "bau" / "bin", tmp / "bau" / "bin"},
    };
    for (const auto& [programm, daten] : faelle) EXPECT_EQ(installierteDaten(programm), daten) << programm;
}
