/*
 * Keeps an interrupted brew resumable: its state goes to a file by timer and at changes, and at
 * the next start that file is offered to the brewer. Saving runs from erfassen through schreiben;
 * resuming runs from Anbieten, which rejects unreadable or too old entries, to fortsetzen, which
 * restores recipe table, multistart and log before the process goes on. Anbieten has to come
 * first, since bereit_ blocks writing and removing until then. A stop or a refused offer deletes
 * the file.
 */
#include "ui/brauzustandsjournal.h"

#include <algorithm>
#include <system_error>

#include "base/textdatei.h"
#include "base/zahltext.h"
#include "persist/rezeptdatei.h"

namespace sudlino {

namespace {
constexpr int64_t Minute = 60000;
constexpr const char* Kurzformat = "dd.mm.yyyy hh:nn";

int64_t ms(const DatumZeit& d) { return d.alsMillisekunden(); }

std::string mitVorab(const std::optional<std::string>& vorab, const std::string& text) {
    return vorab ? *vorab + "\r" + text : text;
}
}  // namespace

std::string fortsetzungsfrage(const DatumZeit& von, int rast, const std::string& name, int64_t restminuten) {
    return "Brauvorgang vom " + von.text(Kurzformat) + " bei Rast " + ganzzahlText(rast) + " (" + name +
           ") unterbrochen, Restzeit " + ganzzahlText(restminuten) + " min. Fortsetzen?";
}

Brauzustandsjournal::Brauzustandsjournal(Schleife& schleife, const Journalteile& t)
    : Journaltakt(schleife, "Journaltakt", Minute, false), t_(t) {
    Journaltakt.setzeHandler([this] { schreiben(); });
    auto& h = t_.prozess.haken;
    // sollGesetzt goes through nachTakt and writes only when something changed; a pause is written
    // at once.
    h.sollGesetzt.verbinden([this] { nachTakt(); });
    h.pausiert.verbinden([this] { schreiben(); });
    h.gestoppt.verbinden([this] { entfernen(); });
}

// The values whose change is worth a write before the minute is up. The elapsed time is not among
// them, or nearly every comparison would differ.
Brauzustandsjournal::Stand Brauzustandsjournal::stand() const {
    Stand s;
    s.zustand = t_.bp.zustand;
    s.rast = t_.bp.AktuelleRast;
    s.begonnen = s.rast > 0 && t_.plan[s.rast].RastphaseBegonnen;
    s.ruf = t_.bp.Brauerrufoffen;
    s.zwang = t_.bp.Heizungszwang;
    s.hand = t_.aktoren.Handsteuerung;
    s.multistart = t_.prozess.multistart.Multistartzaehler;
    return s;
}

void Brauzustandsjournal::nachTakt() {
    // geschrieben_ is set only after a successful write, so while nothing has been written yet the
    // next call tries again.
    if (!geschrieben_ || !(*geschrieben_ == stand())) schreiben();
}

Brauzustand Brauzustandsjournal::erfassen() const {
    const Brauprozess& bp = t_.bp;
    Brauzustand z;
    z.zeit = t_.uhr.jetzt();
    std::error_code ec;
    z.rezeptdatei = t_.rezepte.datei.empty() ? std::string() : std::filesystem::absolute(t_.rezepte.datei, ec).string();
    z.rezeptname = t_.titel.rezeptname();
    z.rasttabelle = rezeptzeilen(t_.plan);
    z.zustand = bp.zustand;
    z.rast = bp.AktuelleRast;
    const Rast& r = t_.plan[bp.AktuelleRast];
    // A resumed rest waiting for its temperature again still owns the time it had.
    const bool guthaben = bp.Guthabenrast == bp.AktuelleRast && !r.RastphaseBegonnen;
    z.begonnen = r.RastphaseBegonnen || guthaben;
    z.nullrast = r.Nullrast;
    // A pause is measured up to its beginning, so it doesn't count as rest time. The signed 32-bit
    // difference survives a wrap of the tick: start 4294967000 and now 704 give 1000 ms. A
    // negative result becomes 0.
    const uint32_t bis = bp.zustand == Zustand::Pausiert ? bp.Pausenbeginn : t_.uhr.tick();
    const int64_t verstrichen = guthaben ? bp.Guthaben : r.RastphaseBegonnen ? static_cast<int32_t>(bis - bp.Raststartzeit) : 0;
    z.verstrichen = std::max<int64_t>(verstrichen, 0) / 1000;
    z.brauerruf = bp.Brauerrufoffen;
    z.heizungszwang = bp.Heizungszwang;
    z.startzeittemperatur = bp.Startzeittemperatur;
    for (int k = 1; k <= Rastplan::Anzahl; ++k) z.zusatzfunktionen[static_cast<size_t>(k - 1)] = t_.plan.zusatzfunktion(k);
    if (t_.log.offen()) z.logdatei = t_.log.pfad().filename().string();
    z.handsteuerung = t_.aktoren.Handsteuerung;
    const Multistart& m = t_.prozess.multistart;
    z.multistartAktiv = m.MultistartAktiv;
    z.multistartzaehler = std::clamp(m.Multistartzaehler, 0, 6);
    z.multistartdateien = m.dateien;
    return z;
}

void Brauzustandsjournal::schreiben() {
    // Until Anbieten has run, the journal of the interrupted brew must not be overwritten.
    if (!bereit_ || t_.bp.zustand == Zustand::Beendet || t_.bp.AktuelleRast < 1) return;
    // Started before the write, so a failed write still gets another try from the timer.
    Journaltakt.starten();
    // A journal that cannot be written leaves the brew as it is: it only loses its resume.
    if (BrauzustandSchreiben(datei(), erfassen())) geschrieben_ = stand();
}

void Brauzustandsjournal::entfernen() {
    Journaltakt.stoppen();
    // Forgetting the last state makes the next brew write its first entry even if its values are
    // the same.
    geschrieben_.reset();
    if (!bereit_) return;
    std::error_code ec;
    std::filesystem::remove(datei(), ec);
}

// Returns true once a notice or the question was shown, with vorab in front of it; false means
// there was no journal and vorab was not shown.
bool Brauzustandsjournal::Anbieten(const std::optional<std::string>& vorab) {
    // Must precede the checks below, because entfernen leaves the file alone while bereit_ is
    // false.
    bereit_ = true;
    if (!vorhanden(datei())) return false;
    const auto z = BrauzustandLaden(datei());
    Rastplan probe;
    // The table is parsed into a scratch plan first, so a corrupt one never touches the plan in
    // force.
    if (!z || z->rast < 1 || RezeptAusZeilen(z->rasttabelle, probe).RezeptKorrupt) {
        entfernen();
        t_.meldungen.hinweis(mitVorab(vorab, "Brauzustand nicht lesbar, der unterbrochene Brauvorgang kann nicht fortgesetzt werden"));
        return true;
    }
    // The last sign of life: the journal's entry, or a later line of the log.
    DatumZeit von = z->zeit;
    if (!z->logdatei.empty())
        if (const auto l = letzteLogzeit(t_.inst.pfad("log\\" + z->logdatei)); l && ms(*l) > ms(von)) von = *l;
    const DatumZeit jetzt = t_.uhr.jetzt();
    // The age counts from the last sign of life, not from the journal entry; exactly Hoechstalter
    // is still accepted.
    if (ms(jetzt) - ms(von) > Hoechstalter) {
        entfernen();
        t_.meldungen.hinweis(mitVorab(vorab, "Der unterbrochene Brauvorgang vom " + von.text(Kurzformat) +
                                                 " ist älter als 24 Stunden und wird nicht fortgesetzt"));
        return true;
    }
    fortsetzen(*z, von, jetzt, vorab);
    return true;
}

void Brauzustandsjournal::fortsetzen(const Brauzustand& z, const DatumZeit& von, const DatumZeit& jetzt,
                                     const std::optional<std::string>& vorab) {
    Rastplan tabelle;
    RezeptAusZeilen(z.rasttabelle, tabelle);
    const Rast& rast = tabelle[z.rast];
    const int faktor = Rastplan::einheitsfaktor(t_.einst.auswahl<Zeiteinheit>(EZ::Rastzeiteinheit));
    Wiederaufnahme w;
    w.rast = z.rast;
    w.begonnen = z.begonnen;
    w.nullrast = z.nullrast;
    w.pausiert = z.zustand == Zustand::Pausiert;
    // A running rest ran on until the last sign of life.
    const int64_t nachEintrag = w.pausiert || !z.begonnen ? 0 : std::max<int64_t>(ms(von) - ms(z.zeit), 0);
    w.verstrichen = z.verstrichen * 1000 + nachEintrag;
    // A clock set back would make the outage negative, so it is held at 0.
    w.ausfall = std::max<int64_t>(ms(jetzt) - ms(von), 0);
    w.brauerruf = z.brauerruf;
    w.heizungszwang = z.heizungszwang;
    w.startzeittemperatur = z.startzeittemperatur;
    w.zusatzfunktionen = z.zusatzfunktionen;

    const int64_t dauer = int64_t{rast.solldauerZahl()} * Minute * faktor;
    // An open brewer call counts as a finished rest whatever the time says; a Nullrast is not
    // judged finished by time.
    const bool vorbei = z.brauerruf || (z.begonnen && !z.nullrast && w.verstrichen >= dauer);
    const int64_t rest = vorbei ? 0 : z.begonnen ? dauer - gelaufeneRastzeit(rast, w, faktor) : dauer;
    // Rounded up to whole minutes: 61000 ms left are shown as 2 min, and 0 stays 0.
    std::string frage = fortsetzungsfrage(von, z.rast, rast.RastName, (rest + Minute - 1) / Minute);
    frage = mitVorab(vorab, frage);
    if (t_.meldungen.jaNein(frage, Dialogart::Information) != Ergebnis::Ja) {
        // Without this the refused brew would be offered again at the next start.
        entfernen();
        return;
    }

    // The brew goes on with its own table, whatever the recipe file holds now.
    const auto neu = [&] {
        // The recipe file is read into its own plan just for comparing checksums. No file name
        // counts as unchanged, an unreadable recipe as changed.
        Rastplan datei;
        if (z.rezeptdatei.empty()) return false;
        const auto e = RezeptLaden(z.rezeptdatei, datei);
        return e.RezeptKorrupt || tabellenpruefsumme(rezeptzeilen(datei)) != tabellenpruefsumme(z.rasttabelle);
    }();
    // The plan has to be in place before Wiederaufnehmen, since w carries only the rest's number
    // and times, not the table.
    RezeptAusZeilen(z.rasttabelle, t_.plan);
    t_.rezepte.datei = z.rezeptdatei;
    t_.titel.setzeRezeptname(z.rezeptname.empty() ? "noname" : z.rezeptname);
    t_.titel.titelSetzen();
    t_.tabelle.TypbilderZeigen();
    Multistart& m = t_.prozess.multistart;
    m.MultistartAktiv = z.multistartAktiv;
    m.Multistartzaehler = z.multistartzaehler;
    m.dateien = z.multistartdateien;
    if (!z.logdatei.empty() && t_.einst.flag(EZ::LogDateiSchreiben))
        t_.log.fortsetzen(t_.inst.pfad("log\\" + z.logdatei), von, jetzt);

    const bool beginntNeu = t_.prozess.Wiederaufnehmen(w);
    // Manual outputs come back in manual mode, switched off: the brewer switches them again.
    for (const Ausgang a : alleAusgaenge)
        if (z.handsteuerung[static_cast<size_t>(a)] && !t_.aktoren.hand(a)) t_.hand.Modusknopf(a);
    // Saves the resumed state before the notices below, so the journal doesn't hold the old entry
    // while they are shown.
    schreiben();
    if (neu)
        t_.meldungen.hinweis("Das Rezept " + z.rezeptdatei +
                             " wurde seit der Unterbrechung geändert; der Brauvorgang geht mit seiner Rasttabelle weiter");
    if (beginntNeu)
        t_.meldungen.hinweis("Rast " + ganzzahlText(z.rast) + " (" + rast.RastName +
                             "): der Kessel kann abgekühlt sein, die Restzeit von " +
                             ganzzahlText((rest + Minute - 1) / Minute) +
                             " min läuft erst wieder, wenn die Rasttemperatur erreicht ist");
}

}  // namespace sudlino
