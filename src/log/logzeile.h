#pragma once
// One sample of the brew log: date, time, the three output flags, the pending brewer
// call, actual and target temperature, each field followed by ";".
// Example: 16.12.2024;14:03:05;1;0;0;0;62.5;65;
#include <cstdint>
#include <string>
#include <string_view>

#include "base/datumzeit.h"
#include "base/uhr.h"
#include "core/aktoren.h"
#include "core/brauprozess.h"

namespace sudlino {

// The shortest decimal of at most 15 significant digits, "." whatever the locale.
std::string logZahl(double x);

struct LogZeile {
    DatumZeit zeit;
    bool heizung = false, ruehrwerk = false, drittesRelais = false, alarm = false;
    double ist = 0.0, soll = 0.0;

    // The state at this moment. The alarm column follows the pending brewer call, not the
    // pulsing alarm output.
    static LogZeile aus(const Brauprozess& bp, const Messwerte& mw, const Aktoren& aktoren, const Uhr& uhr);

    // The line without its CR LF (all ASCII).
    std::string text() const;
};

// The line the brew log gets where lines had to be dropped (a disk full for longer than
// the log keeps lines in memory), before the lines written late; readers skip it.
inline constexpr std::string_view Lueckenmarke = "Lücke im Log: ";
std::string lueckenzeile(uint64_t verloren, uint64_t nachgetragen);

}  // namespace sudlino
