#pragma once
// Where the installation's files live: a folder named on the command line, else the
// program's own folder when it holds "Setup", else a folder of the user's own, filled
// from the installed data the first time, so that a new user starts with the factory
// settings and nobody needs write access to the program's folder.
#include <filesystem>
#include <optional>
#include <string>

namespace sudlino {

// $XDG_DATA_HOME/sudlino, else ~/.local/share/sudlino.
std::filesystem::path benutzerdatenordner();
// The folder of the running program file.
std::filesystem::path programmordner();
// The installed data of a program in `programm`: <prefix>/share/sudlino when the program
// lies in <prefix>/bin and that folder exists (installed), else the program's own
// folder (the build tree).
std::filesystem::path installierteDaten(const std::filesystem::path& programm);

struct Installationsort {
    std::filesystem::path verzeichnis;  // with a trailing separator
    bool neuAngelegt = false;           // made now from the installed data
};

// "Neue Installation in DIR angelegt", told once when a folder was made.
std::string neueInstallationText(const Installationsort& ort);

// The folder of --verzeichnis: an installation (it holds "Setup") is taken as it is; an
// empty or missing folder becomes a new installation from `daten` with the factory
// settings; a folder that holds other things, or a file, is refused and left as it is.
std::optional<Installationsort> genanntesVerzeichnis(const std::filesystem::path& verzeichnis,
                                                     const std::filesystem::path& daten, std::string* fehler = nullptr);

// `verzeichnis`: the value of --verzeichnis (see genanntesVerzeichnis). `daten`: the installed
// data (Setup, Help, Rezepte, Graphics …) copied into a new per-user folder; files the
// user already has are never overwritten. Nothing when that folder cannot be made.
std::optional<Installationsort> ermittleInstallationsort(const std::optional<std::filesystem::path>& verzeichnis,
                                                         const std::filesystem::path& programm,
                                                         const std::filesystem::path& daten,
                                                         std::string* fehler = nullptr);

// Copies every file of `von` that `nach` lacks; existing files stay untouched.
bool ergaenzeDateien(const std::filesystem::path& von, const std::filesystem::path& nach,
                     std::string* fehler = nullptr);

}  // namespace sudlino
