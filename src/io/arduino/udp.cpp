/*
 * Wraps IPv4 datagram sockets in a non-blocking sender and a listener with its own reader thread.
 * The reader puts datagrams into a mailbox guarded by a mutex and schedules zustellen on the loop,
 * which passes them to the callback one by one. Listener, thread and scheduled deliveries share
 * ownership of the mailbox, so a delivery that runs after schliessen still finds valid memory and
 * sees offen as false. Since offen has no lock, schliessen, and oeffnen which calls it, belong on
 * the loop's thread.
 */
#include "io/arduino/udp.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <deque>
#include <mutex>
#include <utility>
#include <vector>

#include "base/systemfehler.h"
#include "base/zahltext.h"

namespace sudlino {

namespace {

bool fehlschlag(std::string* fehler, std::string text) {
    if (fehler) *fehler = std::move(text);
    return false;
}

std::string grund() { return systemfehlertext(errno); }

// A flood must not keep the reader from seeing that it is to end.
constexpr int ProRunde = 1024;

}  // namespace

std::optional<uint32_t> ipv4Adresse(std::string_view text) {
    // inet_pton takes exactly four decimal parts; no names, so nothing here waits for DNS.
    if (text.size() > 15) return std::nullopt;
    // inet_pton needs a terminated string, which a string_view does not promise.
    const std::string t(text);
    in_addr a{};
    if (::inet_pton(AF_INET, t.c_str(), &a) != 1) return std::nullopt;
    return ntohl(a.s_addr);
}

std::string ipv4Text(uint32_t adresse) {
    return std::to_string(adresse >> 24) + "." + std::to_string((adresse >> 16) & 0xFF) + "." +
           std::to_string((adresse >> 8) & 0xFF) + "." + std::to_string(adresse & 0xFF);
}

std::optional<uint16_t> udpPort(std::string_view text) {
    const auto n = alsGanzzahl(text);
    if (!n || *n < 1 || *n > 65535) return std::nullopt;
    return static_cast<uint16_t>(*n);
}

bool UdpSender::oeffnen(std::string* fehler) {
    // Closing first means that a failed reopening leaves the sender closed, not on its old socket.
    schliessen();
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return fehlschlag(fehler, grund());
    const int ja = 1;
    if (::setsockopt(fd, SOL_SOCKET, SO_BROADCAST, &ja, sizeof ja) != 0) {
        // The reason is fetched before close, which may overwrite errno.
        const std::string g = grund();
        ::close(fd);
        return fehlschlag(fehler, g);
    }
    fd_ = fd;
    return true;
}

void UdpSender::schliessen() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

bool UdpSender::senden(uint32_t adresse, uint16_t port, std::string_view bytes, std::string* fehler) {
    if (fd_ < 0) return fehlschlag(fehler, "nicht offen");
    sockaddr_in ziel{};
    ziel.sin_family = AF_INET;
    ziel.sin_port = htons(port);
    ziel.sin_addr.s_addr = htonl(adresse);
    ssize_t n;
    // Only an interruption by a signal is repeated; a full buffer leaves the loop as a failure.
    do {
        n = ::sendto(fd_, bytes.data(), bytes.size(), MSG_DONTWAIT | MSG_NOSIGNAL,
                     reinterpret_cast<const sockaddr*>(&ziel), sizeof ziel);
    } while (n < 0 && errno == EINTR);
    if (n < 0) return fehlschlag(fehler, grund());
    if (static_cast<size_t>(n) != bytes.size()) return fehlschlag(fehler, "unvollständig gesendet");
    return true;
}

struct UdpEmpfaenger::Briefkasten {
    std::mutex m;
    std::deque<Datagramm> wartend;
    // True while a scheduled zustellen has not yet counted the mail, so a burst costs one loop
    // call, not one per datagram.
    bool uebergabeGeplant = false;
    // Touched on the loop's thread only.
    bool offen = true;
    Empfang empfang;
};

bool UdpEmpfaenger::oeffnen(uint16_t port, Empfang empfang, std::string* fehler) {
    schliessen();
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return fehlschlag(fehler, grund());
    // No SO_REUSEADDR: a second program on the same port must fail here, not share the board.
    const int ja = 1;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_ANY);
    socklen_t l = sizeof a;
    // getsockname writes the bound address back into a, which is how port() learns the number the
    // system chose for port 0.
    if (::setsockopt(fd, SOL_SOCKET, SO_BROADCAST, &ja, sizeof ja) != 0 ||
        ::bind(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &l) != 0) {
        const std::string g = grund();
        ::close(fd);
        return fehlschlag(fehler, g);
    }
    // The reader sits in poll without a timeout; schliessen writes to this descriptor to wake it.
    const int weck = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (weck < 0) {
        const std::string g = grund();
        ::close(fd);
        return fehlschlag(fehler, g);
    }
    fd_ = fd;
    weckfd_ = weck;
    port_ = ntohs(a.sin_port);
    kasten_ = std::make_shared<Briefkasten>();
    kasten_->empfang = std::move(empfang);
    // The thread gets its own copies of the mailbox pointer and descriptors, but uses schleife_
    // and verworfen_ through this, so it must be joined before the object goes.
    leser_ = std::thread([this, k = kasten_, fd, weck] { lesen(k, fd, weck); });
    return true;
}

