#pragma once
// What the window shows of the temperature input: the digits in Panel1, the thermometer
// picture, the 85 °C warning, the taskbar title, the Arduino add-on button's glyph, the
// simulation switch with its slider, the source's pages and groups with the label beside
// the digits, and the positions of the DigiTemp sensor and the target nudge.
#include "base/anzeige.h"
#include "base/installation.h"
#include "core/brauprozess.h"
#include "core/einstellungen.h"
#include "core/rastplan.h"
#include "io/temperature/digitemp.h"
#include "io/temperature/temperatureingang.h"

namespace sudlino {

class Temperaturansicht {
public:
    Temperaturansicht(Temperatureingang& eingang, Digitemp& digitemp, Anzeige& anzeige, const Installation& inst,
                      const Einstellungen& einst, const Rastplan& plan, const Brauprozess& bp);
    Temperaturansicht(const Temperaturansicht&) = delete;
    Temperaturansicht& operator=(const Temperaturansicht&) = delete;

private:
    void messwertZeigen(double v);
    void titelZeigen(double v);
    void simulationZeigen(bool an);
    void quelleZeigen(const Quellenwahl& q);
    void sensorZeigen(int sensor);
    void bildSetzen(Steuer steuer, const std::string& bild);

    const Temperatureingang& eingang_;
    Anzeige& anzeige_;
    const Installation& inst_;
    const Einstellungen& einst_;
    const Rastplan& plan_;
    const Brauprozess& bp_;
};

}  // namespace sudlino
