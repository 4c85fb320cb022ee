#pragma once
// Switch scripts, one to switch each output on and one to switch it off: every call
// starts four of them, in the order Ruehrwerk, Heizung, Alarm, Pumpe, 50 ms apart. The
// gaps are timed steps on the loop; a call that comes while a round runs makes one more
// round afterwards, and every file started takes the newest states. A script still
// running from an earlier round is not started again beside itself, so one that hangs
// does not pile up a process a second.
#include <array>
#include <optional>
#include <set>
#include <string>
#include <sys/types.h>
#include <unordered_map>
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
    Batchausgabe(Schleife& schleife, Programmstarter& starter, Meldungen& meldungen,
                 const std::array<std::string, 8>& dateien);

    void senden(const Relaiswerte& w) override;
    bool beschaeftigt() const { return runde_; }
    // The loop runs no more: the rest of the round starts now, without the gaps.
    bool abschliessen(int hoechstensMs) override;

    Timer& schrittTimer() { return schritt_; }

private:
    void schritt();
    // Starts the round's next file; false when the round (and a further one asked for) is over.
    bool naechsteStarten(std::vector<std::string>& gescheitert);
    void fehlschlag(const std::string& datei);

    Programmstarter& starter_;
    Meldungen& meldungen_;
    const std::array<std::string, 8>& dateien_;
    Timer schritt_;
    Relaiswerte neueste_;
    bool runde_ = false;
    bool nochmal_ = false;
    size_t naechste_ = 0;
    std::unordered_map<std::string, pid_t> laufend_;
    std::set<std::string> offeneHinweise_;
};

}  // namespace sudlino
