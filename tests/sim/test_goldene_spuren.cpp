// Recorded traces of varied dry runs, compared byte for byte: a change of structure must
// not change what the program does. SUDLINO_SPUREN_AUFNEHMEN=1 records them anew (only
// when a change of behaviour is intended, and then the diff is read line by line).
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "sim/simlauf.h"

namespace fs = std::filesystem;

namespace {

// Must stay above Rezepte and the table of cases. Objects in one source file are initialised from
// top to bottom, and both are built from this text.
const std::string Daten = SUDLINO_DATEN;
const std::string Rezepte = Daten + "/Rezepte/";
// The traces lie in the source tree, not in the build folder, so recording overwrites them there.
const fs::path Spuren = fs::path(SUDLINO_QUELLEN) / "tests/sim/spuren";

struct Fall {
    // Serves as the name of the test and of its trace file. It must be unique and hold only
    // letters, digits and underscores, as GoogleTest demands; a renamed case no longer finds its
    // trace.
    const char* name;
    std::vector<std::string> argumente;
};

// `--verzeichnis` runs get their folder from the test; "VERZEICHNIS" stands for it.
const std::vector<Fall> faelle = {
    {"readme_kochen",
     {"--rezept", Rezepte + "Kochen.rzt", "--kessel", "start=20", "--setze", "Dauerheizen zum Kochen=1", "--aktion",
      "0:start"}},
    {"readme_pils_pause",
     {"--rezept", Rezepte + "Pils.rzt", "--kessel", "start=20", "--aktion", "0:start", "--aktion", "3600:pause",
      "--aktion", "4200:start"}},
    {"weizen_kessel", {"--rezept", Rezepte + "Weizen.rzt", "--kessel", "start=15,liter=40", "--aktion", "0:start"}},
    {"kochen_gepulst",
     {"--rezept", Rezepte + "Kochen.rzt", "--kessel", "start=60,leistung=2000", "--setze", "Kessel-Name=Kessel€€€2",
      "--aktion", "0:start"}},
    {"spruenge_und_minuten",
     {"--rezept", Rezepte + "Pils.rzt", "--temperatur", "0:20,600:70,3000:80", "--aktion", "10:start", "--aktion",
      "300:vor", "--aktion", "400:vor", "--aktion", "500:zurueck", "--aktion", "700:plus1", "--aktion", "800:minus1",
      "--aktion", "900:minus1", "--aktion", "1500:vor", "--aktion", "1600:vor", "--aktion", "2000:stopp"}},
    {"brauerruf_alle_knoepfe",
     {"--rezept", Rezepte + "Kochen.rzt", "--kessel", "start=95", "--brauer",
      "30:alarm,10:ruehrwerk,20:heizung,15:heizung,15:heizung,5:ok", "--aktion", "0:start", "--aktion", "5:alarm",
      "--aktion", "6:alarm"}},
    {"handbetrieb",
     {"--rezept", Rezepte + "Pils.rzt", "--kessel", "start=20", "--aktion", "0:manuell", "--aktion",
      "5:ein-heizung", "--aktion", "60:ein-heizung", "--aktion", "70:ein-pumpe", "--aktion", "80:ein-pumpe",
      "--aktion", "100:start", "--aktion", "200:manuell", "--aktion", "210:hand-heizung", "--aktion",
      "220:ein-heizung", "--aktion", "400:hand-ruehrwerk", "--aktion", "410:ein-ruehrwerk", "--aktion",
      "500:automatik", "--aktion", "600:manuell", "--aktion", "610:hand-alarm", "--aktion", "620:ein-alarm",
      "--aktion", "700:stopp", "--dauer", "800"}},
    {"heizung_ausgefallen_und_sensor_stumm",
     {"--rezept", Rezepte + "Pils.rzt", "--kessel", "start=20,ausfall=900", "--sensor-stumm", "4000", "--aktion",
      "0:start", "--dauer", "4800"}},
    {"heizung_klemmt",
     {"--rezept", Rezepte + "Weizen.rzt", "--kessel", "start=20,klemmt=1500", "--antwort", "durchgehend=3",
      "--aktion", "0:start", "--dauer", "3000"}},
    {"fehlwerte_im_skript",
     {"--rezept", Rezepte + "Kochen.rzt", "--temperatur-datei", "SKRIPT", "--aktion", "0:start", "--dauer", "400"}},
    {"tickumlauf_und_eta",
     {"--rezept", Rezepte + "Pils.rzt", "--kessel", "start=20", "--tick-start", "4294900000", "--start-datum",
      "31.12.2026 23:50:00", "--aktion", "0:start", "--aktion", "30:ansicht", "--aktion", "60:ansicht", "--aktion",
      "90:ansicht", "--aktion", "120:ansicht", "--aktion", "700:ansicht", "--dauer", "1800"}},
    {"kuehlung_und_ruehrwerk",
     {"--rezept", Rezepte + "Weizen.rzt", "--temperatur", "0:80,2400:40,4000:45", "--setze",
      "Rührwerk mit Heizung koppeln=1", "--setze", "Rührzeiteinheit=Minuten", "--aktion", "0:start", "--dauer",
      "4000"}},
    {"simulation_von_hand",
     {"--rezept", Rezepte + "Kochen.rzt", "--aktion", "0:simulation", "--aktion", "1:start", "--aktion",
      "300:simulation", "--dauer", "600"}},
    {"korrupte_einstellungen_wiederhergestellt", {"--verzeichnis", "VERZEICHNIS", "--dauer", "5"}},
    {"korrupte_einstellungen_abgelehnt",
     {"--verzeichnis", "VERZEICHNIS", "--antwort", "korrupt=3", "--dauer", "5"}},
};

// An installation whose Setup.txt was cut short; its safe copy holds another kettle name.
void korrupteInstallation(const fs::path& ziel) {
    // Copies the folders of an installation, since the run needs a complete one of its own that
    // the test may damage.
    for (const char* ordner : {"Graphics", "Rezepte", "Setup", "Temperatur", "Help", "Sound"})
        fs::copy(fs::path(Daten) / ordner, ziel / ordner, fs::copy_options::recursive);
    std::ifstream standard(ziel / "Setup/Standard_Setup.txt", std::ios::binary);
    // The extra brackets keep this from being read as the declaration of a function.
    std::string inhalt((std::istreambuf_iterator<char>(standard)), std::istreambuf_iterator<char>());
    std::string sicherung = inhalt;
    // The literal is split so that the digit is not taken as part of the hex escape before it.
    const auto p = sicherung.find("Kessel-Name;Kessel\x80\x80\x80" "1");
    // 22 is the length of the text searched for: 12 for "Kessel-Name;", 6 for "Kessel", 3 bytes
    // and the digit. The different name shows in the trace which of the two files was used.
    if (p != std::string::npos) sicherung.replace(p, 22, "Kessel-Name;Sudhaus\x80\x80\x80" "7");
    std::ofstream(ziel / "Setup/Save.txt", std::ios::binary) << sicherung;
    // Cutting at half the length leaves the beginning intact and the rest missing.
    std::ofstream(ziel / "Setup/Setup.txt", std::ios::binary) << inhalt.substr(0, inhalt.size() / 2);
}

std::string lauf(const Fall& f) {
    // Lives until the run is over; the folder is removed when the function returns.
    simtest::Ordner o;
    // A copy, so the placeholders in the shared table stay as they are.
    std::vector<std::string> a = f.argumente;
    for (auto& x : a) {
        if (x == "VERZEICHNIS") {
            korrupteInstallation(o.pfad());
            x = o.pfad().string();
        } else if (x == "SKRIPT") {
            // Among readable temperatures stand abc, an empty value and 1e3, as well as 85.0
            // beside 85.00. The recorded trace holds how each of them is taken, so changing a line
            // here requires a new recording.
            x = o.schreibe("skript.txt",
                           "0;20.0\n30;45.5\n40;85.0\n41;46.0\n60;abc\n61;\n62;47.0\n100;85.00\n101;85.0\n"
                           "102;86.0\n150;98.0\n200;99.5\n260;1e3\n261;99.0\n")
                    .string();
        }
    }
    const auto e = simtest::simuliere(a);
    // The exit code and the error text come first, so a change in either shows up even when the
    // lines stay the same.
    std::string text = "code " + std::to_string(e.code) + "\n" + e.fehler;
    for (const auto& z : e.zeilen) text += z + "\n";
    return text;
}

bool schreibeGz(const fs::path& pfad, const std::string& text) {
    // Binary, with the highest compression level.
    gzFile f = gzopen(pfad.c_str(), "wb9");
    if (!f) return false;
    // gzwrite returns the number of bytes taken, and 0 on an error.
    const bool ok = gzwrite(f, text.data(), static_cast<unsigned>(text.size())) == static_cast<int>(text.size());
    // Closing stands first so that it happens after a failed write as well. It also writes out
    // what is still buffered, so its result counts.
    return gzclose(f) == Z_OK && ok;
}

// Empty when the file cannot be opened or read, which keeps a missing trace apart from an empty
// one.
std::optional<std::string> leseGz(const fs::path& pfad) {
    gzFile f = gzopen(pfad.c_str(), "rb");
    if (!f) return std::nullopt;
    std::string text;
    char puffer[65536];
    int n;
    while ((n = gzread(f, puffer, sizeof puffer)) > 0) text.append(puffer, static_cast<size_t>(n));
    gzclose(f);
    // gzread ends the loop with 0 at the end of the data and with a negative number on an error.
    // In the second case the part read so far is thrown away.
    if (n < 0) return std::nullopt;
    return text;
}

// The first line in which the two traces differ, for the message.
std::string ersterUnterschied(const std::string& soll, const std::string& ist) {
    // One offset is enough for both texts, because the loop goes on only while all lines so far
    // were equal.
    size_t a = 0, nr = 1;
    while (true) {
        const size_t es = soll.find('\n', a), ei = ist.find('\n', a);
        const std::string zs = soll.substr(a, es == std::string::npos ? std::string::npos : es - a);
        const std::string zi = ist.substr(a, ei == std::string::npos ? std::string::npos : ei - a);
        // Also ends when either text has no further line break. If one trace merely stops early,
        // its next line is empty and differs from the other's.
        if (zs != zi || es == std::string::npos || ei == std::string::npos)
            return "Zeile " + std::to_string(nr) + "\n  soll: " + zs.substr(0, 600) + "\n  ist:  " + zi.substr(0, 600);
        // At most the length of either text, so substr cannot throw in the next round.
        a = es + 1;
        ++nr;
    }
}

// GoogleTest finds this function through the type's namespace and prints the name; otherwise it
// would show the bytes of the struct.
void PrintTo(const Fall& f, std::ostream* os) { *os << f.name; }

class GoldeneSpur : public testing::TestWithParam<Fall> {};

TEST_P(GoldeneSpur, BleibtByteFuerByteGleich) {
    const Fall& f = GetParam();
    const std::string ist = lauf(f);
    const fs::path datei = Spuren / (std::string(f.name) + ".jsonl.gz");
    // Only the presence of the variable counts, so even the value 0 records.
    if (std::getenv("SUDLINO_SPUREN_AUFNEHMEN")) {
        ASSERT_TRUE(schreibeGz(datei, ist)) << datei;
        // Reported as skipped and not as passed, since nothing was compared.
        GTEST_SKIP() << "aufgenommen: " << datei;
    }
    const auto soll = leseGz(datei);
    // Stops the test before the missing text is dereferenced below.
    ASSERT_TRUE(soll) << "keine Spur: " << datei;
    // The same run twice gives the same bytes, or the comparison would mean nothing.
    if (*soll != ist) FAIL() << f.name << ": " << ersterUnterschied(*soll, ist);
}

// Names the tests after the cases instead of numbering them, so a single one can be picked by its
// name.
INSTANTIATE_TEST_SUITE_P(Laeufe, GoldeneSpur, testing::ValuesIn(faelle),
                         [](const testing::TestParamInfo<Fall>& i) { return std::string(i.param.name); });

}  // namespace
