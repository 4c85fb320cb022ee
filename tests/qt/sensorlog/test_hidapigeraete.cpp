// The reader thread over a scripted hidapi: what it reads reaches the handler on the
// loop's thread, an unplugged device is reported once, and nothing of a closed device
// arrives afterwards.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "gemeinsam/tempordner.h"
#include "qt/qtanwendung.h"
#include "qt/qtschleife.h"
#include "qt/qtuhr.h"
#include "sensorlog/aufzeichnendegeraete.h"
#include "sensorlog/hidapigeraete.h"
#include "sensorlog/sensorlog.h"

using namespace sudlino;
using test::bericht;

namespace {

// hidapi with a script of reads instead of a device; an empty script waits as a read
// without data does.
class SkriptHidapi : public Hidapi {
public:
    struct Lesung {
        std::vector<uint8_t> bytes;
        int ergebnis;  // what the read returns: 0 nothing came, -1 gone, else the count claimed
    };
    std::vector<Geraeteeintrag> geraete;

    void gib(Lesung l) {
        std::lock_guard g(m_);
        skript_.push_back(std::move(l));
        cv_.notify_all();
    }
    int lesungen() {
        std::lock_guard g(m_);
        return lesungen_;
    }
    int geschlossen() {
        std::lock_guard g(m_);
        return geschlossen_;
    }

    std::vector<Geraeteeintrag> aufzaehlen() override { return geraete; }
    void* oeffnen(const std::string&, std::string*) override { return &handle_; }
    int lesen(void* geraet, uint8_t* puffer, size_t laenge, int wartezeitMs) override {
        std::unique_lock l(m_);
        EXPECT_EQ(geraet, &handle_);
        ++lesungen_;
        if (!cv_.wait_for(l, std::chrono::milliseconds(wartezeitMs), [this] { return !skript_.empty(); })) return 0;
        const Lesung x = std::move(skript_.front());
        skript_.pop_front();
        std::copy_n(x.bytes.begin(), std::min(x.bytes.size(), laenge), puffer);
        return x.ergebnis;
    }
    void schliessen(void*) override {
        std::lock_guard g(m_);
        ++geschlossen_;
    }

private:
    std::mutex m_;
    std::condition_variable cv_;
    std::deque<Lesung> skript_;
    int lesungen_ = 0, geschlossen_ = 0;
    int handle_ = 0;
};

// Runs the real loop until `fertig` holds (false after five seconds).
bool warteBis(const std::function<bool()>& fertig) {
    QElapsedTimer uhr;
    uhr.start();
    while (!fertig()) {
        if (uhr.elapsed() > 5000) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

class HidapiTest : public ::testing::Test {
protected:
    HidapiTest() { qtAnwendung(); }
    QtSchleife schleife;
    SkriptHidapi* api = new SkriptHidapi;
    HidapiGeraete geraete{schleife, std::unique_ptr<Hidapi>(api)};
    const std::thread::id schleifenfaden = std::this_thread::get_id();
};

TEST_F(HidapiTest, BerichteUndTrennungKommenAufDemFadenDerSchleifeAn) {
    std::vector<size_t> laengen;
    int getrennt = 0;
    geraete.setzeHandler({[&](const std::vector<uint8_t>& b) {
                              EXPECT_EQ(std::this_thread::get_id(), schleifenfaden);
                              laengen.push_back(b.size());
                          },
                          [&] {
                              EXPECT_EQ(std::this_thread::get_id(), schleifenfaden);
                              ++getrennt;
                          }});
    ASSERT_TRUE(geraete.oeffnen(test::geraet("/dev/hidraw0", "AVR Temp Sensor")));
    api->gib({bericht(1, 631), 64});
    api->gib({{0x02}, 1});
    api->gib({{}, 0});
    api->gib({bericht(1, 640), 65});  // claims more than the buffer held
    api->gib({{}, -1});                // unplugged

    ASSERT_TRUE(warteBis([&] { return getrennt > 0; }));
    EXPECT_EQ(laengen, (std::vector<size_t>{64, 1, 64}));
    // The reader ended with the device; it reads no more and is reported once.
    const int lesungen = api->lesungen();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(api->lesungen(), lesungen);
    EXPECT_EQ(getrennt, 1);
    geraete.schliessen();
    EXPECT_EQ(api->geschlossen(), 1);
}

TEST_F(HidapiTest, NachDemSchliessenKommtNichtsMehrAn) {
    int berichte = 0;
    geraete.setzeHandler({[&](const std::vector<uint8_t>&) { ++berichte; }, [] {}});
    ASSERT_TRUE(geraete.oeffnen(test::geraet("/dev/hidraw0", "AVR Temp Sensor")));
    for (int i = 0; i < 3; ++i) api->gib({bericht(1, 631), 64});
    // Read and handed over, but not yet run on the loop when the device is closed: the
    // wait leaves the loop alone.
    for (int i = 0; i < 5000 && api->lesungen() < 4; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_GE(api->lesungen(), 4);
    geraete.schliessen();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(berichte, 0);
    EXPECT_EQ(api->geschlossen(), 1);
}

TEST_F(HidapiTest, SensorlogUeberDenLeserfaden) {
    test::Tempordner tmp{"sensorlog-faden"};
    api->geraete = {test::geraet("/dev/hidraw5", "AVR Temp Sensor")};
    QtUhr uhr;
    Sensorlog sl(schleife, uhr, geraete, tmp.pfad);
    sl.hochfahren();
    ASSERT_TRUE(sl.geraetOffen());
    api->gib({bericht(2, 655), 64});
    EXPECT_TRUE(warteBis([&] { return sl.wert(2) == "65.5"; }));
    api->gib({{}, -1});
    EXPECT_TRUE(warteBis([&] { return !sl.geraetOffen(); }));
    EXPECT_EQ(api->geschlossen(), 1);
}

}  // namespace
