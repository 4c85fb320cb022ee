/*
 * Simulates the kettle's water and sensor temperature in steps of at most one second.
 * Kesselparameter::lesen turns a text into checked parameters, from which a Kessel starts. The
 * faults ausfall and klemmt act only through heizwirkung: schritt does not look at them, so the
 * caller must pass heizwirkung's answer as heizungEin. Each partial step updates the water first
 * and then lets the sensor follow it.
 */
#include "sim/kessel.h"

#include <algorithm>
#include <cmath>

#include "base/zahltext.h"

namespace sudlino {

namespace {

enum class Bereich { Beliebig, NichtNegativ, Positiv };

struct Schluessel {
    std::string_view name;
    double Kesselparameter::*feld;
    Bereich bereich;
};
// liter must be above zero because the heat capacity computed from it is a divisor. The fault
// times accept no negative number here; leaving the key out keeps the default of never.
constexpr Schluessel schluessel[] = {
    {"leistung", &Kesselparameter::leistung, Bereich::NichtNegativ},
    {"liter", &Kesselparameter::liter, Bereich::Positiv},
    {"start", &Kesselparameter::start, Bereich::Beliebig},
    {"umgebung", &Kesselparameter::umgebung, Bereich::Beliebig},
    {"verlust", &Kesselparameter::verlust, Bereich::NichtNegativ},
    {"kuehlung", &Kesselparameter::kuehlung, Bereich::NichtNegativ},
    {"verzoegerung", &Kesselparameter::verzoegerung, Bereich::NichtNegativ},
    {"ausfall", &Kesselparameter::ausfall, Bereich::NichtNegativ},
    {"klemmt", &Kesselparameter::klemmt, Bereich::NichtNegativ},
};

bool zulaessig(double x, Bereich b) {
    if (!std::isfinite(x)) return false;
    return b == Bereich::Beliebig || (b == Bereich::NichtNegativ ? x >= 0 : x > 0);
}

std::optional<Kesselparameter> fehlschlag(std::string* fehler, std::string text) {
    if (fehler) *fehler = std::move(text);
    return std::nullopt;
}

}  // namespace

// Empty text gives the defaults. The first bad pair ends the reading without a partial result, and
// a key given twice keeps its last value.
std::optional<Kesselparameter> Kesselparameter::lesen(std::string_view text, std::string* fehler) {
    Kesselparameter p;
    bool weiter = !text.empty();
    while (weiter) {
        const size_t komma = text.find(',');
        const std::string_view paar = text.substr(0, komma);
        weiter = komma != std::string_view::npos;  // "a=1," leaves an empty pair: an error
        text = weiter ? text.substr(komma + 1) : std::string_view{};
        const size_t gleich = paar.find('=');
        if (gleich == std::string_view::npos)
            return fehlschlag(fehler, "Kessel: '" + std::string(paar) + "' ohne '='");
        const std::string_view name = paar.substr(0, gleich);
        const std::string_view wert = paar.substr(gleich + 1);
        const auto* s = std::find_if(std::begin(schluessel), std::end(schluessel),
                                     [&](const Schluessel& k) { return k.name == name; });
        if (s == std::end(schluessel))
            return fehlschlag(fehler, "Kessel: unbekannter Schlüssel '" + std::string(name) + "'");
        const auto zahl = alsZahl(wert);
        if (!zahl || !zulaessig(*zahl, s->bereich))
            return fehlschlag(fehler,
                              "Kessel: ungültiger Wert für '" + std::string(name) + "': '" + std::string(wert) + "'");
        p.*(s->feld) = *zahl;
    }
    return p;
}

// sensor_ is initialised from wasser_, which must therefore stay declared first. A start of 120
// puts both at 100.
Kessel::Kessel(Kesselparameter p) : p_(p), wasser_(std::min(p.start, Siedetemperatur)), sensor_(wasser_) {}

bool Kessel::heizwirkung(double sekunde, bool heizungEin) const {
    const auto ab = [&](double s) { return s >= 0 && sekunde >= s; };
    // klemmt is tested first, so it wins when both faults are active. With ausfall=60 alone,
    // second 59 still heats and second 60 does not.
    if (ab(p_.klemmt)) return true;
    return heizungEin && !ab(p_.ausfall);
}

void Kessel::schritt(double dt, bool heizungEin, bool kuehlungEin) {
    // Steps of at most one second, so the cooling and the boiling cap act within each second.
    while (dt > 0) {
        // A dt of 2.5 runs as 1, 1 and 0.5; zero or less changes nothing.
        const double h = std::min(dt, 1.0);
        teilschritt(h, heizungEin, kuehlungEin);
        dt -= h;
    }
}

void Kessel::teilschritt(double dt, bool heizungEin, bool kuehlungEin) {
    const double kapazitaet = p_.liter * Waermekapazitaet;  // J/K
    // Water colder than the surroundings makes the loss term negative, so it gains heat. With the
    // defaults at 20 °C, 3500 W on 125580 J/K adds about 0.028 K per second.
    const double leistung = (heizungEin ? p_.leistung : 0) - p_.verlust * (wasser_ - p_.umgebung);
    // Heating against the loss is solved exactly (the explicit step scaled by
    // (1 − e^−a)/a): a plain explicit step overshoots the surroundings, and oscillates
    // without bound, once verlust·dt exceeds the heat capacity.
    const double a = p_.verlust * dt / kapazitaet;
    // Without loss a is 0 and the quotient would be 0/0; its limit is 1. expm1 keeps the digits
    // that 1 − e^−a would lose for a small a.
    const double daempfung = a < 1e-9 ? 1.0 : -std::expm1(-a) / a;
    double neu = wasser_ + leistung * dt / kapazitaet * daempfung;
    // The cooling water is at the temperature of the surroundings: it cannot cool below it.
    if (kuehlungEin && neu > p_.umgebung) neu = std::max(p_.umgebung, neu - p_.kuehlung * dt / kapazitaet);
    if (neu > Siedetemperatur) {
        // Only the energy is counted; the water mass stays at liter.
        verdampft_ += (neu - Siedetemperatur) * kapazitaet;
        neu = Siedetemperatur;
    }
    wasser_ = neu;
    // With a time constant of 10 s, a one-second step closes about 9.5 % of the gap. Zero would
    // divide by zero, so the sensor then equals the water.
    sensor_ = p_.verzoegerung > 0 ? sensor_ + (wasser_ - sensor_) * (1 - std::exp(-dt / p_.verzoegerung)) : wasser_;
}

}  // namespace sudlino
