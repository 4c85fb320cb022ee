#pragma once
// A lumped thermal model of the kettle for the dry run: one body of water heated by the
// heater, cooled by the cooling and losing heat to the surroundings, read by a sensor
// with a first-order lag. At 100 °C the water boils: further energy evaporates water
// and does not raise the temperature.
#include <optional>
#include <string>
#include <string_view>

namespace sudlino {

struct Kesselparameter {
    double leistung = 3500;    // heater power, W
    double liter = 30;         // water, 1 kg per litre
    double start = 20;         // water and sensor at the start, °C
    double umgebung = 20;      // surroundings, °C
    double verlust = 10;       // heat loss to the surroundings, W/K
    double kuehlung = 2000;    // cooling power, W
    double verzoegerung = 10;  // sensor time constant, s
    // Faults, from this second of the run on (negative: never): the heater has no effect,
    // or the kettle heats as if the heater were on whatever the relay says.
    double ausfall = -1;
    double klemmt = -1;

    // "leistung=3500,liter=30,…": any subset of the keys above, in any order.
    // Unknown keys, values that are no numbers and impossible values give nullopt and `fehler`.
    static std::optional<Kesselparameter> lesen(std::string_view text, std::string* fehler = nullptr);
};

class Kessel {
public:
    static constexpr double Waermekapazitaet = 4186;  // J/(kg·K) of water
    static constexpr double Siedetemperatur = 100;

    explicit Kessel(Kesselparameter p = {});

    // Whether the heater heats in second `sekunde` of the run, with the relay as given.
    bool heizwirkung(double sekunde, bool heizungEin) const;

    // Advances the model by dt seconds with the heater and cooling as given.
    void schritt(double dt, bool heizungEin, bool kuehlungEin);

    double wasser() const { return wasser_; }
    double sensor() const { return sensor_; }
    // Energy that went into evaporation so far, J.
    double verdampft() const { return verdampft_; }
    const Kesselparameter& parameter() const { return p_; }

private:
    void teilschritt(double dt, bool heizungEin, bool kuehlungEin);

    Kesselparameter p_;
    double wasser_, sensor_;
    double verdampft_ = 0;
};

}  // namespace sudlino
