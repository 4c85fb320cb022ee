/*
 * Picks the folder the program works in and fills it from the installed data where needed.
 * ermittleInstallationsort takes the first case that applies, and a named folder that is refused
 * does not fall through to the others. A new folder and the per-user folder go through fuelle,
 * which adds missing files with ergaenzeDateien and gives a new installation its Setup.txt. An
 * existing installation that was named, or that lies beside the program, is returned without a
 * change. The sign of an installation is a folder "Setup" inside it.
 */
#include "persist/installationsort.h"

#include <cstdlib>

#include "base/systemfehler.h"
#include "base/textdatei.h"

namespace sudlino {

namespace fs = std::filesystem;

namespace {
// Adding the separator before normalising leaves exactly one at the end: "/opt/sud" and
// "/opt/sud/" both give "/opt/sud/".
fs::path mitTrenner(fs::path p) {
    p += fs::path::preferred_separator;
    return p.lexically_normal();
}

// The constant false lets a caller report and fail in one step. A later report replaces an earlier
// one in `fehler`.
bool melde(std::string* fehler, const fs::path& p, const std::error_code& ec) {
    if (fehler) *fehler = p.string() + ": " + systemfehlertext(ec);
    return false;
}

// Missing files from the installed data; on a first start the factory settings too, so
// that it reads them instead of asking to restore a file that never existed.
void fuelle(const fs::path& ordner, const fs::path& daten, bool neu, std::string* fehler) {
    std::error_code ec;
    ergaenzeDateien(daten, ordner, fehler);
    // Made even if the data brought no such folder, because the next start recognises the
    // installation by it.
    fs::create_directories(ordner / "Setup", ec);
    const fs::path setup = ordner / "Setup" / "Setup.txt", standard = ordner / "Setup" / "Standard_Setup.txt";
    // ergaenzeDateien leaves Setup.txt out, so a first one comes from here. An existing one is
    // kept, and with `neu` false a missing one stays missing.
    if (neu && !fs::exists(setup, ec) && fs::exists(standard, ec)) kopiereDatei(standard, setup, fehler, Lesbar::NurBesitzer);
}

// "Setup" in any case, as the installation finds its files.
bool haeltInstallation(const fs::path& ordner) {
    // Only direct entries count, and a folder that cannot be listed is treated as holding no
    // installation.
    std::error_code ec;
    for (auto it = fs::directory_iterator(ordner, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::string name = it->path().filename().string();
        // Lowers A to Z only, so "SETUP" and "Setup" both match; other bytes stay as they are.
        for (char& c : name) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
        if (name == "setup" && it->is_directory(ec)) return true;
    }
    return false;
}
}  // namespace

std::string neueInstallationText(const Installationsort& ort) {
    return "Neue Installation in " + ort.verzeichnis.string() + " angelegt";
}

std::optional<Installationsort> genanntesVerzeichnis(const fs::path& verzeichnis, const fs::path& daten,
                                                     std::string* fehler) {
    std::error_code ec;
    const fs::path ordner = fs::absolute(verzeichnis, ec);
    const auto art = fs::status(ordner, ec).type();  // a missing folder sets `ec` as well
    // Without this the missing folder, which is a permitted case, would look like a failure in the
    // test of `ec` below.
    ec.clear();
    if (art == fs::file_type::directory && haeltInstallation(ordner))
        return Installationsort{mitTrenner(ordner), false};
    // is_empty is asked only for a directory. If it fails, `ec` is set and the folder is refused
    // like a filled one.
    const bool leer = art == fs::file_type::not_found || (art == fs::file_type::directory && fs::is_empty(ordner, ec));
    if (!leer || ec) {
        if (fehler)
            *fehler = ordner.string() + (art == fs::file_type::directory
                                             ? " ist nicht leer und enthält keine Installation (kein Ordner Setup); "
                                               "er wird nicht verändert. Bitte einen leeren oder neuen Ordner angeben."
                                             : " ist kein Ordner.");
        return std::nullopt;
    }
    fs::create_directories(ordner, ec);
    if (ec) {
        melde(fehler, ordner, ec);
        return std::nullopt;
    }
    fuelle(ordner, daten, true, fehler);
    return Installationsort{mitTrenner(ordner), true};
}

fs::path benutzerdatenordner() {
    // A relative or empty value is passed over, so that it cannot make the place depend on the
    // current directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') return fs::path(xdg) / "sudlino";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local" / "share" / "sudlino";
    return fs::temp_directory_path() / "sudlino";
}

fs::path programmordner() {
    std::error_code ec;
    // The link names the program file itself; if it cannot be read, the current directory stands
    // in.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path(ec) : exe.parent_path();
}

fs::path installierteDaten(const fs::path& programm) {
    std::error_code ec;
    // A trailing separator has to go first: "/usr/bin/" becomes "/usr/bin", whose parent leads to
    // "/usr/share/sudlino". Without this step the search would look in "/usr/bin/share/sudlino".
    const fs::path ordner = programm.has_filename() ? programm : programm.parent_path();
    const fs::path geteilt = ordner.parent_path() / "share" / "sudlino";
    return fs::is_directory(geteilt, ec) ? geteilt : programm;
}

namespace {
// In the build tree the data shares its folder with the programs and with what a run
// from there writes; neither is part of it.
bool gehoertZuDenDaten(const fs::directory_entry& e, int tiefe) {
    std::error_code ec;
    // Depth 0 means directly in the source folder, where only folders pass. The name rules below
    // hold at every depth: "log_7.pdf" is left out, "log_7.txt" is not.
    if (tiefe == 0 && !e.is_directory(ec)) return false;
    const std::string name = e.path().filename().string();
    for (const char* laufdatei : {"Setup.txt", "Save.txt", "Zusatz.txt", "Zusatz_Save.txt", "log.txt", "Settings.txt",
                                  "temp.log"})
        if (name == laufdatei) return false;
    // A brew's log and the brew sheet beside it.
    return !(name.starts_with("log_") && (name.ends_with(".log") || name.ends_with(".pdf")));
}
}  // namespace

bool ergaenzeDateien(const fs::path& von, const fs::path& nach, std::string* fehler) {
    std::error_code ec;
    // A source that does not exist is no failure; there is just nothing to add.
    if (!fs::is_directory(von, ec)) return true;
    bool ok = true;
    for (auto it = fs::recursive_directory_iterator(von, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (!gehoertZuDenDaten(*it, it.depth())) {
            // Otherwise the walk would enter the rejected folder and copy files in it whose own
            // names pass.
            if (it->is_directory(ec)) it.disable_recursion_pending();
            continue;
        }
        const fs::path ziel = nach / fs::relative(it->path(), von);
        // A separate code, because `ec` steers the loop: a failure on one entry stored there would
        // end the walk for all the rest.
        std::error_code e;
        if (it->is_directory(e)) {
            fs::create_directories(ziel, e);
            if (e) ok = melde(fehler, ziel, e);
        } else if (it->is_regular_file(e) && !fs::exists(fs::symlink_status(ziel, e))) {
            // Reached only when nothing stands at the target. symlink_status does not follow
            // links, so even a dangling link counts as present and is left alone.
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
    if (verzeichnis) return genanntesVerzeichnis(*verzeichnis, daten, fehler);
    if (fs::is_directory(programm / "Setup", ec)) return Installationsort{mitTrenner(programm), false};

    const fs::path benutzer = benutzerdatenordner();
    // Has to be asked before fuelle, which creates "Setup"; afterwards each folder would look old
    // and a new user would get no Setup.txt.
    const bool neu = !fs::is_directory(benutzer / "Setup", ec);
    fs::create_directories(benutzer, ec);
    if (ec) {
        melde(fehler, benutzer, ec);
        return std::nullopt;
    }
    // Files added to a later installation reach the user's folder as well.
    fuelle(benutzer, daten, neu, fehler);
    return Installationsort{mitTrenner(benutzer), neu};
}

}  // namespace sudlino
