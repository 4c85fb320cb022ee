#pragma once
// The regulation module as the program has it (its own wiring) on a simulated loop, with
// every output the switch actions send recorded.
#include <cstdint>
#include <functional>
#include <vector>

#include "base/anzeige.h"
#include "base/simschleife.h"
#include "core/aktoren.h"
#include "core/brauprozess.h"
#include "core/einstellungen.h"
#include "core/rastplan.h"
#include "core/regelung.h"

namespace sudlino::test {

struct Umschaltung {
    uint64_t zeit;
    bool ein;
};

struct Regelumgebung {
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
    // Every change of an output's state, with the virtual time.
    std::vector<std::vector<Umschaltung>> wechsel = std::vector<std::vector<Umschaltung>>(4);
    int ausgaben = 0;
    // Where the outputs go after they were recorded (the dispatcher, in the tests of the outputs).
    std::function<void()> weiter = [] {};

    Regelumgebung() {
        schalt.relaisAusgabe = [this] {
            ++ausgaben;
            for (Ausgang a : alleAusgaenge) {
                auto& w = wechsel[static_cast<size_t>(a)];
                if (w.empty() ? aktoren.ein(a) : w.back().ein != aktoren.ein(a))
                    w.push_back({schleife.jetzt(), aktoren.ein(a)});
            }
            weiter();
        };
        plan[1].Rastwahl = true;
    }
    Regelumgebung(const Regelumgebung&) = delete;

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
