// `cmake --install` of this build into a temporary prefix, and the installed programs
// started there as a user starts them.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "gemeinsam/skripte.h"
#include "gemeinsam/tempordner.h"
#include "paket/befehl.h"
#include "paket/installationsbaum.h"

using namespace sudlino;
using namespace sudlino::test;
namespace fs = std::filesystem;

namespace {

fs::path installiere(const Tempordner& tmp) {
    const fs::path prefix = tmp / "prefix";
    const Ergebnis e = fuehreAus({SUDLINO_CMAKE, "--install", SUDLINO_BAU, "--prefix", prefix.string()});
    EXPECT_EQ(e.code, 0) << e.aus << e.fehler;
    return prefix;
}

// A user of their own: home, data and runtime folders in the temporary folder.
std::map<std::string, std::string> benutzer(const Tempordner& tmp, const std::string& name) {
    const fs::path home = tmp / ("home-" + name);
    fs::create_directories(home / "lauf");
    ::chmod((home / "lauf").c_str(), 0700);
    return {{"HOME", home.string()},
            {"XDG_DATA_HOME", (home / "daten").string()},
            {"XDG_CONFIG_HOME", (home / "konfig").string()},
            {"XDG_RUNTIME_DIR", (home / "lauf").string()},
            {"QT_QPA_PLATFORM", "offscreen"}};
}

TEST(Installation, BaumUnterEinemPrefix) {
    Tempordner tmp{"installation"};
    const fs::path prefix = installiere(tmp);
    pruefeInstallationsbaum(prefix);
}

// The first start of an installed program makes the user's own installation from the
// installed data, Sudlino's as well as Sensorlog's, and both then work in it.
TEST(Installation, ErsterStartLegtDieEigeneInstallationAn) {
    Tempordner tmp{"installation-start"};
    const fs::path prefix = installiere(tmp);
    struct Fall {
        const char* programm;
        std::vector<std::string> argumente;
        // The start is through: Sudlino has made the temperature file, Sensorlog names it.
        std::function<bool(const fs::path& eigen, const std::string& ausgabe)> fertig;
    };
    const Fall faelle[] = {
        {"sudlino", {}, [](const fs::path& e, const std::string&) { return fs::exists(e / "Temperatur" / "log.txt"); }},
        {"sensorlog", {"--ohne-fenster"},
         [](const fs::path& e, const std::string& aus) {
             return aus.find("Temperatur-Log-Datei: " + (e / "Temperatur" / "log.txt").string()) != std::string::npos;
         }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.programm);
        const auto umgebung = benutzer(tmp, f.programm);
        const fs::path eigen = fs::path(umgebung.at("XDG_DATA_HOME")) / "sudlino";
        std::vector<std::string> argv = {(prefix / "bin" / f.programm).string()};
        argv.insert(argv.end(), f.argumente.begin(), f.argumente.end());
        Laufend lauf(argv, umgebung, tmp / (std::string(f.programm) + ".txt"));
        const bool gestartet = warteBis([&] { return f.fertig(eigen, leseRoh(lauf.ausgabe())); }, 60000);
        lauf.beenden();
        ASSERT_TRUE(gestartet) << leseRoh(lauf.ausgabe());
        // The factory settings to start from, and all of the installed data.
        EXPECT_TRUE(fs::exists(eigen / "Setup" / "Setup.txt"));
        for (const char* datei : {"Setup/Standard_Setup.txt", "Setup/settings.txt", "Rezepte/Pils.rzt",
                                  "Graphics/Thermo50.jpg", "Help/Help.html", "Batch/Heizung-Ein.sh"})
            EXPECT_EQ(leseRoh(eigen / datei), leseRoh(prefix / "share" / "sudlino" / datei)) << datei;
    }
}

// The installed dry run reads the installed data, not the build tree it came from.
TEST(Installation, TrockenlaufMitDenInstalliertenDaten) {
    Tempordner tmp{"installation-sim"};
    const fs::path prefix = installiere(tmp);
    const fs::path standard = prefix / "share" / "sudlino" / "Setup" / "Standard_Setup.txt";
    std::string werk = leseRoh(standard);
    const std::string kessel = "Kessel\x80\x80\x80" "1";  // spaces are "€€€" in the file
    const size_t ort = werk.find(kessel);
    ASSERT_NE(ort, std::string::npos);
    werk.replace(ort, kessel.size(), "Kessel\x80\x80\x80" "Installiert");
    schreibeRoh(standard, werk);

    const Ergebnis e = fuehreAus({(prefix / "bin" / "sudlino-sim").string(), "--dauer", "1"}, benutzer(tmp, "sim"));
    ASSERT_EQ(e.code, 0) << e.fehler;
    EXPECT_NE(e.aus.find("\"Titel\":\"Kessel Installiert - "), std::string::npos) << e.aus.substr(0, 2000);
}

}  // namespace
