#include "core/prozess.h"

#include <algorithm>
#include <filesystem>

#include "base/installation.h"
#include "base/zahltext.h"

namespace sudlino {

namespace {

constexpr const char* EndeText = "Brauvorgang wurde beendet \r- mit OK fortsetzen!";
constexpr const char* MultiEndeText = "Multi-Brauvorgang wurde beendet \r- mit OK fortsetzen!";
constexpr uint32_t EineMinute = 60000;

// Pulse bands: upper bound (setting line, value when it is no number), pulse and pause lines.
struct Pulsband {
    int schwelle, schwelleErsatz, ein, aus;
};
constexpr std::array<Pulsband, 5> pulsbaender = {{
    {EZ::Pulstemperatur1, 60, EZ::Einschaltpuls1, EZ::Ausschaltpuls1},
    {EZ::Pulstemperatur2, 70, EZ::Einschaltpuls2, EZ::Ausschaltpuls2},
    {EZ::Pulstemperatur3, 80, EZ::Einschaltpuls3, EZ::Ausschaltpuls3},
    {EZ::Pulstemperatur4, 90, EZ::Einschaltpuls4, EZ::Ausschaltpuls4},
    {0, 0, EZ::EinschaltpulsBis100, EZ::AusschaltpulsBis100},
}};


}  // namespace

Prozess::Prozess(Schleife& schleife, Rastplan& plan, Brauprozess& bp, Messwerte& mw, Einstellungen& einst,
                 Aktoren& aktoren, Regelung& regelung, Meldungen& meldungen, const Uhr& uhr,
                 Steuerbefehle& befehle)
    : Timer2(schleife, "Timer2", 1000, false),
      GesUpdateTimer(schleife, "GesUpdateTimer", 1000, false),
      Timer3(schleife, "Timer3", 10000, false),
      plan_(plan), bp_(bp), mw_(mw), einst_(einst), aktoren_(aktoren), regelung_(regelung),
      schalt_(regelung.schalt), meldungen_(meldungen), uhr_(uhr),
      faktor_(einst,
              [](const Einstellungen& e) {
                  return Rastplan::einheitsfaktor(e.auswahl<Zeiteinheit>(EZ::Rastzeiteinheit));
              }),
      pulsbaender_(einst, [](const Einstellungen& e) {
          Pulsbaender p;
          for (size_t i = 0; i < pulsbaender.size(); ++i) {
              const Pulsband& b = pulsbaender[i];
              if (i < p.schwelle.size())
                  p.schwelle[i] = ganzzahlOder(e.wert(b.schwelle), b.schwelleErsatz);
              p.ein[i] = static_cast<int>(ganzzahlOder(e.wert(b.ein), 5));
              p.aus[i] = static_cast<int>(ganzzahlOder(e.wert(b.aus), 5));
          }
          return p;
      }) {
    Timer2.setzeHandler([this] { Prozesstakt(); });
    GesUpdateTimer.setzeHandler([this] { Gesamtaktualisierung(); });
    Timer3.setzeHandler([this] { VerzoegerterNeustart(); });
    befehle.beiKlick(Steuer::BitBtn1, [this] { Start(); });
    befehle.beiKlick(Steuer::BitBtn2, [this] { Pause(); });
    befehle.beiKlick(Steuer::BitBtn3, [this] { StopKnopf(); });
    befehle.beiKlick(Steuer::BitBtn4, [this] { SprungZurueck(); });
    befehle.beiKlick(Steuer::BitBtn5, [this] { SprungVor(); });
    befehle.beiKlick(Steuer::BitBtn6, [this] { MinutePlus(); });
    befehle.beiKlick(Steuer::BitBtn7, [this] { MinuteMinus(); });
}

bool Prozess::kuehlung() const { return einst_.kopie().kuehlung(); }
int Prozess::faktor() const { return faktor_(); }
int32_t Prozess::verstrichen() const { return static_cast<int32_t>(uhr_.tick() - bp_.Raststartzeit); }

void Prozess::setzeFortschritt(int n, int wert) {
    plan_[n].Fortschritt = std::clamp(wert, 0, 100);  // as far as the gauge goes
    haken.fortschrittGeaendert(n);
}

// ---------------------------------------------------------------- Start

bool Prozess::multistartLaden() {
    for (auto& datei : multistart.dateien) {
        if (datei.empty()) continue;
        std::error_code fehler;
        if (!std::filesystem::is_regular_file(std::filesystem::path(datei), fehler)) continue;
        // A recipe that cannot be read was told when its turn came; left queued, every
        // later round would tell it again.
        if (!haken.rezeptLaden(datei)) {
            datei.clear();
            continue;
        }
        haken.rezeptGeladen(nameOhneEndung(datei));
        datei.clear();
        return true;
    }
    return false;
}

void Prozess::Start() {
    if (stopptGerade_) return;
    if (multistart.MultistartAktiv && bp_.zustand == Zustand::Beendet && !multistartLaden()) {
        Stop();
        return;
    }
    bool eineGewaehlt = false;
    for (int n = 1; n <= Rastplan::Anzahl; ++n) eineGewaehlt = eineGewaehlt || plan_[n].Rastwahl;
    if (!eineGewaehlt) return;

    regelung_.starten(kuehlung());
    haken.gestartet();
    haken.einstellansichtZeigen();

    if (bp_.zustand != Zustand::Laeuft) {
        const bool fortgesetzt = bp_.zustand == Zustand::Pausiert;
        if (fortgesetzt) fortsetzen();
        else {
            regelung_.heiz.zuruecksetzen();  // a resume keeps the PID's integral
            frischerStart();
        }
        if (plan_.Restsumme() != 0 || bp_.NullrastVorhanden) laufAnzeigen(fortgesetzt);
        if (bp_.zustand == Zustand::Beendet && fortgesetzt) return;  // its tick ended the last rest
        for (int n = 1; n <= Rastplan::Anzahl; ++n)
            if (nimmtTeil(plan_[n])) haken.restfeldGezeigt(n, true);
    }

    GesUpdateTimer.starten();
    if (plan_.Restsumme() == 0 && !bp_.NullrastVorhanden) Stop();
}

void Prozess::fortsetzen() {
    // Moves the start by the length of the pause, so the pause does not count: started at 10000,
    // paused at 70000 and resumed at 100000, the start becomes 40000 and 60000 ms remain elapsed.
    bp_.Raststartzeit += uhr_.tick() - bp_.Pausenbeginn;
    regelung_.fortsetzen(bp_.gemerkt);
    if (bp_.AktuelleRast <= 0) return;
    for (int n = bp_.AktuelleRast; n <= Rastplan::Anzahl; ++n) {
        Rast& r = plan_[n];
        if (!r.Rastwahl) continue;
        // A rest that ended just before the pause stays ended; filled again it would end
        // a second time and call the brewer twice.
        if (r.RastphaseBegonnen && !r.Nullrast && r.restdauerZahl() <= 0) continue;
        // Later rests get their full time here; for the current one the tick that follows works
        // out the true remainder from the shifted start.
        r.Restdauer = r.Solldauer;
    }
}

void Prozess::frischerStart(bool mitLog) {
    aktoren_[Ausgang::Alarm] = 0;
    plan_.loescheZusatzfunktionen();
    std::fill(std::begin(bp_.gemerkt), std::end(bp_.gemerkt), false);
    bp_.Guthabenrast = 0;
    bp_.Guthaben = 0;
    bp_.MessungAbwarten = false;
    haken.frischGestartet();
    schalt_.relaisAusgabe();
    if (mitLog && einst_.flag(EZ::LogDateiSchreiben)) haken.logOeffnen();

    bp_.NullrastVorhanden = false;
    for (int n = 1; n <= Rastplan::Anzahl; ++n) {
        Rast& r = plan_[n];
        r.Restdauer = r.Rastwahl ? r.Solldauer : "0";
        r.Nullrast = r.Rastwahl && r.Solldauer == "0";
        bp_.NullrastVorhanden = bp_.NullrastVorhanden || r.Nullrast;
        setzeFortschritt(n, 0);
        r.RastphaseBegonnen = false;
        haken.zeileVorbereitet(n);
    }
    bp_.Rastende = false;
    bp_.Startzeittemperatur = static_cast<int>(runde(mw_.Isttemperatur));
}

int64_t gelaufeneRastzeit(const Rast& r, const Wiederaufnahme& w, int faktor) {
    const int64_t dauer = int64_t{r.solldauerZahl()} * EineMinute * faktor;
    const bool unabhaengig = startmodus(r.RastTyp) == Startmodus::Unabhaengig;
    return std::clamp<int64_t>(w.verstrichen + (unabhaengig && !w.pausiert ? w.ausfall : 0), 0, dauer);
}

bool Prozess::Wiederaufnehmen(const Wiederaufnahme& w) {
    if (bp_.zustand != Zustand::Beendet || stopptGerade_) return false;
    bool eineGewaehlt = false;
    for (int n = 1; n <= Rastplan::Anzahl; ++n) eineGewaehlt = eineGewaehlt || plan_[n].Rastwahl;
    if (!eineGewaehlt) return false;
    regelung_.starten(kuehlung());
    haken.gestartet();
    haken.einstellansichtZeigen();
    frischerStart(false);
    bp_.MessungAbwarten = true;
    bool beginntNeu = false;
    aufRastSetzen(w, beginntNeu);
    const bool offen = plan_.Restsumme() != 0 || bp_.NullrastVorhanden || bp_.Brauerrufoffen;
    if (offen) laufAnzeigen(false);
    for (int n = 1; n <= Rastplan::Anzahl; ++n)
        if (nimmtTeil(plan_[n])) haken.restfeldGezeigt(n, true);
    GesUpdateTimer.starten();
    if (!offen) {
        Stop();
        return false;
    }
    if (w.pausiert) Pause();
    return beginntNeu;
}

// The rests before the interrupted one are over; it takes up its time where it was.
void Prozess::aufRastSetzen(const Wiederaufnahme& w, bool& beginntNeu) {
    const int aktuell = std::clamp(w.rast, 1, Rastplan::Anzahl);
    for (int n = 1; n < aktuell; ++n) {
        Rast& r = plan_[n];
        if (!r.Rastwahl) continue;
        r.Restdauer = "0";
        r.Nullrast = false;
        r.RastphaseBegonnen = true;
        setzeFortschritt(n, 100);
        haken.markiert(n, true);
    }
    Rast& r = plan_[aktuell];
    const int64_t einheit = int64_t{EineMinute} * faktor();
    const int64_t dauer = int64_t{r.solldauerZahl()} * einheit;
    bp_.Startzeittemperatur = w.startzeittemperatur;
    bp_.Heizungszwang = w.heizungszwang;
    for (int k = 1; k <= Rastplan::Anzahl; ++k)
        if (w.zusatzfunktionen[static_cast<size_t>(k - 1)]) plan_.setzeZusatzfunktion(k);
    if (w.brauerruf || (w.begonnen && !w.nullrast && w.verstrichen >= dauer)) {
        // It had ended; its call (if any) is shown again, the next rest follows it.
        r.Restdauer = "0";
        r.Nullrast = false;
        r.RastphaseBegonnen = true;
        setzeFortschritt(aktuell, 100);
        bp_.Brauerrufoffen = w.brauerruf;
        bp_.AktuelleRast = aktuell;
        return;
    }
    bp_.AktuelleRast = aktuell;
    if (!w.begonnen) return;  // waits for its start condition as before
    // A kettle that stood for a while may have cooled: the phase begins again when the
    // target is reached, with the time the rest still had. Time away counts only for a
    // rest that runs whatever the temperature, and only when it was not paused.
    const int64_t gelaufen = gelaufeneRastzeit(r, w, faktor());
    if (startmodus(r.RastTyp) == Startmodus::Unabhaengig) {
        r.RastphaseBegonnen = true;
        bp_.Raststartzeit = uhr_.tick() - static_cast<uint32_t>(gelaufen);
    } else {
        bp_.Guthabenrast = aktuell;
        bp_.Guthaben = static_cast<uint32_t>(gelaufen);
        beginntNeu = true;
    }
    const double einheiten = static_cast<double>(dauer - gelaufen + einheit / 2 - 1) / static_cast<double>(einheit);
    r.Restdauer = ganzzahlText(std::max<int64_t>(runde(einheiten), 0));
    if (r.Restdauer == "0") r.Restdauer = "1";  // ends in its next tick, with its call and functions
}

// The process runs: first tick.
void Prozess::laufAnzeigen(bool fortgesetzt) {
    Timer2.setzeIntervall(1000);
    Timer2.starten();
    // The target must be in place before the hook and the first tick; rastschritt sets it only for
    // a rest whose phase has not begun.
    if (bp_.AktuelleRast > 0) mw_.Solltemperatur = plan_[bp_.AktuelleRast].solltempZahl();
    haken.laeuft();

    // After a pause the process runs on at once: the tick shows the remaining time (not
    // the full time the resume put back for a second) and ends a rest whose time ran out
    // at the pause, which the next tick would end a second late.
    if (fortgesetzt) {
        bp_.zustand = Zustand::Laeuft;
        Prozesstakt();
        return;
    }
    // A fresh start: before the state is Laeuft this tick shows no remaining time and cannot
    // end the program.
    Prozesstakt();
    bp_.zustand = Zustand::Laeuft;
}

// ---------------------------------------------------------------- Pause

void Prozess::Pause() {
    if (bp_.zustand != Zustand::Laeuft || stopptGerade_) return;
    regelung_.pausieren(kuehlung(), bp_.gemerkt);
    bp_.Pausenbeginn = uhr_.tick();
    // GesUpdateTimer is left running, so the totals go on being renewed during a pause.
    Timer2.stoppen();
    bp_.zustand = Zustand::Pausiert;
    haken.pausiert();
}

// ---------------------------------------------------------------- Stop

void Prozess::Stop() {
    if (stopptGerade_) return;  // the stop under way finishes the job
    struct Sperre {
        bool& gesetzt;
        ~Sperre() { gesetzt = false; }  // also when a step throws
    };
    stopptGerade_ = true;
    Sperre sperre{stopptGerade_};
    if (kuehlung()) schalt_.KuehlungAusschalten();
    haken.logAnsichtAuffrischen();
    schalt_.HeizungAusschalten();
    schalt_.RuehrwerkAusschalten();
    Timer2.stoppen();
    regelung_.stoppen();
    for (int n = 1; n <= Rastplan::Anzahl; ++n) plan_[n].RastphaseBegonnen = false;
    bp_.Guthabenrast = 0;
    haken.gestoppt();
    Timer3.stoppen();
    zeitstartScharf = false;
    GesUpdateTimer.stoppen();
    Gesamtaktualisierung();

    if (bp_.zustand != Zustand::Beendet && !multistart.MultistartAktiv) {
        haken.logSchliessen();
        if (!bp_.Fernstopp) meldungen_.rueckfrage(EndeText, Dialogart::Information, {"Ok"}, 350, 250);
    }
    bp_.Fernstopp = false;

    haken.stoppBeendet();
    bp_.zustand = Zustand::Beendet;
    plan_.loescheZusatzfunktionen();
    bp_.AktuelleRast = 0;
    haken.automatikansicht();
    stopptGerade_ = false;  // the queue's Start below belongs to this stop

    if (!multistart.MultistartAktiv) return;
    if (multistart.Multistartzaehler < 5) {
        ++multistart.Multistartzaehler;
        Start();
        return;
    }
    multistart.MultistartAktiv = false;
    haken.logSchliessen();
    meldungen_.rueckfrage(MultiEndeText, Dialogart::Information, {"Ok"}, 350, 250);
    for (auto& d : multistart.dateien) d.clear();
}

void Prozess::StopKnopf() {
    // 6 is past the limit of 5, so Stop goes straight to closing an active queue instead of
    // starting the next recipe.
    multistart.Multistartzaehler = 6;
    Stop();
}

// ---------------------------------------------------------------- jumps and minutes

void Prozess::SprungVor() {
    if (bp_.zustand != Zustand::Laeuft) return;
    for (int n = 1; n <= Rastplan::Anzahl; ++n) {
        Rast& r = plan_[n];
        // A row that is off takes no part; a press must not be spent on it.
        if (!r.Rastwahl) continue;
        if (!r.RastphaseBegonnen) {
            r.RastphaseBegonnen = true;
            bp_.Raststartzeit = uhr_.tick() - guthaben(n);
            break;
        }
        if (r.restdauerZahl() > 0 || r.Nullrast) {
            r.Restdauer = "0";
            setzeFortschritt(n, 100);
            r.Nullrast = false;
            if (r.Brauerruf) bp_.Brauerrufoffen = true;
            if (r.ZF_RE > 0) plan_.setzeZusatzfunktion(r.ZF_RE);
            break;
        }
    }
    if (plan_.Restsumme() == 0 && !bp_.NullrastVorhanden) {
        Stop();
        if (bp_.zustand == Zustand::Beendet) haken.endeUebersprungen();
    } else {
        Timer2.starten();
    }
}

void Prozess::SprungZurueck() {
    if (bp_.zustand != Zustand::Laeuft) return;
    for (int n = Rastplan::Anzahl; n >= 1; --n) {
        Rast& r = plan_[n];
        if (!r.Rastwahl) continue;
        if (r.Solldauer == "0" && !r.Nullrast) {
            r.Restdauer = "0";
            r.Nullrast = true;
        } else if (r.Fortschritt != 0) {
            r.Restdauer = r.Solldauer;
        } else {
            continue;
        }
        setzeFortschritt(n, 0);
        r.RastphaseBegonnen = false;
        bp_.Guthabenrast = 0;  // the rest starts from the beginning
        if (n < Rastplan::Anzahl) haken.markiert(n + 1, false);
        // A later rest whose time had only just begun (no progress to show yet) waits again:
        // it would keep its begun phase, take the start time of the rests before it and end
        // at once when its turn came.
        for (int spaeter = n + 1; spaeter <= Rastplan::Anzahl; ++spaeter) {
            Rast& s = plan_[spaeter];
            if (!s.RastphaseBegonnen) continue;
            s.RastphaseBegonnen = false;
            if (s.Rastwahl) s.Restdauer = s.Solldauer;
        }
        break;
    }
    Prozesstakt();
}

// A later start means less elapsed time: 300000 ms become 240000, and the rest lasts a minute
// longer. While a rest still waits for its temperature, rastschritt overwrites the start again.
void Prozess::MinutePlus() { bp_.Raststartzeit += EineMinute; }
void Prozess::MinuteMinus() { bp_.Raststartzeit -= EineMinute; }

void Prozess::VerzoegerterNeustart() {
    Stop();
    Start();
    Timer3.stoppen();
}

// ---------------------------------------------------------------- tick

int Prozess::aktuelleRastSuchen() const {
    // The rows are worked off in order, and a zero-duration rest still waiting counts as
    // unfinished; 0 means that none is left.
    for (int n = 1; n <= Rastplan::Anzahl; ++n)
        if (plan_[n].restdauerZahl() > 0 || plan_[n].Nullrast) return n;
    return 0;
}

void Prozess::Prozesstakt() {
    haken.heizungsUeberwachung();
    // An open brewer call holds the program: no rest is searched for or advanced until the flag is
    // cleared elsewhere.
    if (!bp_.Brauerrufoffen) {
        const int n = aktuelleRastSuchen();
        if (n > 0) {
            // A rest found again (jump back) takes back an end seen in an earlier tick.
            bp_.Rastende = false;
            rastschritt(n);
        } else {
            schalt_.RuehrwerkAusschalten();
            regelung_.zeit.TimerREin.stoppen();
            bp_.Rastende = true;
        }
    }
    // Marks all earlier rows as begun, so that a jump forward does not spend its press on one of
    // them.
    for (int n = 1; n < bp_.AktuelleRast; ++n) plan_[n].RastphaseBegonnen = true;
    Gesamtaktualisierung();
    // Comes after rastschritt, which may have just set a new target temperature.
    pulsstufeWaehlen();
    haken.sollGesetzt();
    // Rastende is set only by a tick that finds no rest, so the program ends one tick after its
    // last rest at the earliest, and later if a brewer call is open.
    if (plan_.Restsumme() <= 0 && bp_.zustand == Zustand::Laeuft && bp_.Rastende) Stop();
}

void Prozess::rastschritt(int n) {
    Rast& r = plan_[n];
    const int f = faktor();
    const Startmodus modus = startmodus(r.RastTyp);
    const int solltemp = r.solltempZahl();

    if (!r.RastphaseBegonnen) {
        if (r.ZF_HA > 0) plan_.setzeZusatzfunktion(r.ZF_HA);
        bp_.Raststartzeit = uhr_.tick() - guthaben(n);
        mw_.Solltemperatur = solltemp;
        if (modus == Startmodus::Unabhaengig) r.RastphaseBegonnen = true;
    }
    const int64_t vergangen = verstrichen();
    if (!bp_.MessungAbwarten) {
        if (modus == Startmodus::Ueber && mw_.Isttemperatur >= solltemp) r.RastphaseBegonnen = true;
        if (modus == Startmodus::Unter && mw_.Isttemperatur <= solltemp) r.RastphaseBegonnen = true;
    }
    if (r.RastphaseBegonnen && r.ZF_RA > 0) plan_.setzeZusatzfunktion(r.ZF_RA);

    const int64_t einheit = int64_t{EineMinute} * f;
    const int64_t dauer = int64_t{r.solldauerZahl()} * einheit;
    if (bp_.zustand == Zustand::Laeuft && r.RastphaseBegonnen) {
        // Half a unit less 1 ms rounds up to whole units; at zero or less the rest is over.
        const double einheiten = static_cast<double>(dauer - vergangen + einheit / 2 - 1) / static_cast<double>(einheit);
        const int64_t rest = runde(einheiten);
        r.Restdauer = ganzzahlText(std::max<int64_t>(rest, 0));
    }
    const bool ohneDauer = r.Nullrast || dauer <= 0;
    setzeFortschritt(n, ohneDauer ? 0 : static_cast<int>(runde(static_cast<double>(vergangen) / dauer * 100.0)));
    bp_.AktuelleRast = n;
    haken.markiert(n, true);
    if (r.RastphaseBegonnen) r.Nullrast = false;
    if (r.restdauerZahl() <= 0 && !r.Nullrast) {
        if (r.ZF_RE > 0) plan_.setzeZusatzfunktion(r.ZF_RE);
        if (r.Brauerruf) bp_.Brauerrufoffen = true;
    }
}

void Prozess::pulsstufeWaehlen() {
    const double soll = mw_.Solltemperatur;
    const Pulsbaender& p = pulsbaender_();
    // Stays at the last band when no threshold lies above the target. The first match wins, and a
    // target equal to a threshold belongs to the next band: with 60, 70, 80, 90, a target of 65
    // takes the second band and 70 the third.
    size_t band = p.ein.size() - 1;
    for (size_t i = 0; i < p.schwelle.size(); ++i) {
        if (soll < p.schwelle[i]) {
            band = i;
            break;
        }
    }
    mw_.PulsEin = p.ein[band];
    mw_.PulsAus = p.aus[band];
}

// ---------------------------------------------------------------- totals

void Prozess::Gesamtaktualisierung() {
    const Gesamteingaben ein{mw_.Isttemperatur, faktor(), einst_.kopie().aufheizrate, einst_.kopie().abkuehlrate};
    gesamt_ = gesamtrechner_.rechne(plan_, bp_, ein);
    haken.gesamtwerteNeu();
}

}  // namespace sudlino
