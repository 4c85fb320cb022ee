#include "sensorlog/sensorbericht.h"

namespace sudlino {

std::string Sensorbericht::wert() const {
    // Whole tenths, so the text is exact without any floating-point rounding.
    return std::to_string(zehntel / 10) + "." + std::to_string(zehntel % 10);
}

std::string Sensorbericht::zeile() const {
    return "Sensor " + std::to_string(sensor) + "/" + std::to_string(sensoranzahl) + " - " + wert() + " °C";
}

std::optional<Sensorbericht> leseSensorbericht(std::span<const uint8_t> bytes) {
    if (bytes.size() < 6) return std::nullopt;
    Sensorbericht b;
    b.sensoranzahl = bytes[0];
    b.sensor = bytes[1];
    b.zehntel = static_cast<unsigned>(bytes[4]) + 256u * bytes[5];
    return b;
}

}  // namespace sudlino
