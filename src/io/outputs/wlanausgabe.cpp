#include "io/outputs/wlanausgabe.h"

#include <algorithm>

namespace sudlino {

WLANAusgabe::WLANAusgabe(Schleife& schleife, std::vector<std::unique_ptr<Steckdosenart>> arten,
                         std::function<Steckdosen()> einstellungen, long zeitlimitMs)
    : schleife_(schleife), arten_(std::move(arten)), einstellungen_(std::move(einstellungen)) {
    std::weak_ptr<int> lebt = lebt_;
    arbeiter_ = std::make_unique<HttpArbeiter>(
        [this, lebt](uint64_t auftrag, std::vector<HttpAntwort> antworten) {
            schleife_.spaeter([this, lebt, auftrag, antworten = std::move(antworten)] {
                if (lebt.expired()) return;
                beantwortet(static_cast<size_t>(auftrag % 4), antworten);
            });
        },
        zeitlimitMs);
}

// The worker goes first: no answer is handed on after this.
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
        if (d.unterwegs) d.wartend = ein;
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
    d.unterwegs = true;
    typ_[i] = s.typ;
    arbeiter_->auftrag(++auftraege_ * 4 + i, std::move(anfragen));
}

void WLANAusgabe::beantwortet(size_t i, const std::vector<HttpAntwort>& antworten) {
    Dose& d = dosen_[i];
    d.unterwegs = false;
    const Steckdosenart* a = typ_[i] ? art(*typ_[i]) : nullptr;
    d.gestoert = !a || std::none_of(antworten.begin(), antworten.end(),
                                    [a](const HttpAntwort& x) { return a->geschaltet(x); });
    if (!d.wartend) return;
    const bool ein = *d.wartend;
    d.wartend.reset();
    const Steckdosen einst = einstellungen_();
    if (einst[i].benutzt) schalten(i, ein, einst[i]);
}

bool WLANAusgabe::fehler() const {
    return std::any_of(dosen_.begin(), dosen_.end(), [](const Dose& d) { return d.benutzt && d.gestoert; });
}

bool WLANAusgabe::beschaeftigt() const {
    return std::any_of(dosen_.begin(), dosen_.end(), [](const Dose& d) { return d.unterwegs || d.wartend; });
}

}  // namespace sudlino
