#pragma once
// The program's side of the guardian: it starts `sudlino-waechter` (its own session, the
// other end of a socket pair on descriptor 3) before the first output goes out, tells it
// the channels whenever they changed and the heartbeat limit, beats once a second and
// says goodbye after the ordered end. A crash signal tells it at once, before the core
// dump. The guardian's death (its end closes) shows the red label "Notabschaltung nicht
// bereit" and a new one is started; its word that it switched everything off for a
// freeze reaches the program before the next send.
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "base/installation.h"
#include "base/meldungen.h"
#include "base/schleife.h"
#include "base/uhr.h"
#include "base/warnanzeige.h"
#include "core/einstellungen.h"

namespace sudlino {

inline constexpr const char* WaechterNichtBereit = "Notabschaltung nicht bereit";
inline constexpr int HerzschlagMin = 2, HerzschlagMax = 600;

class Waechteranbindung {
public:
    // Registers the check of line 131.
    Waechteranbindung(Schleife& schleife, const Uhr& uhr, Einstellungen& einst, const Installation& inst,
                      Warnanzeige& warnungen, Meldungen& meldungen);
    // Closes our end: without the goodbye before, the guardian switches everything off.
    ~Waechteranbindung();
    Waechteranbindung(const Waechteranbindung&) = delete;
    Waechteranbindung& operator=(const Waechteranbindung&) = delete;

    // Once a second while a guardian is wanted: the beat, what the guardian said, a new
    // guardian after the old one died.
    Timer WaechterTimer;

    // The guardian's program; until it is set no guardian runs (a dry run in virtual time,
    // the tests of the logic).
    void setzeProgramm(std::filesystem::path programm) { programm_ = std::move(programm); }
    // In place of the program, a guardian of one's own (the fault brews' in virtual time):
    // it gets the other end of the pair (to keep it, it takes a copy) and gives a process
    // id, or none when it cannot start.
    void setzeStarter(std::function<std::optional<pid_t>(int ende)> starter) { starter_ = std::move(starter); }
    // Before every send to the channels: the guardian runs and knows the channels, and what
    // it said has been heard.
    void vorAusgabe();
    // The ordered end, after every output went off and was delivered.
    void abschied();
    // The guardian runs and has answered.
    bool bereit() const { return bereit_; }
    pid_t pid() const { return pid_; }
    // The guardian switched everything off because the program had stood still this many
    // seconds (measured from its last beat).
    std::function<void(int sekunden)> stillstand = [](int) {};
    // The parallel port's claimed descriptor and its connection count (LPTAusgabe), handed
    // to the guardian whenever it is a new one.
    std::function<std::pair<int, uint64_t>()> parallelport = [] { return std::pair<int, uint64_t>{-1, 0}; };
    // Line 131: a whole number of 2 … 600 seconds, else "10" with "Unerlaubte Eingabe!".
    void HerzschlagPruefen();

private:
    bool starten();
    bool angeschlossen(int fd, pid_t pid);
    void schlagen();
    void lesen();
    bool senden(char art, std::string_view inhalt = {});
    void verloren();
    void planSenden();
    void schliessen();

    Schleife& schleife_;
    const Uhr& uhr_;
    Einstellungen& einst_;
    const Installation& inst_;
    Warnanzeige& warnungen_;
    Meldungen& meldungen_;
    std::filesystem::path programm_;
    std::function<std::optional<pid_t>(int)> starter_;
    bool gewuenscht() const { return !programm_.empty() || starter_; }
    int fd_ = -1;
    pid_t pid_ = 0;
    bool bereit_ = false;
    bool abgemeldet_ = false;
    uint64_t planstand_ = UINT64_MAX;
    std::string plan_;
    int grenze_ = 0;
    uint64_t portGesendet_ = 0;
    uint32_t letzterSchlag_ = 0;
};

}  // namespace sudlino
