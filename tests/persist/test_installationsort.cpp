/*
 * Checks which folder becomes the installation and what is copied there, on real folders below a
 * temporary one. A named folder is taken or refused without turning to the user's data folder;
 * with none named, the program's folder is used when it holds Setup, otherwise the user's data
 * folder. A new installation is filled from the data folder, with Setup.txt made from
 * Standard_Setup.txt. Later starts must leave the user's own files as they are.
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
// tmp stays the first member: members are initialised in order of declaration, and the paths and
// XDG_DATA_HOME are built from it. The user's folder does not exist yet, so a call without a named
// folder is a first start.
struct Stand {
    Tempordner tmp;
    fs::path programm = tmp / "bin", daten = tmp / "share", benutzer = tmp / "xdg" / "sudlino";
    Umgebung xdg{"XDG_DATA_HOME", (tmp / "xdg").string()};
    Stand() {
        fs::create_directories(programm);
        fs::create_directories(daten / "Setup");
        fs::create_directories(daten / "Help");
        schreibeRoh(daten / "Setup" / "Standard_Setup.txt", "Werkseinstellungen");
        schreibeRoh(daten / "Setup" / "settings.txt", "Startrezept");
        schreibeRoh(daten / "Help" / "Help.html", "<html>");
    }
    // An empty optional stands for a start without a folder on the command line.
    std::optional<Installationsort> ermittle(std::optional<fs::path> verzeichnis = {}) {
        return ermittleInstallationsort(verzeichnis, programm, daten);
    }
};
}  // namespace

TEST(Installationsort, BefehlszeileVorProgrammordnerVorBenutzerordner) {
    Stand s;
    auto ort = s.ermittle(s.tmp / "eigen");
    ASSERT_TRUE(ort);
    // Appending "" gives the path a trailing separator, and path comparison tells "eigen/" from
    // "eigen", so the slash is checked too.
    EXPECT_EQ(ort->verzeichnis, (s.tmp / "eigen" / "").lexically_normal());
    EXPECT_TRUE(ort->neuAngelegt);
    EXPECT_FALSE(fs::exists(s.benutzer));

    // An empty Setup folder beside the program is enough to make that folder the installation.
    fs::create_directories(s.programm / "Setup");
    ort = s.ermittle();
    ASSERT_TRUE(ort);
    EXPECT_EQ(ort->verzeichnis, (s.programm / "").lexically_normal());
    EXPECT_FALSE(fs::exists(s.benutzer));

    // fs::remove deletes a folder only when it is empty and throws otherwise, so this also holds
    // the call above to having put nothing into Setup.
    fs::remove(s.programm / "Setup");
    ort = s.ermittle();
    ASSERT_TRUE(ort);
    EXPECT_EQ(ort->verzeichnis, (s.benutzer / "").lexically_normal());
    EXPECT_TRUE(ort->verzeichnis.string().ends_with("/"));
}

// A folder of --verzeichnis that is new or empty becomes an installation with the factory
// settings; one with an installation is taken as it is; anything else is left alone.
TEST(Installationsort, GenannterOrdnerNeuLeerInstalliertOderFremd) {
    Stand s;
    const fs::path leer = s.tmp / "leer", installiert = s.tmp / "k1", fremd = s.tmp / "fotos", datei = s.tmp / "datei";
    fs::create_directories(leer);
    // The folder is spelled in capitals on purpose: an existing installation is recognised
    // whatever the case of "Setup".
    fs::create_directories(installiert / "SETUP");
    schreibeRoh(installiert / "SETUP" / "Setup.txt", "Kessel 1");
    fs::create_directories(fremd);
    schreibeRoh(fremd / "urlaub.jpg", "jpg");
    schreibeRoh(datei, "x");
    // In the build tree the data lies beside the programs and what a run there wrote.
    schreibeRoh(s.daten / "sudlino", "ELF");
    // The new installation must get its Setup.txt from Standard_Setup.txt, not from this one,
    // which carries the settings of another run.
    schreibeRoh(s.daten / "Setup" / "Setup.txt", "Einstellungen eines Laufs im Bau");
    fs::create_directories(s.daten / "log");
    schreibeRoh(s.daten / "log" / "log_Pils_1.log", "Log");
    // The first folder lacks its parent "neu" as well, so the whole chain has to be created; the
    // second exists and is empty.
    for (const fs::path& neu : {s.tmp / "neu" / "kessel2", leer}) {
        SCOPED_TRACE(neu);
        const auto ort = s.ermittle(neu);
        ASSERT_TRUE(ort);
        EXPECT_TRUE(ort->neuAngelegt);
        EXPECT_EQ(neueInstallationText(*ort), "Neue Installation in " + (neu / "").string() + " angelegt");
        EXPECT_EQ(leseRoh(neu / "Setup" / "Setup.txt"), "Werkseinstellungen");
        EXPECT_EQ(leseRoh(neu / "Help" / "Help.html"), "<html>");
        EXPECT_FALSE(fs::exists(neu / "sudlino"));
        // The log folder is made, but the logs lying in the data folder are not taken along.
        EXPECT_TRUE(fs::is_directory(neu / "log"));
        EXPECT_FALSE(fs::exists(neu / "log" / "log_Pils_1.log"));
        // The second start finds it an installation.
        const auto wieder = s.ermittle(neu);
        ASSERT_TRUE(wieder);
        EXPECT_FALSE(wieder->neuAngelegt);
    }
    const auto ort = s.ermittle(installiert);
    ASSERT_TRUE(ort);
    EXPECT_FALSE(ort->neuAngelegt);
    // A named installation is not topped up with missing files, unlike the user's data folder.
    EXPECT_FALSE(fs::exists(installiert / "Help"));
    EXPECT_EQ(leseRoh(installiert / "SETUP" / "Setup.txt"), "Kessel 1");
    for (const auto& [pfad, grund] : {std::pair{fremd, "ist nicht leer und enthält keine Installation"},
                                      std::pair{datei, "ist kein Ordner"}}) {
        std::string fehler;
        EXPECT_FALSE(ermittleInstallationsort(pfad, s.programm, s.daten, &fehler));
        EXPECT_NE(fehler.find(grund), std::string::npos) << fehler;
    }
    // Still one entry, urlaub.jpg: a refused folder gets nothing written into it.
    EXPECT_EQ(std::distance(fs::directory_iterator(fremd), fs::directory_iterator()), 1);
    EXPECT_EQ(leseRoh(datei), "x");
    // Neither the named folders that were taken nor those refused led to the user's data folder.
    EXPECT_FALSE(fs::exists(s.benutzer));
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

// On a second start missing files are added, but existing ones are not overwritten, even when the
// data folder has a newer version.
TEST(Installationsort, DateienDesNutzersBleiben) {
    Stand s;
    ASSERT_TRUE(s.ermittle());
    schreibeRoh(s.benutzer / "Setup" / "settings.txt", "mein Rezept");
    schreibeRoh(s.benutzer / "Setup" / "Setup.txt", "meine Einstellungen");
    fs::remove(s.benutzer / "Help" / "Help.html");
    schreibeRoh(s.daten / "Setup" / "Standard_Setup.txt", "neue Werkseinstellungen");
    fs::create_directories(s.daten / "Rezepte");
    schreibeRoh(s.daten / "Rezepte" / "Pils.rzt", "Pils");

    const auto ort = s.ermittle();
    ASSERT_TRUE(ort);
    // Files are copied on this start too, yet the folder counts as new only when the installation
    // is first made.
    EXPECT_FALSE(ort->neuAngelegt);
    EXPECT_EQ(leseRoh(s.benutzer / "Setup" / "settings.txt"), "mein Rezept");
    EXPECT_EQ(leseRoh(s.benutzer / "Setup" / "Setup.txt"), "meine Einstellungen");
    EXPECT_EQ(leseRoh(s.benutzer / "Setup" / "Standard_Setup.txt"), "Werkseinstellungen");
    // Missing files come (back) from the installation.
    EXPECT_EQ(leseRoh(s.benutzer / "Rezepte" / "Pils.rzt"), "Pils");
    EXPECT_EQ(leseRoh(s.benutzer / "Help" / "Help.html"), "<html>");

    // A deleted Setup.txt is not replaced silently: the start-up's restore takes over.
    fs::remove(s.benutzer / "Setup" / "Setup.txt");
    // Standard_Setup.txt is still there, but Setup.txt is derived from it only when the
    // installation is made.
    ASSERT_TRUE(s.ermittle());
    EXPECT_FALSE(fs::exists(s.benutzer / "Setup" / "Setup.txt"));
}

TEST(Installationsort, OhneXdgUnterHome) {
    Stand s;
    ::unsetenv("XDG_DATA_HOME");
    // Stand has set XDG_DATA_HOME, so it has to be removed after s is built; only then does HOME
    // decide.
    Umgebung home("HOME", (s.tmp / "home").string());
    EXPECT_EQ(benutzerdatenordner(), s.tmp / "home" / ".local" / "share" / "sudlino");
    const auto ort = s.ermittle();
    ASSERT_TRUE(ort);
    EXPECT_TRUE(fs::exists(s.tmp / "home" / ".local" / "share" / "sudlino" / "Setup" / "Setup.txt"));
}

TEST(Installationsort, BenutzerordnerNichtAnlegbar) {
    Stand s;
    schreibeRoh(s.tmp / "blockiert", "");
    // The variable points at a plain file, below which no folder can be made. The call must then
    // return nothing and fill in the reason.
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
    // With the trailing separator, parent_path of "usr/bin/" is "usr/bin" itself, so a plain step
    // up would miss usr/share/sudlino. The last pair has no share/sudlino beside it and gets its
    // own folder back.
    const std::pair<fs::path, fs::path> faelle[] = {
        {tmp / "usr" / "bin", tmp / "usr" / "share" / "sudlino"},
        {tmp / "usr" / "bin" / "", tmp / "usr" / "share" / "sudlino"},
        {tmp / "bau" / "bin", tmp / "bau" / "bin"},
    };
    for (const auto& [programm, daten] : faelle) EXPECT_EQ(installierteDaten(programm), daten) << programm;
}
