/*
 * Waits in a single thread on the socket to the program and reacts to its messages, to their
 * absence and to the end of the connection. laufen() computes how long it may sleep, empfangen()
 * handles one message and updates the shared state, and both a standstill and a death lead to
 * abschalten(), which switches off and writes the report. The plan must have arrived first, as
 * nothing is switched without one. While a switch-off runs no messages are read; they wait in the
 * socket.
 */
#include "waechter/waechter.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <ctime>
#include <iostream>
#include <utility>

#include "base/installation.h"
#include "waechter/notausstart.h"
#include "waechter/waechterprotokoll.h"

namespace sudlino {

namespace wp = waechterprotokoll;

Waechter::Waechter(Waechterumgebung u) : u_(std::move(u)) {}

Waechter::~Waechter() {
    if (parallelport_ >= 0) ::close(parallelport_);
}

// Monotonic, so that setting the system clock neither feigns nor hides a missing heartbeat.
uint64_t Waechter::ms() {
    timespec ts{};
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<uint64_t>(ts.tv_sec) * 1000 + static_cast<uint64_t>(ts.tv_nsec) / 1000000;
}

int Waechter::laufen() {
    const char bereit = wp::Bereit;
    ::send(u_.fd, &bereit, 1, MSG_NOSIGNAL | MSG_DONTWAIT);
    for (;;) {
        int warten = -1;
        // Before the first beat, and after a standstill until the next beat, there is no deadline:
        // poll waits without limit and stillstand() runs once per freeze.
        if (beatet_ && !still_) {
            // With a limit of 10 s and the last beat at 50000 ms, the deadline is 60000: at 57500
            // poll waits 2500 ms, at 60000 the standstill is declared.
            const uint64_t faellig = letzterSchlag_ + static_cast<uint64_t>(grenzeMs_);
            const uint64_t jetzt = ms();
            if (jetzt >= faellig) {
                stillstand();
                continue;
            }
            warten = static_cast<int>(faellig - jetzt);
        }
        pollfd p{u_.fd, POLLIN, 0};
        const int n = ::poll(&p, 1, warten);
        if (n < 0 && errno == EINTR) continue;
        // The timeout is not acted on here; the next pass compares the clock with the deadline
        // again.
        if (n == 0) continue;
        if (n < 0) return tod("Verbindung zum Programm gestört");
        // Each path on which empfangen() returns false has set either abschied_ or todesgrund_.
        if (!empfangen()) return abschied_ ? 0 : tod(todesgrund_);
    }
}

bool Waechter::empfangen() {
    auto e = wp::empfange(u_.fd);
    if (e.ende) {
        todesgrund_ = "Programm ohne Abmeldung beendet (getötet oder abgestürzt)";
        return false;
    }
    if (e.nachricht.empty()) {
        if (e.descriptor >= 0) ::close(e.descriptor);
        return true;
    }
    // Only a Parallelport message may pass on a descriptor. Any other is closed here, or it would
    // stay open for the guardian's lifetime.
    if (e.descriptor >= 0 && e.nachricht[0] != wp::Parallelport) ::close(std::exchange(e.descriptor, -1));
    const std::string& puffer = e.nachricht;
    switch (puffer[0]) {
        case wp::Parallelport:
            // The guardian owns the descriptor it receives: a new one replaces and closes the old,
            // and the destructor closes the last.
            if (parallelport_ >= 0) ::close(parallelport_);
            parallelport_ = e.descriptor;
            break;
        case wp::Plan:
            plan_ = puffer.substr(1);
            planErhalten_ = true;
            break;
        case wp::Herzschlag:
            letzterSchlag_ = ms();
            beatet_ = true;
            if (still_) {
                u_.melden("das Programm schlägt wieder");
                // Only the report of this freeze: one of a death before it waits for its start.
                const auto datei = Installation(u_.installation).pfad(Notabschaltungsdatei);
                std::error_code ec;
                // Compares all fields with the file. The first test matters because two empty
                // optionals are equal, and an unreadable file would otherwise be removed.
                if (stillstandsbericht_ && notabschaltungLesen(datei) == stillstandsbericht_)
                    std::filesystem::remove(datei, ec);
                stillstandsbericht_.reset();
            }
            still_ = false;
            break;
        case wp::Grenze:
            try {
                // Seconds become milliseconds with a floor of one second: "5" gives 5000, "0"
                // gives 1000.
                grenzeMs_ = std::max(1, std::stoi(puffer.substr(1))) * 1000;
            } catch (...) {
                // not a number: the limit stays
            }
            break;
        case wp::Abschied: abschied_ = true; return false;
        case wp::Absturz:
            // The second byte carries the signal number, read as unsigned so that values above 127
            // do not turn negative; without it the text says 0.
            todesgrund_ = "Programm abgestürzt (Signal " +
                          std::to_string(puffer.size() > 1 ? static_cast<unsigned char>(puffer[1]) : 0) + ")";
            return false;
        default: break;
    }
    return true;
}

void Waechter::stillstand() {
    // Set before abschalten(), which uses it to decide whether to remember the report.
    still_ = true;
    // First the word, then the off: a program that wakes meanwhile reads it before it
    // switches anything again.
    const char f = wp::Stillstand;
    ::send(u_.fd, &f, 1, MSG_NOSIGNAL | MSG_DONTWAIT);
    const std::string grund = "Programm stand still (seit " + std::to_string(grenzeMs_ / 1000) + " s kein Herzschlag)";
    u_.melden(grund + " – alle Ausgänge werden ausgeschaltet");
    if (planErhalten_) abschalten(grund);
}

int Waechter::tod(const std::string& grund) {
    // Without a plan there is nothing to switch off, so this counts as success and leaves no
    // report.
    if (!planErhalten_) return 0;
    u_.melden(grund + " – alle Ausgänge werden ausgeschaltet");
    return abschalten(grund) ? 0 : 1;
}

bool Waechter::abschalten(const std::string& grund) {
    Notabschaltung n;
    n.ende = zeitstempel(u_.jetzt());
    n.grund = grund;
    // Blocks until the switch-off is over, which is why the time is taken once before and once
    // after it.
    n.kanaele = u_.ausschalten(plan_, parallelport_);
    n.ausgeschaltet = zeitstempel(u_.jetzt());
    notabschaltungSchreiben(Installation(u_.installation).pfad(Notabschaltungsdatei), n);
    // Remembered so that the next beat can recognise and remove exactly this report.
    stillstandsbericht_ = still_ ? std::optional<Notabschaltung>(n) : std::nullopt;
    // Stays true for an empty channel list, so a plan that uses no channel counts as carried out.
    bool alle = true;
    for (const auto& k : n.kanaele) {
        u_.melden(k.name + ": " + kanalzustand(k));
        alle = alle && k.aus;
    }
    return alle;
}

int waechterProgramm(int fd, const std::filesystem::path& installation, const std::filesystem::path& notaus) {
    // Only the pair tells it anything: the terminal's signals are not for it (it has a
    // session of its own anyway), and a write to a closed pair is an error, no death.
    for (const int s : {SIGPIPE, SIGHUP, SIGINT, SIGQUIT, SIGTSTP, SIGTTIN, SIGTTOU}) std::signal(s, SIG_IGN);
    // The switcher it starts gets no copy of the pair.
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    Waechterumgebung u;
    u.fd = fd;
    u.installation = installation;
    // Captures copies of the paths, since the function is kept in the Waechter and called later.
    u.ausschalten = [installation, notaus](const std::string& plan, int parallelport) {
        return notausStarten(notaus, installation, plan, parallelport);
    };
    u.jetzt = [] { return static_cast<long long>(std::time(nullptr)); };
    u.melden = [](const std::string& zeile) { std::cerr << "sudlino-waechter: " << zeile << "\n"; };
    return Waechter(std::move(u)).laufen();
}

}  // namespace sudlino
