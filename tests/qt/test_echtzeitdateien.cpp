// The real-time dry run on an installation whose files are swapped while it runs: the
// temperature file becomes a FIFO or a link to /dev/zero and the program keeps ticking,
// switching and telling why it reads nothing; a second dry run on the same installation
// ends at once and touches no file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "gemeinsam/schaltinstallation.h"

using namespace sudlino;
namespace fs = std::filesystem;

namespace {

struct Echtzeitlauf : test::Schaltinstallation {
    pid_t lauf = -1;

    void TearDown() override {
        if (lauf <= 0) return;
        ::kill(lauf, SIGCONT);
        ::kill(lauf, SIGTERM);
        endeAbwarten(lauf);
    }
    // The dry run in real time with the switch scripts, writing 20 °C into the temperature
    // file every second, the red label in every state line.
    void starten() {
        lauf = starte(SUDLINO_SIM,
                      {"--echtzeit", "--geraete", "--verzeichnis", t.pfad.string(), "--temperatur", "0:20",
                       "--beobachte", "LabelSpeicherfehler", "--dauer", "600"},
                      {}, t / "spur");
        ASSERT_GT(lauf, 0);
    }
    std::vector<std::string> zustaende() const {
        std::vector<std::string> z;
        for (auto& zeile : zerlegeZeilen(test::leseRoh(t / "spur")))
            if (zeile.find("\"Zustand\"") != std::string::npos) z.push_back(std::move(zeile));
        return z;
    }
    static long sekunde(const std::string& zeile) { return std::stol(zeile.substr(zeile.find(':') + 1)); }
    // The second of the last state line that shows the red label with the unreadable
    // temperature file, if the last line shows it.
    std::optional<long> lesefehlerSeit() const {
        const auto z = zustaende();
        if (z.empty()) return std::nullopt;
        const std::string& letzte = z.back();
        const auto label = letzte.find("\"LabelSpeicherfehler\"");
        if (label == std::string::npos) return std::nullopt;
        const std::string feld = letzte.substr(label);
        if (feld.find("Temperaturdatei nicht lesbar: ") == std::string::npos ||
            feld.find("\"sichtbar\":true") == std::string::npos)
            return std::nullopt;
        return sekunde(letzte);
    }
    long letzteSekunde() const {
        const auto z = zustaende();
        return z.empty() ? -1 : sekunde(z.back());
    }
    // The one file the run writes in Temperatur/.
    std::optional<fs::path> temperaturdatei() const {
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(t / "Temperatur", ec))
            if (e.is_regular_file()) return e.path();
        return std::nullopt;
    }
};

// Every file below the installation with its bytes and its time of change, but for the
// output files of the runs the test started.
std::map<std::string, std::pair<std::string, int64_t>> abbild(const fs::path& wurzel) {
    std::map<std::string, std::pair<std::string, int64_t>> a;
    for (const auto& e : fs::recursive_directory_iterator(wurzel)) {
        if (e.path() == wurzel / "stderr" || e.path() == wurzel / "spur") continue;
        struct stat st {};
        if (::lstat(e.path().c_str(), &st) != 0) continue;
        const int64_t zeit = int64_t{st.st_mtim.tv_sec} * 1'000'000'000 + st.st_mtim.tv_nsec;
        a[e.path().string()] = {S_ISREG(st.st_mode) ? test::leseRoh(e.path()) : std::string(), zeit};
    }
    return a;
}

}  // namespace

TEST_F(Echtzeitlauf, TemperaturdateiAlsFifoOderGeraetHaeltDenTaktNichtAuf) {
    starten();
    ASSERT_TRUE(test::warteBis([&] { return letzteSekunde() >= 2 && temperaturdatei(); }, 30000)) << fehlerausgabe();
    const fs::path datei = *temperaturdatei();
    EXPECT_FALSE(lesefehlerSeit());

    struct Fall {
        const char* name;
        bool (*ersetzen)(const fs::path&);
    };
    const Fall faelle[] = {
        {"FIFO", [](const fs::path& p) { return ::mkfifo(p.c_str(), 0600) == 0; }},
        {"/dev/zero", [](const fs::path& p) { return ::symlink("/dev/zero", p.c_str()) == 0; }},
    };
    for (const auto& f : faelle) {
        ASSERT_TRUE(fs::remove(datei)) << f.name;
        ASSERT_TRUE(f.ersetzen(datei)) << f.name;
        ASSERT_TRUE(test::warteBis([&] { return lesefehlerSeit().has_value(); }, 20000)) << f.name << fehlerausgabe();
        const long seit = *lesefehlerSeit();
        const size_t bisher = geschaltet().size();
        // The tick goes on: state lines every second, the scripts started again, the label stays.
        EXPECT_TRUE(test::warteBis([&] { return lesefehlerSeit() >= seit + 3; }, 20000)) << f.name;
        EXPECT_GT(geschaltet().size(), bisher) << f.name;
        EXPECT_EQ(test::leseRoh(t / "stderr"), "") << f.name;

        // The file back: the run writes it again and the label loses the reason.
        ASSERT_TRUE(fs::remove(datei)) << f.name;
        EXPECT_TRUE(test::warteBis([&] { return letzteSekunde() > seit + 3 && !lesefehlerSeit(); }, 20000)) << f.name;
    }
}

TEST_F(Echtzeitlauf, ZweiterLaufAufDerselbenInstallationEndetOhneEineDateiAnzufassen) {
    starten();
    ASSERT_TRUE(test::warteBis([&] { return letzteSekunde() >= 2; }, 30000)) << fehlerausgabe();
    // Held still, the first run writes nothing meanwhile, and keeps its lock.
    ASSERT_EQ(::kill(lauf, SIGSTOP), 0);
    const auto vorher = abbild(t.pfad);

    const fs::path aus = t.pfad.parent_path() / (t.pfad.filename().string() + ".zweiter");
    const pid_t zweiter = starte(SUDLINO_SIM, {"--verzeichnis", t.pfad.string(), "--aktion", "1:start", "--dauer", "5"},
                                 {}, aus);
    ASSERT_GT(zweiter, 0);
    EXPECT_EQ(endeAbwarten(zweiter), 1);
    EXPECT_NE(fehlerausgabe().find("Sudlino läuft bereits für dieses Verzeichnis."), std::string::npos)
        << fehlerausgabe();
    const auto zeilen = zerlegeZeilen(test::leseRoh(aus));
    fs::remove(aus);
    ASSERT_EQ(zeilen.size(), 1u);
    EXPECT_NE(zeilen[0].find("\"Text\":\"Sudlino läuft bereits für dieses Verzeichnis.\""), std::string::npos)
        << zeilen[0];
    EXPECT_EQ(abbild(t.pfad), vorher);

    ASSERT_EQ(::kill(lauf, SIGCONT), 0);
    const long stand = letzteSekunde();
    EXPECT_TRUE(test::warteBis([&] { return letzteSekunde() > stand; }, 20000));
}
