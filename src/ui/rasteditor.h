#pragma once
// Editing the rest table of the page "Brauprozess": inserting, deleting and moving rests,
// cycling a rest's start mode on its picture button, the check of a typed number when
// its field is left, and the table's two views (rest settings; names and brewer-call
// texts). It works on the one rest plan the engine runs and keeps nothing of its own: the
// view is what the window shows (the manual view's return also gives the settings view).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "base/anzeige.h"
#include "base/meldungen.h"
#include "base/steuerbefehle.h"
#include "core/brauprozess.h"
#include "core/einstellungen.h"
#include "core/einfuegevorgaben.h"
#include "core/rastplan.h"
#include "ui/rasttabelle.h"

namespace sudlino {

// The whole-number check of a field that is left: an empty text becomes "0", a whole
// number is written in its plain form ("0042" → "42", "+5" → "5"); a text that is no
// whole number or a number outside min … max becomes `ersatz` and is `unerlaubt`.
struct Zahlpruefung {
    std::string text;
    bool unerlaubt = false;
};
Zahlpruefung zahlPruefen(std::string_view text, int64_t min, int64_t max, std::string_view ersatz);


class Rasteditor {
public:
    Rasteditor(Rastplan& plan, Rasttabelle& tabelle, Anzeige& anzeige, Meldungen& meldungen, const Brauprozess& bp,
               const Einstellungen& einst, Steuerbefehle& befehle);
    Rasteditor(const Rasteditor&) = delete;
    Rasteditor& operator=(const Rasteditor&) = delete;

    // Row operations, only while no process runs (their buttons are hidden meanwhile).
    void Insert(int k);   // PlusBtn k: rows k … 9 move down, row 10 is lost
    void Delete(int k);   // XBtn k, after asking
    void Swap(int k);     // DwnBtn k and UpBtn k+1
    void TypWechseln(int k);
    // Leaving a numeric rest field (Solltempwahl, Solldauerwahl, RWEinWahl, RWAusWahl).
    void ZahlPruefen(Steuer feld);
    void TextansichtZeigen();      // Button29
    void EinstellansichtZeigen();  // Button30, program start, process start, after loading

    // Where the stirrer settings of a new rest come from; set by the page that owns them.
    // The stirrer settings a new rest takes: those of the page "Rezept Import".
    std::function<Einfuegevorgaben()> einfuegevorgaben = [] { return Einfuegevorgaben{}; };

private:
    // The fields a row operation moves; ZF_HA, ZF_RA, ZF_RE and the run-time fields stay.
    struct Zeile {
        std::string name, beschriftung, melde;
        bool wahl = false;
        std::string solltemp, solldauer;
        bool ruf = false, ruehrwerk = false;
        std::string ein, aus, typ;
    };
    Zeile lesen(int n) const;
    void schreiben(int n, const Zeile& z);
    Zeile neueZeile(bool eingeschaltet) const;
    bool bearbeitbar() const { return bp_.zustand == Zustand::Beendet; }
    void funktionsknoepfe();
    void registrieren(Steuerbefehle& befehle);

    Rastplan& plan_;
    Rasttabelle& tabelle_;
    Anzeige& anzeige_;
    Meldungen& meldungen_;
    const Brauprozess& bp_;
    const Einstellungen& einst_;
};

}  // namespace sudlino
