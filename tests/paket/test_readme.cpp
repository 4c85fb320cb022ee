// Every `sh` block of README.md and docs/*.md run as a user runs it, in a scratch copy of
// the build (build/bin with the programs and the installation data, scripts/, data/):
// a README that does not work as written fails. A comment on the line before a block
// says how it runs:
//   <!-- readme-probe: ueberspringen: GRUND -->  not run (root, hardware, builds itself)
//   <!-- readme-probe: nebeneinander S -->       each command in its own terminal, as
//       the text says: all started together; after S seconds each has ended with 0 or
//       still runs (a window, a board emulator) and is ended
//   <!-- readme-probe: kbh -->                   needs kb_daten.sqlite, a KBH database
//       (the real one from ../shared/kbh when it is there; else a user's collection
//       written by the test, its brewed bock numbered as the README's example brew)
// Without one the block runs as a script (bash -e) and must end with 0.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "gemeinsam/kbhdatenbanken.h"
#include "gemeinsam/tempordner.h"
#include "paket/befehl.h"

using namespace sudlino::test;
namespace fs = std::filesystem;

namespace {

struct Block {
    std::string datei;
    int zeile = 0;
    std::string art;  // "", "ueberspringen", "nebeneinander", "kbh"
    std::string wert;
    std::string text;
};

std::vector<Block> bloeckeAus(const fs::path& datei, const std::string& name) {
    std::ifstream ein(datei);
    std::vector<Block> liste;
    std::string zeile, vorher;
    const std::string marke = "<!-- readme-probe: ";
    for (int nr = 1; std::getline(ein, zeile); ++nr) {
        if (zeile != "```sh") {
            vorher = zeile;
            continue;
        }
        Block b{name, nr, {}, {}, {}};
        if (vorher.starts_with(marke) && vorher.ends_with(" -->")) {
            const std::string inhalt = vorher.substr(marke.size(), vorher.size() - marke.size() - 4);
            const auto p = inhalt.find_first_of(": ");
            b.art = inhalt.substr(0, p);
            if (p != std::string::npos) b.wert = inhalt.substr(inhalt.find_first_not_of(": ", p));
        }
        for (++nr; std::getline(ein, zeile) && zeile != "```"; ++nr) b.text += zeile + "\n";
        liste.push_back(std::move(b));
        vorher.clear();
    }
    return liste;
}

std::vector<Block> alleBloecke() {
    std::vector<Block> alle;
    const fs::path quellen = SUDLINO_QUELLEN;
    std::vector<std::pair<fs::path, std::string>> dateien = {{quellen / "README.md", "README.md"}};
    for (const auto& e : fs::directory_iterator(quellen / "docs"))
        if (e.path().extension() == ".md") dateien.push_back({e.path(), "docs/" + e.path().filename().string()});
    for (const auto& [pfad, name] : dateien)
        for (auto& b : bloeckeAus(pfad, name)) alle.push_back(std::move(b));
    return alle;
}

// The commands of a block: continued lines joined, comments and blank lines left out.
std::vector<std::string> befehle(const std::string& text) {
    std::vector<std::string> liste;
    std::istringstream ein(text);
    std::string zeile, befehl;
    while (std::getline(ein, zeile)) {
        if (befehl.empty() && (zeile.empty() || zeile.front() == '#')) continue;
        if (!zeile.empty() && zeile.back() == '\\') {
            befehl += zeile.substr(0, zeile.size() - 1);
            continue;
        }
        liste.push_back(befehl + zeile);
        befehl.clear();
    }
    return liste;
}

std::string zitiert(const std::string& s) {
    std::string z = "'";
    for (char c : s) z += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return z + "'";
}

// build/bin as the build made it, with programs of its own: a program takes the folder
// it lies in as its installation, so links to the build's would write there.
void bauKopie(const fs::path& ziel) {
    const fs::path bin = fs::path(SUDLINO_BAU) / "bin";
    fs::create_directories(ziel / "build" / "bin");
    for (const auto& e : fs::directory_iterator(bin)) {
        const fs::path nach = ziel / "build" / "bin" / e.path().filename();
        if (e.is_directory()) {
            fs::copy(e.path(), nach, fs::copy_options::recursive);
            continue;
        }
        std::error_code ec;
        fs::create_hard_link(e.path(), nach, ec);
        if (ec) fs::copy_file(e.path(), nach);
    }
    for (const char* ordner : {"scripts", "data", "docs"})
        fs::create_directory_symlink(fs::path(SUDLINO_QUELLEN) / ordner, ziel / ordner);
    // The examples name the test build of scripts/testen.sh beside the normal one.
    fs::create_directory_symlink("build", ziel / "build-test");
}

class ReadmeBlock : public ::testing::TestWithParam<Block> {};

}  // namespace

