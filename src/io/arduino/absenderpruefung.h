#pragma once
// Which senders speak for the board: the address of Edit96, or, when that is a
// broadcast address, one host of the network it belongs to. Its prefix comes from the
// local interface that owns that broadcast address, else /24 for an address ending in
// .255; 255.255.255.255 stands for the hosts of every network of this machine.
// A broadcast address names no board: any host of the network could set the
// temperature and start the heater. So the first host whose datagram is a temperature
// telegram is taken for the board (binden), and from then on only that one, until the
// target is set again (the link set up anew).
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
    enum class Urteil { Erlaubt, Kandidat, Fremd };

    // `ziel`: the address of Edit96; nothing (no IPv4 address) admits nobody. Forgets
    // the board found before.
    void setzeZiel(std::optional<uint32_t> ziel, const std::vector<Netz>& lokale);
    // Kandidat: a host of the broadcast network while no board was found yet; it is
    // admitted only by binden().
    Urteil pruefe(uint32_t absender) const;
    bool erlaubt(uint32_t absender) const { return pruefe(absender) == Urteil::Erlaubt; }
    void binden(uint32_t absender) { gebunden_ = absender; }
    std::optional<uint32_t> gebunden() const { return gebunden_; }

private:
    std::optional<uint32_t> einzeln_;
    std::vector<Netz> netze_;
    std::optional<uint32_t> gebunden_;
};

}  // namespace sudlino
