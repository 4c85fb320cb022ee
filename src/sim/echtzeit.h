#pragma once
// The real loop at the wall clock's pace for the dry run's real-time mode, made by the
// program that runs the dry run (the Qt core loop in sudlino-sim); the simulator itself
// knows no toolkit.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "base/schleife.h"
#include "base/uhr.h"

namespace sudlino {

class Echtzeit {
public:
    virtual ~Echtzeit() = default;
    virtual Schleife& schleife() = 0;
    virtual const Uhr& uhr() = 0;
    // Milliseconds since this object was made.
    virtual uint64_t millisekunden() const = 0;
    // `fn` once, at `ms` after the start (at once if that has passed).
    virtual void einmalig(uint64_t ms, std::function<void()> fn) = 0;
    // Runs the loop until beenden(); its exit code.
    virtual int laufen() = 0;
    virtual void beenden(int code) = 0;
    // The loop runs on for `ms` from inside a handler (a scripted dialog's wait).
    virtual void warten(uint64_t ms) = 0;
    // Ends the innermost warten() now (a dialog answered from the phone).
    virtual void wartenBeenden() = 0;

    // The guardian a run with real devices starts (beside the program).
    std::filesystem::path waechterprogramm;

    // Set by the simulator, called on the loop's thread: SIGTERM, SIGINT or SIGHUP
    // arrived (its number), and an exception escaped a handler (its text; the loop then
    // ends with code 1).
    std::function<void(int signal)> signal = [](int) {};
    std::function<void(const std::string& fehler)> fatal = [](const std::string&) {};
};

}  // namespace sudlino
