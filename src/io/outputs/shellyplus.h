#pragma once
// Shelly plugs of the second generation and later (Plus, Pro, Gen3): RPC over HTTP on
// port 80, digest authentication (SHA-256, user "admin") when a password is set.
// Prepared once with Switch.SetConfig "initial_state":"off" (off after a power cut).
// Every "on" is Switch.Set with "toggle_after" T, followed by Switch.GetStatus: the
// timer's start must have moved, or it did not run anew.
#include "io/outputs/steckdose.h"

namespace sudlino {

class ShellyPlus : public Steckdosenart {
public:
    static constexpr int Port = 80;

    Steckdosentyp typ() const override { return Steckdosentyp::ShellyPlus; }
    std::vector<HttpAnfrage> einrichtung(const Steckdose& d) const override;
    bool eingerichtet(const Steckdose& d, const HttpErgebnis& a) const override;
    std::vector<HttpAnfrage> schaltanfragen(const Steckdose& d, bool ein) const override;
    // `merker`: the start of the timer seen last.
    Befund bewerten(const Steckdose& d, bool ein, bool mitEinrichtung, std::span<const HttpErgebnis> antworten,
                    double& merker) const override;
};

}  // namespace sudlino
