#pragma once
// The choice lines of the settings as enums: per entry the text the file holds (byte for
// byte, as other tools read it) and the text the list shows. Modules ask for the enum;
// the texts are compared here only.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace sudlino {

template <class E>
struct Auswahltext {
    E wert;
    std::string_view datei;      // in the settings file
    std::string_view angezeigt;  // in the list on the page
};

// Line 46: the role of the third output. The list shows the use of all four relays.
enum class Relaisverwendung { Kuehlung, Pumpe };
inline constexpr Auswahltext<Relaisverwendung> RelaisverwendungTexte[] = {
    {Relaisverwendung::Kuehlung, "Kühlung", "Heizung, Rührwerk, Kühlung, Alarm"},
    {Relaisverwendung::Pumpe, "Pumpe", "Heizung, Rührwerk, Pumpe, Alarm"},
};
constexpr auto auswahltexte(Relaisverwendung) { return std::span(RelaisverwendungTexte); }

// A choice that stands for a length of time.
template <class E>
struct Dauertext {
    E wert;
    std::string_view datei, angezeigt;
    int64_t ms;
};

// Lines 49 and 50: the units of the rest times and of the stirrer cycles.
enum class Zeiteinheit { Sekunden, Minuten, Stunden };
inline constexpr Dauertext<Zeiteinheit> RastzeiteinheitTexte[] = {
    {Zeiteinheit::Minuten, "Minuten", "Minuten", 60000},
    {Zeiteinheit::Stunden, "Stunden", "Stunden", 3600000},
};
inline constexpr Dauertext<Zeiteinheit> RuehrzeiteinheitTexte[] = {
    {Zeiteinheit::Sekunden, "Sekunden", "Sekunden", 1000},
    {Zeiteinheit::Minuten, "Minuten", "Minuten", 60000},
    {Zeiteinheit::Stunden, "Stunden", "Stunden", 3600000},
};
constexpr auto auswahltexte(Zeiteinheit) { return std::span(RuehrzeiteinheitTexte); }

// Line 51: how often the brew log writes a line.
enum class Logtakt { Sekunden5, Sekunden30, Minute1, Minuten5 };
inline constexpr Dauertext<Logtakt> LogtaktTexte[] = {
    {Logtakt::Sekunden5, "5 Sekunden", "5 Sekunden", 5000},
    {Logtakt::Sekunden30, "30 Sekunden", "30 Sekunden", 30000},
    {Logtakt::Minute1, "1 Minute", "1 Minute", 60000},
    {Logtakt::Minuten5, "5 Minuten", "5 Minuten", 300000},
};
constexpr auto auswahltexte(Logtakt) { return std::span(LogtaktTexte); }

// Lines 60 and 61: the stirrer's delays.
enum class Zeitabstand { Sekunden0, Sekunden5, Sekunden10, Sekunden30, Minute1, Minuten2, Minuten5 };
inline constexpr Dauertext<Zeitabstand> ZeitabstandTexte[] = {
    {Zeitabstand::Sekunden0, "0 Sekunden", "0 Sekunden", 0},
    {Zeitabstand::Sekunden5, "5 Sekunden", "5 Sekunden", 5000},
    {Zeitabstand::Sekunden10, "10 Sekunden", "10 Sekunden", 10000},
    {Zeitabstand::Sekunden30, "30 Sekunden", "30 Sekunden", 30000},
    {Zeitabstand::Minute1, "1 Minute", "1 Minute", 60000},
    {Zeitabstand::Minuten2, "2 Minuten", "2 Minuten", 120000},
    {Zeitabstand::Minuten5, "5 Minuten", "5 Minuten", 300000},
};
constexpr auto auswahltexte(Zeitabstand) { return std::span(ZeitabstandTexte); }

// Line 101: how often DigiTemp is asked for a reading.
enum class Digitemptakt { Sekunden5, Sekunden10, Sekunden30, Sekunden60, Minuten5, Minuten10, Minuten30, Minuten60 };
inline constexpr Dauertext<Digitemptakt> DigitemptaktTexte[] = {
    {Digitemptakt::Sekunden5, "5 Sekunde Takt", "5 Sekunde Takt", 5000},
    {Digitemptakt::Sekunden10, "10 Sekunde Takt", "10 Sekunde Takt", 10000},
    {Digitemptakt::Sekunden30, "30 Sekunde Takt", "30 Sekunde Takt", 30000},
    {Digitemptakt::Sekunden60, "60 Sekunde Takt", "60 Sekunde Takt", 60000},
    {Digitemptakt::Minuten5, "5 Minuten Takt", "5 Minuten Takt", 300000},
    {Digitemptakt::Minuten10, "10 Minuten Takt", "10 Minuten Takt", 600000},
    {Digitemptakt::Minuten30, "30 Minuten Takt", "30 Minuten Takt", 1800000},
    {Digitemptakt::Minuten60, "60 Minuten Takt", "60 Minuten Takt", 3600000},
};
constexpr auto auswahltexte(Digitemptakt) { return std::span(DigitemptaktTexte); }

