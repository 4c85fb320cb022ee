#pragma once
// What a run of the dry run lets a seeded fault brew (--stoerungen) do to it and see of
// it. The run calls these at the points named; the defaults change nothing, which is
// every other run.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/simschleife.h"
#include "base/uhr.h"
#include "sim/kessel.h"
#include "sim/simoptionen.h"
#include "ui/sudlino.h"

namespace sudlino {

class Laufeingriffe {
public:
    virtual ~Laufeingriffe() = default;

    // The program is made, not yet started up (virtual time only); `abbrechen` puts its
    // line (if any) into the trace and ends the run within the current second.
    virtual void angeschlossen(Sudlino&, SimSchleife&, SimUhr&, std::function<void(const std::string& zeile)> /*abbrechen*/) {}
    // Lines for the trace before the start-up, and at the start of each virtual second
    // (before the kettle's step and the sensor's line), when a fault begins.
    virtual void vorDemStart(std::string& /*spur*/) {}
    virtual void hochgefahren() {}
    virtual void sekunde(int64_t /*sek*/, std::string& /*spur*/) {}
    // The kettle model after its step of that second with the heater relay as it was
    // (only on the kettle model).
    virtual void kesselstand(int64_t /*sek*/, const Kessel&, bool /*heizungEin*/) {}
    // The texts the sensor appends in this second (none: it is silent), given its reading.
    virtual std::vector<std::string> sensortexte(int64_t /*sek*/, const std::string& messwert) { return {messwert}; }
    // A dialog appears: its answer and wait instead of the scripts' answer, or nothing.
    virtual std::optional<Simantwort> antwort(std::string_view /*art*/, const std::string& /*text*/,
                                              const std::array<std::string, 4>* /*knoepfe*/) {
        return std::nullopt;
    }
    // Around every scripted action that the run carries out (not when a dialog holds it).
    virtual void vorAktion(const Simaktion&) {}
    virtual void nachAktion(const Simaktion&, bool /*ausgefuehrt*/) {}
    // The event under way is the run's own work (the trace, the sensor), not the program's.
    virtual void eigenesEreignis() {}
    // The program has ended, every output off (virtual time: the loop may still run on).
    virtual void beendet() {}
    // The program has died: the run ends without its close request and its end.
    virtual bool programmTot() const { return false; }
    // A dialog text as the trace shows it.
    virtual std::string spurtext(std::string text) { return text; }
};

}  // namespace sudlino
