#pragma once
// Plugs with Tasmota firmware: commands by GET "/cm?cmnd=…" on port 80 (user "admin" and
// the web password as query values when one is set). Prepared once with "PowerOnState 0"
// and "PulseTime1 <code>": off after the plug's own power cut, and off by itself T seconds
// after the last "Power1 On", which restarts the pulse timer each time. Two commands, not
// one Backlog: a Backlog runs after its answer, 200 ms a command, so the next "on" could
// come before the pulse time, and its answer does not tell whether the plug took it;
// each of these answers with the value it set. After every "on" the pulse timer is asked
// for ("PulseTime1"), to see that it runs anew.
#include "io/outputs/steckdose.h"

namespace sudlino {

// PulseTime's code of T seconds: tenths up to 11.1 s, seconds + 100 above.
int pulsTimeCode(int sekunden);
// Seconds of a code (also of "Remaining").
double pulsTimeSekunden(double code);

extern const Zeitgeberregeln Tasmotaregeln;
struct Tasmota : Zeitgeberdose {
    static constexpr int Port = 80;
    Tasmota() : Zeitgeberdose(Steckdosentyp::Tasmota, Tasmotaregeln) {}
};

}  // namespace sudlino
