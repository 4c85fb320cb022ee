#pragma once
// Which senders speak for the board: the address of Edit96, or, when that is a
// broadcast address, the hosts of the network it belongs to. Its prefix comes from the
// local interface that owns that broadcast address, else /24 for an address ending in
// .255; 255.255.255.255 stands for the hosts of every network of this machine.
#include <cstdint>
#include <optional>
#include <vector>

namespace sudlino {

struct Netz {
    uint32_t adresse = 0;  // host byte order
    uint32_t maske = 0;
    bool broadcastFaehig = false;

    uint32_t netz() const { return adresse & maske; }
    uint32_t broadcast() const { return netz() | ~maske; }
    // A host of the network: neither its network address nor its broadcast address.
    bool enthaeltHost(uint32_t a) const { return (a & maske) == netz() && a != netz() && a != broadcast(); }
};

// The IPv4 networks of this machine's interfaces that are up.
std::vector<Netz> lokaleNetze();

class Absenderpruefung {
public:
    // `ziel`: the address of Edit96; nothing (no IPv4 address) admits nobody.
    void setzeZiel(std::optional<uint32_t> ziel, const std::vector<Netz>& lokale);
    bool erlaubt(uint32_t absender) const;

private:
    std::optional<uint32_t> einzeln_;
    std::vector<Netz> netze_;
};

}  // namespace sudlino
