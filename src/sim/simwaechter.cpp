/*
 * Plays the guarding end of the socket pair inside the dry run, on virtual milliseconds passed in
 * by the caller. hoeren drains the messages into plan, limit and last beat, and faellig works out
 * from these when stillstand is due. Horcher separately builds the plan from the settings at the
 * program's sends, so that tod can compare both copies.
 */
#include "sim/simwaechter.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <utility>

#include "waechter/abschaltplan.h"
#include "waechter/waechterprotokoll.h"

namespace sudlino {

namespace wp = waechterprotokoll;

namespace {
// The loop's timers fire on the millisecond in virtual time; a beat a little late is none
// the guardian would take for a freeze.
constexpr uint64_t Schlagabstand = 1000 + 1;
}  // namespace

void Simwaechter::Horcher::senden(const Relaiswerte&) {
    // Made anew only when the settings moved.
    if (stand == s_.trockenlauf().einstellungen().aenderungen()) return;
    // Starting at UINT64_MAX, `stand` differs from an ordinary change count, so the first send
    // builds a plan.
    stand = s_.trockenlauf().einstellungen().aenderungen();
    plan = abschaltplan(s_.trockenlauf().einstellungen());
}

Simwaechter::Simwaechter(const Sudlino& s, Ausgabekanal& schalter, std::function<void(const std::string&)> verletzt)
    : schalter_(schalter), verletzt_(std::move(verletzt)), horcher_(s) {}

Simwaechter::~Simwaechter() {
    if (fd_ >= 0) ::close(fd_);
}

std::optional<pid_t> Simwaechter::starten(int ende) {
    if (fd_ >= 0) ::close(fd_);
    // Works on its own duplicate, so closing it leaves `ende` to the caller.
    fd_ = ::fcntl(ende, F_DUPFD_CLOEXEC, 0);
    letzterSchlag_.reset();
    abschied_ = false;
    if (fd_ < 0) return std::nullopt;
    const char bereit = wp::Bereit;
    ::send(fd_, &bereit, 1, MSG_NOSIGNAL | MSG_DONTWAIT);
    return pid_t{0};
}

void Simwaechter::hoeren(uint64_t jetzt) {
    while (fd_ >= 0) {
        auto e = wp::empfange(fd_);
        if (e.descriptor >= 0) ::close(e.descriptor);
        if (e.ende) {
            ::close(fd_);
            fd_ = -1;
            return;
        }
        if (e.nachricht.empty()) return;
        switch (e.nachricht[0]) {
            case wp::Plan: plan_ = e.nachricht.substr(1); break;
            case wp::Grenze: grenzeMs_ = std::stoi(e.nachricht.substr(1)) * 1000; break;
            case wp::Abschied: abschied_ = true; break;
            case wp::Herzschlag:
                // After a beat at 5000 the next may come up to 6001; one at 6002 is reported as
                // 1002 ms.
                if (letzterSchlag_ && !std::exchange(gestanden_, false) && jetzt > *letzterSchlag_ + Schlagabstand)
                    verletzt_("kein Herzschlag für " + std::to_string(jetzt - *letzterSchlag_) +
                              " ms, ohne dass das Programm stand");
                letzterSchlag_ = jetzt;
                break;
            default: break;
        }
    }
}

std::optional<uint64_t> Simwaechter::faellig() const {
    if (fd_ < 0 || abschied_ || !letzterSchlag_) return std::nullopt;
    // A last beat at 20000 with the limit at 10000 gives 30000.
    return *letzterSchlag_ + static_cast<uint64_t>(grenzeMs_);
}

void Simwaechter::ausschalten() {
    Relaiswerte aus;
    schalter_.senden(aus);
}

void Simwaechter::stillstand() {
    const char f = wp::Stillstand;
    if (fd_ >= 0) ::send(fd_, &f, 1, MSG_NOSIGNAL | MSG_DONTWAIT);
    ausschalten();
    // It watches on from the next beat.
    letzterSchlag_.reset();
}

void Simwaechter::tod(uint64_t jetzt) {
    // Drained first: a plan or farewell sent just before the death may still wait in the socket,
    // and both decide what follows.
    hoeren(jetzt);
    if (abschied_ || plan_.empty()) return;
    if (!horcher_.plan.empty() && plan_ != horcher_.plan)
        verletzt_("der Wächter hält nicht den Plan der letzten Ausgabe");
    ausschalten();
}

}  // namespace sudlino
