#include "io/outputs/wlanausgabe.h"

#include <algorithm>
#include <chrono>
#include <span>

namespace sudlino {

WLANAusgabe::WLANAusgabe(Schleife& schleife, std::vector<std::unique_ptr<Steckdosenart>> arten,
                         std::function<Steckdosen()> einstellungen, long zeitlimitMs)
    : WLAN_Update_Tmr(schleife, "WLAN_Update_Tmr", 1000, false),
      schleife_(schleife),
      arten_(std::move(arten)),
      einstellungen_(std::move(einstellungen)) {
    WLAN_Update_Tmr.setzeHandler([this] { senden(letzte_); });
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
    letzte_ = w;
    const Steckdosen einst = einstellungen_();
    for (size_t i = 0; i < dosen_.size(); ++i) {
        Dose& d = dosen_[i];
        d.benutzt = einst[i].benutzt;
        if (!d.benutzt) {
            melden(i, false);
            continue;
        }
        const bool ein = w.zustand[i] != 0;
        if (d.unterwegs > 0) d.wartend = ein;
        else schalten(i, ein, einst[i]);
    }
    wacheStellen(einst);
}

// The count starts afresh at every call, so the timer fires only when the calls stop.
void WLANAusgabe::wacheStellen(const Steckdosen& einst) {
    int64_t intervall = 0;
    for (size_t i = 0; i < dosen_.size(); ++i) {
        const Steckdosenart* a = art(einst[i].typ);
        if (!einst[i].benutzt || letzte_.zustand[i] == 0 || !a || !a->selbstabschaltend()) continue;
        const int64_t fuenftel = std::max<int64_t>(1000, int64_t{einst[i].selbstabschaltung} * 1000 / 5);
        intervall = intervall == 0 ? fuenftel : std::min(intervall, fuenftel);
    }
    WLAN_Update_Tmr.stoppen();
    if (intervall == 0) return;
    WLAN_Update_Tmr.setzeIntervall(intervall);
    WLAN_Update_Tmr.starten();
}

void WLANAusgabe::melden(size_t i, bool unbestaetigt) {
    Dose& d = dosen_[i];
    if (d.unbestaetigt == unbestaetigt) return;
    d.unbestaetigt = unbestaetigt;
    if (meldung) meldung(i, unbestaetigt);
}

void WLANAusgabe::schalten(size_t i, bool ein, const Steckdose& s) {
    Dose& d = dosen_[i];
    const Steckdosenart* a = art(s.typ);
    // Another plug, kind or time: prepared anew.
    if (d.art != s) {
        d.eingerichtet = false;
        d.merker = -1;
    }
    std::vector<HttpAnfrage> anfragen = a && !d.eingerichtet ? a->einrichtung(s) : std::vector<HttpAnfrage>{};
    const size_t einrichtungen = anfragen.size();
    std::vector<HttpAnfrage> schalt = a ? a->schaltanfragen(s, ein) : std::vector<HttpAnfrage>{};
    d.art = s;
    if (schalt.empty()) {
        d.gestoert = true;
        d.eingerichtet = false;
        melden(i, a && a->selbstabschaltend());
        return;
    }
    for (auto& q : schalt) anfragen.push_back(std::move(q));
    ++d.unterwegs;
    d.ein = ein;
    d.einrichtungen = einrichtungen;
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

// An order is good when the plug took its preparation, switched and, switched on, shows
// its timer running anew. A request that failed prepares the plug again with the next
// order; a timer that did not run anew is no reason to: the preparation would start it
// once more and hide that the next "on" does not.
void WLANAusgabe::beantwortet(size_t i, const std::vector<HttpErgebnis>& antworten) {
    Dose& d = dosen_[i];
    if (d.unterwegs > 0) --d.unterwegs;
    const Steckdosenart* a = d.art ? art(d.art->typ) : nullptr;
    bool angenommen = a != nullptr;
    bool gut = false;
    if (a) {
        const size_t n = std::min(d.einrichtungen, antworten.size());
        for (size_t k = 0; k < n; ++k) angenommen = a->eingerichtet(*d.art, antworten[k]) && angenommen;
        angenommen = angenommen && antworten.size() > d.einrichtungen;
        const std::span<const HttpErgebnis> schalt = std::span(antworten).subspan(n);
        const Befund b = a->bewerten(*d.art, d.ein, d.einrichtungen > 0, schalt, d.merker);
        angenommen = angenommen && b.geschaltet;
        gut = angenommen && b.zeitgeber != false;
    }
    d.gestoert = !gut;
    d.eingerichtet = angenommen && (d.eingerichtet || d.einrichtungen > 0);
    // Only an order without the preparation clears the notice, for the same reason.
    if (d.benutzt && !gut) melden(i, a && a->selbstabschaltend());
    if (d.benutzt && gut && d.einrichtungen == 0) melden(i, false);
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
