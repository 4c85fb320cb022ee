#pragma once
// The temperature source "MQTT": a sensor that publishes on a broker (a Tasmota sensor's
// "tele/kessel/SENSOR" with the path "DS18B20.Temperature", an ESPHome sensor's state
// topic with a plain number). Each accepted message is appended to the temperature file
// as a sensor program would write it, so the tick reads it like any other line: the
// 85 °C rule, the correction, the range check and the sensor watch apply unchanged. It
// runs with the source "Textdatei" and a topic set, and writes nothing else.
//
// No reading: a payload that holds no number, a retained message (a value the broker
// kept from before, perhaps from a sensor long dead), and a message whose own time
// stamp ("Time", as Tasmota sends it) lies more than the sensor watch's minute back, or
// before the last reading's. A stamp a quarter of an hour or more away from the local
// time is a sensor clock in another zone: its age is not judged, only its order.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "base/installation.h"
#include "base/uhr.h"
#include "core/einstellungen.h"
#include "fern/mqttverbindung.h"

namespace sudlino {

class Mqtttemperatur {
public:
    static constexpr int64_t Hoechstalter = 60000;  // ms, the sensor watch's period
    static constexpr int64_t Zonenabstand = 15 * 60000;

    Mqtttemperatur(const Uhr& uhr, const Installation& inst, const Einstellungen& einst);

    // The topic to subscribe to; empty while the source is not in use.
    std::string thema() const;
    // A message on the topic: true when it was a reading and reached the file.
    bool nehmen(const MqttEingang& e);
    // Messages taken and refused since the start.
    int genommen() const { return genommen_; }
    int verworfen() const { return verworfen_; }

    // The line appended (one write, like a sensor program); a test may put a full disk here.
    std::function<bool(const std::filesystem::path&, const std::string&)> anhaengen;

private:
    const Uhr& uhr_;
    const Installation& inst_;
    const Einstellungen& einst_;
    int genommen_ = 0, verworfen_ = 0;
    std::optional<int64_t> letzterStempel_;  // of the last reading
};

// "2026-03-07T09:15:30" (a fraction and a zone after it are ignored), as sensors send it.
std::optional<DatumZeit> isoZeit(std::string_view text);

}  // namespace sudlino
