/*
 * Sends and receives single messages that may carry an open descriptor as SCM_RIGHTS control data.
 * Both directions build the same Umschlag around their buffer; neither call waits.
 */
#include "waechter/waechterprotokoll.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace sudlino::waechterprotokoll {

namespace {
// One part and room for one descriptor.
struct Umschlag {
    iovec teil{};
    // Aligned because the bytes are used as a cmsghdr; CMSG_SPACE includes the padding, while
    // cmsg_len below counts without it.
    alignas(cmsghdr) char steuer[CMSG_SPACE(sizeof(int))] = {};
    msghdr m{};
    Umschlag(char* daten, size_t laenge) : teil{daten, laenge} {
        m.msg_iov = &teil;
        m.msg_iovlen = 1;
        m.msg_control = steuer;
        m.msg_controllen = sizeof steuer;
    }
    // A copy's msghdr would still point into the old object's teil and steuer.
    Umschlag(const Umschlag&) = delete;
    Umschlag& operator=(const Umschlag&) = delete;
};
}  // namespace

bool sendeMitDescriptor(int fd, std::string_view nachricht, int descriptor) {
    Umschlag u(const_cast<char*>(nachricht.data()), nachricht.size());
    msghdr& m = u.m;
    cmsghdr* c = CMSG_FIRSTHDR(&m);
    c->cmsg_level = SOL_SOCKET;
    c->cmsg_type = SCM_RIGHTS;
    c->cmsg_len = CMSG_LEN(sizeof(int));
    std::memcpy(CMSG_DATA(c), &descriptor, sizeof(int));
    return ::sendmsg(fd, &m, MSG_NOSIGNAL | MSG_DONTWAIT) >= 0;
}

Empfangen empfange(int fd) {
    Empfangen e;
    // Asked after every event of a fault brew: the buffer is made once.
    thread_local std::string puffer(Hoechstlaenge, '\0');
    Umschlag u(puffer.data(), puffer.size());
    msghdr& m = u.m;
    // A received descriptor is a new one in this process and belongs to the caller; it is
    // close-on-exec from the start.
    const ssize_t n = ::recvmsg(fd, &m, MSG_DONTWAIT | MSG_CMSG_CLOEXEC);
    // Nothing there yet: ende stays false and the caller may ask again.
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) return e;
    if (n <= 0) {
        e.ende = true;
        return e;
    }
    for (cmsghdr* c = CMSG_FIRSTHDR(&m); c; c = CMSG_NXTHDR(&m, c)) {
        if (c->cmsg_level != SOL_SOCKET || c->cmsg_type != SCM_RIGHTS) continue;
        int d = -1;
        std::memcpy(&d, CMSG_DATA(c), sizeof(int));
        // Only one is ever sent; any more would leak.
        if (e.descriptor < 0) e.descriptor = d;
        else ::close(d);
    }
    e.nachricht.assign(puffer.data(), static_cast<size_t>(n));
    return e;
}

}  // namespace sudlino::waechterprotokoll
