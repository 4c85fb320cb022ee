/*
 * Lists the machine's IPv4 networks and judges senders against the target. setzeZiel turns the
 * target into either one address or a list of networks. pruefe reads that result, and a bound host
 * takes the place of the list until the next setzeZiel.
 */
#include "io/arduino/absenderpruefung.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <algorithm>

namespace sudlino {

std::vector<Netz> lokaleNetze() {
    std::vector<Netz> netze;
    ifaddrs* liste = nullptr;
    if (::getifaddrs(&liste) != 0) return netze;
    for (const ifaddrs* i = liste; i; i = i->ifa_next) {
        // getifaddrs may leave ifa_addr null, so the pointers are tested before the family is
        // read.
        if (!i->ifa_addr || !i->ifa_netmask || i->ifa_addr->sa_family != AF_INET || !(i->ifa_flags & IFF_UP))
            continue;
        Netz n;
        n.adresse = ntohl(reinterpret_cast<const sockaddr_in*>(i->ifa_addr)->sin_addr.s_addr);
        n.maske = ntohl(reinterpret_cast<const sockaddr_in*>(i->ifa_netmask)->sin_addr.s_addr);
        n.broadcastFaehig = (i->ifa_flags & IFF_BROADCAST) != 0;
        netze.push_back(n);
    }
    ::freeifaddrs(liste);
    return netze;
}

void Absenderpruefung::setzeZiel(std::optional<uint32_t> ziel, const std::vector<Netz>& lokale) {
    einzeln_.reset();
    netze_.clear();
    gebunden_.reset();
    if (!ziel) return;
    if (*ziel == 0xFFFFFFFFu) {
        netze_ = lokale;
        return;
    }
    // With a /32 mask the broadcast equals the interface's own address, which would pass for a
    // network without hosts.
    for (const Netz& n : lokale)
        if (n.broadcastFaehig && n.maske != 0xFFFFFFFFu && n.broadcast() == *ziel) netze_.push_back(n);
    // The mask derives the network from the target itself: one ending in 5.255 admits hosts 5.1 to
    // 5.254.
    if (netze_.empty() && (*ziel & 0xFF) == 0xFF) netze_.push_back(Netz{*ziel, 0xFFFFFF00u, true});
    if (netze_.empty()) einzeln_ = ziel;
}

Absenderpruefung::Urteil Absenderpruefung::pruefe(uint32_t absender) const {
    if (einzeln_) return absender == *einzeln_ ? Urteil::Erlaubt : Urteil::Fremd;
    if (gebunden_) return absender == *gebunden_ ? Urteil::Erlaubt : Urteil::Fremd;
    const bool imNetz =
        std::any_of(netze_.begin(), netze_.end(), [&](const Netz& n) { return n.enthaeltHost(absender); });
    return imNetz ? Urteil::Kandidat : Urteil::Fremd;
}

}  // namespace sudlino
