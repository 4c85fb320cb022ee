/*
 * Checks the parts of the sensor logger that turn input into text or a choice without a loop or an
 * open device. Raw report bytes go through leseSensorbericht, and its result supplies the output
 * line, the value and whether the sensor has a field. The device list is tested for its
 * description text, for the sensor it picks and for the conversion of wide strings. The last test
 * reads the udev rule as text and compares it with the product name in the code.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "sensorlog/aufzeichnendegeraete.h"
#include "sensorlog/geraeteliste.h"
#include "sensorlog/hidapigeraete.h"
#include "sensorlog/sensorbericht.h"

using namespace sudlino;

namespace {

// Cuts the report or pads it with 0xEE, a non-zero filler that would show up if bytes past the end
// were read as data. The copy leaves the caller's report as it was.
std::vector<uint8_t> mitLaenge(std::vector<uint8_t> b, size_t n) {
    b.resize(n, 0xEE);
    return b;
}

TEST(Sensorbericht, ZeileWertUndFeld) {
    struct Fall {
        std::vector<uint8_t> bytes;
        std::optional<std::string> zeile;  // nothing: too short to be a report
        std::string wert;
        bool feld;
    };
    // 0x0277 is 631 tenths, so 63.1: the low byte 0x77 is at index 4, the high byte 0x02 at index
    // 5. Six bytes are therefore the shortest complete report.
    const std::vector<uint8_t> beispiel = test::bericht(1, 0x0277);  // 02 01 00 00 77 02 …
    const Fall faelle[] = {
        {beispiel, "Sensor 1/2 - 63.1 °C", "63.1", true},
        {test::bericht(4, 0xFFF6, 4), "Sensor 4/4 - 6552.6 °C", "6552.6", true},  // unsigned, no negatives
        {test::bericht(2, 0), "Sensor 2/2 - 0.0 °C", "0.0", true},
        {test::bericht(3, 5), "Sensor 3/2 - 0.5 °C", "0.5", true},
        {test::bericht(0, 215), "Sensor 0/2 - 21.5 °C", "21.5", false},
        {test::bericht(5, 215), "Sensor 5/2 - 21.5 °C", "21.5", false},
        {test::bericht(255, 215, 255), "Sensor 255/255 - 21.5 °C", "21.5", false},
        {mitLaenge(beispiel, 0), std::nullopt, "", false},
        {mitLaenge(beispiel, 1), std::nullopt, "", false},
        {mitLaenge(beispiel, 5), std::nullopt, "", false},
        {mitLaenge(beispiel, 6), "Sensor 1/2 - 63.1 °C", "63.1", true},
        {mitLaenge(beispiel, 65), "Sensor 1/2 - 63.1 °C", "63.1", true},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.bytes.size() << " Byte, Sensor " << (f.bytes.size() > 1 ? f.bytes[1] : -1));
        const auto b = leseSensorbericht(f.bytes);
        ASSERT_EQ(b.has_value(), f.zeile.has_value());
        if (!b) continue;
        EXPECT_EQ(b->zeile(), *f.zeile);
        EXPECT_EQ(b->wert(), f.wert);
        // The field depends on the sensor number alone, 1 to 4: sensor 3 of 2 has one, sensor 5
        // does not.
        EXPECT_EQ(b->hatFeld(), f.feld);
    }
}

TEST(Geraeteliste, BeschreibungInSiebenZeilen) {
    const Geraeteeintrag e{"/dev/hidraw3", 0x16c0, 0x00ab, "Müller & Söhne", "AVR Temp Sensor", ""};
    EXPECT_EQ(geraetebeschreibung(2, e), (std::vector<std::string>{
                                             "Gerätenummer  : 2",
                                             "VID           : 0x16C0",
                                             "PID           : 0x00AB",
                                             "Hersteller    : Müller & Söhne",
                                             "Produktname   : AVR Temp Sensor",
                                             "Seriennummer  : ",
                                             " ",
                                         }));
}

TEST(Geraeteliste, DerLetzteGenauSoBenannteSensorGilt) {
    using test::geraet;
    EXPECT_EQ(letzterSensor({}), std::nullopt);
    EXPECT_EQ(letzterSensor({geraet("a", "USB Keyboard")}), std::nullopt);
    // The result is an index into the list, so the second of two matches gives 1.
    EXPECT_EQ(letzterSensor({geraet("a", "AVR Temp Sensor"), geraet("b", "AVR Temp Sensor")}), 1u);
    // Same length and the same characters, nothing else.
    EXPECT_EQ(letzterSensor({geraet("a", "AVR Temp Sensor"), geraet("b", "AVR Temp Sensor "),
                             geraet("c", "avr temp sensor"), geraet("d", "AVR Temp Sensor2"), geraet("e", "")}),
              0u);
}

TEST(Geraeteliste, BreiteZeichenketten) {
    EXPECT_EQ(breitNachUtf8(nullptr), "");
    EXPECT_EQ(breitNachUtf8(L"AVR Temp Sensor"), "AVR Temp Sensor");
    // wchar_t has 32 bits on Linux, so U+1F37A is one element here and becomes four UTF-8 bytes.
    EXPECT_EQ(breitNachUtf8(L"Wärme 20 € \U0001F37A"), "Wärme 20 € \xF0\x9F\x8D\xBA");
    // A lone surrogate or a value past U+10FFFF is no character.
    const wchar_t kaputt[] = {L'a', static_cast<wchar_t>(0xD800), static_cast<wchar_t>(0x110000), L'b', 0};
    // Each bad element becomes one U+FFFD (EF BF BD). The literal is split because the b would
    // otherwise be read as another hex digit of \xBD.
    EXPECT_EQ(breitNachUtf8(kaputt), "a\xEF\xBF\xBD\xEF\xBF\xBD" "b");
}

// The udev rule grants access to the very device the scan opens.
TEST(Geraeteliste, UdevRegelMeintDasSelbeGeraet) {
    std::ifstream f(SUDLINO_QUELLEN "/data/sensorlog/70-sensorlog.rules");
    std::string regel, z;
    // Comment lines are left out, so a rule that is commented out does not count.
    while (std::getline(f, z))
        if (!z.empty() && z[0] != '#') regel += z;
    EXPECT_NE(regel.find("SUBSYSTEM==\"hidraw\""), std::string::npos) << regel;
    EXPECT_NE(regel.find("ATTRS{product}==\"" + std::string(Sensorprodukt) + "\""), std::string::npos) << regel;
}

}  // namespace
