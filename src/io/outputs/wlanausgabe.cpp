#include "io/outputs/wlanausgabe.h"

#include <algorithm>
#include <chrono>

namespace sudlino {

WLANAusgabe::WLANAusgabe(Schleife& schleife, std::vector<std::unique_ptr<Steckdosenart>> arten,
                         std::function<Steckdosen()> einstellungen, long zeitlimitMs)
    : schleife_(schleife), arten_(std::move(arten)), einstellungen_(std::move(einstellungen)) {
    std::weak_ptr<int> lebt = lebt_;
    arbeiter_ = std::make_unique<HttpArbeiter>(
        [this, lebt](uint64_t auftrag, std::vector<HttpErgebnis> antworten) {
            {
                std::lock_guard<std::mutex> l(mutex_);
                eingang_.push_back({static_cast<size_t>(auftrag % 4), std::move(antworten)});
            }
            angekommen_.notify_all();
            schleife_.spaeter([this, lebt] {
                if (!lebt.expired()) abholen();
            });
        },
        zeitlimitMs);
}

// The worker goes first: nothing is handed in after this.
WLANAusgabe::~WLANAusgabe() { arbeiter_.reset(); }

const Steckdosenart* WLANAusgabe::art(Steckdosentyp t) const {
    for (const auto& a : arten_)
        if (a->typ() == t) return a.get();
    return nullptr;
}

void WLANAusgabe::senden(const Relaiswerte& w) {
    const Steckdosen einst = einstellungen_();
    for (size_t i = 0; i < dosen_.size(); ++i) {
        Dose& d = dosen_[i];
        d.benutzt = einst[i].benutzt;
        if (!d.benutzt) continue;
        const bool ein = w.zustand[i] != 0;
        if (d.unterwegs > 0) d.wartend = ein;
        else schalten(i, ein, einst[i]);
    }
}

void WLANAusgabe::schalten(size_t i, bool ein, const Steckdose& s) {
    Dose& d = dosen_[i];
    const Steckdosenart* a = art(s.typ);
    std::vector<HttpAnfrage> anfragen = a ? a->schaltanfragen(s, ein) : std::vector<HttpAnfrage>{};
    if (anfragen.empty()) {
        d.gestoert = true;
        return;
    }
    ++d.unterwegs;
    d.typ = s.typ;
    arbeiter_->auftrag(++auftraege_ * 4 + i, std::move(anfragen));
}

void WLANAusgabe::abholen() {
    std::vector<Antwort> neu;
    {
        std::lock_guard<std::mutex> l(mutex_);
        neu.swap(eingang_);
    }
    for (const auto& a : neu) beantwortet(a.dose, a.antworten);
}

void WLANAusgabe::beantwortet(size_t i, const std::vector<HttpErgebnis>& antworten) {
    Dose& d = dosen_[i];
    if (d.unterwegs > 0) --d.unterwegs;
    const Steckdosenart* a = d.typ ? art(*d.typ) : nullptr;
    d.gestoert = !a || std::none_of(antworten.begin(), antworten.end(),
                                    [a](const HttpErgebnis& x) { return a->geschaltet(x); });
    if (!d.wartend || d.unterwegs > 0) return;
    const bool ein = *d.wartend;
    d.wartend.reset();
    const Steckdosen einst = einstellungen_();
    if (einst[i].benutzt) schalten(i, ein, einst[i]);
}

bool WLANAusgabe::abschliessen(int hoechstensMs) {
    abholen();
    // A plug whose last order is still in flight gets its waiting state only after it
    // (beantwortet() sends it): beside each other, the older pair's second request could
    // reach the plug last and switch it on again.
    const Steckdosen einst = einstellungen_();
    for (size_t i = 0; i < dosen_.size(); ++i) {
        Dose& d = dosen_[i];
        if (!d.wartend || d.unterwegs > 0) continue;
        const bool ein = *d.wartend;
        d.wartend.reset();
        if (einst[i].benutzt) schalten(i, ein, einst[i]);
    }
    while (beschaeftigt()) {
        std::unique_lock<std::mutex> l(mutex_);
        if (!angekommen_.wait_for(l, std::chrono::milliseconds(hoechstensMs), [this] { return !eingang_.empty(); }))
            return false;
        l.unlock();
        abholen();
    }
    return !fehler();
}

bool WLANAusgabe::fehler() const {
    return std::any_of(dosen_.begin(), dosen_.end(), [](const Dose& d) { return d.benutzt && d.gestoert; });
}

bool WLANAusgabe::beschaeftigt() const {
    return std::any_of(dosen_.begin(), dosen_.end(), [](const Dose& d) { return d.unterwegs > 0 || d.wartend; });
}

}  // namespace sudlino
