#pragma once
// The four outputs: 0 off, otherwise the channel's on value; per output the
// manual/automatic mode.
#include <array>
#include <string_view>

namespace sudlino {

enum class Ausgang { Heizung = 0, Ruehrwerk = 1, Pumpe = 2, Alarm = 3 };
inline constexpr std::array<Ausgang, 4> alleAusgaenge = {Ausgang::Heizung, Ausgang::Ruehrwerk, Ausgang::Pumpe,
                                                         Ausgang::Alarm};
inline constexpr std::array<std::string_view, 4> ausgangsnamen = {"Heizung", "Ruehrwerk", "Pumpe", "Alarm"};

struct Aktoren {
    std::array<int, 4> zustand{};          // Aktor states
    std::array<bool, 4> Handsteuerung{};   // set: under manual control

    int& operator[](Ausgang a) { return zustand[static_cast<size_t>(a)]; }
    int operator[](Ausgang a) const { return zustand[static_cast<size_t>(a)]; }
    bool hand(Ausgang a) const { return Handsteuerung[static_cast<size_t>(a)]; }
    bool ein(Ausgang a) const { return (*this)[a] != 0; }
};

}  // namespace sudlino
