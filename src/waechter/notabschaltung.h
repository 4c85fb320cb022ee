#pragma once
// "Setup\Notabschaltung.txt": what the guardian did when the program died without saying
// goodbye: when it noticed the death, why, when every output was off and which channel
// answered (for a freeze: when it switched off, and the file goes when the program beats
// again). One "key;value" line each, Windows-1252, CR LF. The next start of the program
// shows it once; other parts (the brew journal) read it with notabschaltungLesen().
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sudlino {

inline constexpr const char* Notabschaltungsdatei = "Setup\\Notabschaltung.txt";

struct Notabschaltung {
    std::string ende;           // "dd.mm.yyyy hh:mm:ss", when the guardian saw the death
    std::string ausgeschaltet;  // the same, when the last channel had been switched off
    std::string grund;
    struct Kanal {
        std::string name;
        bool aus = false;     // answered (its off went out)
        bool belegt = false;  // not: another process (a frozen program) holds the device open
        bool operator==(const Kanal&) const = default;
    };
    std::vector<Kanal> kanaele;
    bool operator==(const Notabschaltung&) const = default;
};

// A channel's state as its line gives it: "aus", "keine Antwort" or Belegttext.
inline constexpr const char* Belegttext = "belegt (noch von einem Programm geöffnet – die Karte lässt sich nicht zweimal öffnen)";
std::string kanalzustand(const Notabschaltung::Kanal& k);
Notabschaltung::Kanal kanalAusZustand(std::string name, std::string_view zustand);

std::vector<std::string> notabschaltungszeilen(const Notabschaltung& n);
// Nothing unless the lines hold both times and no NUL; unknown keys are passed over.
std::optional<Notabschaltung> notabschaltungAusZeilen(const std::vector<std::string>& zeilen);

// The file, if there is one that holds a guardian's report.
std::optional<Notabschaltung> notabschaltungLesen(const std::filesystem::path& datei);
bool notabschaltungSchreiben(const std::filesystem::path& datei, const Notabschaltung& n);

// "Sudlino wurde am … unerwartet beendet; alle Ausgänge wurden um … ausgeschaltet." and
// the channels that did not answer or were held.
std::string notabschaltungstext(const Notabschaltung& n);

// Local date and time of a moment in seconds since the epoch, as the report writes them.
std::string zeitstempel(long long sekunden);

}  // namespace sudlino
