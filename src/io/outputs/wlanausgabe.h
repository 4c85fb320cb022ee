#pragma once
// WLAN smart plugs, one per output: every call sends each plug in use the state of its
// output, without waiting. A plug has at most one order in flight; a state that comes
// meanwhile waits, a newer one replacing it, so a slow plug never builds a backlog.
// The answers arrive on the loop's thread later; a plug whose last order reached it
// nowhere counts as a failure ("Err"). A plug with a timer of its own is prepared before
// its first command and after every failure, and re-armed at least every fifth of its
// time while on, even when the dispatcher calls less often; one that cannot confirm its
// timer is told (meldung).
#include <array>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "base/schleife.h"
#include "io/outputs/httparbeiter.h"
#include "io/outputs/relaisausgabe.h"
#include "io/outputs/steckdose.h"

namespace sudlino {

class WLANAusgabe : public Ausgabekanal {
public:
    static constexpr long Zeitlimit = 2000;  // ms per request

    // `schleife.spaeter` must take calls from another thread (the real loop does).
    // `einstellungen` gives the plugs as the settings page has them now.
    WLANAusgabe(Schleife& schleife, std::vector<std::unique_ptr<Steckdosenart>> arten,
                std::function<Steckdosen()> einstellungen, long zeitlimitMs = Zeitlimit);
    ~WLANAusgabe() override;

    void senden(const Relaiswerte& w) override;
    bool fehler() const override;

    // Plug `dose` (0 … 3) cannot (true) or can again (false) switch itself off; called
    // on the loop's thread at each change.
    std::function<void(size_t dose, bool unbestaetigt)> meldung;
    // Re-sends the last state when the dispatcher has not for a fifth of the shortest
    // auto-off time of the plugs on (at least every second).
    Timer WLAN_Update_Tmr;
    bool beschaeftigt() const override;
    // The end of the program: a plug's waiting state goes out as soon as its order in
    // flight has come back, and the answers are awaited here, each at most `hoechstensMs`.
    bool abschliessen(int hoechstensMs) override;

private:
    struct Dose {
        bool benutzt = false;
        int unterwegs = 0;  // orders in flight: at most one
        std::optional<bool> wartend;
        bool gestoert = false;
        bool eingerichtet = false;     // the plug took its preparation, nothing failed since
        std::optional<Steckdose> art;  // the settings of the order in flight or the last one
        bool ein = false;              // … and what it switched to
        size_t einrichtungen = 0;      // … the number of preparing requests it began with
        double merker = -1;
        bool unbestaetigt = false;     // as last told
    };
    struct Antwort {
        size_t dose;
        std::vector<HttpErgebnis> antworten;
    };
    void schalten(size_t i, bool ein, const Steckdose& d);
    // The answers the worker has handed in, taken on the loop's thread.
    void abholen();
    void beantwortet(size_t i, const std::vector<HttpErgebnis>& antworten);
    const Steckdosenart* art(Steckdosentyp t) const;
    void melden(size_t i, bool unbestaetigt);
    void wacheStellen(const Steckdosen& einst);

    Schleife& schleife_;
    std::vector<std::unique_ptr<Steckdosenart>> arten_;
    std::function<Steckdosen()> einstellungen_;
    std::array<Dose, 4> dosen_;
    Relaiswerte letzte_;
    uint64_t auftraege_ = 0;
    std::mutex mutex_;
    std::condition_variable angekommen_;
    std::vector<Antwort> eingang_;
    // Calls queued on the loop after this object is gone find it expired.
    std::shared_ptr<int> lebt_ = std::make_shared<int>(0);
    std::unique_ptr<HttpArbeiter> arbeiter_;
};

}  // namespace sudlino
