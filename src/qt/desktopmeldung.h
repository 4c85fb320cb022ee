#pragma once
// The brewer's events (a brewer call, the end, a warning, an emergency shut-off) as
// desktop notifications: org.freedesktop.Notifications on the session bus. The call goes
// out without waiting for its answer, so a slow or missing notification server never
// holds the loop; a refusal is told to `fehlgeschlagen`.
#include <QDBusConnection>
#include <QObject>

#include <functional>
#include <string>

#include "fern/pushdienst.h"

namespace sudlino {

class Desktopmeldung {
public:
    explicit Desktopmeldung(QDBusConnection bus = QDBusConnection::sessionBus());

    // Without a session bus (a server without a desktop) nothing is shown or told.
    bool verfuegbar() const { return bus_.isConnected(); }
    void zeigen(const Pushnachricht& n);

    // With the bus's reason, or empty when a later notification got through.
    std::function<void(const std::string& fehler)> ergebnis = [](const std::string&) {};

private:
    QDBusConnection bus_;
    QObject waechter_;  // parent of the pending calls' watchers
};

// The notification's urgency (0 low, 1 normal, 2 critical) for a push priority 1 … 5.
unsigned char dringlichkeit(int prioritaet);

}  // namespace sudlino
