#pragma once
// Smart plugs of the Edimax SP-2101W kind: HTTP on port 10000 (unless the address names
// another), path "smartplug.cgi", an
// XML switch command POSTed twice, first with basic then with digest authentication
// (older firmware takes the one, newer the other). The bodies are "curl\ON.xml" and
// "curl\OFF.xml" of the installation.
#include <string_view>

#include "base/installation.h"
#include "io/outputs/steckdose.h"

namespace sudlino {

// The plug's answer to a switch command holds <CMD id="setup">OK</CMD>.
bool edimaxAntwortOk(std::string_view antwort);

class Edimax : public Steckdosenart {
public:
    static constexpr int Port = 10000;

    explicit Edimax(const Installation& inst) : inst_(inst) {}

    Steckdosentyp typ() const override { return Steckdosentyp::Edimax; }
    std::vector<HttpAnfrage> schaltanfragen(const Steckdose& d, bool ein) const override;
    // Switched when either attempt was taken.
    Befund bewerten(const Steckdose& d, bool ein, bool mitEinrichtung, std::span<const HttpErgebnis> antworten,
                    double& merker) const override;
    bool geschaltet(const HttpErgebnis& a) const;

private:
    const Installation& inst_;
};

}  // namespace sudlino
