#pragma once
// What an installation below a prefix must hold, whether `cmake --install` made it or
// the Debian package: the programs, each with a manual page that renders cleanly and
// names every option of the program's --help, the installation data exactly as built
// (without what a run in the build tree leaves behind), menu entries whose program and
// icons are there, and the udev rule.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cctype>
#include <cstdint>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "gemeinsam/tempordner.h"
#include "paket/befehl.h"

namespace sudlino::test {

namespace baum {
namespace fs = std::filesystem;

inline bool ausfuehrbar(const fs::path& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 0111) == 0111;
}

// Width and height from a PNG file's header.
inline std::pair<uint32_t, uint32_t> pngGroesse(const fs::path& p) {
    const std::string b = leseRoh(p);
    if (b.size() < 24 || b.compare(1, 3, "PNG") != 0) return {0, 0};
    const auto zahl = [&](size_t i) {
        uint32_t n = 0;
        for (size_t k = 0; k < 4; ++k) n = n << 8 | static_cast<uint8_t>(b[i + k]);
        return n;
    };
    return {zahl(16), zahl(20)};
}

// The keys of a desktop entry's [Desktop Entry] group.
inline std::map<std::string, std::string> eintrag(const fs::path& p) {
    std::map<std::string, std::string> werte;
    const std::string text = leseRoh(p);
    std::istringstream zeilen(text);
    for (std::string z; std::getline(zeilen, z);)
        if (const size_t gleich = z.find('='); gleich != std::string::npos && z[0] != '#')
            werte[z.substr(0, gleich)] = z.substr(gleich + 1);
    return werte;
}

inline void pruefeManseite(const fs::path& prefix, const std::string& programm) {
    SCOPED_TRACE(programm + "(1)");
    const fs::path seite = prefix / "share" / "man" / "man1" / (programm + ".1.gz");
    const Ergebnis roff = fuehreAus({"/bin/gzip", "-dc", seite.string()});
    ASSERT_EQ(roff.code, 0) << roff.fehler;
    std::string titel = ".TH " + std::regex_replace(programm, std::regex("-"), "\\-") + " 1 ";
    for (char& c : titel) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_NE(roff.aus.find(titel), std::string::npos) << titel;
    EXPECT_NE(roff.aus.find("\"Sudlino " SUDLINO_VERSION "\""), std::string::npos);

    Tempordner tmp{"manseite"};
    schreibeRoh(tmp / "seite.1", roff.aus);
    const Ergebnis groff = fuehreAus({"/usr/bin/groff", "-k", "-man", "-Tutf8", "-ww", "-z", (tmp / "seite.1").string()});
    EXPECT_EQ(groff.code, 0);
    EXPECT_EQ(groff.fehler, "");

    const Ergebnis hilfe = fuehreAus({(prefix / "bin" / programm).string(), "--help"});
    ASSERT_EQ(hilfe.code, 0) << hilfe.fehler;
    const std::regex option("--[a-z][a-z0-9-]*");
    int optionen = 0;
    for (auto it = std::sregex_iterator(hilfe.aus.begin(), hilfe.aus.end(), option); it != std::sregex_iterator(); ++it) {
        ++optionen;
        const std::string inRoff = std::regex_replace(it->str(), std::regex("-"), "\\-");
        EXPECT_NE(roff.aus.find(inRoff), std::string::npos) << it->str();
    }
    EXPECT_GT(optionen, 0);
}

inline void pruefeDaten(const fs::path& prefix, const std::set<std::string>& programme) {
    const fs::path daten = prefix / "share" / "sudlino";
    for (const char* noetig : {"Setup/Standard_Setup.txt", "Setup/settings.txt", "Graphics/Thermo0.jpg",
                               "Graphics/Thermo100.jpg", "Graphics/sudlino.png", "Sound/alarm.wav", "Help/Help.html",
                               "Rezepte/Pils.rzt", "Temperatur", "log", "Rezepte"})
        EXPECT_TRUE(fs::exists(daten / noetig)) << noetig;
    // A new user starts from the factory settings; nothing of a run in the build tree.
    for (const char* nie : {"Setup/Setup.txt", "Setup/Save.txt", "Temperatur/log.txt", "Temperatur/Settings.txt"})
        EXPECT_FALSE(fs::exists(daten / nie)) << nie;
    EXPECT_TRUE(ausfuehrbar(daten / "Batch" / "Heizung-Ein.sh"));

    // Everything else of the build's data, byte for byte and executable where it was; the
    // programs themselves only in bin/.
    const fs::path gebaut = SUDLINO_DATEN;
    const std::set<std::string> vomLauf = {"Setup.txt", "Save.txt", "log.txt", "Settings.txt", "temp.log"};
    for (const auto& e : fs::recursive_directory_iterator(gebaut)) {
        const fs::path rel = fs::relative(e.path(), gebaut);
        const std::string name = rel.filename().string();
        if (!e.is_regular_file() || vomLauf.count(name) || name.rfind("log_", 0) == 0) continue;
        SCOPED_TRACE(rel.string());
        if (programme.count(name)) {
            EXPECT_FALSE(fs::exists(daten / rel));
            continue;
        }
        EXPECT_TRUE(fs::is_regular_file(daten / rel));
        EXPECT_EQ(leseRoh(daten / rel), leseRoh(e.path()));
        EXPECT_EQ(ausfuehrbar(daten / rel), ausfuehrbar(e.path()));
    }
}

inline void pruefeMenue(const fs::path& prefix) {
    for (const std::string name : {"sudlino", "sensorlog"}) {
        SCOPED_TRACE(name + ".desktop");
        const fs::path datei = prefix / "share" / "applications" / (name + ".desktop");
        const Ergebnis gueltig = fuehreAus({"/usr/bin/desktop-file-validate", datei.string()});
        EXPECT_EQ(gueltig.code, 0) << gueltig.aus << gueltig.fehler;
        const auto e = eintrag(datei);
        ASSERT_TRUE(e.count("Exec") && e.count("Icon"));
        EXPECT_TRUE(ausfuehrbar(prefix / "bin" / e.at("Exec"))) << e.at("Exec");
        for (uint32_t n : {16u, 22u, 24u, 32u, 48u, 64u, 128u, 256u}) {
            const std::string groesse = std::to_string(n) + "x" + std::to_string(n);
            EXPECT_EQ(pngGroesse(prefix / "share" / "icons" / "hicolor" / groesse / "apps" / (e.at("Icon") + ".png")),
                      std::make_pair(n, n))
                << groesse;
        }
    }
}
}  // namespace baum

