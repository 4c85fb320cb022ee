#include <gtest/gtest.h>

#include <sstream>

#include "base/textdatei.h"
#include "kbh/kbhbefehl.h"
#include "kbhdaten.h"

using namespace sudlino;
using namespace sudlino::test;

namespace {
struct Lauf {
    int ende;
    std::string aus, fehler;
};
Lauf lauf(std::vector<std::string> arg) {
    std::ostringstream aus, fehler;
    const int e = kbhBefehl(arg, aus, fehler);
    return {e, aus.str(), fehler.str()};
}
const std::string schliene = kbhDatei(Schliene).string();
}  // namespace

TEST(KbhBefehl, ListeUndMaischeplan) {
    EXPECT_EQ(lauf({schliene, "--liste"}).aus, "1\t88\tLandbier\n2\t89\tPfingstfuchs\n3\t90\tNeuer Test-Sud\n");
    EXPECT_EQ(lauf({schliene, "--liste", "--filter", "gebraut"}).aus, "1\t88\tLandbier\n2\t89\tPfingstfuchs\n");
    // The default is the page's: the last brew of the filter; a position beyond is clamped.
    for (const auto& wahl : std::vector<std::vector<std::string>>{{}, {"--position", "3"}, {"--position", "50"}}) {
        std::vector<std::string> arg{schliene, "--maischeplan"};
        arg.insert(arg.end(), wahl.begin(), wahl.end());
        const Lauf l = lauf(arg);
        EXPECT_EQ(l.ende, 0);
        EXPECT_EQ(l.aus.substr(0, l.aus.find('\n')), "Einmaischen - 60°C - 0 min.");
    }
    EXPECT_EQ(lauf({schliene, "--maischeplan", "--filter", "ungebraut", "--id", "90"}).ende, 0);
    EXPECT_NE(lauf({"--help"}).aus.find("--plan maische|kochen|gesamt"), std::string::npos);
}

TEST(KbhBefehl, OptionenDerSeiteImPlan) {
    Tempordner tmp;
    const Lauf l = lauf({schliene, "--id", "89", "--plan", "gesamt", "--datei", (tmp / "g.rzt").string(),
                         "--ruehrwerk", "--ruehrwerk-kochen", "--rw-ein", "30", "--rw-aus", "90",
                         "--kochtemperatur", "102"});
    ASSERT_EQ(l.ende, 0) << l.fehler;
    const auto z = *leseZeilen(tmp / "g.rzt");
    EXPECT_EQ(z[10], "102");   // Solltemp of rest 6, the first boil rest
    EXPECT_EQ(z[20], "30");    // RWEin
    EXPECT_EQ(z[39], "90");    // RWAus of rest 10
    EXPECT_EQ(z[60], "TRUE");  // stirrer while mashing
    EXPECT_EQ(z[65], "true");  // and while boiling
    EXPECT_EQ(z[69], "false"); // not in an unused rest
}

TEST(KbhBefehl, FehlerUndEndcodes) {
    Tempordner tmp;
    const auto text = tmp / "text.sqlite";
    schreibeRoh(text, "kein SQLite");
    const auto ohneDauer = kopie(tmp, Schliene, "UPDATE Sud SET KochdauerNachBitterhopfung = NULL;");
    const std::string datei = (tmp / "p.rzt").string();
    struct Fall {
        std::vector<std::string> arg;
        int ende;
        std::string meldung;
    };
    const Fall faelle[] = {
        {{}, 2, "keine Datenbank"},
        {{schliene}, 2, "genau eines von"},
        {{schliene, "--liste", "--maischeplan"}, 2, "genau eines von"},
        {{schliene, "--plan", "kochen"}, 2, "--plan braucht --datei"},
        {{schliene, "--plan", "brauen", "--datei", datei}, 2, "maische, kochen oder gesamt"},
        {{schliene, "--liste", "--frobnicate"}, 2, "unbekannte Option \"--frobnicate\""},
        {{schliene, "--liste", "--filter", "alt"}, 2, "--filter braucht"},
        {{schliene, "--maischeplan", "--position", "0"}, 2, "--position braucht"},
        {{schliene, "--maischeplan", "--position", "1", "--id", "88"}, 2, "nicht beides"},
        {{schliene, "--maischeplan", "--rw-ein", "10000"}, 2, "--rw-ein braucht"},
        {{schliene, "--maischeplan", "--dauerheizen"}, 2, "keine Angabe der Rezeptdatei"},
        {{(tmp / "fehlt.sqlite").string(), "--liste"}, 2, "Datenbank nicht gefunden"},
        {{schliene, "--maischeplan", "--id", "4711"}, 2, "kein Sud mit der ID 4711"},
        {{schliene, "--maischeplan", "--filter", "gebraut", "--id", "90"}, 2, "kein Sud mit der ID 90"},
        {{text.string(), "--liste"}, 2, "keine SQLite-Datenbank"},
        {{schliene, "--plan", "kochen", "--datei", (tmp / "fehlt" / "p.rzt").string()}, 1, "kann nicht geschrieben"},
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
