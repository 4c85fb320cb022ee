#pragma once
// What the process page shows of the process: the marked row, remaining times and
// gauges with their colours, the locked controls while it runs, the status picture, the
// target display and the totals field in its display mode (Button31).
#include "base/anzeige.h"
#include "base/steuerbefehle.h"
#include "base/uhr.h"
#include "core/brauprozess.h"
#include "core/einstellungen.h"
#include "core/gesamtanzeige.h"
#include "core/prozess.h"
#include "core/rastplan.h"

namespace sudlino {

class Prozessansicht {
public:
    Prozessansicht(Prozess& prozess, Anzeige& anzeige, const Rastplan& plan, const Brauprozess& bp,
                   const Messwerte& mw, const Einstellungen& einst, const Uhr& uhr, Steuerbefehle& befehle);
    Prozessansicht(const Prozessansicht&) = delete;
    Prozessansicht& operator=(const Prozessansicht&) = delete;

    Anzeigemodus modus() const { return modus_; }
    // A mode taken from the start-up rest program; the display takes its form with anzeigeform().
    void setzeModus(Anzeigemodus m);
    void AnsichtWechseln();  // Button31
    // Panel5 for "ETA", else the totals field with its label and gauge; then the totals.
    void anzeigeform();
    // Back to "Gesamtrast" (a new time unit or default start mode).
    void gesamtrastZeigen();

private:
    void verbinden();
    void restfeldZeigen(int n, bool sichtbar);
    void markiere(int n, bool an);
    void laeuft();
    void pausiert();
    void gestoppt();
    void stoppBeendet();
    void zeileVorbereitet(int n);
    void sollZeigen();
    void gesamtZeigen();

    Prozess& prozess_;
    Anzeige& anzeige_;
    const Rastplan& plan_;
    const Brauprozess& bp_;
    const Messwerte& mw_;
    const Einstellungen& einst_;
    const Uhr& uhr_;
    Anzeigemodus modus_ = Anzeigemodus::Gesamtrast;
};

}  // namespace sudlino
