#pragma once
// The relay experiment that tunes the PID heater mode: the heater switched fully on below
// the target and off above it (with a small hysteresis and the relay's minimum time), so
// the kettle swings around the target a few times. The gains come from the rise of the
// reading at full power and the lag from switching off to the reading's peak (the relay's
// minimum time makes the swings' amplitude a poor measure of the linear loop, so the
// ultimate gain is not used); the swings' amplitude and period and the share of power that
// held the target are measured for the brewer to see.
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "core/pidregler.h"

namespace sudlino {

struct Relaisergebnis {
    double amplitude = 0;   // half the swing of the reading, K
    double periode = 0;     // s
    double halteanteil = 0; // mean share of power over the swings
    double anstieg = 0;     // K/s of the reading at full power
    double nachlauf = 0;    // s from switching off to the reading's peak (the loop's lag)
    PidWerte werte;         // the gains computed, the rest as given
};

class Relaisversuch {
public:
    static constexpr int Schwingungen = 3;  // measured, after one to settle
    static constexpr double Hysterese = 0.2;  // K around the target
    static constexpr int Anlaufzeit = 120;  // s of the first approach before its rise counts
    static constexpr int Hoechstdauer = 4 * 3600;  // s; a kettle that does not swing by then is not heated
    // The rule, on the rise at full power k and the lag L: gain g/(k·L), integral time n·L,
    // derivative time v·L. The gain is high for a PID because the approach should heat at full
    // power nearly to the target; the derivative of the reading stops it in time.
    static constexpr double Verstaerkungsfaktor = 3, Nachstellfaktor = 60, Vorhaltefaktor = 0.3;

    // `basis` gives the window, the minimum time and the weighting, which the experiment
    // keeps; the gains of the result replace its gain, integral and derivative time.
    Relaisversuch(double soll, const PidWerte& basis);

    // One second with the reading (invalid: the relay stays as it is, the second is not
    // counted); whether the heater is on in it.
    bool sekunde(double ist, bool gueltig = true);

    bool fertig() const { return ergebnis_.has_value() || gescheitert_; }
    bool gescheitert() const { return gescheitert_; }
    const std::optional<Relaisergebnis>& ergebnis() const { return ergebnis_; }
    // Swings measured so far (the settling one not counted).
    int schwingungen() const { return std::max(0, static_cast<int>(zyklen_.size()) - 1); }
    double soll() const { return soll_; }

private:
    struct Zyklus {
        int dauer, ein, nachlauf;
        double hoch, tief;
    };
    void auswerten();

    double soll_;
    PidWerte basis_;
    bool ein_ = false, begonnen_ = false, gescheitert_ = false;
    int sekunden_ = 0, phase_ = 0;  // seconds in all, of the current relay phase
    int zyklusDauer_ = 0, zyklusEin_ = 0, seitAus_ = -1, nachlauf_ = 0;
    double startwert_ = NAN, hochNachAus_ = -1e9;
    int anheizen_ = 0;
    double hoch_ = -1e9, tief_ = 1e9;
    std::vector<Zyklus> zyklen_;
    std::optional<Relaisergebnis> ergebnis_;
    double anstieg_ = 0;
};

}  // namespace sudlino
