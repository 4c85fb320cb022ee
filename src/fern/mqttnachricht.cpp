/*
 * Turns kettle data into MQTT topics and payloads and reads a sensor's number back, with no state
 * and no network. Typed names are first reduced to a topic path or an identifier, which then go
 * into the discovery configs built from one table. The templates in that table read fields of the
 * state line, so the names mqttZustand appends must stay the same as the ones used there.
 */
#include "fern/mqttnachricht.h"

#include <cctype>
#include <cmath>

#include <nlohmann/json.hpp>

#include "base/zahltext.h"

namespace sudlino {

namespace {
using nlohmann::json;

// For a sensor vorlage is the whole template; for a binary_sensor it is only the field's path,
// which mqttErkennung wraps into an ON/OFF expression. A null einheit or klasse leaves its key out
// of the config.
struct Entitaet {
    const char* komponente;
    const char* objekt;
    const char* name;
    const char* vorlage;  // value template over the state line
    const char* einheit;
    const char* klasse;  // device class
};

// With the heating's row this becomes {{ 'ON' if value_json.Aktor.Heizung else 'OFF' }}.
constexpr const char* Ein = "{{ 'ON' if value_json.";
// clang-format off
const Entitaet entitaeten[] = {
    {"sensor", "temperatur", "Temperatur", "{{ value_json.Isttemperatur }}", "°C", "temperature"},
    {"sensor", "soll", "Solltemperatur", "{{ value_json.Solltemperatur }}", "°C", "temperature"},
    {"sensor", "rast", "Rast", "{{ value_json.Rastname }}", nullptr, nullptr},
    {"sensor", "rastrest", "Restzeit der Rast", "{{ value_json.Rastrestzeit }}", "min", "duration"},
    {"sensor", "ende", "Ende", "{{ value_json.Ende }}", nullptr, "timestamp"},
    {"binary_sensor", "heizung", "Heizung", "Aktor.Heizung", nullptr, "heat"},
    {"binary_sensor", "ruehrwerk", "Rührwerk", "Aktor.Ruehrwerk", nullptr, "running"},
    {"binary_sensor", "pumpe", "Pumpe/Kühlung", "Aktor.Pumpe", nullptr, "running"},
    {"binary_sensor", "alarm", "Alarm", "Aktor.Alarm", nullptr, "sound"},
    {"binary_sensor", "brauerruf", "Brauerruf wartet", "Brauerrufoffen", nullptr, "problem"},
};
// clang-format on

std::string ohneRand(std::string_view t) {
    while (!t.empty() && std::isspace(static_cast<unsigned char>(t.front()))) t.remove_prefix(1);
    while (!t.empty() && std::isspace(static_cast<unsigned char>(t.back()))) t.remove_suffix(1);
    return std::string(t);
}

// NaN and infinity become no value, so a caller gets a finite number or nothing.
std::optional<double> endlich(std::optional<double> x) {
    if (x && std::isfinite(*x)) return x;
    return std::nullopt;
}
}  // namespace

namespace {
// Without wildcards, NUL and slashes at the ends.
std::string themenpfad(std::string_view t) {
    std::string p;
    for (const char c : ohneRand(t))
        if (c != '+' && c != '#' && c != '\0') p += c;
    while (!p.empty() && p.front() == '/') p.erase(p.begin());
    while (!p.empty() && p.back() == '/') p.pop_back();
    return p;
}
}  // namespace

// A typed "/brau/#" gives "brau". Input made up of blanks, wildcards and slashes counts as empty
// and falls back to the kettle's name, and if that leaves nothing either, to "sudlino/kessel".
std::string mqttPraefix(std::string_view getippt, std::string_view kessel) {
    if (std::string p = themenpfad(getippt); !p.empty()) return p;
    const std::string k = themenpfad(kessel);
    return "sudlino/" + (k.empty() ? std::string("kessel") : k);
}

// Works byte by byte: a run of other bytes becomes one "_", with none left at either end. The two
// UTF-8 bytes of an umlaut are such a run, so "Kühler 1" gives "k_hler_1".
std::string mqttKennung(std::string_view kessel) {
    std::string k;
    for (const char c : kessel) {
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u) && u < 128) k += static_cast<char>(std::tolower(u));
        else if (!k.empty() && k.back() != '_') k += '_';
    }
    while (!k.empty() && k.back() == '_') k.pop_back();
    return k.empty() ? "kessel" : k;
}

