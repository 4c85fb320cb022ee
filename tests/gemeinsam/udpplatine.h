#pragma once
// The board's end of a UDP link on loopback, and free ports for it.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace sudlino::test {

// A free UDP port (bound for a moment and let go).
inline uint16_t freierPort() {
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    socklen_t l = sizeof a;
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &l);
    ::close(fd);
    return ntohs(a.sin_port);
}

// The board's end of a UDP link: sends from its own address, hears on one port.
class Platine {
public:
    explicit Platine(const char* adresse = "127.0.0.1", uint16_t hoeren = 0) {
        senden_ = ::socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        ::inet_pton(AF_INET, adresse, &a.sin_addr);
        ::bind(senden_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        if (hoeren != 0) {
            hoeren_ = ::socket(AF_INET, SOCK_DGRAM, 0);
            sockaddr_in h{};
            h.sin_family = AF_INET;
            h.sin_port = htons(hoeren);
            ::bind(hoeren_, reinterpret_cast<sockaddr*>(&h), sizeof h);
        }
    }
    ~Platine() {
        ::close(senden_);
        if (hoeren_ >= 0) ::close(hoeren_);
    }
    Platine(const Platine&) = delete;
    Platine& operator=(const Platine&) = delete;

    bool sende(uint16_t port, std::string_view bytes) const {
        sockaddr_in z{};
        z.sin_family = AF_INET;
        z.sin_port = htons(port);
        z.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return ::sendto(senden_, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&z), sizeof z) ==
               static_cast<ssize_t>(bytes.size());
    }
    // The next datagram that came to the port it hears on, waiting at most `ms`.
    std::string empfange(int ms = 2000) const {
        timeval t{ms / 1000, (ms % 1000) * 1000};
        ::setsockopt(hoeren_, SOL_SOCKET, SO_RCVTIMEO, &t, sizeof t);
        char b[256];
        const ssize_t n = ::recv(hoeren_, b, sizeof b, 0);
        return n > 0 ? std::string(b, static_cast<size_t>(n)) : std::string();
    }

private:
    int senden_ = -1;
    int hoeren_ = -1;
};

}  // namespace sudlino::test
