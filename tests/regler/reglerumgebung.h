#pragma once
// The regulators, switch actions and outputs on a simulated loop, wired as the program
// wires them, with every RelaisAusgabe call recorded.
#include <cstdint>
#include <vector>

#include "base/anzeige.h"
#include "base/simschleife.h"
#include "core/aktoren.h"
#include "core/brauprozess.h"
#include "core/einstellungen.h"
#include "core/heizregler.h"
#include "core/kuehlregler.h"
#include "core/rastplan.h"
#include "core/ruehrwerkregler.h"
#include "core/schaltaktionen.h"
#include "core/zeitgeber.h"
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
    Zeitgeber zeit{schleife};
    Brauprozess bp;
    Messwerte mw;
    Rastplan plan;
    Schaltaktionen schalt{aktoren, anzeige, zeit, einst};
    Heizregler heiz{zeit, schalt, bp, mw, plan, einst};
    Kuehlregler kuehl{zeit, schalt, aktoren, bp, mw, plan, einst};
    Ruehrwerkregler ruehr{zeit, schalt, aktoren, bp, plan, einst};
    RelaisAusgabe ausgabe{aktoren, einst, anzeige, zeit};
    Handsteuerung hand{aktoren, anzeige, schalt, zeit, bp, einst, heiz, kuehl, ruehr};
    // Every change of an output's state, with the virtual time.
    std::vector<std::vector<Umschaltung>> wechsel = std::vector<std::vector<Umschaltung>>(4);
    int ausgaben = 0;

    Reglerumgebung() {
        setzeAnfangszustand(anzeige);
        zeit.TimerHSet.setzeHandler([this] { heiz.Regeln(); });
        zeit.TimerKSet.setzeHandler([this] { kuehl.Regeln(); });
        zeit.TimerRSet.setzeHandler([this] { ruehr.Regeln(); });
        zeit.TimerHEin.setzeHandler([this] { schalt.HeizungEinschalten(); });
        zeit.TimerHAus.setzeHandler([this] { schalt.HeizungAusschalten(); });
        zeit.TimerKEin.setzeHandler([this] { schalt.KuehlungEinschalten(); });
        zeit.TimerKAus.setzeHandler([this] { schalt.KuehlungAusschalten(); });
        zeit.TimerREin.setzeHandler([this] { schalt.RuehrwerkEinschalten(); });
        zeit.TimerRAus.setzeHandler([this] { schalt.RuehrwerkAusschalten(); });
        zeit.HendiTimer.setzeHandler([this] { heiz.HendiAbgelaufen(); });
        zeit.HendiBreakTimer.setzeHandler([this] { heiz.HendiPauseEnde(); });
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

    // What Start does to the control loops; the process runs rest 1.
    void starten() {
        for (Timer* t : {&zeit.TimerHEin, &zeit.TimerHAus, &zeit.TimerKEin, &zeit.TimerKAus, &zeit.TimerREin,
                         &zeit.TimerRAus})
            t->setzeIntervall(1000);
        zeit.TimerHSet.starten();
        zeit.TimerRSet.starten();
        if (einst.kopie.relais4 == "Kühlung") zeit.TimerKSet.starten();
        bp.zustand = Zustand::Laeuft;
        bp.AktuelleRast = 1;
    }
    // What Pause does to heater and cooling: switch off, then remember and stop the timers that run.
    std::vector<Timer*> gemerkt;
    void pausieren() {
        schalt.HeizungAusschalten();
        schalt.KuehlungAusschalten();
        gemerkt.clear();
        for (Timer* t : {&zeit.TimerKEin, &zeit.TimerKAus, &zeit.TimerKSet, &zeit.TimerHEin, &zeit.TimerHAus,
                         &zeit.TimerHSet}) {
            if (t->aktiv()) gemerkt.push_back(t);
            t->stoppen();
        }
        bp.zustand = Zustand::Pausiert;
    }
    // What Resume does: the remembered timers run again.
    void fortsetzen() {
        for (Timer* t : gemerkt) t->starten();
        gemerkt.clear();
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
