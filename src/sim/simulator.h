#pragma once
// The headless dry run: the real program (the owner object) on the simulated loop and
// clock, fed by a temperature script, clicked by an action script, its dialogs
// answered by an answer script, its state written as one JSON line per virtual second.
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace sudlino {

class Simulator {
public:
    static constexpr int Erfolg = 0;
    static constexpr int Umgebungsfehler = 1;  // no temporary installation, or the run failed
    static constexpr int Aufruffehler = 2;     // bad option, unreadable recipe or script

    // `daten`: the installed data (Graphics\, Setup\, Temperatur\ …) that each run copies.
    explicit Simulator(std::filesystem::path daten);

    // Arguments without the program name; trace to `aus`, messages to `fehler`.
    int ausfuehren(const std::vector<std::string>& argumente, std::ostream& aus, std::ostream& fehler) const;

private:
    std::filesystem::path daten_;
};

// The installed data: the program's own folder if it holds "Graphics", else `ersatz`.
std::filesystem::path datenverzeichnis(const std::filesystem::path& programmordner,
                                       const std::filesystem::path& ersatz);

}  // namespace sudlino
