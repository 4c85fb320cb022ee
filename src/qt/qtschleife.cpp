#include "qt/qtschleife.h"

#include <QMetaObject>
#include <QObject>
#include <QTimer>
#include <chrono>

namespace sudlino {

namespace {
using Uhrzeit = std::chrono::steady_clock;
}

// One arming of a Timer: a single-shot QTimer aimed at the next due time. Keeping the
// due time ourselves (instead of QTimer's own period) lets the next shot be a fresh QTimer
// activation, which a nested loop inside the handler fires again.
struct QtSchleife::Planung : QTimer {
    Timer* timer = nullptr;
    Uhrzeit::time_point faellig{};
    uint32_t periode = 0;

    void zielen(Uhrzeit::time_point jetzt) {
        // Rounded up: the shot must never come before the due time.
        const auto rest = std::chrono::ceil<std::chrono::milliseconds>(faellig - jetzt);
        start(static_cast<int>(std::max<int64_t>(rest.count(), 0)));
    }
};

QtSchleife::QtSchleife() : kontext_(std::make_unique<QObject>()) {}

QtSchleife::~QtSchleife() {
    for (auto* p : kontext_->findChildren<Planung*>(Qt::FindDirectChildrenOnly))
        if (p->timer && p->timer->backendDaten == p) p->timer->backendDaten = nullptr;
}

void QtSchleife::planen(Timer& t, uint32_t ms) {
    if (ms == 0) {
        abbrechen(t);
        return;
    }
    auto* p = static_cast<Planung*>(t.backendDaten);
    if (!p) {
        p = new Planung;
        p->setParent(kontext_.get());
        p->setTimerType(Qt::PreciseTimer);
        p->setSingleShot(true);
        p->timer = &t;
        QObject::connect(p, &QTimer::timeout, p, [this, p] { ausgeloest(p); });
        t.backendDaten = p;
    }
    const auto jetzt = Uhrzeit::now();
    p->periode = ms;
    p->faellig = jetzt + std::chrono::milliseconds(ms);
    p->zielen(jetzt);
}

void QtSchleife::abbrechen(Timer& t) {
    auto* p = static_cast<Planung*>(t.backendDaten);
    if (!p) return;
    t.backendDaten = nullptr;
    p->stop();
    p->disconnect();
    p->timer = nullptr;
    // Possibly inside its own timeout: delete it once the loop is back.
    p->deleteLater();
}

void QtSchleife::ausgeloest(Planung* p) {
    if (!p->timer) return;
    Timer& t = *p->timer;
    const auto jetzt = Uhrzeit::now();
    p->faellig += std::chrono::milliseconds(p->periode);
    // Fallen behind by a whole period (a long handler): count on from now.
    if (p->faellig < jetzt) p->faellig = jetzt + std::chrono::milliseconds(p->periode);
    // Re-armed before the handler runs, as on the simulated loop: the handler sees a
    // running timer and a nested loop fires it again when its period is up.
    p->zielen(jetzt);
    t.ausloesen();
    fertig();
}

void QtSchleife::spaeter(std::function<void()> fn) {
    QMetaObject::invokeMethod(
        kontext_.get(),
        [this, fn = std::move(fn)] {
            fn();
            fertig();
        },
        Qt::QueuedConnection);
}

void QtSchleife::fertig() {
    if (nachEreignis) nachEreignis();
}

}  // namespace sudlino
