/*
 * Turns signals into a single call of beenden_ from the event loop. signalAnkunft() writes the
 * number into a non-blocking pipe, the notifier wakes the loop, and gelesen() empties the pipe.
 * The pipe is global because a signal handler gets no object pointer.
 */
#include "qt/signalwaechter.h"

#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>

namespace sudlino {

namespace {

// The pipe of the one watcher; the handler may touch nothing else.
int rohr[2] = {-1, -1};

extern "C" void signalAnkunft(int nummer) {
    // write() may change errno, which the interrupted code may be about to read.
    const int alt = errno;
    const unsigned char byte = static_cast<unsigned char>(nummer);
    // A full pipe already holds a signal: nothing is lost.
    [[maybe_unused]] const ssize_t n = ::write(rohr[1], &byte, 1);
    errno = alt;
}

}  // namespace

Signalwaechter::Signalwaechter(std::function<void(int)> beenden) : beenden_(std::move(beenden)) {
    // Without a pipe no handler is installed, and rohr[0] stays -1, which tells the destructor to
    // restore nothing.
    if (::pipe2(rohr, O_CLOEXEC | O_NONBLOCK) != 0) return;
    melder_ = std::make_unique<QSocketNotifier>(rohr[0], QSocketNotifier::Read);
    QObject::connect(melder_.get(), &QSocketNotifier::activated, melder_.get(), [this] { gelesen(); });
    struct sigaction sa {};
    sa.sa_handler = signalAnkunft;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (size_t i = 0; i < std::size(Signale); ++i) ::sigaction(Signale[i], &sa, &vorher_[i]);
    struct sigaction ignorieren {};
    ignorieren.sa_handler = SIG_IGN;
    sigemptyset(&ignorieren.sa_mask);
    ::sigaction(SIGPIPE, &ignorieren, &vorherPipe_);
}

Signalwaechter::~Signalwaechter() {
    if (rohr[0] < 0) return;
    // Handlers go first, then the notifier, then the pipe both use.
    for (size_t i = 0; i < std::size(Signale); ++i) ::sigaction(Signale[i], &vorher_[i], nullptr);
    ::sigaction(SIGPIPE, &vorherPipe_, nullptr);
    melder_.reset();
    ::close(rohr[0]);
    ::close(rohr[1]);
    rohr[0] = rohr[1] = -1;
}

void Signalwaechter::gelesen() {
    unsigned char byte = 0;
    // If several signals are waiting, the last one read is reported.
    int nummer = 0;
    while (::read(rohr[0], &byte, 1) == 1) nummer = byte;
    if (nummer == 0 || gemeldet_) return;
    gemeldet_ = true;
    beenden_(nummer);
}

}  // namespace sudlino
