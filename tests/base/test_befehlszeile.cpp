// The command line every program reads first: forms of options, help, version, faults.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "base/befehlszeile.h"

using namespace sudlino;

namespace {

// One option that takes a value and one that takes none, enough to reach both kinds of fault.
constexpr Optionsform Formen[] = {{"--verzeichnis", true}, {"--ohne-fenster", false}};
const Programmaufruf Aufruf{"probe", "9.99", "Aufruf: probe …\n", Formen, 1};

struct Lauf {
    std::optional<int> ende;
    std::string aus, fehler;
    std::vector<Argument> gelesen;
};

// Catches both streams as text. ende stays empty when the program should go on, otherwise it holds
// the exit code.
Lauf pruefe(const std::vector<std::string>& argumente) {
    Lauf l;
    std::ostringstream aus, fehler;
    l.ende = pruefeAufruf(Aufruf, argumente, aus, fehler, &l.gelesen);
    l.aus = aus.str();
    l.fehler = fehler.str();
    return l;
}

}  // namespace

TEST(Befehlszeile, FehlerEndenMitCode2UndDerListeDerOptionen) {
    struct Fall {
        std::vector<std::string> argumente;
        std::string grund;
    };
    // The cases cover an unknown long and short option, a missing value, a value where none
    // belongs, and one plain argument too many.
    const Fall faelle[] = {
        {{"--verzeichniss", "/tmp/k2"}, "unbekannte Option \"--verzeichniss\""},
        {{"--verzeichnis"}, "Option --verzeichnis braucht einen Wert"},
        {{"--ohne-fenster=1"}, "Option --ohne-fenster nimmt keinen Wert"},
        {{"a.sqlite", "b.sqlite"}, "zu viele Argumente: \"b.sqlite\""},
        {{"-v"}, "unbekannte Option \"-v\""},
        // A fault before --help is still a fault: the line as typed is not understood.
        {{"--falsch", "--help"}, "unbekannte Option \"--falsch\""},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.argumente.front());
        const Lauf l = pruefe(f.argumente);
        EXPECT_EQ(l.ende, Aufruffehlercode);
        // The whole text is compared: program name, reason, then the options built from Formen,
        // where WERT marks the one with a value.
        EXPECT_EQ(l.fehler, "probe: " + f.grund +
                                "\nOptionen: --verzeichnis WERT, --ohne-fenster, --version, --help\n(probe --help "
                                "erklärt sie)\n");
        EXPECT_EQ(l.aus, "");
    }
}

TEST(Befehlszeile, HilfeUndVersionEndenMitCode0) {
    // Arguments count in their order: with --version before --help only the version is printed. An
    // option with its value in front does not get in the way.
    const std::pair<std::vector<std::string>, std::string> faelle[] = {
        {{"--help"}, "Aufruf: probe …\n"},
        {{"-h"}, "Aufruf: probe …\n"},
        {{"--verzeichnis", "/x", "--version"}, "probe 9.99\n"},
        {{"--version", "--help"}, "probe 9.99\n"},
    };
    for (const auto& [argumente, text] : faelle) {
        const Lauf l = pruefe(argumente);
        EXPECT_EQ(l.ende, 0);
        EXPECT_EQ(l.aus, text);
        EXPECT_EQ(l.fehler, "");
    }
}

TEST(Befehlszeile, LiestWerteInBeidenFormenUndFreieArgumente) {
    // Five arguments give four entries, because the first --verzeichnis takes the next argument as
    // its value. The last one is split at its first "=" only, which leaves "a=b".
    const Lauf l = pruefe({"db.sqlite", "--verzeichnis", "--ohne-fenster", "--ohne-fenster", "--verzeichnis=a=b"});
    EXPECT_EQ(l.ende, std::nullopt) << l.fehler;
    // ASSERT, not EXPECT: the lines below index into the list and must not run on a shorter one.
    ASSERT_EQ(l.gelesen.size(), 4u);
    // A value is taken as it stands, even when it looks like an option.
    EXPECT_EQ(l.gelesen[0].wert, "db.sqlite");
    EXPECT_EQ(l.gelesen[1].name, "--verzeichnis");
    EXPECT_EQ(l.gelesen[1].wert, "--ohne-fenster");
    EXPECT_EQ(l.gelesen[2].name, "--ohne-fenster");
    EXPECT_EQ(l.gelesen[3].wert, "a=b");
    // "-" stands for a file; only one plain argument is allowed here.
    EXPECT_EQ(pruefe({"-", "x"}).ende, Aufruffehlercode);
}
