#pragma once
// The one printed page of the log: page rectangle, title, the five charts one below
// the other and the footer, in printer device units, from the printer's resolution,
// paper size and unprintable offsets.
#include <array>
#include <cstdint>

namespace sudlino {

struct Rechteck {
    int links = 0, oben = 0, rechts = 0, unten = 0;
    int breite() const { return rechts - links; }
    int hoehe() const { return unten - oben; }
    bool operator==(const Rechteck&) const = default;
};

struct Druckpunkt {
    int x = 0, y = 0;
    bool operator==(const Druckpunkt&) const = default;
};

struct Druckgeraet {
    int aufloesungX = 600, aufloesungY = 600;  // dots per inch
    int papierBreite = 0, papierHoehe = 0;     // the physical page
    int versatzX = 0, versatzY = 0;            // unprintable offsets
    int titelhoehe = 0;                        // height of "Üy" in the title font
    // Width and height of Chart1 … Chart5 on the screen.
    std::array<Druckpunkt, 5> diagrammgroesse{};
};

struct Druckseite {
    Rechteck seite;
    Druckpunkt titel;                   // top left of the title
    std::array<Rechteck, 5> diagramme;  // Chart1 … Chart5
    Druckpunkt fusszeile;               // top left of the footer
};

Druckseite berechneDruckseite(const Druckgeraet& g);

}  // namespace sudlino