void UdpEmpfaenger::schliessen() {
    if (fd_ < 0) return;
    // If the callback itself calls schliessen, the delivery loop around it sees this and stops
    // after the current datagram.
    kasten_->offen = false;
    const uint64_t eins = 1;
    while (::write(weckfd_, &eins, sizeof eins) < 0 && errno == EINTR) {
    }
    // Both descriptors stay open until the reader has ended, since it may still be polling or
    // reading them.
    leser_.join();
    ::close(fd_);
    ::close(weckfd_);
    fd_ = weckfd_ = -1;
    port_ = 0;
    kasten_.reset();
}

void UdpEmpfaenger::lesen(std::shared_ptr<Briefkasten> k, int fd, int weck) {
    std::vector<char> puffer(65536);
    pollfd p[2] = {{fd, POLLIN, 0}, {weck, POLLIN, 0}};
    for (;;) {
        if (::poll(p, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        // Checked before the socket, so a steady stream of datagrams cannot put off the end.
        if (p[1].revents != 0) return;
        for (int i = 0; i < ProRunde; ++i) {
            sockaddr_in von{};
            socklen_t l = sizeof von;
            // MSG_TRUNC: the size of the datagram as sent, even beyond the buffer.
            const ssize_t n = ::recvfrom(fd, puffer.data(), puffer.size(), MSG_DONTWAIT | MSG_TRUNC,
                                         reinterpret_cast<sockaddr*>(&von), &l);
            if (n < 0) {
                if (errno == EINTR) continue;
                break;
            }
            Datagramm d;
            d.laenge = static_cast<size_t>(n);
            // A datagram of 200 bytes keeps its first 65 and laenge 200, so the callback can still
            // tell that it was too long.
            d.bytes.assign(puffer.data(), std::min(d.laenge, Datagramm::Gekuerzt));
            d.absender = ntohl(von.sin_addr.s_addr);
            bool planen = false;
            {
                std::lock_guard g(k->m);
                if (k->wartend.size() >= HoechstWartend) {
                    // The newest datagram is dropped; those already waiting keep their place.
                    verworfen_.fetch_add(1);
                    continue;
                }
                k->wartend.push_back(std::move(d));
                // exchange returns the old value, so only the first datagram since the last count
                // schedules a delivery, and that happens after the lock is released.
                planen = !std::exchange(k->uebergabeGeplant, true);
            }
            if (planen) schleife_.spaeter([k] { zustellen(k); });
        }
    }
}

void UdpEmpfaenger::zustellen(const std::shared_ptr<Briefkasten>& k) {
    // As many as were waiting now, one at a time: a handler may open a dialog during which
    // the loop delivers the next ones (in their order), or close the listener.
    size_t anzahl;
    {
        std::lock_guard g(k->m);
        anzahl = k->wartend.size();
        // Cleared under the same lock as the count: a datagram that arrives later schedules its
        // own delivery, so none is left lying.
        k->uebergabeGeplant = false;
    }
    for (; anzahl > 0 && k->offen; --anzahl) {
        Datagramm d;
        {
            std::lock_guard g(k->m);
            // A nested delivery, run while a handler's dialog is open, may already have taken some
            // of those counted.
            if (k->wartend.empty()) return;
            d = std::move(k->wartend.front());
            k->wartend.pop_front();
        }
        // Called without the lock, so the reader can go on filing and a nested zustellen does not
        // deadlock.
        k->empfang(d);
    }
}

}  // namespace sudlino
