// The Debian package of this build: its name and fields, a dependency for every library
// the programs load, a real dpkg installation into a root of its own (holding what an
// installation must hold) and its removal without a trace, and Debian's view of whether
// the dependencies can be met.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "gemeinsam/tempordner.h"
#include "paket/befehl.h"
#include "paket/installationsbaum.h"

using namespace sudlino;
using namespace sudlino::test;
namespace fs = std::filesystem;

namespace {

// The package names of a Depends field, alternatives included.
std::set<std::string> paketnamen(const std::string& feld) {
    std::set<std::string> namen;
    const std::regex name("(^|[,|])\\s*([a-z0-9][a-z0-9+.-]+)");
    for (auto it = std::sregex_iterator(feld.begin(), feld.end(), name); it != std::sregex_iterator(); ++it)
        namen.insert((*it)[2]);
    return namen;
}

// The libraries a program names itself (DT_NEEDED).
std::set<std::string> bibliotheken(const fs::path& programm) {
    const Ergebnis e = fuehreAus({"/usr/bin/objdump", "-p", programm.string()});
    std::set<std::string> libs;
    std::istringstream zeilen(e.aus);
    for (std::string z; std::getline(zeilen, z);) {
        std::istringstream w(z);
        std::string art, lib;
        if (w >> art >> lib && art == "NEEDED") libs.insert(lib);
    }
    return libs;
}

// The installed packages that hold a file of that name.
std::set<std::string> besitzer(const std::string& bibliothek) {
    const Ergebnis e = fuehreAus({"/usr/bin/dpkg", "-S", "*/" + bibliothek});
    std::set<std::string> pakete;
    std::istringstream zeilen(e.aus);
    for (std::string z; std::getline(zeilen, z);)
        for (const std::string& p : paketnamen(z.substr(0, z.find(": ")))) pakete.insert(p.substr(0, p.find(':')));
    return pakete;
}

TEST(Debianpaket, InhaltAbhaengigkeitenUndInstallation) {
    Tempordner tmp{"debpaket"};
    const Ergebnis gebaut =
        fuehreAus({SUDLINO_CPACK, "--config", SUDLINO_BAU "/CPackConfig.cmake", "-B", (tmp / "aus").string()});
    ASSERT_EQ(gebaut.code, 0) << gebaut.aus << gebaut.fehler;
    const fs::path deb = tmp / "aus" / "sudlino_" SUDLINO_VERSION "_amd64.deb";
    ASSERT_TRUE(fs::is_regular_file(deb));

    const Ergebnis felder = fuehreAus({"/usr/bin/dpkg-deb", "-f", deb.string(), "Package", "Version", "Architecture"});
    EXPECT_EQ(felder.aus, "Package: sudlino\nVersion: " SUDLINO_VERSION "\nArchitecture: amd64\n");
    const std::set<std::string> abhaengig = paketnamen(fuehreAus({"/usr/bin/dpkg-deb", "-f", deb.string(), "Depends"}).aus);
    // Loaded at run time, so no library scan finds them: the displays' and the window's fonts.
    for (const char* paket : {"fonts-dseg", "fonts-liberation", "qt6-qpa-plugins", "qt6-translations-l10n"})
        EXPECT_TRUE(abhaengig.count(paket)) << paket;

    // A real installation into a root of its own; its database knows nothing else, so the
    // dependencies are left to the check below.
    const fs::path wurzel = tmp / "wurzel";
    fs::create_directories(wurzel / "var" / "lib" / "dpkg" / "info");
    fs::create_directories(wurzel / "var" / "lib" / "dpkg" / "updates");
    schreibeRoh(wurzel / "var" / "lib" / "dpkg" / "status", "");
    const std::string root = "--root=" + wurzel.string();
    // dpkg wants ldconfig and start-stop-daemon on PATH, which an ordinary user's PATH lacks.
    const char* pfad = std::getenv("PATH");
    const std::map<std::string, std::string> mitSbin = {{"PATH", std::string(pfad ? pfad : "/usr/bin:/bin") + ":/usr/sbin:/sbin"}};
    const Ergebnis installiert = fuehreAus({"/usr/bin/dpkg", root, "--force-depends", "--force-script-chrootless",
                                            "--force-not-root", "-i", deb.string()},
                                           mitSbin);
    ASSERT_EQ(installiert.code, 0) << installiert.aus << installiert.fehler;
    EXPECT_NE(fuehreAus({"/usr/bin/dpkg", root, "-s", "sudlino"}).aus.find("Status: install ok installed"),
              std::string::npos);
    const Ergebnis geprueft = fuehreAus({"/usr/bin/dpkg", root, "--verify", "sudlino"});
    EXPECT_EQ(geprueft.code, 0);
    EXPECT_EQ(geprueft.aus, "");
    pruefeInstallationsbaum(wurzel / "usr");

    // Every library a program names comes from a package the package depends on.
    for (const auto& e : fs::directory_iterator(wurzel / "usr" / "bin")) {
        SCOPED_TRACE(e.path().filename().string());
        const auto libs = bibliotheken(e.path());
        EXPECT_FALSE(libs.empty());
        for (const auto& lib : libs) {
            const auto von = besitzer(lib);
            EXPECT_FALSE(von.empty()) << lib;
            bool erklaert = false;
            for (const auto& p : von) erklaert |= abhaengig.count(p) > 0;
            EXPECT_TRUE(erklaert) << lib << " aus " << *von.begin();
        }
    }

    const Ergebnis entfernt = fuehreAus({"/usr/bin/dpkg", root, "--force-script-chrootless", "--force-not-root",
                                         "--purge", "sudlino"},
                                         mitSbin);
    EXPECT_EQ(entfernt.code, 0) << entfernt.fehler;
    if (fs::exists(wurzel / "usr")) {
        for (const auto& e : fs::recursive_directory_iterator(wurzel / "usr"))
            EXPECT_FALSE(e.is_regular_file()) << e.path() << " blieb";
    }

    // Debian 12 can meet every dependency declared (a simulated installation on this system).
    const Ergebnis apt = fuehreAus({"/usr/bin/apt-get", "install", "-s", "-q", deb.string()});
    EXPECT_EQ(apt.code, 0) << apt.aus << apt.fehler;
    EXPECT_NE(apt.aus.find("Inst sudlino"), std::string::npos) << apt.aus;
}

}  // namespace
