#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

#include "base/textdatei.h"
#include "gemeinsam/tempordner.h"

using namespace sudlino;
using sudlino::test::Tempordner;
using Zeilen = std::vector<std::string>;

TEST(Textdatei, ZeilenendenBeimLesen) {
    const struct {
        const char* inhalt;
        Zeilen zeilen;
    } faelle[] = {
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb\n", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\r\nb\nc\rd", {"a", "b", "c", "d"}},
        {"a\n\nb", {"a", "", "b"}},
        {"a\n\r\nb", {"a", "", "b"}},
        {"a\r\r\nb", {"a", "", "b"}},  // CR alone, then CR LF
        {"", {}},
        {"\r\n", {""}},
        {"ohne Ende", {"ohne Ende"}},
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(zerlegeZeilen(f.inhalt), f.zeilen) << testing::PrintToString(f.inhalt);
        // The short way of the temperature tick counts and ends the same.
        const LetzteZeile l = letzteZeileVon(f.inhalt);
        EXPECT_EQ(l.anzahl, f.zeilen.size()) << testing::PrintToString(f.inhalt);
        EXPECT_EQ(l.zeile, f.zeilen.empty() ? "" : f.zeilen.back()) << testing::PrintToString(f.inhalt);
    }
    EXPECT_EQ(letzteZeileVon("x\r\n01.01.26 10:00:00;21.5\x80\r\n").zeile, "01.01.26 10:00:00;21.5€");
    // The count goes in blocks: a CR LF, a lone CR or an LF on either side of a block's
    // edge (and a file of many blocks) counts as the full split does.
    for (const size_t kante : {254u, 255u, 256u, 510u, 511u, 4000u})
        for (const char* ende : {"\r\n", "\r", "\n", "\r\r", "\n\r"}) {
            std::string inhalt(kante, 'x');
            inhalt += ende;
            inhalt += "y;1.0\r\n" + std::string(300, 'z');
            EXPECT_EQ(letzteZeileVon(inhalt).anzahl, zerlegeZeilen(inhalt).size()) << kante << " " << ende[1];
        }
}

TEST(Textdatei, SchreibtCp1252MitCrLfUndLiestZurueck) {
    Tempordner ordner;
    const auto datei = ordner.pfad / "Rezept.txt";
    const Zeilen zeilen = {"Maischen;63.0", "Würze €", ""};
    ASSERT_TRUE(schreibeZeilen(datei, zeilen));
    EXPECT_EQ(leseBytes(datei), "Maischen;63.0\r\nW\xFCrze \x80\r\n\r\n");
    EXPECT_EQ(leseZeilen(datei), zeilen);

    // Replacing leaves only the new file behind, no temporary one.
    ASSERT_TRUE(schreibeZeilen(datei, {"neu"}));
    EXPECT_EQ(leseZeilen(datei), Zeilen{"neu"});
    int eintraege = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(ordner.pfad)) ++eintraege;
    EXPECT_EQ(eintraege, 1);

    const auto kopie = ordner.pfad / "Kopie.txt";
    ASSERT_TRUE(kopiereDatei(datei, kopie));
    EXPECT_EQ(leseBytes(kopie), "neu\r\n");

    // A script copied into a new installation can still be started.
    namespace fs = std::filesystem;
    fs::permissions(datei, fs::perms(0755));
    ASSERT_TRUE(kopiereDatei(datei, ordner.pfad / "Skript.sh"));
    EXPECT_EQ(fs::status(ordner.pfad / "Skript.sh").permissions(), fs::perms(0755));
}

TEST(Textdatei, FehlerNennenDenGrund) {
    Tempordner ordner;
    const auto fehlt = ordner.pfad / "fehlt" / "Setup.txt";
    std::string fehler;
    EXPECT_FALSE(schreibeZeilen(fehlt, {"x"}, &fehler));
    EXPECT_NE(fehler.find(fehlt.string()), std::string::npos) << fehler;
    EXPECT_GT(fehler.size(), fehlt.string().size() + 2) << fehler;
    EXPECT_FALSE(std::filesystem::exists(ordner.pfad / "fehlt"));

    fehler.clear();
    EXPECT_EQ(leseZeilen(ordner.pfad / "nicht.txt", &fehler), std::nullopt);
    EXPECT_FALSE(fehler.empty());
    fehler.clear();
    EXPECT_FALSE(kopiereDatei(ordner.pfad / "nicht.txt", ordner.pfad / "ziel.txt", &fehler));
    EXPECT_FALSE(fehler.empty());
    EXPECT_FALSE(std::filesystem::exists(ordner.pfad / "ziel.txt"));
}

