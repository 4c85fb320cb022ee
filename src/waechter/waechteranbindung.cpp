/*
 * Starts the guardian process and keeps it informed over a socket pair. Control comes in two ways:
 * vorAusgabe before a send to the channels, and schlagen from the timer once a second. Both start
 * a guardian if none is connected, read what it said and then pass on whatever changed. fd_ is the
 * shared state: -1 means no connection, and since any send or read may end in verloren, the
 * callers look at it again after each step. abschied ends it for good; without it, closing the
 * socket counts as the program's death.
 */
#include "waechter/waechteranbindung.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <string>
#include <vector>

#include "base/zahltext.h"
#include "waechter/abschaltplan.h"
#include "waechter/waechterprotokoll.h"

extern char** environ;

namespace sudlino {

namespace wp = waechterprotokoll;

namespace {

// Our end of the pair for the crash handler, which may touch nothing else.
std::atomic<int> absturzFd{-1};

constexpr int Absturzsignale[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// Runs inside a signal handler, so it only loads an atomic, sends two bytes and raises the signal
// again. MSG_DONTWAIT keeps a full queue from holding up the crash.
extern "C" void absturz(int nummer) {
    const int fd = absturzFd.load();
    if (fd >= 0) {
        const char meldung[2] = {wp::Absturz, static_cast<char>(nummer)};
        [[maybe_unused]] const ssize_t n = ::send(fd, meldung, sizeof meldung, MSG_NOSIGNAL | MSG_DONTWAIT);
    }
    // The handler was reset on entry: the signal ends the process as it would have.
    ::raise(nummer);
}

// Done once per process. A later guardian needs no new handlers, because absturz reads the
// descriptor from absturzFd, which angeschlossen renews.
void absturzmeldungEinrichten() {
    static bool eingerichtet = false;
    if (std::exchange(eingerichtet, true)) return;
    struct sigaction sa {};
    sa.sa_handler = absturz;
    sigemptyset(&sa.sa_mask);
    // SA_RESETHAND restores the default action on entry, and SA_NODEFER leaves the signal
    // unblocked, so the raise in absturz takes effect at once.
    sa.sa_flags = static_cast<int>(SA_RESETHAND | SA_NODEFER);
    for (const int s : Absturzsignale) ::sigaction(s, &sa, nullptr);
}

}  // namespace

Waechteranbindung::Waechteranbindung(Schleife& schleife, const Uhr& uhr, Einstellungen& einst,
                                     const Installation& inst, Warnanzeige& warnungen, Meldungen& meldungen)
    : WaechterTimer(schleife, "WaechterTimer", 1000, false),
      schleife_(schleife),
      uhr_(uhr),
      einst_(einst),
      inst_(inst),
      warnungen_(warnungen),
      meldungen_(meldungen) {
    WaechterTimer.setzeHandler([this] { schlagen(); });
    einst.beiAnlass(EZ::Herzschlaggrenze, {Anlass::Lesen, Anlass::Verlassen}, [this] { HerzschlagPruefen(); });
}

Waechteranbindung::~Waechteranbindung() { schliessen(); }

void Waechteranbindung::schliessen() {
    if (fd_ < 0) return;
    // Withdrawn before the close: a crash in between would otherwise write to a number that may
    // already belong to another file.
    absturzFd.store(-1);
    ::close(fd_);
    fd_ = -1;
    bereit_ = false;
    // Collects the guardian if it has already ended; WNOHANG because one that is still switching
    // off must not hold up the program.
    if (pid_ > 0) ::waitpid(pid_, nullptr, WNOHANG);
}

void Waechteranbindung::HerzschlagPruefen() {
    // Text that is no whole number gives no value and is handled like one out of range: 1 and 601
    // are replaced, 2 and 600 stay.
    const auto n = alsGanzzahl(einst_.wert(EZ::Herzschlaggrenze));
    if (!n || *n < HerzschlagMin || *n > HerzschlagMax) {
        einst_.setzeWert(EZ::Herzschlaggrenze, einstellungszeile(EZ::Herzschlaggrenze).initial);
        meldungen_.hinweis("Unerlaubte Eingabe!");
    }
}

bool Waechteranbindung::starten() {
    int paar[2];
    // Close-on-exec on both ends: a child that inherited the program's end would keep it open
    // after the program died, and the guardian would never see the death. SEQPACKET keeps the
    // message borders, so one recv gives one message.
    if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, paar) != 0) return false;
    // The child's end must not already be descriptor 3: dup2 onto itself would keep its
    // close-on-exec.
    if (paar[1] == wp::Descriptor) {
        // Takes the lowest free number from 4 upwards, so the dup2 below really copies.
        const int neu = ::fcntl(paar[1], F_DUPFD_CLOEXEC, wp::Descriptor + 1);
        ::close(paar[1]);
        paar[1] = neu;
    }
    if (starter_) {
        const auto pid = starter_(paar[1]);
        ::close(paar[1]);
        if (!pid) {
            ::close(paar[0]);
            return false;
        }
        return angeschlossen(paar[0], *pid);
    }
    posix_spawn_file_actions_t aktionen;
    posix_spawn_file_actions_init(&aktionen);
    posix_spawn_file_actions_addopen(&aktionen, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&aktionen, 1, "/dev/null", O_WRONLY, 0);
    // The copy made by dup2 has no close-on-exec, so this one end survives the exec.
    posix_spawn_file_actions_adddup2(&aktionen, paar[1], wp::Descriptor);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    // Its own session: a terminal that kills our group leaves it; our signal handlers
    // and blocked signals are not its.
    sigset_t leer, alle;
    sigemptyset(&leer);
    sigfillset(&alle);
    posix_spawnattr_setsigmask(&attr, &leer);
    posix_spawnattr_setsigdefault(&attr, &alle);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    const std::string programm = programm_.string();
    const std::string verzeichnis = inst_.basis().string();
    std::vector<char*> argv = {const_cast<char*>(programm.c_str()), const_cast<char*>("--verzeichnis"),
                               const_cast<char*>(verzeichnis.c_str()), nullptr};
    pid_t pid = 0;
    // posix_spawn returns the error number itself and does not report through errno.
    const int fehler = ::posix_spawn(&pid, programm.c_str(), &aktionen, &attr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&aktionen);
    posix_spawnattr_destroy(&attr);
    ::close(paar[1]);
    if (fehler != 0) {
        ::close(paar[0]);
        return false;
    }
    return angeschlossen(paar[0], pid);
}

