/*
 * Turns a push message into a Notify call on the D-Bus session and reports the outcome later. The
 * priority becomes an urgency, the call is queued without blocking, and a watcher picks up the
 * reply in the event loop, handing the error text or an empty string to the result callback.
 */
#include "qt/desktopmeldung.h"

#include <utility>

#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

namespace sudlino {

// Priorities outside 1 to 5 are covered too: 5 and above give 2, 2 to 4 give 1, and 1 or less
// gives 0.
unsigned char dringlichkeit(int prioritaet) {
    if (prioritaet >= 5) return 2;
    return prioritaet <= 1 ? 0 : 1;
}

Desktopmeldung::Desktopmeldung(QDBusConnection bus) : bus_(std::move(bus)) {}

void Desktopmeldung::zeigen(const Pushnachricht& n) {
    if (!verfuegbar()) return;
    QDBusMessage m = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.Notifications"),
                                                    QStringLiteral("/org/freedesktop/Notifications"),
                                                    QStringLiteral("org.freedesktop.Notifications"),
                                                    QStringLiteral("Notify"));
    // The hint must travel as a D-Bus byte, so the variant is made from an unsigned char and not
    // from an int.
    const unsigned char stufe = dringlichkeit(n.prioritaet);
    QVariantMap hinweise{{QStringLiteral("urgency"), QVariant::fromValue(stufe)},
                         {QStringLiteral("desktop-entry"), QStringLiteral("sudlino")}};
    // Servers may read the body as markup: the text stays text.
    m << QStringLiteral("Sudlino") << 0u << QStringLiteral("sudlino") << QString::fromStdString(n.titel)
      << QString::fromStdString(n.text).toHtmlEscaped() << QStringList() << hinweise
      // A critical one stays until the brewer has seen it; the rest as the server likes.
      << (stufe == 2 ? 0 : -1);
    // The watcher is a child of waechter_, so a reply still pending when this object dies cannot
    // call the lambda with a dangling this.
    auto* w = new QDBusPendingCallWatcher(bus_.asyncCall(m), &waechter_);
    QObject::connect(w, &QDBusPendingCallWatcher::finished, &waechter_, [this](QDBusPendingCallWatcher* fertig) {
        fertig->deleteLater();
        ergebnis(fertig->isError() ? fertig->error().message().toStdString() : std::string());
    });
}

}  // namespace sudlino
