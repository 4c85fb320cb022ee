#pragma once
// Shelly plugs and relays of the first generation: GET "/relay/0?turn=on&timer=T" on port
// 80, basic authentication when a user name is set. Prepared once with
// "/settings/relay/0?default_state=off" (off after a power cut). Every "on" starts the
// one-shot timer anew; the answer's "timer_remaining" shows that it did.
#include "io/outputs/steckdose.h"

namespace sudlino {

class Shelly : public Steckdosenart {
public:
    static constexpr int Port = 80;

    Steckdosentyp typ() const override { return Steckdosentyp::Shelly; }
    std::vector<HttpAnfrage> einrichtung(const Steckdose& d) const override;
    bool eingerichtet(const Steckdose& d, const HttpErgebnis& a) const override;
    std::vector<HttpAnfrage> schaltanfragen(const Steckdose& d, bool ein) const override;
    Befund bewerten(const Steckdose& d, bool ein, bool mitEinrichtung, std::span<const HttpErgebnis> antworten,
                    double& merker) const override;
};

}  // namespace sudlino