namespace {
void PrintTo(const Block& b, std::ostream* os) { *os << b.datei << ":" << b.zeile; }

}  // namespace

TEST_P(ReadmeBlock, LaeuftWieGeschrieben) {
    const Block& b = GetParam();
    SCOPED_TRACE(b.datei + ":" + std::to_string(b.zeile) + "\n" + b.text);
    if (b.art == "ueberspringen") GTEST_SKIP() << b.datei << ":" << b.zeile << ": " << b.wert;
    Tempordner tmp{"readme"};
    const fs::path arbeit = tmp / "sudlino";
    bauKopie(arbeit);
    if (b.art == "kbh") {
        const fs::path kbh = fs::weakly_canonical(fs::path(SUDLINO_QUELLEN) / ".." / "shared" / "kbh" /
                                                  "kb_daten_schliene.sqlite");
        if (fs::exists(kbh)) {
            fs::copy_file(kbh, arbeit / "kb_daten.sqlite");
        } else {
            const fs::path db = schreibeKbh(arbeit / "kb_daten.sqlite", Kbh::Sammlung);
            fuehreSqlAus(db, "UPDATE Sud SET ID = 89 WHERE ID = 42; UPDATE Rasten SET SudID = 89 WHERE SudID = 42;"
                             "UPDATE Hopfengaben SET SudID = 89 WHERE SudID = 42;"
                             "UPDATE Malzschuettung SET SudID = 89 WHERE SudID = 42;");
        }
    }
    fs::create_directories(tmp / "lauf");
    ::chmod((tmp / "lauf").c_str(), 0700);
    const std::map<std::string, std::string> umgebung = {
        {"HOME", (tmp / "home").string()},         {"XDG_DATA_HOME", (tmp / "daten").string()},
        {"XDG_CONFIG_HOME", (tmp / "konfig").string()}, {"XDG_RUNTIME_DIR", (tmp / "lauf").string()},
        {"QT_QPA_PLATFORM", "offscreen"}};

    std::string skript = "cd " + zitiert(arbeit.string()) + "\n";
    if (b.art == "nebeneinander") {
        // Each command in a session of its own, so that ending it ends what it started.
        const std::string sekunden = b.wert.empty() ? "10" : b.wert;
        skript += "pids=()\n";
        for (const auto& befehl : befehle(b.text)) skript += "setsid bash -c " + zitiert(befehl) + " & pids+=($!)\n";
        skript += "sleep " + sekunden + "\nrc=0\nfor p in \"${pids[@]}\"; do\n"
                  "  if kill -0 \"$p\" 2>/dev/null; then kill -TERM -- -\"$p\" 2>/dev/null; wait \"$p\" || true\n"
                  "  else wait \"$p\" || { echo \"Befehl $p endete mit $?\" >&2; rc=1; }; fi\n"
                  "done\nexit $rc\n";
    } else {
        skript += "set -euo pipefail\n" + b.text;
    }
    schreibeRoh(tmp / "block.sh", skript);
    const Ergebnis e = fuehreAus({"/usr/bin/timeout", "600", "/bin/bash", (tmp / "block.sh").string()}, umgebung);
    EXPECT_EQ(e.code, 0) << "Ausgabe:\n" << e.aus.substr(0, 4000) << "\nFehler:\n" << e.fehler.substr(0, 4000);
}

INSTANTIATE_TEST_SUITE_P(Dokumentation, ReadmeBlock, ::testing::ValuesIn(alleBloecke()),
                         [](const ::testing::TestParamInfo<Block>& i) {
                             std::string n = i.param.datei + "_" + std::to_string(i.param.zeile);
                             for (char& c : n)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return n;
                         });
