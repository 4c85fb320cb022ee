// Desktop notifications on a session bus of the test's own (dbus-daemon), with a small
// notification server on a second connection that records each call.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QElapsedTimer>
#include <QProcess>

#include <functional>
#include <string>
#include <vector>

#include "qt/desktopmeldung.h"
#include "qt/qtanwendung.h"

namespace sudlino {
namespace {

// Answers Notify with a fresh number and keeps its arguments.
class Benachrichtigungsdienst : public QDBusVirtualObject {
public:
    // Filled in order of arrival, and before the reply is built, so the first call is answered
    // with 1.
    std::vector<QList<QVariant>> aufrufe;
    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& m, const QDBusConnection& c) override {
        if (m.member() != QLatin1String("Notify")) return false;
        aufrufe.push_back(m.arguments());
        // The cast fixes the D-Bus type of the reply: notification numbers are 32-bit unsigned,
        // which size_t is not.
        c.send(m.createReply(QVariant::fromValue(static_cast<uint>(aufrufe.size()))));
        return true;
    }
};

// A private dbus-daemon that lives as long as this object. If it cannot be started or prints
// nothing in time, adresse stays empty, and the fixture turns that into a skipped test.
struct Sitzungsbus {
    QProcess daemon;
    QString adresse;
    Sitzungsbus() {
        daemon.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                                     QStringLiteral("--print-address=1")});
        if (!daemon.waitForStarted(3000)) return;
        // Output may arrive in pieces, so it waits for a whole line; a timeout or the end of the
        // daemon makes waitForReadyRead return false and ends the loop.
        while (!daemon.canReadLine() && daemon.waitForReadyRead(3000)) {
        }
        adresse = QString::fromUtf8(daemon.readLine()).trimmed();
    }
    ~Sitzungsbus() {
        daemon.terminate();
        daemon.waitForFinished(3000);
    }
    // The name is Qt's process-wide key for the connection. Asking again for a name still in use
    // returns the existing connection, so each one has to be disconnected by name before the next
    // test opens its own bus.
    QDBusConnection verbinden(const QString& name) { return QDBusConnection::connectToBus(adresse, name); }
};

// Runs the event loop until the condition holds, five seconds at most. Service and program sit in
// the same thread, so a sleeping wait would keep the call from ever being answered. The condition
// is asked once more at the end, so a timeout returns its last state.
bool warte(const std::function<bool()>& bis) {
    QElapsedTimer t;
    t.start();
    while (!bis() && t.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return bis();
}

struct DesktopmeldungTest : ::testing::Test {
    // Built before SetUp and destroyed after TearDown, so the connections are closed while the
    // daemon still runs.
    Sitzungsbus bus;
    void SetUp() override {
        qtAnwendung();
        if (bus.adresse.isEmpty()) GTEST_SKIP() << "dbus-daemon startet nicht (Paket dbus-daemon fehlt?)";
    }
    void TearDown() override {
        QDBusConnection::disconnectFromBus(QStringLiteral("dienst"));
        QDBusConnection::disconnectFromBus(QStringLiteral("programm"));
    }
};

TEST_F(DesktopmeldungTest, DieNachrichtKommtBeimDienstAn) {
    Benachrichtigungsdienst dienst;
    QDBusConnection seite = bus.verbinden(QStringLiteral("dienst"));
    // The object comes before the service name, so whoever finds the name also finds something
    // that answers.
    ASSERT_TRUE(seite.registerVirtualObject(QStringLiteral("/org/freedesktop/Notifications"), &dienst));
    ASSERT_TRUE(seite.registerService(QStringLiteral("org.freedesktop.Notifications")));

    Desktopmeldung d(bus.verbinden(QStringLiteral("programm")));
    ASSERT_TRUE(d.verfuegbar());
    std::vector<std::string> ergebnisse;
    d.ergebnis = [&](const std::string& f) { ergebnisse.push_back(f); };
    d.zeigen({"Brauerruf", "Rast 2 wurde beendet: Jod <Probe> & Hopfen", 5, "bell"});
    d.zeigen({"Brauvorgang beendet", "Das Programm ist zu Ende.", 3, "beer"});
    ASSERT_TRUE(warte([&] { return ergebnisse.size() == 2; }));
    EXPECT_EQ(ergebnisse, (std::vector<std::string>{"", ""}));
    ASSERT_EQ(dienst.aufrufe.size(), 2u);
    const auto& ruf = dienst.aufrufe[0];
    // The checks below go by position: 3 is the title, 4 the body, 6 the hints and 7 the timeout.
    // The size is asserted first because they index without a check.
    ASSERT_EQ(ruf.size(), 8);
    EXPECT_EQ(ruf[0].toString(), "Sudlino");
    EXPECT_EQ(ruf[3].toString(), "Brauerruf");
    // The body is read as markup, so the angle brackets and the ampersand must arrive escaped to
    // be shown as typed.
    EXPECT_EQ(ruf[4].toString(), "Rast 2 wurde beendet: Jod &lt;Probe&gt; &amp; Hopfen");
    EXPECT_EQ(ruf[7].toInt(), 0);  // critical: until seen
    const auto hinweise = qdbus_cast<QVariantMap>(ruf[6]);
    EXPECT_EQ(hinweise.value(QStringLiteral("urgency")).toInt(), 2);
    // The second message was sent with 3 instead of 5: normal urgency, and a timeout of -1, which
    // leaves the duration to the server.
    EXPECT_EQ(qdbus_cast<QVariantMap>(dienst.aufrufe[1][6]).value(QStringLiteral("urgency")).toInt(), 1);
    EXPECT_EQ(dienst.aufrufe[1][7].toInt(), -1);
}

// A bus without a notification server: the refusal is told, nothing waits for it.
TEST_F(DesktopmeldungTest, OhneDienstWirdDerFehlerGemeldet) {
    Desktopmeldung d(bus.verbinden(QStringLiteral("programm")));
    std::vector<std::string> ergebnisse;
    d.ergebnis = [&](const std::string& f) { ergebnisse.push_back(f); };
    QElapsedTimer t;
    t.start();
    d.zeigen({"Warnung", "x", 4, "warning"});
    // Measured before any events are processed, so it covers the call alone; the refusal arrives
    // later, inside warte.
    EXPECT_LT(t.elapsed(), 100);
    ASSERT_TRUE(warte([&] { return !ergebnisse.empty(); }));
    EXPECT_FALSE(ergebnisse[0].empty());
}

// Nothing listens at this address, so the connection never comes up: zeigen must then do nothing,
// not even report an error through ergebnis.
TEST(Desktopmeldung, OhneBusNichts) {
    qtAnwendung();
    Desktopmeldung d(QDBusConnection::connectToBus(QStringLiteral("unix:path=/nirgends/bus"), QStringLiteral("keiner")));
    bool gerufen = false;
    d.ergebnis = [&](const std::string&) { gerufen = true; };
    EXPECT_FALSE(d.verfuegbar());
    d.zeigen({"Warnung", "x", 4, "warning"});
    // Gives a callback that was merely queued the chance to run before the check.
    QCoreApplication::processEvents();
    EXPECT_FALSE(gerufen);
    QDBusConnection::disconnectFromBus(QStringLiteral("keiner"));
}

}  // namespace
}  // namespace sudlino
