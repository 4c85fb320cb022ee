#pragma once
// What a device scan finds, and how the device output describes it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sudlino {

// The product name of the temperature sensor; only a device named exactly so is opened.
inline constexpr std::string_view Sensorprodukt = "AVR Temp Sensor";

struct Geraeteeintrag {
    std::string pfad;  // the library's handle for opening it
    uint16_t vendorId = 0, productId = 0;
    std::string hersteller, produkt, seriennummer;
};

// The seven lines of one device in the device output, the last holding one blank.
std::vector<std::string> geraetebeschreibung(size_t index, const Geraeteeintrag& e);

// The last entry named "AVR Temp Sensor", if any.
std::optional<size_t> letzterSensor(const std::vector<Geraeteeintrag>& liste);

}  // namespace sudlino
