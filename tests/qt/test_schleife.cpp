/*
 * Checks the timer semantics on the simulated loop and on the real Qt loop, so that logic tested
 * in simulated time behaves the same in the program. A table of scenarios runs against a small
 * driver interface: each scenario puts counting timers on the driver's loop, lets it run for some
 * milliseconds and compares the counts. All scenarios share one loop per driver, so their timers
 * are locals that are gone before the next one starts. The remaining tests cover the Qt loop
 * alone, with its precision, posted calls, self-destruction and bundled wake-ups, and the tick
 * clock.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <memory>
#include <string>
#include <thread>

#include "base/simschleife.h"
#include "qt/qtanwendung.h"
#include "qt/qtschleife.h"
#include "qt/qtuhr.h"

using namespace sudlino;

namespace {

// Runs a loop for a while; called again from inside a handler it runs nested, as a
// modal dialog does.
struct Antrieb {
    virtual ~Antrieb() = default;
    virtual Schleife& schleife() = 0;
    virtual void laufe(int ms) = 0;
    virtual const char* name() const = 0;
};

struct SimAntrieb : Antrieb {
    SimSchleife s;
    Schleife& schleife() override { return s; }
    void laufe(int ms) override { s.laufe(static_cast<uint64_t>(ms)); }
    const char* name() const override { return "SimSchleife"; }
};

struct QtAntrieb : Antrieb {
    QtSchleife s;
    Schleife& schleife() override { return s; }
    // Each call has its own QEventLoop, and its single shot quits only that one, so a call from
    // inside a handler ends by itself and returns to the outer run. The precise timer type
    // matters: Qt's default coarse timers may be off by five percent, which would eat into the 20
    // ms margins.
    void laufe(int ms) override {
        QEventLoop schleife;
        QTimer::singleShot(ms, Qt::PreciseTimer, &schleife, &QEventLoop::quit);
        schleife.exec();
    }
    const char* name() const override { return "QtSchleife"; }
};

// The handler captures this, so a counter must stay where it was built. The count goes up before
// the extra action runs, so that action sees 1 at the first firing.
struct Zaehler {
    Timer timer;
    int anzahl = 0;
    Zaehler(Schleife& s, int64_t ms, std::function<void(Zaehler&)> zusatz = {}) : timer(s, "t", ms) {
        timer.setzeHandler([this, zusatz = std::move(zusatz)] {
            ++anzahl;
            if (zusatz) zusatz(*this);
        });
    }
};

// Every event lies at least 20 ms away from the moments that tell right from wrong (the
// checks, the calls, the other timers' events), so the real loop, even on a busy
// machine, gives the same counts as the simulated one.
struct Fall {
    const char* name;
    void (*pruefe)(Antrieb&);
};

const Fall faelle[] = {
    {"Einschalten eines laufenden Timers zählt weiter",
     [](Antrieb& a) {
         Zaehler z(a.schleife(), 80);
         z.timer.starten();
         a.laufe(50);
         z.timer.starten();
         a.laufe(55);  // 105: fired at 80; restarted it would wait until 130
         EXPECT_EQ(z.anzahl, 1);
     }},
    {"Aus und wieder ein beginnt neu",
     [](Antrieb& a) {
         Zaehler z(a.schleife(), 80);
         z.timer.starten();
         a.laufe(50);
         // Stopping discards the 50 ms already waited; starting then counts the full 80 ms from
         // here, 50 + 80 = 130.
         z.timer.stoppen();
         z.timer.starten();
         a.laufe(55);  // 105: due at 130 now, no longer at 80
         EXPECT_EQ(z.anzahl, 0);
         a.laufe(55);  // 160
         EXPECT_EQ(z.anzahl, 1);
     }},
    {"Anderes Intervall beginnt neu, gleiches nicht",
     [](Antrieb& a) {
         Zaehler anders(a.schleife(), 80), gleich(a.schleife(), 80);
         anders.timer.starten();
         gleich.timer.starten();
         a.laufe(50);
         anders.timer.setzeIntervall(100);  // due at 150
         gleich.timer.setzeIntervall(80);   // still due at 80
         a.laufe(55);                       // 105
         EXPECT_EQ(anders.anzahl, 0);
         EXPECT_EQ(gleich.anzahl, 1);
         a.laufe(70);  // 175
         EXPECT_EQ(anders.anzahl, 1);
     }},
    {"Intervall 0 feuert nie und bleibt aktiv",
     [](Antrieb& a) {
         Zaehler z(a.schleife(), 40);
         z.timer.starten();
         // Cancels the firing due at 40, which the 60 ms run would otherwise see.
         z.timer.setzeIntervall(0);
         a.laufe(60);
         EXPECT_EQ(z.anzahl, 0);
         EXPECT_TRUE(z.timer.aktiv());
         // No new start is needed, because the timer stayed active. It is now due 50 and 100 ms
         // from here, and the run of 75 ends between the two.
         z.timer.setzeIntervall(50);
         a.laufe(75);  // fires at 50 after the change
         EXPECT_EQ(z.anzahl, 1);
     }},
    {"Feuert periodisch bis ausgeschaltet",
     [](Antrieb& a) {
         Zaehler z(a.schleife(), 50);
         z.timer.starten();
         a.laufe(125);  // 50, 100
         EXPECT_EQ(z.anzahl, 2);
         z.timer.stoppen();
         a.laufe(75);
         EXPECT_EQ(z.anzahl, 2);
     }},
    {"Handler ändert andere Timer und sich selbst",
     [](Antrieb& a) {
         Zaehler b(a.schleife(), 50), c(a.schleife(), 80);
         // At its first firing this handler stops a timer before its second event (b, due at 100),
         // starts an idle one and changes its own interval, all while the loop is dispatching. At
         // its second firing, at 205, it stops both c and itself.
         Zaehler h(a.schleife(), 75, [&](Zaehler& selbst) {
             if (selbst.anzahl == 1) {  // 75
                 b.timer.stoppen();
                 c.timer.starten();                 // 155, 235, …
                 selbst.timer.setzeIntervall(130);  // restarts: 205
             } else {
                 c.timer.stoppen();
                 selbst.timer.stoppen();
             }
         });
         b.timer.starten();
         h.timer.starten();
         // 178 lies past 150, where the old interval would have fired again, and between c at 155
         // and h at 205.
         a.laufe(178);
         EXPECT_EQ(b.anzahl, 1);  // 50
         EXPECT_EQ(c.anzahl, 1);  // 155
         EXPECT_EQ(h.anzahl, 1);  // not at 150
         a.laufe(82);             // 260
         EXPECT_EQ(b.anzahl, 1);
         EXPECT_EQ(c.anzahl, 1);  // not at 235
         EXPECT_EQ(h.anzahl, 2);  // 205, then stopped
     }},
    {"Verschachtelter Lauf im Handler: die Timer feuern weiter",
     [](Antrieb& a) {
         Zaehler nebenher(a.schleife(), 75);
         // Starting at -1 tells a handler that never got to the end from one that counted nothing.
         int nebenherImDialog = -1, selbstImDialog = -1;
         Zaehler dialog(a.schleife(), 100, [&](Zaehler& selbst) {
             // The second firing, at 200, arrives during the nested run below and returns here;
             // without this check every firing would open another nested run.
             if (selbst.anzahl != 1) return;
             const int vorher = nebenher.anzahl;
             a.laufe(150);  // 100 … 250, as a modal dialog would wait
             nebenherImDialog = nebenher.anzahl - vorher;
             selbstImDialog = selbst.anzahl - 1;
         });
         nebenher.timer.starten();
         dialog.timer.starten();
         // Ends at 275, before both timers are due again at 300: 75, 150 and 225 for the one, 100
         // and 200 for the other.
         a.laufe(275);
         EXPECT_EQ(nebenherImDialog, 2);  // 150, 225
         EXPECT_EQ(selbstImDialog, 1);    // its own, still enabled: 200
         EXPECT_EQ(dialog.anzahl, 2);
         EXPECT_EQ(nebenher.anzahl, 3);
     }},
};

TEST(Schleife, TimerSemantikAufBeidenSchleifen) {
    qtAnwendung();
    for (int i = 0; i < 2; ++i) {
        std::unique_ptr<Antrieb> a;
        if (i == 0)
            a = std::make_unique<SimAntrieb>();
        else
            a = std::make_unique<QtAntrieb>();
        for (const Fall& f : faelle) {
            // Names the loop and the scenario in a failure message, since the same checks run for
            // both.
            SCOPED_TRACE(std::string(a->name()) + ": " + f.name);
            f.pruefe(*a);
        }
    }
}

TEST(Schleife, PraeziserTimerFeuertNichtZuFrueh) {
    qtAnwendung();
    QtSchleife s;
    Timer t(s, "t", 500);
    QElapsedTimer uhr;
    qint64 nachNs = -1;
    QEventLoop warten;
    t.setzeHandler([&] {
        nachNs = uhr.nsecsElapsed();
        t.stoppen();
        warten.quit();
    });
    // Ends the wait if the timer never fires; nachNs is then still -1 and the first check fails
    // instead of the test hanging.
    QTimer::singleShot(1500, &warten, &QEventLoop::quit);
    // The clock starts before the timer, so a reading below 500 ms can only mean that the timer
    // fired early.
    uhr.start();
    t.starten();
    warten.exec();
    EXPECT_GE(nachNs, 500'000'000);
    EXPECT_LT(nachNs, 600'000'000);
}

TEST(Schleife, SpaeterLaeuftInDerSchleifeUndMeldetDasEreignis) {
    qtAnwendung();
    QtSchleife s;
    std::string spur;
    // Called after each event the loop has handled, so the bars in the trace separate the events.
    s.nachEreignis = [&] { spur += "|"; };
    Timer t(s, "t", 10);
    t.setzeHandler([&] {
        spur += "t";
        t.stoppen();
    });
    s.spaeter([&] { spur += "a"; });
    // Joined before the loop runs, so "b" is certainly queued behind "a".
    std::thread([&] { s.spaeter([&] { spur += "b"; }); }).join();  // other threads hand over this way
    // Comes first in the trace because spaeter only queues: neither function has run by now.
    spur += "0";
    t.starten();
    QEventLoop warten;
    QTimer::singleShot(40, &warten, &QEventLoop::quit);
    warten.exec();
    EXPECT_EQ(spur, "0a|b|t|");
}

TEST(Schleife, TimerDarfSichImEigenenHandlerZerstoeren) {
    qtAnwendung();
    auto s = std::make_unique<QtSchleife>();
    // With true as the last argument the timer runs without a call to starten.
    auto t = std::make_unique<Timer>(*s, "t", 10, true);
    int anzahl = 0;
    // Counts first, then destroys the timer whose handler is still running; what it touches
    // belongs to the test and outlives the timer.
    t->setzeHandler([&] {
        ++anzahl;
        t.reset();
    });
    QEventLoop warten;
    QTimer::singleShot(50, &warten, &QEventLoop::quit);
    warten.exec();
    EXPECT_EQ(anzahl, 1);
}

TEST(Uhr, TickIstMonotonUndVersetzt) {
    // This offset lies 256 below 2^32, so the shifted tick wraps for nearly every reading.
    const QtUhr uhr, versetzt(0xFFFFFF00u);
    const uint32_t a = uhr.tick();
    const uint32_t b = versetzt.tick();
    // Unsigned arithmetic cancels the wrap: with a = 1000 the shifted tick is 744, and 744 - 1000
    // - 0xFFFFFF00 is 0 modulo 2^32. Up to 5 ticks may pass between the two calls.
    EXPECT_LE(static_cast<uint32_t>(b - a - 0xFFFFFF00u), 5u);
    EXPECT_LE(static_cast<uint32_t>(uhr.tick() - a), 5u);
    const DatumZeit jetzt = uhr.jetzt();
    const QDateTime q = QDateTime::currentDateTime();
    EXPECT_EQ(jetzt.jahr, q.date().year());
    EXPECT_LE(std::llabs(alsDatumZeit(q).alsMillisekunden() - jetzt.alsMillisekunden()), 1000);
}

}  // namespace

namespace {

// Timers due a few milliseconds apart wake the loop once, at the later one: none fires
// before its time, and they fire in their order.
TEST(Schleife, NaheFaelligkeitenWeckenEinmal) {
    qtAnwendung();
    QtSchleife s;
    QElapsedTimer uhr;
    std::vector<std::pair<char, qint64>> folge;
    Timer a(s, "a", 300), b(s, "b", 300);
    a.setzeHandler([&] { folge.push_back({'a', uhr.nsecsElapsed()}); });
    b.setzeHandler([&] { folge.push_back({'b', uhr.nsecsElapsed()}); });
    uhr.start();
    a.starten();
    const qint64 aStart = uhr.nsecsElapsed();
    // Spins for 3 ms instead of sleeping, since a sleep may overrun by more than the gap wanted
    // here.
    const auto bAb = std::chrono::steady_clock::now() + std::chrono::milliseconds(3);
    while (std::chrono::steady_clock::now() < bAb) {
    }
    const qint64 bStart = uhr.nsecsElapsed();
    b.starten();
    const uint64_t vorher = s.weckungen();
    QEventLoop warten;
    // Leaves room for three periods of each timer, at about 300, 600 and 900 ms, and ends well
    // before the fourth at 1200.
    QTimer::singleShot(1050, Qt::PreciseTimer, &warten, &QEventLoop::quit);
    warten.exec();
    ASSERT_EQ(folge.size(), 6u);
    for (size_t i = 0; i < folge.size(); ++i) {
        EXPECT_EQ(folge[i].first, i % 2 == 0 ? 'a' : 'b') << i;
        // Entries 0 and 1 belong to the first period, 4 and 5 to the third: 4 / 2 + 1 = 3, so 900
        // ms.
        const qint64 periode = static_cast<qint64>(i / 2 + 1) * 300'000'000;
        EXPECT_GE(folge[i].second, (folge[i].first == 'a' ? 0 : bStart) + periode) << i;
    }
    // On a busy machine the 3 ms between the starts may have grown beyond the bundling
    // window; then each timer rightly wakes the loop on its own.
    const bool gebuendelt = bStart - aStart < 9'000'000;
    // Three shared wake-ups if bundled, otherwise one for each of the six firings.
    EXPECT_EQ(s.weckungen() - vorher, gebuendelt ? 3u : 6u) << (bStart - aStart) << " ns between the starts";
}

}  // namespace
