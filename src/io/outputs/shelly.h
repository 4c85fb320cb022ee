#pragma once
// Shelly plugs and relays of the first generation: GET "/relay/0?turn=on&timer=T" on port
// 80, basic authentication when a user name is set. Prepared once with
// "/settings/relay/0?default_state=off" (off after a power cut). Every "on" starts the
// one-shot timer anew; the answer's "timer_remaining" shows that it did.
#include "io/outputs/steckdose.h"

namespace sudlino {

extern const Zeitgeberregeln Shellyregeln;
struct Shelly : Zeitgeberdose {
    static constexpr int Port = 80;
    Shelly() : Zeitgeberdose(Steckdosentyp::Shelly, Shellyregeln) {}
};

}  // namespace sudlino
