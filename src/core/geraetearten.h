#pragma once
// The device kinds the settings offer, one row each: the name the settings file holds,
// the name the list shows, which settings fields the kind needs, its part of the list's
// hint. The settings lists and hints are made from these rows; io makes the driver of
// each kind from its factory row (tests hold the two tables together).
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/auswahlen.h"

namespace sudlino {

// Line 12: the USB relay card.
enum class Kartentyp { KMTronic, Denkovi, SainSmart, IOWarrior, ICStation };
struct Kartenart {
    Kartentyp wert;
    std::string_view datei, angezeigt;
    bool seriell;            // on a serial port: shows the port (ComboBox7), which Edit51 shows too
    bool geraeteindex;       // one of several same chips: shows the device index (ComboBox16)
    bool neuinitialisieren;  // has a re-initialisation of its own (Button21), run on choosing it
    // The card's bit of relay 1 … 8.
    std::array<uint8_t, 8> relaisbits = {1, 2, 4, 8, 16, 32, 64, 128};
};
// In the order of the settings list.
inline constexpr Kartenart Kartenarten[] = {
    {Kartentyp::KMTronic, "KMTronic", "KMTronic", true, false, false},
    // Denkovi cards number their relays in another bit order.
    {Kartentyp::Denkovi, "Denkovi", "Denkovi", false, true, false, {2, 8, 32, 128, 1, 4, 16, 64}},
    {Kartentyp::SainSmart, "SainSmart", "SainSmart", false, true, false},
    {Kartentyp::IOWarrior, "IO-Warrior-Basis", "IO-Warrior-Basis", false, false, false},
    {Kartentyp::ICStation, "ICStation", "ICStation", true, false, true},
};
constexpr auto auswahltexte(Kartentyp) { return std::span(Kartenarten); }

// Lines 126 … 129: the kind of each WLAN smart plug.
enum class Steckdosentyp { Edimax, Tasmota, Shelly, ShellyPlus };
struct Steckdosenbeschreibung {
    Steckdosentyp wert;
    std::string_view datei, angezeigt;
    std::string_view hinweis;  // its part of the list's hint
    bool selbstabschaltend;  // switches itself off when the program stops re-arming it
};
inline constexpr Steckdosenbeschreibung Steckdosenarten[] = {
    {Steckdosentyp::Edimax, "Edimax", "Edimax", "Edimax (ohne Selbstabschaltung)", false},
    {Steckdosentyp::Tasmota, "Tasmota", "Tasmota", "Tasmota", true},
    {Steckdosentyp::Shelly, "Shelly", "Shelly", "Shelly (1. Generation)", true},
    {Steckdosentyp::ShellyPlus, "Shelly Plus", "Shelly Plus", "Shelly Plus (2. Generation und neuer)", true},
};
constexpr auto auswahltexte(Steckdosentyp) { return std::span(Steckdosenarten); }

// Line 77: where the temperature comes from.
enum class Temperaturmessung { Textdatei, Digitemp, Arduino };
struct Quellenart {
    Temperaturmessung wert;
    std::string_view datei, angezeigt;
    std::string_view felder;  // the group of settings fields the source needs
};
inline constexpr Quellenart Quellenarten[] = {
    {Temperaturmessung::Textdatei, "Textdatei", "Textdatei", "GroupBox5"},
    {Temperaturmessung::Digitemp, "DIGITEMP", "DIGITEMP", "GroupBox9"},
    {Temperaturmessung::Arduino, "ARDUINO", "ARDUINO", "TabSheet8"},
};
constexpr auto auswahltexte(Temperaturmessung) { return std::span(Quellenarten); }

// The row of a kind.
template <class E>
constexpr const auto& beschreibung(E wert) {
    for (const auto& t : auswahltexte(wert))
        if (t.wert == wert) return t;
    return auswahltexte(wert).front();
}

// The hint of the plug kind list: every kind's hint, two to a line.
const std::string& steckdosentypHinweis();

}  // namespace sudlino
