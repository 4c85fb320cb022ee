#include "core/ruehrwerkregler.h"

#include <algorithm>

#include "base/zahltext.h"

namespace sudlino {

Ruehrwerkregler::Ruehrwerkregler(Regeltimer& zeit, Schaltaktionen& schalt, const Aktoren& aktoren,
                                 const Brauprozess& bp, const Rastplan& plan, const Einstellungen& einst)
    : zeit_(zeit), schalt_(schalt), aktoren_(aktoren), bp_(bp), plan_(plan), einst_(einst),
      takt_(einst, [](const Einstellungen& e) {
          return Takt{Rastplan::ruehrwerkSekunden(e.auswahl<Zeiteinheit>(EZ::Ruehrzeiteinheit)),
                      verzoegerung(e, EZ::RuehrwerkZeitabstand1), verzoegerung(e, EZ::RuehrwerkZeitabstand2)};
      }) {
    letztesEin_.fill(60);
    letztesAus_.fill(60);
}

int Ruehrwerkregler::verzoegerung(const Einstellungen& einst, int zeile) {
    const auto abstand = einst.auswahl<Zeitabstand>(zeile);
    return abstand ? static_cast<int>(dauerMs(*abstand) / 1000) : 0;
}

void Ruehrwerkregler::Regeln() {
    const int n = bp_.AktuelleRast;
    if (n < 1 || n > Rastplan::Anzahl) return;
    const Rast& rast = plan_[n];
    const Takt& t = takt_();
    const int64_t u = t.einheit;
    const int a = t.verzoegerungEin;
    const int b = t.verzoegerungAus;

    const auto i = static_cast<size_t>(n);
    if (auto v = alsGanzzahl(rast.RWAus)) letztesAus_[i] = *v;
    if (auto v = alsGanzzahl(rast.RWEin)) letztesEin_[i] = *v;
    // 64-bit: 9999 hours do not fit into 32 bits; the timer caps what it cannot wait for.
    // The added 100 ms keeps a zero setting from giving a zero interval.
    // A number of any size (a recipe file is not checked) is bounded first, so the product cannot overflow.
    const auto phase = [u](int64_t zeit) {
        return std::clamp<int64_t>(zeit, -Timer::maxIntervall, Timer::maxIntervall) * 1000 * u + 100;
    };
    zeit_.TimerREin.setzeIntervall(phase(letztesAus_[i]));
    zeit_.TimerRAus.setzeIntervall(phase(letztesEin_[i]));

    const bool heizt = aktoren_.ein(Ausgang::Heizung);
    if (heizt) {
        ++heizEin_;
        heizAus_ = 0;
    } else {
        ++heizAus_;
        heizEin_ = 0;
    }

    const bool zyklusLaeuft = zeit_.TimerRAus.aktiv() || zeit_.TimerREin.aktiv();
    const bool gekoppelt = einst_.flag(EZ::RuehrwerkKoppeln);
    if (rast.Ruehrwerk && !zyklusLaeuft && (!gekoppelt || heizEin_ > a)) schalt_.RuehrwerkEinschalten();
    if (!rast.Ruehrwerk || (gekoppelt && heizAus_ > b)) {
        schalt_.RuehrwerkAusschalten();
        zeit_.TimerREin.stoppen();
    }

    // The on phase cannot run out while the heater is on.
    if (einst_.flag(EZ::RuehrwerkDurchgehend) && heizt) {
        zeit_.TimerRAus.stoppen();
        zeit_.TimerRAus.starten();
    }
}

}  // namespace sudlino
