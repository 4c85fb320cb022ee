#include "core/pidregler.h"

#include <algorithm>
#include <cmath>

namespace sudlino {

void Pidregler::zuruecksetzen() { *this = Pidregler{}; }

double Pidregler::anteil(const PidWerte& w, double soll, double ist, bool gueltig) {
    if (!gueltig) return letzterAnteil_;
    // The derivative of the reading, filtered over Tv/8 and at least half a minute: each
    // tenth the reading steps would otherwise kick the output and owe a heat pulse.
    if (!erste_) {
        const double roh = ist - letzteIst_;
        const double alpha = w.vorhaltezeit > 0 ? 1 / (1 + std::max(Ableitungsfilter, w.vorhaltezeit / 8)) : 1;
        ableitung_ += alpha * (roh - ableitung_);
    } else {
        // The weight moves the proportional part's zero by kp·(1 − b)·target; taken up
        // once at the start, so only a later step of the target is weighted.
        ausgleich_ = w.kp * (1 - w.gewichtung) * soll;
    }
    erste_ = false;
    letzteIst_ = ist;
    const double e = soll - ist;
    const double p = w.kp * (w.gewichtung * soll - ist) + ausgleich_;
    const double d = -w.kp * w.vorhaltezeit * ableitung_;
    const double zuwachs = w.nachstellzeit > 0 ? w.kp * e / w.nachstellzeit : 0;
    const double ohne = p + integral_ + d;
    // Conditional integration: not further into a limit the output already stands at.
    if (!((ohne >= 1 && zuwachs > 0) || (ohne <= 0 && zuwachs < 0))) integral_ += zuwachs;
    integral_ = std::clamp(integral_, -1.0 - std::abs(ausgleich_), 1.0 + std::abs(ausgleich_));
    letzterAnteil_ = std::clamp(p + integral_ + d, 0.0, 1.0);
    return letzterAnteil_;
}

bool Pidregler::schalten(const PidWerte& w, double anteil) {
    // The share is owed second by second. A pulse begins the second the debt reaches its
    // threshold (half a pulse of the minimum time at a small share, none at full need), not
    // at a window's start, so the moment of a heat pulse follows the mash to the second even
    // when one pulse is a large part of the rest's heat. Each cycle lasts at least the
    // window, each on and off phase at least the minimum time.
    const int mindest = std::max(1, w.mindestzeit);
    const int fenster = std::max(1, w.fenster);
    const double grenze = fenster + mindest;
    rest_ += anteil;
    if (phase_ >= mindest) {
        if (ein_ && rest_ < 0.5 && anteil < 1) {
            ein_ = false;
            letzteEin_ = phase_;
            phase_ = 0;
        } else if (!ein_ && anteil > 0 && phase_ + letzteEin_ >= fenster && rest_ >= 0.5 * mindest * (1 - anteil)) {
            ein_ = true;
            phase_ = 0;
        }
    }
    if (ein_) rest_ -= 1;
    ++phase_;
    rest_ = std::clamp(rest_, -grenze, grenze);
    return ein_;
}

}  // namespace sudlino
