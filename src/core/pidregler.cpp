#include "core/pidregler.h"

#include <algorithm>
#include <cmath>

namespace sudlino {

void Pidregler::zuruecksetzen() { *this = Pidregler{}; }

double Pidregler::anteil(const PidWerte& w, double soll, double ist, bool gueltig) {
    if (!gueltig) return letzterAnteil_;
    // The derivative of the reading, filtered over Tv/8: the sensor's tenths would
    // otherwise make it jump.
    if (!erste_) {
        const double roh = ist - letzteIst_;
        const double alpha = w.vorhaltezeit > 0 ? 1 / (1 + w.vorhaltezeit / 8) : 1;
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
    const int fenster = std::max(1, w.fenster);
    const int mindest = std::clamp(w.mindestzeit, 0, fenster);
    if (imFenster_ == 0) {
        // The seconds this window owes, with what earlier windows owe; a pulse shorter than
        // the minimum waits in the debt, a pause shorter than the minimum is left out.
        double soll = anteil * fenster + rest_;
        int ein = static_cast<int>(std::lround(std::clamp(soll, 0.0, static_cast<double>(fenster))));
        if (ein > 0 && ein < mindest) ein = 0;
        if (ein < fenster && fenster - ein < mindest) ein = fenster;
        rest_ = std::clamp(soll - ein, -static_cast<double>(fenster), static_cast<double>(fenster));
        einSekunden_ = ein;
    }
    const bool ein = imFenster_ < einSekunden_;
    imFenster_ = (imFenster_ + 1) % fenster;
    return ein;
}

}  // namespace sudlino
