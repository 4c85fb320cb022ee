// A flood of datagrams at the Arduino link on the real loop: the once-a-second work
// stays on time, the excess is dropped and counted.
#include <QEventLoop>
#include <QTimer>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "base/uhr.h"
#include "core/aktoren.h"
#include "core/brauprozess.h"
#include "core/einstellungen.h"
#include "core/rastplan.h"
#include "io/arduino/arduinoanbindung.h"
#include "qt/qtschleife.h"
#include "qt/qtuhr.h"
#include "gemeinsam/udpplatine.h"
#include "qtanwendung.h"

using namespace sudlino;

// The sender runs in its own thread while the link and the one-second timer share this thread's
// event loop, so time spent on datagrams shows up directly as late ticks.
TEST(ArduinoFlut, DerSekundentaktBleibtPuenktlich) {
    qtAnwendung();
    QtSchleife schleife;
    QtUhr uhr;
    Aktoren aktoren;
    Brauprozess bp;
    Messwerte mw;
    Rastplan plan;
    Einstellungen einst;
    Arduinoanbindung a(schleife, uhr, einst, aktoren, bp, mw, plan);
    a.geraeteVerwenden();
    const uint16_t port = test::freierPort();
    einst.setzeWert(EZ::Temperaturmessung, "ARDUINO");
    einst.setzeWert(EZ::ArduinoIP, "127.0.0.1");
    einst.reagieren(EZ::ArduinoIP, Anlass::Verlassen);
    einst.setzeWert(EZ::ArduinoUDPIn, std::to_string(port));

    // The once-a-second work stands in a timer that notes how late each tick comes.
    using Zeit = std::chrono::steady_clock;
    // One entry per tick, in milliseconds after its due time; the size also numbers the ticks.
    std::vector<double> verspaetung;
    Zeit::time_point start;
    Timer sekunde(schleife, "Sekunde", 1000, false);
    sekunde.setzeHandler([&] {
        // Due times count from the start, not from the tick before, so delays add up instead of
        // vanishing: a third tick at 3040 ms gives 3040 - 3000 = 40.
        const double soll = 1000.0 * static_cast<double>(verspaetung.size() + 1);
        verspaetung.push_back(std::chrono::duration<double, std::milli>(Zeit::now() - start).count() - soll);
    });

    std::atomic<bool> fluten{true};
    std::thread flut;
    // A failed ASSERT leaves only this lambda; timer and thread then never start, hence the
    // joinable() test below.
    QTimer::singleShot(600, [&] {  // the link is up after the first check
        ASSERT_EQ(a.verbindung(), Arduinoverbindung::UDP);
        start = Zeit::now();
        sekunde.starten();
        flut = std::thread([&, port] {
            const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
            sockaddr_in z{};
            z.sin_family = AF_INET;
            z.sin_port = htons(port);
            z.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            int i = 0;
            while (fluten) {
                const char* d = (++i % 2) ? "T20.0t" : "T20.1t";
                ::sendto(fd, d, 6, 0, reinterpret_cast<sockaddr*>(&z), sizeof z);
            }
            ::close(fd);
        });
    });
    QEventLoop warten;
    // Ticks fall due 1600, 2600 and 3600 ms into the wait, which ends at 3900; a fourth would need
    // 4600.
    QTimer::singleShot(600 + 3300, &warten, &QEventLoop::quit);
    warten.exec();
    // Cleared before the join, which would otherwise wait forever on the sending loop.
    fluten = false;
    if (flut.joinable()) flut.join();

    // Must be an ASSERT: max_element on an empty vector returns end(), which must not be
    // dereferenced.
    ASSERT_EQ(verspaetung.size(), 3u);
    EXPECT_LT(*std::max_element(verspaetung.begin(), verspaetung.end()), 100.0);
    EXPECT_GT(a.verworfeneDatagramme(), 0u);
    EXPECT_GT(a.angenommeneTemperaturen(), 0u);
}
