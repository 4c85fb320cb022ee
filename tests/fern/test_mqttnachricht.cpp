// The payloads without a broker: a sensor's number, the prefix, the state line's additions.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "fern/mqttnachricht.h"
#include "fern/mqtttemperatur.h"
#include "gemeinsam/fernbasis.h"

namespace sudlino {
namespace {

// An empty path means the whole payload must be one number, with surrounding whitespace allowed.
// With a path the payload must be JSON, and the dots walk down nested objects to a number or a
// text holding one. Anything else gives nullopt, non-finite and overflowing values included.
TEST(MqttTemperatur, ZahlOderPfadSonstKeinMesswert) {
    struct Fall {
        const char* text;
        const char* pfad;
        std::optional<double> wert;
    };
    const Fall faelle[] = {
        {"21.5", "", 21.5},
        {" 64.25\n", "", 64.25},
        {"-3", "", -3.0},
        {"21,5", "", std::nullopt},  // a comma is no decimal point here
        {"21.5 °C", "", std::nullopt},
        {"", "", std::nullopt},
        {"nan", "", std::nullopt},
        {"inf", "", std::nullopt},
        {"1e999", "", std::nullopt},
        {R"({"Time":"2026-03-07T09:15:20","DS18B20":{"Id":"0316","Temperature":65.1},"TempUnit":"C"})",
         "DS18B20.Temperature", 65.1},
        {R"({"DS18B20":{"Temperature":"65.1"}})", "DS18B20.Temperature", 65.1},  // a number as text
        {R"({"DS18B20":{"Temperature":null}})", "DS18B20.Temperature", std::nullopt},
        {R"({"DS18B20":{"Temperature":[65.1]}})", "DS18B20.Temperature", std::nullopt},
        {R"({"DS18B20":65.1})", "DS18B20.Temperature", std::nullopt},
        {R"({"DS18B20":{"Temperatur":65.1}})", "DS18B20.Temperature", std::nullopt},
        {R"({"a":{"b":{"c":7}}})", "a.b.c", 7.0},
        {R"({"a":1})", "a.", std::nullopt},
        {"65.1", "DS18B20.Temperature", std::nullopt},  // a plain number where JSON is expected
        {R"({"DS18B20":{"Temperature":65.1)", "DS18B20.Temperature", std::nullopt},
    };
    for (const auto& f : faelle) EXPECT_EQ(mqttTemperatur(f.text, f.pfad), f.wert) << f.text << " / " << f.pfad;
    // The payload would read as 1 once its spaces are trimmed, so only its length, two above
    // Temperaturgrenze, can be the reason to refuse it.
    EXPECT_EQ(mqttTemperatur(std::string(Temperaturgrenze + 1, ' ') + "1", ""), std::nullopt);
}

TEST(MqttTemperatur, ZeitstempelDerSensoren) {
    EXPECT_EQ(isoZeit("2026-03-07T09:15:20"), (DatumZeit{2026, 3, 7, 9, 15, 20, 0}));
    // Fraction and offset are accepted but dropped: the +01:00 shifts nothing, and the last field
    // stays 0.
    EXPECT_EQ(isoZeit("2026-03-07 09:15:20.123+01:00"), (DatumZeit{2026, 3, 7, 9, 15, 20, 0}));
    // In order: no time of day, month 13, hour 25, day-first notation, empty.
    for (const char* t : {"2026-03-07", "2026-13-07T09:15:20", "2026-03-07T25:15:20", "07.03.2026 09:15:20", ""})
        EXPECT_EQ(isoZeit(t), std::nullopt) << t;
}

// The clock is 09:15:30; each case follows the one before on one sensor.
TEST(MqttTemperatur, AlteNachrichtenSindKeinMesswert) {
    test::Fernbasis b;
    b.einst.setzeWert(EZ::MqttTemperaturThema, "tele/kessel/SENSOR");
    b.einst.setzeWert(EZ::MqttTemperaturPfad, "T");
    std::vector<std::string> zeilen;
    std::optional<Mqtttemperatur> sensor;
    // Replacing the sensor drops the last reading time it remembers. The hook belongs to the
    // object, so each new one needs it set again.
    const auto neuerSensor = [&] {
        sensor.emplace(b.uhr, b.inst, b.einst);
        // Stands in for the file append; true reports a successful write.
        sensor->anhaengen = [&](const std::filesystem::path&, const std::string& z) {
            zeilen.push_back(z);
            return true;
        };
    };
    struct Fall {
        const char* zeit;
        bool messwert;
        bool neu = false;  // another sensor from here on
    };
    // The first row must set neu, since the optional starts empty and is dereferenced below.
    // 09:14:35 is only 55 s old yet refused, because 09:14:40 was taken before it. On the second
    // sensor 08:10:31 lags the clock by 1 h 4 min 59 s but is accepted as its first reading; from
    // then on its times have to move forward.
    const Fall faelle[] = {
        {"2026-03-07T09:14:40", true, true},  // 50 s old
        {"2026-03-07T09:14:20", false},       // 70 s old
        {"2026-03-07T09:14:35", false},       // before the last reading
        {"2026-03-07T09:15:30", true},
        {"2026-03-07T08:10:31", true, true},  // a sensor on UTC: an hour off, its time goes on
        {"2026-03-07T08:15:31", true},
        {"2026-03-07T08:15:29", false},       // … and back
    };
    for (const auto& f : faelle) {
        if (f.neu) neuerSensor();
        const std::string text = std::string(R"({"Time":")") + f.zeit + R"(","T":50.5})";
        EXPECT_EQ(sensor->nehmen({"tele/kessel/SENSOR", text, false}), f.messwert) << f.zeit;
    }
    // Four of the seven rows are readings, and refused ones leave no line. The lines are identical
    // because they carry the fixed clock's time, not the message's own.
    EXPECT_EQ(zeilen, std::vector<std::string>(4, "07.03.26 09:15:30;50.50\r\n"));
    // Another source than the temperature file: the sensor writes nothing.
    b.einst.setzeWert(EZ::Temperaturmessung, "ARDUINO");
    // The changed setting reaches the sensor that already exists; no new one is made here.
    EXPECT_FALSE(sensor->nehmen({"tele/kessel/SENSOR", R"({"T":50.5})", false}));
    EXPECT_EQ(zeilen.size(), 4u);
}

TEST(MqttThemen, PraefixUndKennungAusDemKesselnamen) {
    // With no prefix set, the name is put behind "sudlino/". A set prefix wins over the name and
    // loses outer spaces and slashes, while inner slashes stay.
    EXPECT_EQ(mqttPraefix("", "Kessel 1"), "sudlino/Kessel 1");
    EXPECT_EQ(mqttPraefix(" /haus/brauerei/ ", "Kessel 1"), "haus/brauerei");
    // Wildcards would make the prefix a filter: dropped.
    EXPECT_EQ(mqttPraefix("", "Sud#1+2"), "sudlino/Sud12");
    // Nothing is left of the name once the wildcards are gone, so "kessel" takes its place.
    EXPECT_EQ(mqttPraefix("", "##"), "sudlino/kessel");
    EXPECT_EQ(mqttKennung("Kessel 1"), "kessel_1");
    // Letters become lower case and other characters turn into an underscore: one for the ß
    // despite its two UTF-8 bytes, none for the "!" at the end. A name that leaves nothing usable
    // falls back to "kessel".
    EXPECT_EQ(mqttKennung("Großer Topf!"), "gro_er_topf");
    EXPECT_EQ(mqttKennung("äöü"), "kessel");
}

TEST(MqttThemen, ZustandszeileMitRastUndEnde) {
    // Parsing the result again keeps the checks independent of key order and spacing.
    const auto j = nlohmann::json::parse(
        mqttZustand(R"({"t":3,"Isttemperatur":21.0})", {"Eiweißrast", 12, 95, "2026-03-07T10:50:30"}));
    EXPECT_EQ(j["t"], 3);
    EXPECT_EQ(j["Rastname"], "Eiweißrast");
    EXPECT_EQ(j["Rastrestzeit"], 12);
    EXPECT_EQ(j["Ende"], "2026-03-07T10:50:30");
    // With no rest and no end the keys are still present, holding null. A const json does not
    // insert missing keys on access, so they have to be there.
    const auto leer = nlohmann::json::parse(mqttZustand("{}", {}));
    EXPECT_TRUE(leer["Ende"].is_null());
    EXPECT_TRUE(leer["Rastrestzeit"].is_null());
}

// An empty retained message makes the broker delete the one it keeps for that topic. Removal
// therefore works only if it names exactly the topics that were announced.
TEST(MqttThemen, ErkennungUndIhrEntfernenAufDenselbenThemen) {
    const auto da = mqttErkennung("sudlino/Kessel 1", "Kessel 1");
    const auto weg = mqttErkennung("sudlino/Kessel 1", "Kessel 1", true);
    // Has to abort on a mismatch, because the loop indexes both lists by the size of the first.
    ASSERT_EQ(da.size(), weg.size());
    for (size_t i = 0; i < da.size(); ++i) {
        EXPECT_EQ(da[i].thema, weg[i].thema);
        EXPECT_TRUE(da[i].behalten && weg[i].behalten);
        EXPECT_FALSE(da[i].text.empty());
        EXPECT_TRUE(weg[i].text.empty());
        // homeassistant/<component>/<node>/<object>/config
        EXPECT_TRUE(da[i].thema.starts_with("homeassistant/")) << da[i].thema;
        // Four slashes make the five levels; a slash slipping in from the prefix or name would add
        // one.
        EXPECT_EQ(std::count(da[i].thema.begin(), da[i].thema.end(), '/'), 4) << da[i].thema;
    }
}

}  // namespace
}  // namespace sudlino
