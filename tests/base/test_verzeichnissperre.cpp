#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "base/verzeichnissperre.h"
#include "gemeinsam/tempordner.h"
#include "persist/konfigordner.h"

using namespace sudlino;
namespace fs = std::filesystem;
using S = Verzeichnissperre::Stand;

extern char** environ;

TEST(Verzeichnissperre, EinProgrammJeInstallation) {
    test::Tempordner tmp;
    fs::create_directory(tmp / "Setup");
    const Installation inst(tmp.pfad);
    Verzeichnissperre erste, zweite;
    ASSERT_EQ(erste.nehmen(inst), S::Genommen);
    EXPECT_EQ(erste.datei(), tmp / "Setup" / "Sudlino.lock");
    std::string fehler;
    EXPECT_EQ(zweite.nehmen(inst, &fehler), S::Belegt);
    EXPECT_FALSE(zweite.gehalten());
    EXPECT_NE(fehler.find("Sudlino.lock"), std::string::npos) << fehler;

    // Another installation is another lock.
    test::Tempordner andere;
    fs::create_directory(andere / "Setup");
    Verzeichnissperre dritte;
    EXPECT_EQ(dritte.nehmen(Installation(andere.pfad)), S::Genommen);

    erste.freigeben();
    EXPECT_EQ(zweite.nehmen(inst), S::Genommen);
}

// A sensor script started while the lock is held must not keep it after the program.
TEST(Verzeichnissperre, GestarteteProgrammeErbenSieNicht) {
    test::Tempordner tmp;
    fs::create_directory(tmp / "Setup");
    const Installation inst(tmp.pfad);
    auto erste = std::make_unique<Verzeichnissperre>();
    ASSERT_EQ(erste->nehmen(inst), S::Genommen);
    pid_t kind = 0;
    char programm[] = "/bin/sleep";
    char dauer[] = "30";
    char* argumente[] = {programm, dauer, nullptr};
    ASSERT_EQ(::posix_spawn(&kind, programm, nullptr, nullptr, argumente, environ), 0);
    erste.reset();
    Verzeichnissperre zweite;
    EXPECT_EQ(zweite.nehmen(inst), S::Genommen);
    ::kill(kind, SIGKILL);
    ::waitpid(kind, nullptr, 0);
}

// An installation without its own place for the file (no "Setup", read-only) is locked
// in the user's runtime folder, and nothing is created in it.
TEST(Verzeichnissperre, OhneSetupImLaufzeitordner) {
    test::Tempordner tmp, laufzeit;
    test::Umgebung xdg("XDG_RUNTIME_DIR", laufzeit.pfad.string());
    const Installation inst(tmp.pfad);
    Verzeichnissperre erste, zweite;
    ASSERT_EQ(erste.nehmen(inst), S::Genommen);
    EXPECT_EQ(erste.datei(), ersatzsperre(tmp.pfad));
    EXPECT_EQ(erste.datei().parent_path(), laufzeit / "sudlino");
    EXPECT_EQ(zweite.nehmen(Installation(tmp.pfad / ".")), S::Belegt);  // the same folder, otherwise named
    EXPECT_TRUE(fs::is_empty(tmp.pfad));
}
