/*
 * Runs the command line program on small databases written for the tests and checks its exit code,
 * its output and the lines of the recipe file. Most runs read one shared collection, which is
 * created on first use and must stay unchanged; a case that needs other data works on its own
 * copy. Good runs compare lists, mash plans and single lines of the file by index, while the
 * failures stand in a table that is run row by row. The last row still writes a plan, which is
 * read after the loop.
 */
#include <gtest/gtest.h>


#include "base/textdatei.h"
#include "befehlslauf.h"
#include "kbhdaten.h"

using namespace sudlino;
using namespace sudlino::test;

namespace {
// The user's collection, written once for all tests of this program.
const std::string& sammlung() {
    // The folder has to come first, as the database is written into it. Both are static, so the
    // file is written once and the returned reference stays valid until the program ends.
    static const Tempordner ordner("sudlino-kbhbefehl");
    static const std::string pfad = schreibeKbh(ordner / "kb_daten.sqlite", Kbh::Sammlung).string();
    return pfad;
}
}  // namespace

TEST(KbhBefehl, ListeUndMaischeplan) {
    const std::string& db = sammlung();
    EXPECT_EQ(lauf({db, "--liste"}).aus, "1\t41\tKellerbier\n2\t42\tFrühlingsbock\n3\t43\tNeuer Sud\n");
    EXPECT_EQ(lauf({db, "--liste", "--filter", "gebraut"}).aus, "1\t41\tKellerbier\n2\t42\tFrühlingsbock\n");
    // The default is the page's: the last brew of the filter; a position beyond is clamped.
    for (const auto& wahl : std::vector<std::vector<std::string>>{{}, {"--position", "3"}, {"--position", "50"}}) {
        std::vector<std::string> arg{db, "--maischeplan"};
        arg.insert(arg.end(), wahl.begin(), wahl.end());
        const Lauf l = lauf(arg);
        EXPECT_EQ(l.ende, 0);
        EXPECT_EQ(l.aus.substr(0, l.aus.find('\n')), "Einmaischen - 62°C - 0 min.");
    }
    // Brew 43 is found because it passes the filter; with "gebraut" the same ID is an error, as
    // the table of failures below shows.
    EXPECT_EQ(lauf({db, "--maischeplan", "--filter", "ungebraut", "--id", "43"}).ende, 0);
    EXPECT_NE(lauf({"--help"}).aus.find("--plan maische|kochen|gesamt"), std::string::npos);
}

TEST(KbhBefehl, OptionenDerSeiteImPlan) {
    Tempordner tmp;
    const Lauf l = lauf({sammlung(), "--id", "42", "--plan", "gesamt", "--datei", (tmp / "g.rzt").string(),
                         "--ruehrwerk", "--ruehrwerk-kochen", "--rw-ein", "30", "--rw-aus", "90",
                         "--kochtemperatur", "102"});
    ASSERT_EQ(l.ende, 0) << l.fehler;
    const auto z = *leseZeilen(tmp / "g.rzt");
    // The indices follow from the rest number r: the target temperature is at 2 * (r - 1), so 10
    // for rest 6; RWEin starts at 20 and RWAus one line later, so 20 + 2 * 9 + 1 = 39 for rest 10;
    // the stirrer is at 60 + (r - 1).
    EXPECT_EQ(z[10], "102");   // Solltemp of rest 6, the first boil rest
    EXPECT_EQ(z[20], "30");    // RWEin
    EXPECT_EQ(z[39], "90");    // RWAus of rest 10
    // Compared as exact text, so upper case here and lower case in the next two lines are both
    // part of what is expected.
    EXPECT_EQ(z[60], "TRUE");  // stirrer while mashing
    EXPECT_EQ(z[65], "true");  // and while boiling
    EXPECT_EQ(z[69], "false"); // not in an unused rest
}

TEST(KbhBefehl, FehlerUndEndcodes) {
    Tempordner tmp;
    const auto text = tmp / "text.sqlite";
    schreibeRoh(text, "kein SQLite");
    const std::string& db = sammlung();
    // The change is made in a copy, because the other tests read the same collection.
    const auto ohneDauer = kopie(tmp, Kbh::Sammlung, "UPDATE Sud SET KochdauerNachBitterhopfung = NULL;");
    const std::string datei = (tmp / "p.rzt").string();
    struct Fall {
        std::vector<std::string> arg;
        int ende;
        std::string meldung;
    };
    // 2 means wrong options or unusable input, 1 a target that cannot be written, and 3 a value
    // missing in the database. Position 0 is refused although 50 is clamped in the test above.
    const Fall faelle[] = {
        {{}, 2, "keine Datenbank"},
        {{db}, 2, "genau eines von"},
        {{db, "--liste", "--maischeplan"}, 2, "genau eines von"},
        {{db, "--plan", "kochen"}, 2, "--plan braucht --datei"},
        {{db, "--plan", "brauen", "--datei", datei}, 2, "maische, kochen oder gesamt"},
        {{db, "--liste", "--frobnicate"}, 2, "unbekannte Option \"--frobnicate\""},
        {{db, "--liste", "--filter", "alt"}, 2, "--filter braucht"},
        {{db, "--maischeplan", "--position", "0"}, 2, "--position braucht"},
        {{db, "--maischeplan", "--position", "1", "--id", "41"}, 2, "nicht beides"},
        {{db, "--maischeplan", "--rw-ein", "10000"}, 2, "--rw-ein braucht"},
        {{db, "--maischeplan", "--dauerheizen"}, 2, "keine Angabe der Rezeptdatei"},
        {{(tmp / "fehlt.sqlite").string(), "--liste"}, 2, "Datenbank nicht gefunden"},
        {{db, "--maischeplan", "--id", "4711"}, 2, "kein Sud mit der ID 4711"},
        {{db, "--maischeplan", "--filter", "gebraut", "--id", "43"}, 2, "kein Sud mit der ID 43"},
        {{text.string(), "--liste"}, 2, "keine SQLite-Datenbank"},
        {{db, "--plan", "kochen", "--datei", (tmp / "fehlt" / "p.rzt").string()}, 1, "kann nicht geschrieben"},
        {{ohneDauer.string(), "--plan", "kochen", "--datei", datei}, 3, "Kein Eintrag in DB vorhanden. (Kochdauer)"},
    };
    for (const auto& f : faelle) {
        const Lauf l = lauf(f.arg);
        std::string befehl;
        for (const auto& a : f.arg) befehl += a + " ";
        EXPECT_EQ(l.ende, f.ende) << befehl << "\n" << l.fehler;
        EXPECT_NE(l.fehler.find(f.meldung), std::string::npos) << befehl << "\n" << l.fehler;
    }
    // Written with what was read: the boil without its time.
    EXPECT_EQ((*leseZeilen(tmp / "p.rzt"))[1], "0");
}
