#pragma once
// Switch scripts, one to switch each output on and one to switch it off: every call
// starts four of them, in the order Ruehrwerk, Heizung, Alarm, Pumpe, 50 ms apart. The
// gaps are timed steps on the loop; a call that comes while a round runs makes one more
// round afterwards, and every file started takes the newest states. An output's script
// that still runs from an earlier round is not started again beside itself while it is
// the last one started for its output, so one that hangs does not pile up a process a
// second, and an off script always follows an on script.
#include <array>
#include <optional>
#include <set>
#include <string>
#include <sys/types.h>
#include <vector>

#include "base/meldungen.h"
#include "base/programmstarter.h"
#include "base/schleife.h"
#include "io/outputs/relaisausgabe.h"

namespace sudlino {

class Batchausgabe : public Ausgabekanal {
public:
    static constexpr int Abstand = 50;  // ms after each started file

    // `dateien`: the eight paths in use (Heizung Ein, Heizung Aus, Rührwerk Ein … Alarm Aus).
    Batchausgabe(Schleife& schleife, Prozessstarter& starter, Meldungen& meldungen,
                 const std::array<std::string, 8>& dateien);

    void senden(const Relaiswerte& w) override;
    bool beschaeftigt() const override { return runde_; }
    // The loop runs no more: the rest of the round starts now, without the gaps.
    bool abschliessen(int hoechstensMs) override;

    Timer& schrittTimer() { return schritt_; }

private:
    void schritt();
    // Starts the round's next file; false when the round (and a further one asked for) is over.
    bool naechsteStarten(std::vector<std::string>& gescheitert);
    void fehlschlag(const std::string& datei);

    Prozessstarter& starter_;
    Meldungen& meldungen_;
    const std::array<std::string, 8>& dateien_;
    Timer schritt_;
    Relaiswerte neueste_;
    bool runde_ = false;
    bool nochmal_ = false;
    size_t naechste_ = 0;
    struct Gestartet {
        std::string datei;
        pid_t pid = 0;
    };
    std::array<Gestartet, 4> zuletzt_;  // per output the file started last
    std::set<std::string> offeneHinweise_;
};

}  // namespace sudlino
