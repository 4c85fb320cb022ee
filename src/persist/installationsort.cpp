#include "persist/installationsort.h"

#include <cstdlib>

#include "base/textdatei.h"

namespace sudlino {

namespace fs = std::filesystem;

namespace {
fs::path mitTrenner(fs::path p) {
    p += fs::path::preferred_separator;
    return p.lexically_normal();
}

bool melde(std::string* fehler, const fs::path& p, const std::error_code& ec) {
    if (fehler) *fehler = p.string() + ": " + ec.message();
    return false;
}
}  // namespace

fs::path benutzerdatenordner() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') return fs::path(xdg) / "sudlino";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local" / "share" / "sudlino";
    return fs::temp_directory_path() / "sudlino";
}

fs::path programmordner() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path(ec) : exe.parent_path();
}

fs::path installierteDaten(const fs::path& programm) {
    std::error_code ec;
    const fs::path ordner = programm.has_filename() ? programm : programm.parent_path();
    const fs::path geteilt = ordner.parent_path() / "share" / "sudlino";
    return fs::is_directory(geteilt, ec) ? geteilt : programm;
}

bool ergaenzeDateien(const fs::path& von, const fs::path& nach, std::string* fehler) {
    std::error_code ec;
    if (!fs::is_directory(von, ec)) return true;
    bool ok = true;
    for (auto it = fs::recursive_directory_iterator(von, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        const fs::path ziel = nach / fs::relative(it->path(), von);
        std::error_code e;
        if (it->is_directory(e)) {
            fs::create_directories(ziel, e);
            if (e) ok = melde(fehler, ziel, e);
        } else if (it->is_regular_file(e) && !fs::exists(fs::symlink_status(ziel, e))) {
            fs::create_directories(ziel.parent_path(), e);
            if (!kopiereDatei(it->path(), ziel, fehler)) ok = false;
        }
    }
    if (ec) return melde(fehler, von, ec);
    return ok;
}

std::optional<Installationsort> ermittleInstallationsort(const std::optional<fs::path>& verzeichnis,
                                                         const fs::path& programm, const fs::path& daten,
                                                         std::string* fehler) {
    std::error_code ec;
    if (verzeichnis) return Installationsort{mitTrenner(fs::absolute(*verzeichnis, ec)), false};
    if (fs::is_directory(programm / "Setup", ec)) return Installationsort{mitTrenner(programm), false};

    const fs::path benutzer = benutzerdatenordner();
    const bool neu = !fs::is_directory(benutzer / "Setup", ec);
    fs::create_directories(benutzer, ec);
    if (ec) {
        melde(fehler, benutzer, ec);
        return std::nullopt;
    }
    // Files added to a later installation reach the user's folder as well.
    ergaenzeDateien(daten, benutzer, fehler);
    fs::create_directories(benutzer / "Setup", ec);
    // A first start reads the factory settings instead of asking to restore a file
    // that never existed.
    const fs::path setup = benutzer / "Setup" / "Setup.txt", standard = benutzer / "Setup" / "Standard_Setup.txt";
    if (neu && !fs::exists(setup, ec) && fs::exists(standard, ec)) kopiereDatei(standard, setup, fehler, Lesbar::NurBesitzer);
    return Installationsort{mitTrenner(benutzer), neu};
}

}  // namespace sudlino
