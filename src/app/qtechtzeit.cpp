/*
 * Drives timed callbacks and blocking waits on Qt's event loop. A wait runs a nested loop, so
 * timers and signals are still handled during it, and one of those callbacks can end the innermost
 * wait early.
 */
#include "qtechtzeit.h"

#include "persist/installationsort.h"

#include <QEventLoop>
#include <QTimer>
#include <utility>

namespace sudlino {

namespace {
// Static storage, because QCoreApplication keeps referring to argc and argv for as long as it
// exists.
int argumentzahl = 1;
char programmname[] = "sudlino-sim";
char* argumente[] = {programmname, nullptr};
}  // namespace

QtEchtzeit::QtEchtzeit()
    : anwendung_(argumentzahl, argumente), waechter_([this](int nummer) { signal(nummer); }) {
    anwendung_.fatal = [this](const std::string& fehler) { fatal(fehler); };
    seitStart_.start();
    waechterprogramm = programmordner() / "sudlino-waechter";
}

void QtEchtzeit::einmalig(uint64_t ms, std::function<void()> fn) {
    // `ms` is a point on the millisekunden() clock, not a delay: 1500 asked for at 1200 waits 300,
    // and a point already past fires at once.
    const uint64_t jetzt = millisekunden();
    const auto rest = static_cast<int>(ms > jetzt ? std::min<uint64_t>(ms - jetzt, Timer::maxIntervall) : 0);
    QTimer::singleShot(rest, Qt::PreciseTimer, schleife_.kontext(), std::move(fn));
}

int QtEchtzeit::laufen() { return QCoreApplication::exec(); }

void QtEchtzeit::beenden(int code) { QCoreApplication::exit(code); }

void QtEchtzeit::warten(uint64_t ms) {
    QEventLoop schleife;
    QTimer::singleShot(static_cast<int>(std::min<uint64_t>(ms, Timer::maxIntervall)), Qt::PreciseTimer, &schleife,
                       &QEventLoop::quit);
    // Remembers the enclosing wait, so that after a nested one wartenBeenden() reaches the outer
    // loop again.
    QEventLoop* aussen = std::exchange(wartend_, &schleife);
    schleife.exec();
    wartend_ = aussen;
}

void QtEchtzeit::wartenBeenden() {
    if (wartend_) wartend_->quit();
}

}  // namespace sudlino
