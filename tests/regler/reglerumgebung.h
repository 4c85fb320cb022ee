#pragma once
// The control loops as the program has them (the regulation module with its own wiring),
// the outputs and manual control on a simulated loop, with every RelaisAusgabe call
// recorded.
#include <cstdint>
#include <vector>

#include "base/anzeige.h"
#include "base/simschleife.h"
#include "core/aktoren.h"
#include "core/brauprozess.h"
#include "core/einstellungen.h"
#include "core/rastplan.h"
#include "core/regelung.h"
#include "io/outputs/handsteuerung.h"
#include "io/outputs/relaisausgabe.h"
#include "ui/anfangszustand.h"

namespace sudlino::test {

struct Umschaltung {
    uint64_t zeit;
    bool ein;
};

struct Reglerumgebung {
    SimSchleife schleife;
    Einstellungen einst;
    Aktoren aktoren;
    Anzeige anzeige;
    Brauprozess bp;
    Messwerte mw;
    Rastplan plan;
    Regelung regelung{schleife, aktoren, anzeige, einst, bp, mw, plan};
    Regeltimer& zeit = regelung.zeit;
    Schaltaktionen& schalt = regelung.schalt;
    Heizregler& heiz = regelung.heiz;
    Kuehlregler& kuehl = regelung.kuehl;
    Ruehrwerkregler& ruehr = regelung.ruehr;
    RelaisAusgabe ausgabe{schleife, aktoren, einst, anzeige};
    Steuerbefehle befehle;
    Handsteuerung hand{aktoren, anzeige, regelung, bp, einst, befehle};
    // Every change of an output's state, with the virtual time.
    std::vector<std::vector<Umschaltung>> wechsel = std::vector<std::vector<Umschaltung>>(4);
    int ausgaben = 0;

    Reglerumgebung() {
        setzeAnfangszustand(anzeige);
        schalt.relaisAusgabe = [this] {
            ++ausgaben;
            for (Ausgang a : alleAusgaenge) {
                auto& w = wechsel[static_cast<size_t>(a)];
                if (w.empty() ? aktoren.ein(a) : w.back().ein != aktoren.ein(a))
                    w.push_back({schleife.jetzt(), aktoren.ein(a)});
            }
            ausgabe.ausgeben();
        };
        plan[1].Rastwahl = true;
    }

    bool kuehlung() const { return einst.kopie().relais4 == "Kühlung"; }
    // Start, Pause and Resume of the process as far as the control loops go; the process runs rest 1.
    void starten() {
        regelung.starten(kuehlung());
        bp.zustand = Zustand::Laeuft;
        bp.AktuelleRast = 1;
    }
    void pausieren() {
        regelung.pausieren(kuehlung(), bp.gemerkt);
        bp.zustand = Zustand::Pausiert;
    }
    void fortsetzen() {
        regelung.fortsetzen(bp.gemerkt);
        bp.zustand = Zustand::Laeuft;
    }

    void laufe(uint64_t ms) { schleife.laufe(ms); }
    bool ein(Ausgang a) const { return aktoren.ein(a); }
    const std::vector<Umschaltung>& wechselVon(Ausgang a) const { return wechsel[static_cast<size_t>(a)]; }
    // Durations of the phases between the recorded changes of an output.
    std::vector<uint64_t> phasen(Ausgang a) const {
        std::vector<uint64_t> d;
        const auto& w = wechselVon(a);
        for (size_t i = 1; i < w.size(); ++i) d.push_back(w[i].zeit - w[i - 1].zeit);
        return d;
    }
};

}  // namespace sudlino::test
