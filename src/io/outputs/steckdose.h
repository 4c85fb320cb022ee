#pragma once
// WLAN smart plugs: one per output, what a kind of plug is sent to switch, and how its
// answer tells that it switched. The kind is a seam: a plug with its own protocol (and,
// say, an auto-off timer to re-arm) is one more Steckdosenart.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/einstellungen.h"
#include "io/outputs/httparbeiter.h"

namespace sudlino {

enum class Steckdosentyp { Edimax };

struct Steckdose {
    bool benutzt = false;
    std::string adresse;
    std::string benutzer, passwort;
    Steckdosentyp typ = Steckdosentyp::Edimax;
};
using Steckdosen = std::array<Steckdose, 4>;  // Heizung, Ruehrwerk, Pumpe, Alarm

// The plugs of the page "WLAN-Relais" (lines 84 … 99).
Steckdosen steckdosenAus(const Einstellungen& einst);

// A host name, an IPv4 address or an IPv6 address in brackets, and nothing else: the
// address goes into a URL, where a "/", "@" or blank would send the request elsewhere.
bool gueltigeAdresse(std::string_view adresse);

struct Steckdosenart {
    virtual ~Steckdosenart() = default;
    virtual Steckdosentyp typ() const = 0;
    // The requests that switch the plug, in order; none when it cannot be reached
    // (no valid address, no request body).
    virtual std::vector<HttpAnfrage> schaltanfragen(const Steckdose& d, bool ein) const = 0;
    // Whether this answer says the plug switched.
    virtual bool geschaltet(const HttpErgebnis& a) const = 0;
};

}  // namespace sudlino
