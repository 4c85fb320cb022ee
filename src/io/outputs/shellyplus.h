#pragma once
// Shelly plugs of the second generation and later (Plus, Pro, Gen3): RPC over HTTP on
// port 80, digest authentication (SHA-256, user "admin") when a password is set.
// Prepared once with Switch.SetConfig "initial_state":"off" (off after a power cut).
// Every "on" is Switch.Set with "toggle_after" T, followed by Switch.GetStatus: the
// timer's start must have moved, or it did not run anew.
#include "io/outputs/steckdose.h"

namespace sudlino {

extern const Zeitgeberregeln ShellyPlusregeln;
// `merker` of bewerten: the start of the timer seen last.
struct ShellyPlus : Zeitgeberdose {
    static constexpr int Port = 80;
    ShellyPlus() : Zeitgeberdose(Steckdosentyp::ShellyPlus, ShellyPlusregeln) {}
};

}  // namespace sudlino
