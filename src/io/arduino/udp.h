#pragma once
// UDP over BSD sockets: a sender that may send to a broadcast address, and a listener
// bound to one port on all local addresses that reads on a thread of its own and
// hands what it received to the loop's thread, in order. At most HoechstWartend
// datagrams wait for the loop; a flood beyond that is dropped and counted, so the loop
// never gets more than that many at a time and its timers stay on time. The loop's
// spaeter() is called from the reader's thread (the Qt loop takes that).
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "base/schleife.h"

namespace sudlino {

// "192.168.178.255" → the address in host byte order; nothing for any other text.
std::optional<uint32_t> ipv4Adresse(std::string_view text);
std::string ipv4Text(uint32_t adresse);
// A port number 1 … 65535; nothing for a text that is not that whole number.
std::optional<uint16_t> udpPort(std::string_view text);

struct Datagramm {
    static constexpr size_t Gekuerzt = 65;  // more is never read; `laenge` tells the size
    std::string bytes;    // the first Gekuerzt bytes at most
    size_t laenge = 0;    // the size as it came
    uint32_t absender = 0;
};

class UdpSender {
public:
    UdpSender() = default;
    ~UdpSender() { schliessen(); }
    UdpSender(const UdpSender&) = delete;
    UdpSender& operator=(const UdpSender&) = delete;

    bool oeffnen(std::string* fehler = nullptr);
    void schliessen();
    bool offen() const { return fd_ >= 0; }
    // One datagram, without waiting: a full send buffer is a failure, not a wait.
    bool senden(uint32_t adresse, uint16_t port, std::string_view bytes, std::string* fehler = nullptr);

private:
    int fd_ = -1;
};

class UdpEmpfaenger {
public:
    static constexpr size_t HoechstWartend = 256;
    using Empfang = std::function<void(const Datagramm&)>;

    explicit UdpEmpfaenger(Schleife& schleife) : schleife_(schleife) {}
    ~UdpEmpfaenger() { schliessen(); }
    UdpEmpfaenger(const UdpEmpfaenger&) = delete;
    UdpEmpfaenger& operator=(const UdpEmpfaenger&) = delete;

    // Binds `port` on all addresses (0: one the system chooses) and starts reading;
    // `empfang` runs on the loop's thread for every datagram. False with the reason.
    bool oeffnen(uint16_t port, Empfang empfang, std::string* fehler = nullptr);
    // After this no datagram is delivered any more, not even one already handed over.
    void schliessen();
    bool offen() const { return fd_ >= 0; }
    uint16_t port() const { return port_; }
    // Datagrams dropped in floods since the program started.
    uint64_t verworfen() const { return verworfen_.load(); }

private:
    struct Briefkasten;
    // On the reader's thread.
    void lesen(std::shared_ptr<Briefkasten> kasten, int fd, int weckfd);
    // On the loop's thread.
    static void zustellen(const std::shared_ptr<Briefkasten>& kasten);

    Schleife& schleife_;
    int fd_ = -1;
    int weckfd_ = -1;
    uint16_t port_ = 0;
    std::thread leser_;
    std::shared_ptr<Briefkasten> kasten_;
    std::atomic<uint64_t> verworfen_{0};
};

}  // namespace sudlino
