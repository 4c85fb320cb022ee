#pragma once
// How long each output was on within the visible stretch of the log, and the notice
// of SpeedButton1 that lists it.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace sudlino {

struct Einschaltzeiten {
    std::array<int64_t, 4> ein{};  // ms: Heizung, Ruehrwerk, third relay, Alarm
    int64_t spanne = 0;            // ms from the first to the last drawn row
    bool operator==(const Einschaltzeiten&) const = default;
};

// "hh:nn:ss" of the time of day a duration stands for: 25 h 10 min gives "01:10:00".
std::string dauerText(int64_t ms);

// The notice, lines separated by "\r"; `drittesRelais` is "Pumpe" or "Kühlung".
std::string einschaltnotiz(const Einschaltzeiten& z, std::string_view drittesRelais);

}  // namespace sudlino
