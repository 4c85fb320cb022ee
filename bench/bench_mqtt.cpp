// What MQTT costs the once-a-second step: the state line with the dashboard's fields
// queued for a real broker on loopback (started here), and the same with the broker
// gone, when the step only finds the link down. The network itself is the link
// thread's work.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <thread>

#include "fern/mqttdienst.h"
#include "gemeinsam/fernbasis.h"
#include "gemeinsam/mosquittobroker.h"

using namespace sudlino;

namespace {

// A state line of the trace's size.
const std::string zustand = "{\"t\":1234,\"Zustand\":\"Laeuft\"," + std::string(1400, 'x') + "}";

void BM_MqttZustand(benchmark::State& st) {
    test::Mosquittobroker broker;
    test::Fernbasis b;
    b.einst.setzeWert(EZ::MqttHost, "127.0.0.1");
    b.einst.setzeWert(EZ::MqttPort, std::to_string(broker.port()));
    b.einst.setzeWert(EZ::MqttBenutzer, test::Mosquittobroker::Benutzer);
    b.einst.setzeWert(EZ::MqttPasswort, test::Mosquittobroker::Passwort);
    b.einst.setzeFlag(EZ::Mqtt, true);
    Mqttdienst mqtt(b.schleife, b.uhr, b.inst, b.einst, b.bp, b.warnungen, nullptr);
    mqtt.zustand = [] { return zustand; };
    mqtt.rast = [] { return MqttRast{"Maltoserast", 25, 90, {}}; };
    mqtt.freigeben();
    if (!broker.bereit() || !b.schleife.laufeBis([&] { return mqtt.verbunden(); }, 5000)) {
        st.SkipWithError("kein mosquitto");
        return;
    }
    if (st.range(0) == 0) broker.toeten();
    for (auto _ : st) {
        mqtt.zustandSenden();
        st.PauseTiming();
        std::this_thread::sleep_for(std::chrono::microseconds(300));  // the acknowledgement comes back
        st.ResumeTiming();
    }
}
BENCHMARK(BM_MqttZustand)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->Iterations(2000);

}  // namespace
