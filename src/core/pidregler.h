#pragma once
// The PID heater mode: once a second a PID computes the heater's share of power (0 … 1)
// and a time-proportional window turns it into whole seconds on and off for the relay.
// Derivative on the measurement (a new target gives no kick), setpoint weighting on the
// proportional part (a step to the next rest does not overshoot), integration only while
// the output is not driven into its limit by it (no windup during the long full-power
// approach). Switching obeys a minimum on and off time so a mechanical relay or contactor
// is not worn out, and a cycle lasts at least the window; the share is owed second by
// second, so the mean power stays the PID's and a pulse begins the second it is due.
#include <cstdint>

namespace sudlino {

inline constexpr double Ableitungsfilter = 30;  // s, the shortest filter of the derivative

struct PidWerte {
    double kp = 1.5;              // share of power per K
    double nachstellzeit = 1500;  // integral time Tn, s (0: no integral part)
    double vorhaltezeit = 20;     // derivative time Tv, s
    double gewichtung = 1;        // setpoint weight b of the proportional part
    int fenster = 15;             // window, s
    int mindestzeit = 15;         // minimum on and off time, s
    bool operator==(const PidWerte&) const = default;
};

class Pidregler {
public:
    // A fresh start: no integral, no earlier reading.
    void zuruecksetzen();
    // One second: the share of power for target and reading; `gueltig` false holds the
    // last output (a missing reading must neither heat blindly nor cool the mash).
    double anteil(const PidWerte& w, double soll, double ist, bool gueltig = true);
    // One second of the window: whether the relay is on in it, given the current share.
    bool schalten(const PidWerte& w, double anteil);

    double integral() const { return integral_; }

private:
    double integral_ = 0;
    double letzteIst_ = 0, ableitung_ = 0, letzterAnteil_ = 0, ausgleich_ = 0;
    bool erste_ = true;
    bool ein_ = false;
    int phase_ = 1 << 20;  // seconds of the current on or off phase (the start may switch at once)
    int letzteEin_ = 0;    // length of the last on phase
    double rest_ = 0;      // seconds on owed (positive) or given too many (negative)
};

}  // namespace sudlino