inline void pruefeInstallationsbaum(const std::filesystem::path& prefix) {
    namespace fs = std::filesystem;
    std::set<std::string> programme;
    for (const auto& e : fs::directory_iterator(prefix / "bin")) {
        programme.insert(e.path().filename().string());
        EXPECT_TRUE(baum::ausfuehrbar(e.path())) << e.path();
    }
    for (const char* noetig : {"sudlino", "sudlino-sim", "sensorlog"}) EXPECT_TRUE(programme.count(noetig)) << noetig;
    // Each program has its page, and each page its program.
    std::set<std::string> seiten;
    for (const auto& e : fs::directory_iterator(prefix / "share" / "man" / "man1")) {
        const std::string n = e.path().filename().string();
        seiten.insert(n.substr(0, n.size() - std::string(".1.gz").size()));
    }
    EXPECT_EQ(seiten, programme);
    for (const auto& p : programme) baum::pruefeManseite(prefix, p);

    baum::pruefeDaten(prefix, programme);
    baum::pruefeMenue(prefix);
    EXPECT_EQ(leseRoh(prefix / "lib" / "udev" / "rules.d" / "70-sensorlog.rules"),
              leseRoh(SUDLINO_QUELLEN "/data/sensorlog/70-sensorlog.rules"));
}

}  // namespace sudlino::test