bool Waechteranbindung::angeschlossen(int fd, pid_t pid) {
    fd_ = fd;
    pid_ = pid;
    abgemeldet_ = false;
    // A crash tells a real guardian at once (a guardian of one's own has no process to tell).
    if (!starter_) {
        absturzmeldungEinrichten();
        absturzFd.store(fd_);
    }
    // A new guardian knows nothing: these three values match no real state, so planSenden sends
    // plan, port and limit again.
    planstand_ = UINT64_MAX;
    grenze_ = 0;
    portGesendet_ = 0;
    letzterSchlag_ = uhr_.tick();
    planSenden();
    // The limit counts from the first beat of the running loop, a second from now: the
    // start-up may take its time (its outputs are all off).
    WaechterTimer.starten();
    // True even if planSenden has just lost the connection again; callers therefore check fd_
    // afterwards.
    return true;
}

bool Waechteranbindung::senden(char art, std::string_view inhalt) {
    if (fd_ < 0) return false;
    std::string nachricht(1, art);
    nachricht += inhalt;
    const ssize_t n = ::send(fd_, nachricht.data(), nachricht.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    // EAGAIN means a full queue, not a dead guardian, so the connection stays. Other errors close
    // it and show the warning.
    if (n >= 0 || errno == EAGAIN) return true;
    verloren();
    return false;
}

void Waechteranbindung::planSenden() {
    // The change count is the cheap test; the plan is built only when some setting changed, and
    // sent only when its text differs. plan_ outlives a guardian, so until the new one has
    // answered even an equal text is sent.
    if (einst_.aenderungen() != planstand_) {
        planstand_ = einst_.aenderungen();
        std::string plan = abschaltplan(einst_);
        if (plan != plan_ || !bereit_) {
            plan_ = std::move(plan);
            senden(wp::Plan, plan_);
        }
    }
    // Compares the connection count, not the descriptor, since a reopened port may get the same
    // number. The count is noted only after a successful send, so a failed one is tried again at
    // the next call.
    if (const auto [port, verbindung] = parallelport(); port >= 0 && verbindung != portGesendet_ && fd_ >= 0) {
        if (wp::sendeMitDescriptor(fd_, std::string(1, wp::Parallelport), port)) portGesendet_ = verbindung;
    }
    const int grenze = einst_.ganzzahl(EZ::Herzschlaggrenze, 10);
    // A value out of range is not passed on; the guardian keeps the last valid limit until
    // HerzschlagPruefen has put the setting right.
    if (grenze != grenze_ && grenze >= HerzschlagMin && grenze <= HerzschlagMax) {
        grenze_ = grenze;
        senden(wp::Grenze, std::to_string(grenze));
    }
}

void Waechteranbindung::vorAusgabe() {
    if (!gewuenscht() || abgemeldet_) return;
    if (fd_ < 0 && !starten()) {
        warnungen_.melden(WaechterNichtBereit, WaechterNichtBereit);
        // The timer runs although the start failed, so that schlagen tries again each second.
        WaechterTimer.starten();
        return;
    }
    lesen();
    if (fd_ >= 0) planSenden();
}

void Waechteranbindung::lesen() {
    char puffer[64];
    while (fd_ >= 0) {
        const ssize_t n = ::recv(fd_, puffer, sizeof puffer, MSG_DONTWAIT);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EAGAIN) return;
        // Zero bytes mean that the guardian's end is closed; other errors are treated alike.
        if (n <= 0) return verloren();
        if (puffer[0] == wp::Bereit) {
            bereit_ = true;
            warnungen_.aufheben(WaechterNichtBereit);
        } else if (puffer[0] == wp::Stillstand) {
            // The unsigned difference stays right when the tick counter wraps. It is rounded to
            // whole seconds: 12499 ms give 12, 12500 ms give 13.
            const uint32_t still = uhr_.tick() - letzterSchlag_;
            stillstand(static_cast<int>((still + 500) / 1000));
        }
    }
}

void Waechteranbindung::schlagen() {
    if (!gewuenscht() || abgemeldet_) return WaechterTimer.stoppen();
    // A guardian that could not be started or has died: a new one each second.
    if (fd_ < 0 && !starten()) return;
    // Read before the beat: letzterSchlag_ must still hold the last beat before the freeze, or the
    // reported standstill would be close to zero.
    lesen();
    if (fd_ < 0) return;
    planSenden();
    if (senden(wp::Herzschlag)) letzterSchlag_ = uhr_.tick();
}

void Waechteranbindung::verloren() {
    schliessen();
    warnungen_.melden(WaechterNichtBereit, WaechterNichtBereit);
}

void Waechteranbindung::abschied() {
    if (abgemeldet_) return;
    // Set first, so that neither vorAusgabe nor schlagen starts a new guardian after the goodbye.
    // The goodbye has to go out before the close, which alone would look like a death.
    abgemeldet_ = true;
    WaechterTimer.stoppen();
    senden(wp::Abschied);
    schliessen();
}

}  // namespace sudlino
