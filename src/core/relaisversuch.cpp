#include "core/relaisversuch.h"

#include <algorithm>

namespace sudlino {

Relaisversuch::Relaisversuch(double soll, const PidWerte& basis) : soll_(soll), basis_(basis) {}

bool Relaisversuch::sekunde(double ist, bool gueltig) {
    if (fertig()) return false;
    if (!gueltig) return ein_;
    if (++sekunden_ > Hoechstdauer) {
        gescheitert_ = true;
        return false;
    }
    ++phase_;
    const int mindest = std::max(1, basis_.mindestzeit);
    const bool vorher = ein_;
    if (!begonnen_) {
        // The first approach: full power up to the target, then the swings begin; its last
        // part (the first minutes are the element warming) gives the rise at full power.
        ein_ = ist < soll_;
        if (!ein_) begonnen_ = true;
        ++anheizen_;
        if (anheizen_ == Anlaufzeit) startwert_ = ist;
        if (!ein_ && anheizen_ > Anlaufzeit + 60) anstieg_ = (ist - startwert_) / (anheizen_ - Anlaufzeit);
    } else if (phase_ >= mindest) {
        if (ein_ && ist >= soll_ + Hysterese) ein_ = false;
        else if (!ein_ && ist <= soll_ - Hysterese) ein_ = true;
    }
    if (ein_ != vorher) phase_ = 0;
    if (begonnen_) {
        // A cycle runs from one switching-off to the next.
        if (vorher && !ein_ && zyklusDauer_ > 0) {
            zyklen_.push_back({zyklusDauer_, zyklusEin_, nachlauf_, hoch_, tief_});
            zyklusDauer_ = zyklusEin_ = 0;
            hoch_ = -1e9;
            tief_ = 1e9;
            if (static_cast<int>(zyklen_.size()) > Schwingungen) auswerten();
        }
        ++zyklusDauer_;
        if (ein_) ++zyklusEin_;
        hoch_ = std::max(hoch_, ist);
        tief_ = std::min(tief_, ist);
    }
    // The lag: from switching off to the highest reading after it.
    if (vorher && !ein_) {
        seitAus_ = 0;
        hochNachAus_ = ist;
        nachlauf_ = 0;
    } else if (seitAus_ >= 0 && !ein_) {
        ++seitAus_;
        if (ist > hochNachAus_) hochNachAus_ = ist, nachlauf_ = seitAus_;
    }
    return ein_ && !fertig();
}

void Relaisversuch::auswerten() {
    Relaisergebnis r;
    double dauer = 0, ein = 0, hub = 0, nachlauf = 0;
    for (size_t i = 1; i < zyklen_.size(); ++i) {  // the first swing settles
        nachlauf += zyklen_[i].nachlauf;
        dauer += zyklen_[i].dauer;
        ein += zyklen_[i].ein;
        hub += zyklen_[i].hoch - zyklen_[i].tief;
    }
    const double n = static_cast<double>(zyklen_.size() - 1);
    r.periode = dauer / n;
    r.halteanteil = ein / dauer;
    r.amplitude = hub / n / 2;
    r.nachlauf = std::max(1.0, nachlauf / n);
    // A kettle that started near the target had no approach to measure: the swing's rise
    // over its on time instead.
    r.anstieg = anstieg_ > 0 ? anstieg_ : 2 * r.amplitude / std::max(1.0, ein / n);
    r.werte = basis_;
    r.werte.kp = Verstaerkungsfaktor / (r.anstieg * r.nachlauf);
    r.werte.nachstellzeit = Nachstellfaktor * r.nachlauf;
    r.werte.vorhaltezeit = Vorhaltefaktor * r.nachlauf;
    ergebnis_ = r;
}

}  // namespace sudlino
