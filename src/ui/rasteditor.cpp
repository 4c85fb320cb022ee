/*
 * Edits the rows of the rest plan in place and keeps the window in step. The constructor binds the
 * row buttons and number fields to their handlers; insert, delete and swap all move rows through
 * lesen and schreiben, which carry the plan values together with the shown name. These operations
 * and the change of type do nothing unless the process has ended, whereas the number check works
 * at any time. The two view methods only switch what is visible, and the settings view also
 * refreshes the names from the plan.
 */
#include "ui/rasteditor.h"

#include "base/zahltext.h"

namespace sudlino {

namespace {

using S = Steuer;

// A click cycles above → below → independent → above; an unknown text starts over.
std::string_view naechsterTyp(std::string_view typ) {
    if (typ == RastTyp::Ueber) return RastTyp::Unter;
    if (typ == RastTyp::Unter) return RastTyp::Unabhaengig;
    return RastTyp::Ueber;
}

}  // namespace

Zahlpruefung zahlPruefen(std::string_view text, int64_t min, int64_t max, std::string_view ersatz) {
    // Tested before parsing, since an empty text is no number and would otherwise be reported as a
    // bad entry. The "0" is returned without a look at min.
    if (text.empty()) return {"0", false};
    const auto zahl = alsGanzzahl(text);
    // With bounds 0 to 110 and the replacement "20", both "111" and "abc" become "20" and are
    // reported.
    if (!zahl || *zahl < min || *zahl > max) return {std::string(ersatz), true};
    return {ganzzahlText(*zahl), false};
}

Rasteditor::Rasteditor(Rastplan& plan, Rasttabelle& tabelle, Anzeige& anzeige, Meldungen& meldungen,
                       const Brauprozess& bp, const Einstellungen& einst, Steuerbefehle& befehle)
    : plan_(plan), tabelle_(tabelle), anzeige_(anzeige), meldungen_(meldungen), bp_(bp), einst_(einst) {
    registrieren(befehle);
    for (int n = 1; n <= Rastplan::Anzahl; ++n) {
        anzeige_.setzeHinweis(zeile(Reihe::PlusBtn, n), "Rast einfügen");
        anzeige_.setzeHinweis(zeile(Reihe::XBtn, n), "Rast löschen");
        // The first row has no row above and the last none below, so these buttons may be missing;
        // zeileOder then yields nothing and the hint is skipped.
        if (const auto d = zeileOder(Reihe::DwnBtn, n)) anzeige_.setzeHinweis(*d, "Rast nach unten schieben");
        if (const auto u = zeileOder(Reihe::UpBtn, n)) anzeige_.setzeHinweis(*u, "Rast nach oben schieben");
    }
}

void Rasteditor::registrieren(Steuerbefehle& befehle) {
    for (int n = 1; n <= Rastplan::Anzahl; ++n) {
        befehle.beiKlick(zeile(Reihe::PlusBtn, n), [this, n] { Insert(n); });
        befehle.beiKlick(zeile(Reihe::XBtn, n), [this, n] { Delete(n); });
        befehle.beiKlick(zeile(Reihe::RastTypBtn, n), [this, n] { TypWechseln(n); });
        if (n < Rastplan::Anzahl) befehle.beiKlick(zeile(Reihe::DwnBtn, n), [this, n] { Swap(n); });
        // Up on row n is the same exchange as down on row n - 1, so Swap is given the upper row in
        // both cases.
        if (n > 1) befehle.beiKlick(zeile(Reihe::UpBtn, n), [this, n] { Swap(n - 1); });
        for (const auto& f : rastzahlfelder) {
            const Steuer feld = zeile(f.reihe, n);
            befehle.beimVerlassen(feld, [this, feld] { ZahlPruefen(feld); });
        }
    }
    befehle.beiKlick(S::Button29, [this] { TextansichtZeigen(); });
    befehle.beiKlick(S::Button30, [this] { EinstellansichtZeigen(); });
}

// The shown name is read from the window because it can differ from RastName in the plan. The
// values are matched to Zeile by position, so a change of order there must be made here and in
// neueZeile too.
Rasteditor::Zeile Rasteditor::lesen(int n) const {
    const Rast& r = plan_[n];
    return {r.RastName,  anzeige_.text(zeile(Reihe::Rastname, n)), r.RastMelde, r.Rastwahl, r.Solltemp,
            r.Solldauer, r.Brauerruf, r.Ruehrwerk, r.RWEin, r.RWAus, r.RastTyp};
}

void Rasteditor::schreiben(int n, const Zeile& z) {
    Rast& r = plan_[n];
    r.RastName = z.name;
    anzeige_.setzeText(zeile(Reihe::Rastname, n), z.beschriftung);
    r.RastMelde = z.melde;
    r.Rastwahl = z.wahl;
    r.Solltemp = z.solltemp;
    r.Solldauer = z.solldauer;
    r.Brauerruf = z.ruf;
    r.Ruehrwerk = z.ruehrwerk;
    r.RWEin = z.ein;
    r.RWAus = z.aus;
    r.RastTyp = z.typ;
    // Has to follow the assignment of RastTyp, from which the picture is chosen.
    tabelle_.TypbildZeigen(n);
}

Rasteditor::Zeile Rasteditor::neueZeile(bool eingeschaltet) const {
    const Einfuegevorgaben v = einfuegevorgaben();
    return {"neue Rast", "neue Rast", "",    eingeschaltet, "20",   "60",
            false,       v.Ruehrwerk, v.RWEin, v.RWAus,         std::string(RastTyp::Ueber)};
}

void Rasteditor::Insert(int k) {
    if (!bearbeitbar() || k < 1 || k > Rastplan::Anzahl) return;
    // Runs from the bottom up so that each row is copied before it is overwritten. For k = 8, row
    // 9 goes to 10, then 8 to 9, and row 8 becomes the new rest. For k = 10 nothing moves and row
    // 10 is replaced.
    for (int j = Rastplan::Anzahl - 1; j >= k; --j) schreiben(j + 1, lesen(j));
    schreiben(k, neueZeile(true));
}

void Rasteditor::Delete(int k) {
    if (!bearbeitbar() || k < 1 || k > Rastplan::Anzahl) return;
    if (meldungen_.rueckfrage("Rast wirklich löschen?", Dialogart::Warnung, {"Ok", "Abbruch"}, 350, 250) !=
        Ergebnis::Ok)
        return;
    // The question is modal while the loop runs on: a start in the meantime locks the table.
    if (!bearbeitbar()) return;
    // Runs from the top down for the same reason: for k = 8, row 9 goes to 8 and 10 to 9. The
    // freed last row is filled with a new rest that is switched off.
    for (int j = k; j < Rastplan::Anzahl; ++j) schreiben(j, lesen(j + 1));
    schreiben(Rastplan::Anzahl, neueZeile(false));
}

void Rasteditor::Swap(int k) {
    if (!bearbeitbar() || k < 1 || k >= Rastplan::Anzahl) return;
    // A full copy, because the next step overwrites row k.
    const Zeile oben = lesen(k);
    schreiben(k, lesen(k + 1));
    schreiben(k + 1, oben);
}

void Rasteditor::TypWechseln(int k) {
    if (!bearbeitbar() || k < 1 || k > Rastplan::Anzahl) return;
    plan_[k].RastTyp = std::string(naechsterTyp(plan_[k].RastTyp));
    tabelle_.TypbildZeigen(k);
}

void Rasteditor::ZahlPruefen(Steuer feld) {
    const Rastzahlfeld* f = rastzahlfeld(feld);
    if (!f) return;
    std::string& text = plan_[eintrag(feld).zeile].*(f->feld);
    Zahlpruefung p = zahlPruefen(text, f->min, f->max, f->ersatz);
    // The plan gets its valid number before the notice appears, so it does not hold the bad text
    // while the message is shown.
    text = std::move(p.text);
    if (p.unerlaubt) meldungen_.hinweis("Unerlaubte Eingabe!", 350, 250);
}

void Rasteditor::funktionsknoepfe() {
    if (!einst_.flag(EZ::ArduinoZusatzfunktionen)) return;
    anzeige_.zeigen(S::BitBtn65);
    anzeige_.verbergen(S::BitBtn66);
}

void Rasteditor::TextansichtZeigen() {
    anzeige_.verbergen(S::Button29);
    anzeige_.zeigen(S::Button30);
    anzeige_.zeigen(S::Panel8);
    anzeige_.zeigen(S::Panel10);
    anzeige_.verbergen(S::Panel14);
    funktionsknoepfe();
}

void Rasteditor::EinstellansichtZeigen() {
    anzeige_.verbergen(S::Button30);
    anzeige_.zeigen(S::Button29);
    for (const Steuer p : {S::Panel8, S::Panel10, S::Panel14}) anzeige_.verbergen(p);
    // Editing a name changes only the plan; the labels catch up here.
    for (int n = 1; n <= Rastplan::Anzahl; ++n) anzeige_.setzeText(zeile(Reihe::Rastname, n), plan_[n].RastName);
    funktionsknoepfe();
}

}  // namespace sudlino
