#pragma once
// Sensorlog's "Settings.txt": line 1 the path of the temperature log file, line 2 the
// index of the chosen sensor (0 … 3 for "Sensor 1" … "Sensor 4").
#include <filesystem>
#include <string>

namespace sudlino {

struct SensorlogEinstellungen {
    std::string protokolldatei;
    int sensorwahl = 0;
    bool operator==(const SensorlogEinstellungen&) const = default;
};

// Each line by itself: a missing, empty or unusable line (a choice outside 0 … 3)
// keeps the value of `vorgabe`; an unreadable file keeps all of it.
SensorlogEinstellungen leseSensorlogEinstellungen(const std::filesystem::path& datei,
                                                  SensorlogEinstellungen vorgabe);

// Replaces the file atomically; false with the reason when it cannot be written or
// when the path holds characters the file's 8-bit text cannot keep.
bool schreibeSensorlogEinstellungen(const std::filesystem::path& datei, const SensorlogEinstellungen& e,
                                    std::string* fehler = nullptr);

}  // namespace sudlino