// Files read whole are regular files of bounded size: a FIFO must not block, a device
// not flood, a runaway file not be taken into memory.
TEST(Textdatei, GanzGelesenWirdNurEineGewoehnlicheDateiBisZurGrenze) {
    namespace fs = std::filesystem;
    Tempordner ordner;
    const auto fifo = ordner.pfad / "fifo.txt";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", ordner.pfad / "null.txt");
    fs::create_directory(ordner.pfad / "ordner.txt");
    test::schreibeRoh(ordner.pfad / "genau.txt", std::string(100, 'x'));
    test::schreibeRoh(ordner.pfad / "gross.txt", std::string(101, 'x'));

    using A = Lesefehler::Art;
    const struct {
        const char* name;
        A art;
        const char* grund;
    } faelle[] = {
        {"fifo.txt", A::KeineDatei, "keine gewöhnliche Datei"},
        {"null.txt", A::KeineDatei, "keine gewöhnliche Datei"},
        {"ordner.txt", A::KeineDatei, "Ist ein Ordner, keine Datei"},
        {"fehlt.txt", A::NichtLesbar, "Datei oder Ordner nicht gefunden"},
        {"gross.txt", A::ZuGross, "zu groß (101 Bytes, erlaubt sind höchstens 100)"},
        {"genau.txt", A::Keiner, ""},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        const auto start = std::chrono::steady_clock::now();
        Lesefehler fehler;
        const auto bytes = leseDatei(ordner.pfad / f.name, 100, &fehler);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));
        EXPECT_EQ(bytes.has_value(), f.art == A::Keiner);
        EXPECT_EQ(fehler.art, f.art);
        EXPECT_NE(fehler.grund.find(f.grund), std::string::npos) << fehler.grund;
        if (f.art != A::Keiner) {
            EXPECT_NE(fehler.grund.find(f.name), std::string::npos) << fehler.grund;
        }
    }
    // A copy takes only a regular file: a FIFO in place of the safe copy must not block.
    EXPECT_FALSE(kopiereDatei(fifo, ordner.pfad / "kopie.txt"));
}

// Text that reaches a file never carries a line end or a NUL of its own: the lines stay
// where they are.
TEST(Textdatei, ZeilenumbruchUndNulImTextWerdenLeerzeichen) {
    Tempordner ordner;
    ASSERT_TRUE(schreibeZeilen(ordner.pfad / "z.txt", {"a\nb", std::string("c\r\0d", 4), "e"}));
    EXPECT_EQ(leseBytes(ordner.pfad / "z.txt"), "a b\r\nc  d\r\ne\r\n");
}

// Two programs replacing the same file at once: each through a temporary file of its
// own, so the file is always one of the two, whole, and no replace fails.
TEST(Textdatei, ZweiProzesseErsetzenDieselbeDatei) {
    Tempordner ordner;
    const auto datei = ordner.pfad / "Setup.txt";
    const std::string lang(4000, 'a'), kurz(100, 'b');
    ASSERT_TRUE(schreibeBytes(datei, kurz));
    constexpr int Runden = 300;
    const pid_t kind = ::fork();
    ASSERT_GE(kind, 0);
    if (kind == 0) {
        int fehler = 0;
        for (int i = 0; i < Runden; ++i)
            if (!schreibeBytes(datei, lang)) ++fehler;
        ::_exit(fehler == 0 ? 0 : 1);
    }
    int fehler = 0, zerrissen = 0;
    for (int i = 0; i < Runden; ++i) {
        if (!schreibeBytes(datei, kurz)) ++fehler;
        const auto jetzt = leseBytes(datei);
        if (!jetzt || (*jetzt != lang && *jetzt != kurz)) ++zerrissen;
    }
    int status = 0;
    ASSERT_EQ(::waitpid(kind, &status, 0), kind);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "replaces of the other process failed";
    EXPECT_EQ(fehler, 0);
    EXPECT_EQ(zerrissen, 0);
    // Nothing left behind.
    int eintraege = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(ordner.pfad)) ++eintraege;
    EXPECT_EQ(eintraege, 1);
}

// What a program killed while writing leaves, and nothing else, goes; a file that a
// running process is writing stays.
TEST(Textdatei, UeberresteWerdenEntfernt) {
    Tempordner ordner;
    // A process that has ended: its number is free until it is given out again.
    const pid_t tot = ::fork();
    if (tot == 0) ::_exit(0);
    ASSERT_GT(tot, 0);
    ::waitpid(tot, nullptr, 0);
    const std::string lebend = "Rezept.rzt." + std::to_string(::getpid()) + "-1.neu~";
    const std::string verwaist = "Setup.txt." + std::to_string(tot) + "-3.neu~";
    for (const std::string& name : {std::string("Setup.txt"), verwaist, std::string("Save.txt.neu~"),
                                    std::string("Notiz.txt"), lebend, std::string("a.b-c.neu~")})
        test::schreibeRoh(ordner.pfad / name, "x");
    std::filesystem::create_directory(ordner.pfad / "Ordner.neu~");
    entferneUeberreste(ordner.pfad);
    std::vector<std::string> namen;
    for (const auto& e : std::filesystem::directory_iterator(ordner.pfad)) namen.push_back(e.path().filename().string());
    std::sort(namen.begin(), namen.end());
    EXPECT_EQ(namen, (Zeilen{"Notiz.txt", "Ordner.neu~", lebend, "Setup.txt"}));
}
