/*
 * Keeps one log table and the stretch of its rows on view, erste_ to letzte_, and derives curves,
 * on-times, title and footer from them. Buttons, process hooks and the refresh timer change the
 * table through neueZeilen or move the stretch; Neuzeichnen then works everything out afresh.
 * Loading a chosen file runs beside the main loop, and the counter ladung_ lets a newer table win
 * over a load that finishes late. The brew sheet takes its on-times from the last drawing, so the
 * order of redraw and export matters.
 */
#include "log/logansicht.h"

#include <algorithm>
#include <cmath>

#include "base/textdatei.h"
#include "base/warnanzeige.h"
#include "base/zahltext.h"

namespace sudlino {

namespace {

using S = Steuer;

// The button names what the next click does: "Ein" is shown while the automatic refresh is off.
constexpr const char* AutoEin = "AutoUpdate Ein";
constexpr const char* AutoAus = "AutoUpdate Aus";

struct Gestaltung {
    Steuer name;
    const char* text;
    const char* hinweis;
};
const Gestaltung gestaltung[] = {
    {S::BitBtn12, "  Log laden  ", "Log-Datei laden"},
    {S::BitBtn13, "Log drucken", "Log-Datei drucken"},
    {S::Button18, "Aktualisieren", "Grafik während des Brauprozesses einmalig aktuallisieren."},
    {S::Button23, AutoEin, "Grafik während des Brauprozesses zyklisch aktuallisieren."},
    {S::Button19, "Zoom out", "Grafik auf einen Bereich von eine Stunde zoomen."},
    {S::Button24, "Zoom in", "Grafik auf einen Bereich von 30 Minuten zoomen."},
    {S::BitBtn15, "", "In der gezoomten Grafik nach links scrollen."},
    {S::BitBtn14, "", "In der gezoomten Grafik nach rechts scrollen."},
    {S::SpeedButton1, "", "Einschaltzeiten anzeigen"},
    {S::btnBrauprotokoll, "Brauprotokoll als PDF", "Rasten, Einschaltzeiten, Warnungen und die Grafiken als PDF-Datei"},
    {S::Label61, "Status Rast:", ""},
};

}  // namespace

LogAnsicht::LogAnsicht(Schleife& schleife, const Installation& inst, const Brauprozess& bp, const Rastplan& plan,
                       const BrauLog& log, const Einstellungen& einst, Anzeige& anzeige, Meldungen& meldungen,
                       Prozesshaken& haken, Steuerbefehle& befehle, Bedienung& bedienung)
    : LogUpdateTimer(schleife, "LogUpdateTimer", 30000, false), inst_(inst), bp_(bp), plan_(plan), log_(log),
      einst_(einst), anzeige_(anzeige), meldungen_(meldungen), schleife_(schleife) {
    LogUpdateTimer.setzeHandler([this] { Auffrischen(); });
    for (const auto& g : gestaltung) {
        anzeige_.setzeText(g.name, g.text);
        anzeige_.setzeHinweis(g.name, g.hinweis);
    }
    // Zoom out and scroll belong to a zoomed view.
    for (const Steuer s : {S::Button19, S::BitBtn15, S::BitBtn14}) anzeige_.setzeAktiv(s, false);
    fortschrittZeigen(false);

    const std::pair<Steuer, void (LogAnsicht::*)()> knoepfe[] = {
        {S::BitBtn12, &LogAnsicht::LogLaden},       {S::BitBtn13, &LogAnsicht::Drucken},
        {S::Button18, &LogAnsicht::Auffrischen},    {S::Button23, &LogAnsicht::AutoUpdateUmschalten},
        {S::Button19, &LogAnsicht::ZoomOut},        {S::Button24, &LogAnsicht::ZoomIn},
        {S::BitBtn14, &LogAnsicht::ScrollRechts},   {S::BitBtn15, &LogAnsicht::ScrollLinks},
        {S::SpeedButton1, &LogAnsicht::EinschaltzeitenZeigen}, {S::btnBrauprotokoll, &LogAnsicht::BrauprotokollSpeichern},
    };
    // The member pointer is copied into the handler, because the table knoepfe ends with the
    // constructor.
    for (const auto& [s, aktion] : knoepfe) befehle.beiKlick(s, [this, a = aktion] { (this->*a)(); });
    haken.logAnsichtAuffrischen.verbinden([this] { Auffrischen(); });
    // The refresh stops first, then the finished log is read for the sheet; BrauLog keeps its path
    // after closing, which makes that possible.
    haken.logSchliessen.verbinden([this] {
        AutoUpdateBeenden();
        BrauprotokollAmEnde();
    });
    bedienung.beobachtungEintragen("Logansicht", [this](Zustandsschreiber& aus) {
        aus.ganzzahl("Zeilen", Zeilen());
        aus.ganzzahl("ErsteZeile", erste_);
        aus.ganzzahl("LetzteZeile", letzte_);
        const auto& e = einschalt_;
        // Whole seconds, rounded down: 1999 ms is reported as 1.
        aus.ganzzahlen("Einschaltzeiten", {e.ein[0] / 1000, e.ein[1] / 1000, e.ein[2] / 1000, e.ein[3] / 1000,
                                           e.spanne / 1000});
    });
}

std::string LogAnsicht::drittesRelais() const {
    return std::string(dateitext(einst_.kopie().kuehlung() ? Relaisverwendung::Kuehlung : Relaisverwendung::Pumpe));
}

// ---------------------------------------------------------------- rows

bool LogAnsicht::dateiLesen(const std::filesystem::path& pfad) {
    auto t = Logtabelle::lesen(pfad);
    // A file that cannot be read leaves the present table and its name untouched.
    if (!t) return false;
    neueZeilen(std::move(*t), pfad);
    return true;
}

void LogAnsicht::neueZeilen(Logtabelle t, const std::filesystem::path& pfad) {
    // Makes a load still running outdated. Its callback will then return without doing anything,
    // so laedt_ has to be cleared here.
    ++ladung_;
    laedt_ = false;
    tabelle_ = std::move(t);
    dateiNennen(pfad);
}

void LogAnsicht::dateiLaden(const std::filesystem::path& pfad) {
    const uint64_t nr = ++ladung_;
    const std::string vorher = anzeige_.text(S::lblLogdatei);
    laedt_ = true;
    anzeige_.setzeText(S::lblLogdatei, std::string(Ladetext));
    // Shared by the worker and the callback, both of which outlast this call. The worker touches
    // only its copies of pfad and ergebnis, not this object.
    auto ergebnis = std::make_shared<std::optional<Logtabelle>>();
    schleife_.nebenher([pfad, ergebnis] { *ergebnis = Logtabelle::lesen(pfad); },
                       [this, lebt = std::weak_ptr<const bool>(lebt_), nr, ergebnis, pfad, vorher] {
                           // The lifetime check must come first, since ladung_ is a member of an
                           // object that may be gone. If load 6 starts while 5 is running, 5 finds
                           // ladung_ at 6 and drops its result.
                           if (lebt.expired() || nr != ladung_) return;
                           if (*ergebnis) {
                               neueZeilen(std::move(**ergebnis), pfad);
                           } else {
                               laedt_ = false;
                               anzeige_.setzeText(S::lblLogdatei, vorher);
                           }
                           ganzeAnsicht();
                           Neuzeichnen();
                       });
}

// "Datei: log\log_Pils_….log": below the installation as the program names its files.
void LogAnsicht::dateiNennen(const std::filesystem::path& pfad) {
    const std::filesystem::path rel = pfad.lexically_relative(inst_.basis());
    std::string name = pfad.string();
    // A relative path beginning with ".." lies outside the installation and is shown in full;
    // "log/log_Pils.log" inside it becomes "log\log_Pils.log".
    if (!rel.empty() && *rel.begin() != "..") {
        name.clear();
        for (const auto& teil : rel) name += (name.empty() ? "" : "\\") + teil.string();
    }
    anzeige_.setzeText(S::lblLogdatei, "Datei: " + name);
    logdatei_ = name;
}

namespace {
// "log\log_Pils_16122024100000.log" → "Pils".
std::string rezeptAusLogname(const std::filesystem::path& datei) {
    std::string stamm = datei.stem().string();
    if (stamm.starts_with("log_")) stamm = stamm.substr(4);
    // 15 is "_" plus the 14 digits of the start moment. Searching from the end keeps underscores
    // of the recipe: "Pils_2_16122024100000" gives "Pils_2", while "Pils_hell" stays whole because
    // its tail has 5 characters.
    if (const auto p = stamm.rfind('_'); p != std::string::npos && stamm.size() - p == 15) stamm = stamm.substr(0, p);
    return stamm;
}
}  // namespace

Brauprotokolldaten LogAnsicht::brauprotokoll() const {
    Brauprotokolldaten d;
    std::string name = logdatei_;
    // dateiNennen wrote backslashes, which are ordinary characters in a POSIX path; filename()
    // would return the folder along with the name.
    std::replace(name.begin(), name.end(), '\\', '/');
    d.rezept = rezeptAusLogname(std::filesystem::path(name).filename());
    d.kessel = einst_.wert(EZ::KesselName);
    d.logdatei = logdatei_;
    // The whole record, from its first line to its last (the charts leave both out).
    d.dauer = einschalt_.spanne;
    if (Zeilen() > 1) {
        const int64_t letzte = Zeilen() - 1;
        d.beginn = tabelle_.zelle(0, 0) + " " + tabelle_.zelle(0, 1);
        d.ende = tabelle_.zelle(letzte, 0) + " " + tabelle_.zelle(letzte, 1);
        const int64_t von = tabelle_.werte(0).ms, bis = tabelle_.werte(letzte).ms;
        // If either time is missing or the clock ran backwards over the record, the span of the
        // drawn rows set above remains.
        if (von != Logwerte::KeineZeit && bis != Logwerte::KeineZeit && bis >= von) d.dauer = bis - von;
    }
    d.plan = &plan_;
    d.zeiteinheit = kurzzeichen(einst_.auswahl<Zeiteinheit>(EZ::Rastzeiteinheit).value_or(Zeiteinheit::Minuten));
    d.einschalt = einschalt_;
    d.drittesRelais = drittesRelais();
    d.warnungen = anzeige_.text(Warnanzeige::Feld);
    return d;
}

Dateianfrage pdfAnfrage(std::string titel, const Installation& inst) {
    Dateianfrage a;
    a.speichern = true;
    a.titel = std::move(titel);
    a.filter = "PDF-Datei|*.pdf";
    a.standardendung = "pdf";
    a.ordner = inst.pfad("log");
    return a;
}

void LogAnsicht::BrauprotokollAmEnde() {
    // dateiLesen comes last because it replaces the table on the page, which should happen only
    // when a sheet will be written.
    if (!drucker_ || !drucker_->schreibtBrauprotokolle() || log_.pfad().empty() || !dateiLesen(log_.pfad())) return;
    // The sheet's on-times are those of the last drawing, so the whole log is drawn first; an
    // earlier zoom would otherwise limit them.
    ganzeAnsicht();
    Neuzeichnen();
    // The sheet lies beside its log and differs only in the extension.
    std::filesystem::path pdf = log_.pfad();
    pdf.replace_extension(".pdf");
    if (!drucker_->brauprotokollSchreiben(*this, pdf))
        meldungen_.hinweis("Das Brauprotokoll konnte nicht geschrieben werden: " + pdf.string());
}

void LogAnsicht::BrauprotokollSpeichern() {
    if (!drucker_ || !dateidialoge_) return;
    Dateianfrage a = pdfAnfrage("Brauprotokoll als PDF", inst_);
    a.vorschlag = "Brauprotokoll_" + brauprotokoll().rezept + ".pdf";
    const auto wahl = dateidialoge_->zeige(a);
    if (!wahl) return;
    if (!drucker_->brauprotokollSchreiben(*this, mitStandardendung(*wahl, a)))
        meldungen_.hinweis("Das Brauprotokoll konnte nicht geschrieben werden: " + wahl->string());
}

bool LogAnsicht::livekopieLesen() {
    if (log_.pfad().empty()) return false;
    // Read once and used for both the copy and the table, so the two agree even if the log grows
    // meanwhile.
    auto bytes = leseBytes(log_.pfad());
    if (!bytes) return false;
    // The copy beside the log is what the page shows; it is replaced whole, never torn.
    schreibeBytes(inst_.pfad(Livekopie), *bytes);
    // The bytes are given away only after the copy is written. The label gets the path of the log
    // itself, not of the copy.
    neueZeilen(Logtabelle::zerlegen(std::move(*bytes)), log_.pfad());
    return true;
}

// letzte_ is a bound that Neuzeichnen does not draw: for 100 rows the stretch is 1 to 99 and rows
// 1 to 98 appear. An empty table gives 1 to -1, which draws nothing.
void LogAnsicht::ganzeAnsicht() {
    erste_ = 1;
    letzte_ = Zeilen() - 1;
}

void LogAnsicht::zeigeZeilen(int64_t erste, int64_t letzte) {
    erste_ = erste;
    letzte_ = letzte;
    begrenzen();
    Neuzeichnen();
}

// A live refresh of a log still empty keeps the stretch of the table before; zoom and
// scroll start from the rows there are.
void LogAnsicht::begrenzen() {
    erste_ = std::max<int64_t>(erste_, 1);
    letzte_ = std::min(letzte_, Zeilen() - 1);
}

void LogAnsicht::fortschrittZeigen(bool sichtbar) {
    for (int n = 1; n <= Rastplan::Anzahl; ++n) {
        const Steuer balken = zeile(Reihe::ProgressBar, n);
        // A progress bar appears only in rows whose Balken is visible, so rows hidden from the
        // plan stay without one.
        anzeige_.setzeSichtbar(balken, sichtbar && anzeige_.sichtbar(zeile(Reihe::Balken, n)));
        if (sichtbar) anzeige_.setzeWert(balken, plan_[n].Fortschritt);
    }
    anzeige_.setzeSichtbar(S::Label61, sichtbar);
}

// ---------------------------------------------------------------- refresh, load, print

void LogAnsicht::Auffrischen() {
    // A refresh goes back to the unzoomed view, where there is nothing to zoom out of or scroll
    // to.
    for (const Steuer s : {S::Button19, S::BitBtn15, S::BitBtn14}) anzeige_.setzeAktiv(s, false);
    if (bp_.zustand == Zustand::Laeuft && einst_.flag(EZ::LogDateiSchreiben)) {
        livekopieLesen();
        // With no row beyond the first, the stretch and the drawing stay as they were until the
        // log has grown.
        if (Zeilen() > 1) {
            ganzeAnsicht();
            Neuzeichnen();
        }
        fortschrittZeigen(true);
    } else {
        // Without a running, logged process a table of fewer than 10 rows gives way to the example
        // log.
        if (Zeilen() < 10) dateiLesen(inst_.pfad(Beispiellog));
        ganzeAnsicht();
        Neuzeichnen();
        fortschrittZeigen(false);
    }
    anzeige_.setzeAktiv(S::Button24, Zeilen() > 20);
}

void LogAnsicht::LogLaden() {
    anzeige_.setzeAktiv(S::BitBtn15, false);
    anzeige_.setzeAktiv(S::BitBtn14, false);
    if (dateidialoge_) {
        Dateianfrage a;
        a.titel = "Log-Datei laden";
        a.filter = "Log-Datei|*.log|Alle Dateien|*.*";
        a.standardendung.clear();
        a.ordner = inst_.pfad("log");
        if (const auto wahl = dateidialoge_->zeige(a)) {
            dateiLaden(*wahl);
            // The callback of dateiLaden draws once the rows are there; only a cancelled dialog
            // goes on to redraw the present table in full.
            return;
        }
    }
    ganzeAnsicht();
    Neuzeichnen();
}

void LogAnsicht::Drucken() {
    if (!drucker_) return;
    druckdialogOeffnet();
    // Only a failed start is reported; the other results of the dialog pass silently.
    if (drucker_->drucken(*this) == Druckergebnis::Fehlgeschlagen)
        meldungen_.hinweis("Der Druck konnte nicht begonnen werden.");
}

// ---------------------------------------------------------------- redraw

void LogAnsicht::Neuzeichnen() {
    // Cleared before anything else, so a stretch without a readable row leaves empty curves and
    // zero on-times instead of old ones.
    kurven_ = Logkurven{};
    einschalt_ = Einschaltzeiten{};
    const int64_t von = erste_, bis = std::min(letzte_, Zeilen()) - 1;
    // A row that cannot be read ends the drawing there, in all five charts alike.
    int64_t ende = von;
    // Row 0 is never a starting row, because the bands look up the row before the first one drawn.
    // Afterwards ende is one past the last readable row.
    if (von >= 1)
        while (ende <= bis && tabelle_.werte(ende).gut) ++ende;
    texteSetzen(ende > von ? ende - 1 : letzte_ - 1);
    if (ende == von) {
        gezeichnet();
        return;
    }

    const Logwerte& erste = tabelle_.werte(von);
    const Logwerte& letzte = tabelle_.werte(ende - 1);
    kurven_.leer = false;
    kurven_.zeitVon = erste.ms;
    kurven_.zeitBis = letzte.ms;
    einschalt_.spanne = letzte.ms - erste.ms;

    double tmin = erste.ist, tmax = erste.ist;
    // Runs over each row, even where the curves below are thinned, so extremes and on-times do not
    // depend on the number of points.
    for (int64_t r = von; r < ende; ++r) {
        const Logwerte& w = tabelle_.werte(r);
        tmin = std::min({tmin, w.ist, w.soll});
        tmax = std::max({tmax, w.ist, w.soll});
        // The first drawn row has no predecessor in the stretch and adds no time.
        if (r == von) continue;
        // A clock set back makes no negative on-time.
        const int64_t dauer = std::max<int64_t>(0, w.ms - tabelle_.werte(r - 1).ms);
        // The time between two rows counts by the state at its end: rows at 0, 5000 and 10000 ms
        // with states 1, 0, 1 give 5000 ms. A NaN state fails the comparison and adds nothing.
        for (size_t i = 0; i < 4; ++i)
            if (w.flag[i] > 0) einschalt_.ein[i] += dauer;
    }
    // The margin also gives a constant temperature some height: 65 throughout is drawn on a scale
    // from 63 to 67.
    kurven_.tempMin = tmin - 2;
    kurven_.tempMax = tmax + 2;

    const int64_t anzahl = ende - von;
    // Rounded up, so k is at least 1 and the steps do not exceed Hoechstpunkte. If that were 1000,
    // 2500 rows would give k = 3 and 834 points.
    const int64_t k = (anzahl + Hoechstpunkte - 1) / Hoechstpunkte;
    // The 2 leaves room for the remainder of the division and for the extra last row; bands take
    // two points per row.
    const size_t reserve = static_cast<size_t>(anzahl / k + 2);
    kurven_.ist.reserve(reserve);
    kurven_.soll.reserve(reserve);
    for (auto& b : kurven_.baender) b.reserve(2 * reserve);
    // Each band holds the previous drawn row's value up to a row's time and steps there.
    auto punkt = [&](int64_t r, int64_t vorige) {
        const Logwerte& w = tabelle_.werte(r);
        const Logwerte& v = tabelle_.werte(vorige);
        kurven_.ist.push_back({w.ms, w.ist});
        kurven_.soll.push_back({w.ms, w.soll});
        for (size_t i = 0; i < 4; ++i) {
            // A predecessor without a value is replaced by the row's own state, so no false step
            // appears. From 0 to 1 the two points (t, 0) and (t, 1) make the upright edge.
            const double vorher = std::isnan(v.flag[i]) ? w.flag[i] : v.flag[i];
            kurven_.baender[i].push_back({w.ms, vorher});
            kurven_.baender[i].push_back({w.ms, w.flag[i]});
        }
    };
    int64_t vorige = von - 1;
    for (int64_t r = von; r < ende; r += k) {
        punkt(r, vorige);
        vorige = r;
    }
    // When the step jumps over the last row it is added here, so the curves reach zeitBis.
    if (vorige != ende - 1) punkt(ende - 1, vorige);
    gezeichnet();
}

void LogAnsicht::texteSetzen(int64_t bis) {
    const std::string datum = tabelle_.zelle(erste_, 0);
    kurven_.titel = "Dokumentation des Brauvorgangs vom " + datum;
    kurven_.fusszeile = "Aufzeichnung vom " + datum + ", " + tabelle_.zelle(erste_, 1) + " bis " +
                        tabelle_.zelle(bis, 0) + ", " + tabelle_.zelle(bis, 1);
}

// ---------------------------------------------------------------- zoom and scroll

void LogAnsicht::ZoomIn() {
    begrenzen();
    const int64_t w = letzte_ - erste_;
    if (w <= 20) return;
    anzeige_.setzeAktiv(S::BitBtn14, true);
    anzeige_.setzeAktiv(S::BitBtn15, true);
    // A quarter goes from each side, halving the stretch around its middle: 100 to 200 becomes 125
    // to 175. Rows are now hidden at both ends, hence both scroll buttons.
    const int64_t q = runde(static_cast<double>(w) / 4);
    erste_ += q;
    letzte_ -= q;
    anzeige_.setzeAktiv(S::Button19, true);
    Neuzeichnen();
    if (letzte_ - erste_ < 20) anzeige_.setzeAktiv(S::Button24, false);
}

void LogAnsicht::ZoomOut() {
    begrenzen();
    const int64_t n = Zeilen();
    // The whole log is already on view.
    if (erste_ <= 1 && letzte_ >= n - 1) return;
    // Half the width is added on each side, which doubles the stretch: 40 to 60 becomes 30 to 70.
    const int64_t h = runde(static_cast<double>(letzte_ - erste_) / 2);
    erste_ -= h;
    letzte_ += h;
    if (erste_ < 1) {
        // What hangs over on the left is added on the right: -9 to 51 becomes 1 to 60. letzte_
        // must change first, since it uses the start still out of range.
        letzte_ -= erste_;
        erste_ = 1;
    }
    if (letzte_ > n - 1) {
        erste_ -= letzte_ - (n - 1);
        letzte_ = n - 1;
    }
    // Moving the stretch back from the right end can push its start below 1 again; then the whole
    // log is shown.
    if (erste_ < 1) erste_ = 1;
    if (letzte_ - erste_ > 20) anzeige_.setzeAktiv(S::Button24, true);
    if (erste_ == 1 && letzte_ == n - 1)
        for (const Steuer s : {S::Button19, S::BitBtn14, S::BitBtn15}) anzeige_.setzeAktiv(s, false);
    Neuzeichnen();
    // The scroll buttons follow from the new position: each is on only while rows remain on its
    // side.
    anzeige_.setzeAktiv(S::BitBtn14, letzte_ < n - 1);
    anzeige_.setzeAktiv(S::BitBtn15, erste_ >= 2);
}

void LogAnsicht::ScrollRechts() {
    begrenzen();
    const int64_t n = Zeilen(), w = letzte_ - erste_;
    // Moving by half the width keeps the other half on view: 40 to 60 becomes 50 to 70.
    const int64_t h = runde(static_cast<double>(w) / 2);
    erste_ += h;
    letzte_ += h;
    if (letzte_ > n - 1) {
        // At the end the stretch keeps its width w instead of shrinking: with 100 rows, 85 to 95
        // would become 90 to 100 and is set to 89 to 99.
        erste_ = n - 1 - w;
        letzte_ = n - 1;
    }
    if (letzte_ == n - 1) anzeige_.setzeAktiv(S::BitBtn14, false);
    anzeige_.setzeAktiv(S::BitBtn15, erste_ >= 2);
    Neuzeichnen();
}

void LogAnsicht::ScrollLinks() {
    begrenzen();
    const int64_t n = Zeilen(), w = letzte_ - erste_;
    const int64_t h = runde(static_cast<double>(w) / 2);
    erste_ -= h;
    letzte_ -= h;
    // The same stop at the left end: 5 to 25 would become -5 to 15 and is set to 1 to 21, again w
    // rows apart.
    if (erste_ <= 1) {
        erste_ = 1;
        letzte_ = w + 1;
    }
    if (erste_ <= 1) anzeige_.setzeAktiv(S::BitBtn15, false);
    anzeige_.setzeAktiv(S::BitBtn14, letzte_ < n - 1);
    Neuzeichnen();
}

// ---------------------------------------------------------------- automatic refresh, notice

void LogAnsicht::AutoUpdateUmschalten() {
    autoUpdate_ = !autoUpdate_;
    anzeige_.setzeText(S::Button23, autoUpdate_ ? AutoAus : AutoEin);
    // While active, each tick runs Auffrischen, which also takes a zoomed view back to the whole
    // log once there are rows to show.
    LogUpdateTimer.setzeAktiv(autoUpdate_);
}

// Sets the off state outright instead of toggling, so it does no harm when the refresh was not
// running, and the next click switches it on.
void LogAnsicht::AutoUpdateBeenden() {
    autoUpdate_ = false;
    LogUpdateTimer.stoppen();
    anzeige_.setzeText(S::Button23, AutoEin);
}

void LogAnsicht::EinschaltzeitenZeigen() {
    // The on-times are those of the last drawing, so after a zoom the notice covers only the
    // stretch on view.
    meldungen_.hinweis(einschaltnotiz(einschalt_, drittesRelais()), 300, 180);
}

}  // namespace sudlino
