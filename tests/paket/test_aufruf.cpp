// Every program of the build as a user types it: --help and --version print and end, a
// mistyped option ends with code 2 before the program opens anything.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "gemeinsam/tempordner.h"
#include "paket/befehl.h"

using namespace sudlino::test;
namespace fs = std::filesystem;

namespace {

constexpr const char* Programme[] = {"sudlino", "sudlino-sim", "sudlino-kbh", "sudlino-arduino", "sensorlog"};

// A program that starts anyway is held by the time limit (exit 124), not the test run.
Ergebnis rufe(const std::string& programm, std::vector<std::string> argumente, const Tempordner& tmp) {
    argumente.insert(argumente.begin(), {"/usr/bin/timeout", "30", std::string(SUDLINO_BAU) + "/bin/" + programm});
    return fuehreAus(argumente, {{"QT_QPA_PLATFORM", "offscreen"},
                                 {"XDG_DATA_HOME", (tmp / "daten").string()},
                                 {"XDG_RUNTIME_DIR", tmp.pfad.string()}});
}

}  // namespace

TEST(Aufruf, HilfeVersionUndFalscheOptionenBerührenNichts) {
    for (const char* p : Programme) {
        SCOPED_TRACE(p);
        Tempordner tmp{"aufruf"};
        const fs::path neu = tmp / "kessel2";
        const Ergebnis hilfe = rufe(p, {"--help"}, tmp);
        EXPECT_EQ(hilfe.code, 0) << hilfe.fehler;
        EXPECT_NE(hilfe.aus.find("--version"), std::string::npos) << hilfe.aus;
        const Ergebnis version = rufe(p, {"--version"}, tmp);
        EXPECT_EQ(version.code, 0) << version.fehler;
        EXPECT_EQ(version.aus, std::string(p) + " " + SUDLINO_VERSION + "\n");
        // A typo, and an option without its value (or unknown to the program).
        const std::vector<std::string> faelle[] = {{"--verzeichnis", neu.string(), "--verzeichniss", neu.string()},
                                                   {"--verzeichnis"}};
        for (const auto& falsch : faelle) {
            const Ergebnis e = rufe(p, falsch, tmp);
            EXPECT_EQ(e.code, 2) << e.aus << e.fehler;
            EXPECT_EQ(e.fehler.rfind(std::string(p) + ": ", 0), 0u) << e.fehler;
            EXPECT_NE(e.fehler.find("Optionen: "), std::string::npos) << e.fehler;
        }
        // Neither the folder named nor the user's own installation was made.
        EXPECT_FALSE(fs::exists(neu));
        EXPECT_FALSE(fs::exists(tmp / "daten"));
    }
}
