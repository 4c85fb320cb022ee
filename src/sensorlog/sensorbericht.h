#pragma once
// One input report of the HID temperature sensor: byte 0 the number of sensors, byte 1
// the sensor it is for, bytes 4 and 5 the temperature in tenths of a degree (unsigned,
// little-endian). The device sends 64 bytes; only the first six carry anything.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace sudlino {

inline constexpr size_t Berichtslaenge = 64;
inline constexpr int Sensoranzahl = 4;

struct Sensorbericht {
    int sensoranzahl = 0;
    int sensor = 0;
    unsigned zehntel = 0;

    // The value with exactly one decimal ("63.1"); negative values cannot occur.
    std::string wert() const;
    // The line of the device output: "Sensor 1/2 - 63.1 °C".
    std::string zeile() const;
    // Sensor numbers 1 … 4 have a field in the window.
    bool hatFeld() const { return sensor >= 1 && sensor <= Sensoranzahl; }
};

// Nothing when the report is too short to hold the temperature; bytes past the
// report length are not looked at.
std::optional<Sensorbericht> leseSensorbericht(std::span<const uint8_t> bytes);

}  // namespace sudlino
