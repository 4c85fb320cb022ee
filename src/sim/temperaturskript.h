#pragma once
// The temperature the dry run feeds the program: the text of the temperature file's
// new last field for every virtual second.
#include <cstdint>
#include <string>
#include <vector>

#include "base/datumzeit.h"
#include "sim/simoptionen.h"

namespace sudlino {

class Temperaturskript {
public:
    static constexpr double Ruhewert = 20.0;  // without a script: a cold kettle

    Temperaturskript() = default;
    // Piecewise linear; constant before the first and after the last point.
    explicit Temperaturskript(std::vector<Temperaturpunkt> punkte);
    // Each text from its second on; Ruhewert before the first.
    explicit Temperaturskript(std::vector<Temperaturtext> texte);

    std::string text(int64_t sekunde) const;

private:
    std::vector<Temperaturpunkt> punkte_;
    std::vector<Temperaturtext> texte_;
};

// The line a sensor writer appends: "dd.mm.yy hh:nn:ss;TEXT", CR LF, Windows-1252.
std::string temperaturzeile(const DatumZeit& wann, const std::string& text);

}  // namespace sudlino
