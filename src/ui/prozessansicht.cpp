/*
 * Turns the events of the brewing process into what the process page shows. On construction it
 * connects a handler to the hooks of the process and claims the click on Button31; from then on
 * control comes from those hooks, and each handler reads the plan, the process state or the totals
 * at the moment it runs. The only state kept here is the display mode, which decides whether a
 * running process shows a total with its gauge or the expected end. Locks set by laeuft and
 * pausiert are undone in gestoppt, and stoppBeendet clears the row colours.
 */
#include "ui/prozessansicht.h"

#include <algorithm>
#include <array>
#include <string>

#include "base/zahltext.h"

namespace sudlino {

namespace {

using S = Steuer;
constexpr int64_t EineMinute = 60000;
// The columns that laeuft and gestoppt switch as one; pausiert treats Rastwahl differently from
// the other two and names them singly.
constexpr Reihe tabellenspalten[] = {Reihe::Rastwahl, Reihe::Solltempwahl, Reihe::Solldauerwahl};

Farbe balkenhintergrund(std::string_view rastTyp) {
    if (rastTyp == RastTyp::Ueber) return Farbe::rgb(255, 140, 140);
    if (rastTyp == RastTyp::Unter) return Farbe::rgb(166, 202, 240);
    return Farbe::weiss();
}

// The totals field of each display mode but ETA: the value and the gauge.
struct Gesamtfeld {
    int Gesamtwerte::*feld;
    int Gesamtwerte::*balken;
};
// The order has to follow the numbers of Anzeigemodus, because gesamtZeigen uses the mode itself
// as index. ETA has no entry and must be handled before the lookup.
constexpr std::array<Gesamtfeld, 4> gesamtfelder = {{
    {&Gesamtwerte::R, &Gesamtwerte::P_R},
    {&Gesamtwerte::HR, &Gesamtwerte::P_H},
    {&Gesamtwerte::KR, &Gesamtwerte::P_K},
    {&Gesamtwerte::GR, &Gesamtwerte::P},
}};

}  // namespace

Prozessansicht::Prozessansicht(Prozess& prozess, Anzeige& anzeige, const Rastplan& plan, const Brauprozess& bp,
                               const Messwerte& mw, const Einstellungen& einst, const Uhr& uhr,
                               Steuerbefehle& befehle)
    : prozess_(prozess), anzeige_(anzeige), plan_(plan), bp_(bp), mw_(mw), einst_(einst), uhr_(uhr) {
    // The handlers hold this, so the view has to stay alive as long as the process or Button31 can
    // call them.
    verbinden();
    befehle.beiKlick(S::Button31, [this] { AnsichtWechseln(); });
}

void Prozessansicht::verbinden() {
    auto& h = prozess_.haken;
    h.gestartet.verbinden([this] { anzeige_.setzeAktiv(S::BitBtn16, false); });
    h.frischGestartet.verbinden([this] {
        if (prozess_.kuehlung()) anzeige_.setzeBild(S::Image4, "Graphics\\Kühlung-aus.bmp");
        anzeige_.setzeBild(S::Image3, "Graphics\\Ruehrwerk-aus.bmp");
        anzeige_.setzeBild(S::Image2, "Graphics\\Feuer-aus.bmp");
        anzeige_.setzeBild(S::Image6, "Graphics\\Alarm-aus.bmp");
    });
    h.zeileVorbereitet.verbinden([this](int n) { zeileVorbereitet(n); });
    h.restfeldGezeigt.verbinden([this](int n, bool an) { restfeldZeigen(n, an); });
    h.fortschrittGeaendert.verbinden([this](int n) { anzeige_.setzeWert(zeile(Reihe::Balken, n), plan_[n].Fortschritt); });
    h.markiert.verbinden([this](int n, bool an) { markiere(n, an); });
    h.laeuft.verbinden([this] { laeuft(); });
    h.pausiert.verbinden([this] { pausiert(); });
    h.gestoppt.verbinden([this] { gestoppt(); });
    h.stoppBeendet.verbinden([this] { stoppBeendet(); });
    h.sollGesetzt.verbinden([this] { sollZeigen(); });
    h.gesamtwerteNeu.verbinden([this] { gesamtZeigen(); });
    // A skipped end counts as finished: nothing left and a full gauge, written directly instead of
    // being taken from the totals.
    h.endeUebersprungen.verbinden([this] {
        anzeige_.setzeText(S::Edit53, "0");
        anzeige_.setzeWert(S::Gauge11, 100);
    });
}

void Prozessansicht::restfeldZeigen(int n, bool sichtbar) {
    anzeige_.setzeSichtbar(zeile(Reihe::Restdauerfeld, n), sichtbar);
    anzeige_.setzeSichtbar(zeile(Reihe::Resteinheit, n), sichtbar);
    anzeige_.setzeSichtbar(zeile(Reihe::Balken, n), sichtbar);
}

void Prozessansicht::markiere(int n, bool an) {
    const Farbe f = an ? Farbe::hinweis() : Farbe::schaltflaeche();
    anzeige_.setzeFarbe(zeile(Reihe::Rastwahl, n), f);
    anzeige_.setzeFarbe(zeile(Reihe::Rastname, n), f);
}

// The gauge takes the colour of the row's start mode. A row that takes no part loses its remaining
// time, unit and gauge; gestoppt brings them back for all rows.
void Prozessansicht::zeileVorbereitet(int n) {
    anzeige_.setzeFarbe(zeile(Reihe::Balken, n), balkenhintergrund(plan_[n].RastTyp));
    if (!nimmtTeil(plan_[n])) restfeldZeigen(n, false);
}

// The table is locked, the manual buttons and the recipe commands are off.
void Prozessansicht::laeuft() {
    anzeige_.setzeAktiv(S::Panel11, false);
    // The lock sits on Panel11. The single fields are set active again because a pause before this
    // may have switched some of them off.
    for (int n = 1; n <= Rastplan::Anzahl; ++n)
        for (const Reihe r : tabellenspalten) anzeige_.setzeAktiv(zeile(r, n), true);
    anzeige_.verbergen(S::Panel15);
    anzeige_.setzeAktiv(S::Button8, false);
    anzeige_.setzeAktiv(S::Button9, false);
    anzeige_.zeigen(S::UpDown2);
    // Button10 stays usable during a run without cooling; gestoppt switches it on in either case.
    if (prozess_.kuehlung()) anzeige_.setzeAktiv(S::Button10, false);
    for (const Steuer s : {S::Button11, S::BitBtn8, S::BitBtn9, S::BitBtn12}) anzeige_.setzeAktiv(s, false);
    anzeige_.verbergen(S::TabSheetKBH);
    if (einst_.flag(EZ::LogDateiSchreiben)) {
        anzeige_.setzeAktiv(S::Button18, true);
        anzeige_.setzeAktiv(S::Button23, true);
    }
    anzeige_.setzeBild(S::Image5, "Graphics\\Automatik-aktiv.bmp");
}

// Targets and durations of the rests still to come stay editable.
void Prozessansicht::pausiert() {
    anzeige_.setzeBild(S::Image5, "Graphics\\Automatik-pause.bmp");
    anzeige_.setzeAktiv(S::Panel11, true);
    for (int n = 1; n <= Rastplan::Anzahl; ++n) {
        anzeige_.setzeAktiv(zeile(Reihe::Rastwahl, n), false);
        // With rest 3 current, rows 1 and 2 are locked and rows 3 to 10 accept new targets and
        // durations. Whether a rest takes part cannot be changed in any row during a pause.
        const bool aenderbar = n >= bp_.AktuelleRast;
        anzeige_.setzeAktiv(zeile(Reihe::Solltempwahl, n), aenderbar);
        anzeige_.setzeAktiv(zeile(Reihe::Solldauerwahl, n), aenderbar);
    }
}

// Takes back the locks of both laeuft and pausiert, since a stop can follow either. Panel15 is
// left hidden here and returns with stoppBeendet.
void Prozessansicht::gestoppt() {
    anzeige_.setzeAktiv(S::BitBtn16, true);
    anzeige_.setzeAktiv(S::Panel11, true);
    for (int n = 1; n <= Rastplan::Anzahl; ++n)
        for (const Reihe r : tabellenspalten) anzeige_.setzeAktiv(zeile(r, n), true);
    for (const Steuer s : {S::Button8, S::Button9, S::Button10, S::Button11, S::BitBtn8, S::BitBtn9, S::BitBtn12})
        anzeige_.setzeAktiv(s, true);
    anzeige_.setzeAktiv(S::Button18, false);
    anzeige_.setzeAktiv(S::Button23, false);
    anzeige_.verbergen(S::UpDown2);
    // Rows that were hidden for taking no part, or through restfeldGezeigt, become visible again.
    for (int n = 1; n <= Rastplan::Anzahl; ++n) restfeldZeigen(n, true);
    anzeige_.verbergen(S::Label136);
    anzeige_.zeigen(S::TabSheetKBH);
    anzeige_.setzeBild(S::Image5, "Graphics\\Automatik-inaktiv.bmp");
    for (const Steuer s : {S::BitBtn1, S::BitBtn2, S::BitBtn17}) anzeige_.setzeAktiv(s, true);
    anzeige_.setzeBild(S::BitBtn1, "Graphics\\play.bmp");
}

void Prozessansicht::stoppBeendet() {
    for (int n = 1; n <= Rastplan::Anzahl; ++n) {
        markiere(n, false);
        anzeige_.setzeFarbe(zeile(Reihe::Balken, n), Farbe::weiss());
    }
    anzeige_.zeigen(S::Panel15);
}

void Prozessansicht::sollZeigen() {
    anzeige_.setzeText(S::Panel4, festkomma(mw_.Solltemperatur, 1) + " °C");
    // Plan rows count from 1, so a current rest of 0 has no row to read and UpDown2 keeps its
    // value.
    if (bp_.AktuelleRast > 0) anzeige_.setzeWert(S::UpDown2, plan_[bp_.AktuelleRast].solltempZahl());
}

// While the process runs: the total of the display mode, or for "ETA" the end of mashing.
void Prozessansicht::gesamtZeigen() {
    // Outside a run nothing is written, so the fields keep their last content, for example the 0
    // and 100 of a skipped end.
    if (bp_.zustand != Zustand::Laeuft) return;
    const Gesamtwerte& g = prozess_.gesamtwerte();
    if (modus_ == Anzeigemodus::ETA) {
        // R times the factor gives minutes, times 60000 milliseconds: R = 90 with factor 1 lies
        // 5,400,000 ms, or 90 minutes, ahead. Widening R first keeps the whole product in 64 bits;
        // 600 with factor 60 already gives 2,160,000,000, more than a 32-bit int holds.
        const DatumZeit ende = uhr_.jetzt().plus(int64_t{g.R} * prozess_.faktor() * EineMinute);
        anzeige_.setzeText(S::Panel5, ende.text("dd.mm.yyyy hh:nn"));
        return;
    }
    const Gesamtfeld& f = gesamtfelder[static_cast<size_t>(modus_)];
    anzeige_.setzeText(S::Edit53, ganzzahlText(g.*f.feld));
    // The gauge is held to 0 to 100, so 104 shows as 100; the number in Edit53 is shown as it is.
    anzeige_.setzeWert(S::Gauge11, std::clamp(g.*f.balken, 0, 100));
}

// Changes only the mode and the caption of Button31. Until anzeigeform follows, the fields of the
// previous mode stay visible.
void Prozessansicht::setzeModus(Anzeigemodus m) {
    modus_ = m;
    anzeige_.setzeText(S::Button31, std::string(text(m)));
}

void Prozessansicht::anzeigeform() {
    const bool eta = modus_ == Anzeigemodus::ETA;
    anzeige_.setzeSichtbar(S::Panel5, eta);
    for (const Steuer s : {S::Edit53, S::Label60, S::Gauge11}) anzeige_.setzeSichtbar(s, !eta);
    // Asks for the totals after the switch of visibility, as the fields of the new mode may still
    // hold old values.
    prozess_.Gesamtaktualisierung();
}

void Prozessansicht::AnsichtWechseln() {
    setzeModus(naechster(modus_));
    anzeigeform();
}

void Prozessansicht::gesamtrastZeigen() {
    // Steps on from ETA, whose successor is Gesamtrast, so that caption, visible fields and totals
    // are renewed just as by a click. The mode is set directly to keep ETA from appearing in the
    // caption.
    modus_ = Anzeigemodus::ETA;
    AnsichtWechseln();
}

}  // namespace sudlino
