#pragma once
// A lumped thermal model of the kettle for the dry run. At its simplest (the keys' defaults,
// which the recorded traces use) one body of water heated by the heater, cooled by the
// cooling and losing heat to the surroundings, read by a sensor with a first-order lag.
// The terms that make it overshoot as a real kettle does are off unless named (or a preset
// names them): an element with its own heat capacity that passes its heat on to the mash
// through a finite transfer (it goes on heating after the relay opens), grain in the mash,
// a thermowell that lags more while the stirrer is off, a dead time before the sensor, an
// induction hob's start-up after each switching-on, evaporation that takes water away. At
// 100 °C the mash boils: further energy evaporates water and does not raise the temperature.
#include <deque>
#include <span>
#include <optional>
#include <string>
#include <string_view>

namespace sudlino {

struct Kesselparameter {
    double leistung = 3500;    // heater power, W
    double liter = 30;         // water, 1 kg per litre
    double start = 20;         // water and sensor at the start, °C
    double umgebung = 20;      // surroundings, °C
    double verlust = 10;       // heat loss by lid and walls, W/K
    double kuehlung = 2000;    // cooling power, W
    double verzoegerung = 10;  // sensor time constant (thermowell), stirred, s
    double malz = 0;           // grain in the mash, kg (heat capacity 0.4 of water's)
    double element = 0;        // heat capacity of the element, J/K (0: heats the mash directly)
    double uebergang = 100;    // heat transfer element → mash, W/K
    double ungeruehrt = 0;     // sensor time constant with the stirrer off, s (0: as stirred)
    double totzeit = 0;        // dead time before the sensor, whole seconds
    double anlauf = 0;         // seconds after each switching-on before the element heats
    double verdampfen = 0;     // 1: the boil takes the evaporated water out of the mash
    // Faults, from this second of the run on (negative: never): the heater has no effect,
    // or the kettle heats as if the heater were on whatever the relay says.
    double ausfall = -1;
    double klemmt = -1;

    // "leistung=3500,liter=30,…": any subset of the keys above, in any order, and
    // "kessel=PRESET" (one of `vorlagen`), whose values the other keys then change.
    // Unknown keys and presets, values that are no numbers and impossible values give
    // nullopt and `fehler`.
    static std::optional<Kesselparameter> lesen(std::string_view text, std::string* fehler = nullptr);
    // The presets by name, with the keys they set.
    struct Vorlage {
        std::string_view name, schluessel;
    };
    static const Vorlage* vorlage(std::string_view name);
    static std::span<const Vorlage> vorlagen();

    double waermekapazitaet() const;  // mash and element, J/K
};

class Kessel {
public:
    static constexpr double Waermekapazitaet = 4186;  // J/(kg·K) of water
    static constexpr double Malzanteil = 0.4;         // grain's heat capacity against water's
    static constexpr double Verdampfungswaerme = 2.257e6;  // J/kg
    static constexpr double Siedetemperatur = 100;

    explicit Kessel(Kesselparameter p = {});

    // Whether the heater heats in second `sekunde` of the run, with the relay as given.
    bool heizwirkung(double sekunde, bool heizungEin) const;

    // Advances the model by dt seconds with the heater, cooling and stirrer as given.
    void schritt(double dt, bool heizungEin, bool kuehlungEin, bool ruehrwerkEin = true);

    double wasser() const { return wasser_; }  // the mash
    double sensor() const { return sensor_; }
    double elementtemperatur() const { return element_; }
    // Energy that went into evaporation so far, J.
    double verdampft() const { return verdampft_; }
    double liter() const { return liter_; }
    const Kesselparameter& parameter() const { return p_; }

private:
    void teilschritt(double dt, bool heizungEin, bool kuehlungEin, bool ruehrwerkEin);
    double leistungJetzt(double dt, bool heizungEin);
    double maischekapazitaet() const;

    Kesselparameter p_;
    double wasser_, sensor_, element_;
    double liter_;
    double verdampft_ = 0;
    double eingeschaltet_ = 0;  // seconds since the relay closed
    std::deque<double> verzoegert_;  // the mash of the last `totzeit` seconds, oldest first
};

}  // namespace sudlino
