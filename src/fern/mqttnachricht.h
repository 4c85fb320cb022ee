#pragma once
// What the kettle says on MQTT and reads from it, without the network: the topic
// prefix, the Home Assistant discovery messages, the state line with what a dashboard
// shows besides the trace's fields, and the temperature in a sensor's payload.
//
// Home Assistant finds an entity by a retained config on
// "homeassistant/<component>/<node>/<object>/config"; an empty retained config removes
// it. Every entity here reads the one retained state topic with a value template, so
// one message a second updates all of them, and the availability topic marks them all
// unavailable when the program's last will arrives.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sudlino {

struct MqttMeldung {
    std::string thema, text;
    bool behalten = true;
    bool operator==(const MqttMeldung&) const = default;
};

// The typed prefix without blanks at its ends, wildcards and slashes at its ends; empty:
// "sudlino/<kessel>".
std::string mqttPraefix(std::string_view getippt, std::string_view kessel);
// The kettle as a part of an identifier: letters, digits, "_" ("Kessel 1" → "kessel_1").
std::string mqttKennung(std::string_view kessel);

// The discovery configs of the kettle's entities; `entfernen`: the same topics with an
// empty text, which removes them.
std::vector<MqttMeldung> mqttErkennung(const std::string& praefix, const std::string& kessel, bool entfernen = false);

// What a dashboard shows of the current rest beyond the trace's fields.
struct MqttRast {
    std::string name;
    std::optional<int> restzeit;     // minutes of the rest still to run
    std::optional<int64_t> endeIn;   // minutes to the program's end
    std::optional<std::string> ende;  // the same as a time, "2026-03-07T11:40:00" (local time)
};
// The state line with the rest's name, its time left and the end appended ("Rastname",
// "Rastrestzeit", "Ende"; null where unknown); `zeile` is a JSON object's text.
std::string mqttZustand(std::string zeile, const MqttRast& rast);

// A sensor's payload larger than this is no reading.
inline constexpr size_t Temperaturgrenze = 4096;
// The temperature in a payload: with an empty `pfad` the whole payload is the number
// ("21.5", blanks around allowed); else the payload is a JSON object and `pfad` names the
// number in it by its keys, joined by "." ("DS18B20.Temperature"); a number given as a
// text counts. None for anything else, and for what is no finite number.
std::optional<double> mqttTemperatur(std::string_view text, std::string_view pfad);

}  // namespace sudlino