// The topics depend on the kettle's name, not on the prefix, so a removal only reaches configs
// announced under the same name. The messages keep the default behalten = true, which announcing
// and removing both need.
std::vector<MqttMeldung> mqttErkennung(const std::string& praefix, const std::string& kessel, bool entfernen) {
    const std::string knoten = "sudlino_" + mqttKennung(kessel);
    const json geraet{{"identifiers", {knoten}}, {"name", "Sudlino " + kessel}, {"manufacturer", "Sudlino"},
                      {"model", "Braukessel"}};
    std::vector<MqttMeldung> aus;
    for (const auto& e : entitaeten) {
        MqttMeldung m;
        m.thema = std::string("homeassistant/") + e.komponente + "/" + knoten + "/" + e.objekt + "/config";
        if (!entfernen) {
            json c{{"name", e.name},
                   {"unique_id", knoten + "_" + e.objekt},
                   {"object_id", knoten + "_" + e.objekt},
                   {"state_topic", praefix + "/zustand"},
                   {"availability_topic", praefix + "/verfuegbar"},
                   {"payload_available", "online"},
                   {"payload_not_available", "offline"},
                   {"device", geraet}};
            if (std::string_view(e.komponente) == "binary_sensor") {
                c["value_template"] = std::string(Ein) + e.vorlage + " else 'OFF' }}";
                c["payload_on"] = "ON";
                c["payload_off"] = "OFF";
            } else {
                c["value_template"] = e.vorlage;
            }
            if (e.einheit) c["unit_of_measurement"] = e.einheit;
            if (e.klasse) c["device_class"] = e.klasse;
            if (e.einheit && std::string_view(e.einheit) == "°C") c["state_class"] = "measurement";
            m.text = c.dump();
        }
        aus.push_back(std::move(m));
    }
    return aus;
}

// Edits the text without parsing it: {"a":1} loses its brace, gets a comma and the three fields,
// then the brace again; for {} only "{" is left, so no comma is added. Text that does not end in
// "}" comes back unchanged.
std::string mqttZustand(std::string zeile, const MqttRast& rast) {
    if (zeile.empty() || zeile.back() != '}') return zeile;
    zeile.pop_back();
    const std::string zusatz = "\"Rastname\":" + json(rast.name).dump() +
                               ",\"Rastrestzeit\":" + (rast.restzeit ? std::to_string(*rast.restzeit) : "null") +
                               ",\"Ende\":" + (rast.ende ? json(*rast.ende).dump() : std::string("null"));
    if (zeile.size() > 1) zeile += ",";
    return zeile + zusatz + "}";
}

std::optional<double> mqttTemperatur(std::string_view text, std::string_view pfad) {
    if (text.size() > Temperaturgrenze) return std::nullopt;
    if (pfad.empty()) return endlich(alsZahl(ohneRand(text)));
    const json j = json::parse(text, nullptr, false);
    const json* k = &j;
    // With "DS18B20.Temperature" (19 characters) the first key is 0 to 7, the second 8 to 19, and
    // von = 20 ends the loop. A path ending in "." looks up an empty key last. Text that is not
    // valid JSON parses to a discarded value and fails the is_object test.
    for (size_t von = 0; von <= pfad.size();) {
        const size_t bis = std::min(pfad.find('.', von), pfad.size());
        const std::string schluessel(pfad.substr(von, bis - von));
        if (!k->is_object()) return std::nullopt;
        const auto it = k->find(schluessel);
        if (it == k->end()) return std::nullopt;
        k = &*it;
        von = bis + 1;
    }
    if (k->is_number()) return endlich(k->get<double>());
    if (k->is_string()) return endlich(alsZahl(ohneRand(k->get<std::string>())));
    return std::nullopt;
}

}  // namespace sudlino
