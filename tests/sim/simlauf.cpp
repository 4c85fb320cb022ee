/*
 * Runs the simulator inside the test process and hands its output back as lines whose fields tests
 * pick out by name. simuliere captures both streams, feld cuts one raw value from a line, and
 * istSpur and spurzeilen use it to keep the state lines. An Ordner holds the input files that
 * kleineInstallation and rezept write, so it must outlive the run that reads them.
 */
#include "sim/simlauf.h"

#include <unistd.h>

#include <fstream>
#include <sstream>

#include "persist/rezeptdatei.h"
#include "sim/simulator.h"

namespace simtest {

namespace fs = std::filesystem;

// Temperatur stays empty. copy_file throws when its target exists, so this works once per folder.
fs::path kleineInstallation(const Ordner& o) {
    const fs::path ziel = o.pfad() / "Sudlino";
    for (const char* ordner : {"Setup", "Temperatur"}) fs::create_directories(ziel / ordner);
    fs::copy_file(fs::path(SUDLINO_DATEN) / "Setup" / "Standard_Setup.txt", ziel / "Setup" / "Setup.txt");
    fs::copy_file(fs::path(SUDLINO_DATEN) / "Setup" / "settings.txt", ziel / "Setup" / "settings.txt");
    return ziel;
}

Ergebnis simuliere(const std::vector<std::string>& argumente, const fs::path& daten) {
    std::ostringstream aus, fehler;
    Ergebnis e;
    e.code = sudlino::Simulator(daten).ausfuehren(argumente, aus, fehler);
    std::istringstream zeilen(aus.str());
    for (std::string z; std::getline(zeilen, z);) e.zeilen.push_back(z);
    e.fehler = fehler.str();
    return e;
}

std::string feld(const std::string& zeile, std::string_view name) {
    // The opening quote belongs to the key, so a search for Dialog does not match Dateidialog. No
    // space may follow the colon.
    const std::string schluessel = "\"" + std::string(name) + "\":";
    const auto p = zeile.find(schluessel);
    if (p == std::string::npos) return {};
    size_t i = p + schluessel.size(), ende = i;
    if (zeile[i] == '"') {
        // A backslash skips the character after it, so an escaped quote does not end the text.
        for (ende = i + 1; zeile[ende] != '"'; ++ende)
            if (zeile[ende] == '\\') ++ende;
        ++ende;
    } else if (zeile[i] == '[' || zeile[i] == '{') {
        // Arrays and objects, nested too; brackets inside texts do not count.
        int tiefe = 0;
        for (ende = i; ende < zeile.size(); ++ende) {
            const char c = zeile[ende];
            if (c == '"') {
                for (++ende; zeile[ende] != '"'; ++ende)
                    if (zeile[ende] == '\\') ++ende;
            } else if (c == '[' || c == '{') {
                ++tiefe;
            } else if ((c == ']' || c == '}') && --tiefe == 0) {
                break;
            }
        }
        ++ende;
    } else {
        ende = zeile.find_first_of(",}", i);
    }
    return zeile.substr(i, ende - i);
}

bool istSpur(const std::string& zeile) { return !feld(zeile, "Zustand").empty(); }

std::vector<std::string> spurzeilen(const Ergebnis& e) {
    std::vector<std::string> s;
    for (const auto& z : e.zeilen)
        if (istSpur(z)) s.push_back(z);
    return s;
}

Ordner::Ordner() {
    std::string muster = (fs::temp_directory_path() / "sudlino-test-sim-XXXXXX").string();
    // mkdtemp writes the final name over the X's, so it needs the string's own buffer.
    pfad_ = ::mkdtemp(muster.data());
}

Ordner::~Ordner() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    fs::remove_all(pfad_, ec);
}

fs::path Ordner::schreibe(const std::string& name, const std::string& inhalt) const {
    std::ofstream(pfad_ / name, std::ios::binary) << inhalt;
    return pfad_ / name;
}

fs::path rezept(const Ordner& o, const std::vector<std::pair<int, int>>& rasten,
                const std::function<void(sudlino::Rastplan&)>& anpassen) {
    sudlino::Rastplan plan;
    for (size_t i = 0; i < rasten.size(); ++i) {
        // Rest numbers start at 1: rasten[0] fills plan[1].
        auto& r = plan[static_cast<int>(i) + 1];
        r.Rastwahl = true;
        r.Solltemp = std::to_string(rasten[i].first);
        r.Solldauer = std::to_string(rasten[i].second);
    }
    // Runs last, so a test can override the values set above.
    if (anpassen) anpassen(plan);
    const auto pfad = o.pfad() / "Test.rzt";
    sudlino::RezeptSpeichern(pfad, plan);
    return pfad;
}

}  // namespace simtest
