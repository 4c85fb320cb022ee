#pragma once
// The choice lines of the settings as enums: per entry the text the file holds (byte for
// byte, as other tools read it) and the text the list shows. Modules ask for the enum;
// the texts are compared here only.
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

// Lines 49 and 50: the units of the rest times and of the stirrer cycles.
enum class Zeiteinheit { Sekunden, Minuten, Stunden };
inline constexpr Auswahltext<Zeiteinheit> RastzeiteinheitTexte[] = {
    {Zeiteinheit::Minuten, "Minuten", "Minuten"},
    {Zeiteinheit::Stunden, "Stunden", "Stunden"},
};
inline constexpr Auswahltext<Zeiteinheit> RuehrzeiteinheitTexte[] = {
    {Zeiteinheit::Sekunden, "Sekunden", "Sekunden"},
    {Zeiteinheit::Minuten, "Minuten", "Minuten"},
    {Zeiteinheit::Stunden, "Stunden", "Stunden"},
};
constexpr auto auswahltexte(Zeiteinheit) { return std::span(RuehrzeiteinheitTexte); }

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