// Line 78: the Arduino's sensor, a list the brewer may type into; a free text is
// `Sonstiger`, which the table has no text for.
enum class Sensortyp { NTC10000, DS18B20, Display, Sonstiger };
inline constexpr Auswahltext<Sensortyp> SensortypTexte[] = {
    {Sensortyp::NTC10000, "NTC10000", "NTC10000"},
    {Sensortyp::DS18B20, "DS18B20", "DS18B20"},
    {Sensortyp::Display, "Display", "Display"},
};
constexpr auto auswahltexte(Sensortyp) { return std::span(SensortypTexte); }

// Line 79: how the Arduino is reached.
enum class Arduinoanschluss { LAN, USB };
inline constexpr Auswahltext<Arduinoanschluss> ArduinoanschlussTexte[] = {
    {Arduinoanschluss::LAN, "LAN / WLAN", "LAN / WLAN"},
    {Arduinoanschluss::USB, "USB", "USB"},
};
constexpr auto auswahltexte(Arduinoanschluss) { return std::span(ArduinoanschlussTexte); }

// Line 112: the colour of the window.
enum class Fensterfarbe { Grau, Weiss, Gruen, Blau, Rot };
inline constexpr Auswahltext<Fensterfarbe> FensterfarbeTexte[] = {
    {Fensterfarbe::Grau, "grau", "grau"}, {Fensterfarbe::Weiss, "weiß", "weiß"}, {Fensterfarbe::Gruen, "grün", "grün"},
    {Fensterfarbe::Blau, "blau", "blau"}, {Fensterfarbe::Rot, "rot", "rot"},
};
constexpr auto auswahltexte(Fensterfarbe) { return std::span(FensterfarbeTexte); }

// The short unit beside a time.
constexpr std::string_view kurzzeichen(Zeiteinheit e) {
    return e == Zeiteinheit::Stunden ? "std." : e == Zeiteinheit::Minuten ? "min." : "sek.";
}

// The entry whose file text is `datei`; nothing for a text no entry has (a list left
// without a selection).
template <class E, class Tabelle>
std::optional<E> auswahlIn(const Tabelle& tabelle, std::string_view datei) {
    for (const auto& t : tabelle)
        if (t.datei == datei) return t.wert;
    return std::nullopt;
}
template <class E>
std::optional<E> auswahlAus(std::string_view datei) {
    return auswahlIn<E>(auswahltexte(E{}), datei);
}

// The entry a list shows as `angezeigt`.
template <class E>
std::optional<E> auswahlAusAngezeigt(std::string_view angezeigt) {
    for (const auto& t : auswahltexte(E{}))
        if (t.angezeigt == angezeigt) return t.wert;
    return std::nullopt;
}

template <class E>
std::string_view dateitext(E wert) {
    for (const auto& t : auswahltexte(wert))
        if (t.wert == wert) return t.datei;
    return {};
}
// The length of time a choice stands for.
template <class E>
int64_t dauerMs(E wert) {
    for (const auto& t : auswahltexte(wert))
        if (t.wert == wert) return t.ms;
    return 0;
}

template <class E>
std::string_view angezeigterText(E wert) {
    for (const auto& t : auswahltexte(wert))
        if (t.wert == wert) return t.angezeigt;
    return {};
}

// The list of a settings line, in the order of the table.
template <class Tabelle>
std::vector<std::string> dateitexte(const Tabelle& tabelle) {
    std::vector<std::string> l;
    for (const auto& t : tabelle) l.emplace_back(t.datei);
    return l;
}
template <class Tabelle>
std::vector<std::string> angezeigteTexte(const Tabelle& tabelle) {
    std::vector<std::string> l;
    for (const auto& t : tabelle) l.emplace_back(t.angezeigt);
    return l;
}

}  // namespace sudlino
