#pragma once
// The headless dry run: the real program (the owner object) on the simulated loop and
// clock, fed by a temperature script, clicked by an action script, its dialogs
// answered by an answer script, its state written as one JSON line per virtual second.
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace sudlino {

class Echtzeit;

class Simulator {
public:
    static constexpr int Erfolg = 0;
    static constexpr int Umgebungsfehler = 1;  // no temporary installation, or the run failed
    static constexpr int Aufruffehler = 2;     // bad option, unreadable recipe or script
    static constexpr int Verletzung = 3;       // a fault brew broke an invariant

    // `daten`: the installed data (Graphics\, Setup\, Temperatur\ …) that each run copies.
    // `echtzeit` makes the real loop of a run with --echtzeit; without it such a run is a
    // bad call.
    explicit Simulator(std::filesystem::path daten, std::function<std::unique_ptr<Echtzeit>()> echtzeit = {});

    // Arguments without the program name; trace to `aus`, messages to `fehler`.
    int ausfuehren(const std::vector<std::string>& argumente, std::ostream& aus, std::ostream& fehler) const;

private:
    // --regelguete: one run per heater mode (and per candidate of the sweep), one line each.
    int regelguete(const std::vector<std::string>& argumente, std::ostream& aus, std::ostream& fehler) const;

    std::filesystem::path daten_;
    std::function<std::unique_ptr<Echtzeit>()> echtzeit_;
};

// The installed data: the program's own folder if it holds "Graphics", else `ersatz`.
std::filesystem::path datenverzeichnis(const std::filesystem::path& programmordner,
                                       const std::filesystem::path& ersatz);

}  // namespace sudlino
