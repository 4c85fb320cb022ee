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

// The timers a pause stops and the resume starts again, in the order of Brauprozess::gemerkt.
constexpr std::array<Timer Zeitgeber::*, 6> gemerkteTimer = {&Zeitgeber::TimerKEin, &Zeitgeber::TimerKAus,
                                                             &Zeitgeber::TimerKSet, &Zeitgeber::TimerHEin,
                                                             &Zeitgeber::TimerHAus, &Zeitgeber::TimerHSet};

// Every timer of the process and its control loops, stopped by Stop.
constexpr std::array<Timer Zeitgeber::*, 10> prozesstimer = {
    &Zeitgeber::Timer2,    &Zeitgeber::TimerKEin, &Zeitgeber::TimerKAus, &Zeitgeber::TimerKSet,
    &Zeitgeber::TimerHEin, &Zeitgeber::TimerHAus, &Zeitgeber::TimerHSet, &Zeitgeber::TimerREin,
    &Zeitgeber::TimerRAus, &Zeitgeber::TimerRSet};

constexpr std::array<Timer Zeitgeber::*, 6> schalttimer = {&Zeitgeber::TimerHEin, &Zeitgeber::TimerHAus,
                                                           &Zeitgeber::TimerKEin, &Zeitgeber::TimerKAus,
                                                           &Zeitgeber::TimerREin, &Zeitgeber::TimerRAus};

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

using S = Steuer;
Steuer restfeld(int n) { return zeile(Reihe::Restdauerfeld, n); }
Steuer einheitslabel(int n) { return zeile(Reihe::Resteinheit, n); }
Steuer balken(int n) { return zeile(Reihe::Balken, n); }
constexpr Reihe tabellenspalten[] = {Reihe::Rastwahl, Reihe::Solltempwahl, Reihe::Solldauerwahl};

Farbe balkenhintergrund(std::string_view rastTyp) {
    if (rastTyp == RastTyp::Ueber) return Farbe::rgb(255, 140, 140);
    if (rastTyp == RastTyp::Unter) return Farbe::rgb(166, 202, 240);
    return Farbe::weiss();
}

bool nimmtTeil(const Rast& r) { return r.Rastwahl && r.Solldauer != "0"; }


}  // namespace

Prozess::Prozess(Rastplan& plan, Brauprozess& bp, Messwerte& mw, Einstellungen& einst, Aktoren& aktoren,
                 Schaltaktionen& schalt, Zeitgeber& zeit, Anzeige& anzeige, Meldungen& meldungen, const Uhr& uhr)
    : plan_(plan), bp_(bp), mw_(mw), einst_(einst), aktoren_(aktoren), schalt_(schalt), zeit_(zeit),
      anzeige_(anzeige), meldungen_(meldungen), uhr_(uhr) {}

bool Prozess::kuehlung() const { return einst_.kopie.relais4 == "Kühlung"; }
int Prozess::faktor() const { return Rastplan::einheitsfaktor(einst_.wert(EZ::Rastzeiteinheit)); }
int32_t Prozess::verstrichen() const { return static_cast<int32_t>(uhr_.tick() - bp_.Raststartzeit); }

void Prozess::setzeFortschritt(int n, int wert) {
    plan_[n].Fortschritt = std::clamp(wert, 0, 100);  // as far as the gauge goes
    anzeige_.setzeWert(balken(n), plan_[n].Fortschritt);
}

void Prozess::markiere(int n, bool an) {
    const Farbe f = an ? Farbe::hinweis() : Farbe::schaltflaeche();
    anzeige_.setzeFarbe(zeile(Reihe::Rastwahl, n), f);
    anzeige_.setzeFarbe(zeile(Reihe::Rastname, n), f);
}

void Prozess::restfeldZeigen(int n, bool sichtbar) {
    anzeige_.setzeSichtbar(restfeld(n), sichtbar);
    anzeige_.setzeSichtbar(einheitslabel(n), sichtbar);
    anzeige_.setzeSichtbar(balken(n), sichtbar);
}

// ---------------------------------------------------------------- Start

bool Prozess::multistartLaden() {
    for (auto& datei : multistart.dateien) {
        if (datei.empty()) continue;
        std::error_code fehler;
        if (!std::filesystem::is_regular_file(std::filesystem::path(datei), fehler)) continue;
        if (!haken.rezeptLaden(datei)) continue;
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

    for (auto t : schalttimer) (zeit_.*t).setzeIntervall(1000);
    zeit_.TimerHSet.starten();
    zeit_.TimerRSet.starten();
    if (kuehlung()) zeit_.TimerKSet.starten();
    anzeige_.setzeAktiv(Steuer::BitBtn16, false);
    haken.einstellansichtZeigen();

    if (bp_.zustand != Zustand::Laeuft) {
        if (bp_.zustand == Zustand::Pausiert) fortsetzen();
        else frischerStart();
        if (plan_.Restsumme() != 0 || bp_.NullrastVorhanden) laufAnzeigen();
        for (int n = 1; n <= Rastplan::Anzahl; ++n)
            if (nimmtTeil(plan_[n])) restfeldZeigen(n, true);
    }

    zeit_.GesUpdateTimer.starten();
    if (plan_.Restsumme() == 0 && !bp_.NullrastVorhanden) Stop();
}

void Prozess::fortsetzen() {
    bp_.Raststartzeit += uhr_.tick() - bp_.Pausenbeginn;
    for (size_t i = 0; i < gemerkteTimer.size(); ++i) {
        if (!bp_.gemerkt[i]) continue;
        (zeit_.*gemerkteTimer[i]).starten();
        bp_.gemerkt[i] = false;
    }
    if (bp_.AktuelleRast <= 0) return;
    for (int n = bp_.AktuelleRast; n <= Rastplan::Anzahl; ++n) {
        Rast& r = plan_[n];
        if (!r.Rastwahl) continue;
        // A rest that ended just before the pause stays ended; filled again it would end
        // a second time and call the brewer twice.
        if (r.RastphaseBegonnen && !r.Nullrast && r.restdauerZahl() <= 0) continue;
        r.Restdauer = r.Solldauer;
    }
}

void Prozess::frischerStart() {
    aktoren_[Ausgang::Alarm] = 0;
    plan_.loescheZusatzfunktionen();
    std::fill(std::begin(bp_.gemerkt), std::end(bp_.gemerkt), false);
    if (kuehlung()) anzeige_.setzeBild(Steuer::Image4, "Graphics\\Kühlung-aus.bmp");
    anzeige_.setzeBild(Steuer::Image3, "Graphics\\Ruehrwerk-aus.bmp");
    anzeige_.setzeBild(Steuer::Image2, "Graphics\\Feuer-aus.bmp");
    anzeige_.setzeBild(Steuer::Image6, "Graphics\\Alarm-aus.bmp");
    schalt_.relaisAusgabe();
    if (einst_.flag(EZ::LogDateiSchreiben)) haken.logOeffnen();

    bp_.NullrastVorhanden = false;
    for (int n = 1; n <= Rastplan::Anzahl; ++n) {
        Rast& r = plan_[n];
        r.Restdauer = r.Rastwahl ? r.Solldauer : "0";
        r.Nullrast = r.Rastwahl && r.Solldauer == "0";
        bp_.NullrastVorhanden = bp_.NullrastVorhanden || r.Nullrast;
        setzeFortschritt(n, 0);
        r.RastphaseBegonnen = false;
        anzeige_.setzeFarbe(balken(n), balkenhintergrund(r.RastTyp));
        if (!nimmtTeil(r)) restfeldZeigen(n, false);
    }
    bp_.Rastende = false;
    bp_.Startzeittemperatur = static_cast<int>(runde(mw_.Isttemperatur));
}

// The process runs: table locked, manual buttons off, first tick.
void Prozess::laufAnzeigen() {
    zeit_.Timer2.setzeIntervall(1000);
    zeit_.Timer2.starten();
    anzeige_.setzeAktiv(Steuer::Panel11, false);
    for (int n = 1; n <= Rastplan::Anzahl; ++n)
        for (const Reihe r : tabellenspalten) anzeige_.setzeAktiv(zeile(r, n), true);
    if (bp_.AktuelleRast > 0) mw_.Solltemperatur = plan_[bp_.AktuelleRast].solltempZahl();

    anzeige_.verbergen(Steuer::Panel15);
    anzeige_.setzeAktiv(Steuer::Button8, false);
    anzeige_.setzeAktiv(Steuer::Button9, false);
    anzeige_.zeigen(Steuer::UpDown2);
    if (kuehlung()) anzeige_.setzeAktiv(Steuer::Button10, false);
    for (const Steuer name : {S::Button11, S::BitBtn8, S::BitBtn9, S::BitBtn12}) anzeige_.setzeAktiv(name, false);
    anzeige_.verbergen(Steuer::TabSheetKBH);
    if (einst_.flag(EZ::LogDateiSchreiben)) {
        anzeige_.setzeAktiv(Steuer::Button18, true);
        anzeige_.setzeAktiv(Steuer::Button23, true);
    }
    anzeige_.setzeBild(Steuer::Image5, "Graphics\\Automatik-aktiv.bmp");

    // Before the state is Laeuft: this tick shows no remaining time and cannot end the program.
    Prozesstakt();
    bp_.zustand = Zustand::Laeuft;
}

// ---------------------------------------------------------------- Pause

void Prozess::Pause() {
    if (bp_.zustand != Zustand::Laeuft || stopptGerade_) return;
    schalt_.HeizungAusschalten();
    if (kuehlung()) schalt_.KuehlungAusschalten();
    for (size_t i = 0; i < gemerkteTimer.size(); ++i) {
        Timer& t = zeit_.*gemerkteTimer[i];
        if (!t.aktiv()) continue;
        bp_.gemerkt[i] = true;
        t.stoppen();
    }
    bp_.Pausenbeginn = uhr_.tick();
    zeit_.Timer2.stoppen();
    bp_.zustand = Zustand::Pausiert;
    anzeige_.setzeBild(Steuer::Image5, "Graphics\\Automatik-pause.bmp");

    anzeige_.setzeAktiv(Steuer::Panel11, true);
    for (int n = 1; n <= Rastplan::Anzahl; ++n) {
        anzeige_.setzeAktiv(zeile(Reihe::Rastwahl, n), false);
        const bool aenderbar = n >= bp_.AktuelleRast;
        anzeige_.setzeAktiv(zeile(Reihe::Solltempwahl, n), aenderbar);
        anzeige_.setzeAktiv(zeile(Reihe::Solldauerwahl, n), aenderbar);
    }
}

// ---------------------------------------------------------------- Stop

void Prozess::steuerungWiederherstellen() {
    anzeige_.setzeAktiv(Steuer::Panel11, true);
    for (int n = 1; n <= Rastplan::Anzahl; ++n)
        for (const Reihe r : tabellenspalten) anzeige_.setzeAktiv(zeile(r, n), true);
    for (const Steuer name : {S::Button8, S::Button9, S::Button10, S::Button11, S::BitBtn8, S::BitBtn9, S::BitBtn12})
        anzeige_.setzeAktiv(name, true);
    anzeige_.setzeAktiv(Steuer::Button18, false);
    anzeige_.setzeAktiv(Steuer::Button23, false);
    anzeige_.verbergen(Steuer::UpDown2);
    anzeige_.setzeText(Steuer::Button8, "Rührwerk Ein");
    anzeige_.setzeText(Steuer::Button9, "Heizung Ein");
    anzeige_.setzeText(Steuer::Button10, einst_.kopie.relais4 + " Ein");
    anzeige_.setzeText(Steuer::Button11, "Alarm Ein");
    for (int n = 1; n <= Rastplan::Anzahl; ++n) restfeldZeigen(n, true);
    anzeige_.verbergen(Steuer::Label136);
    anzeige_.zeigen(Steuer::TabSheetKBH);
    anzeige_.setzeBild(Steuer::Image5, "Graphics\\Automatik-inaktiv.bmp");
    for (const Steuer name : {S::BitBtn1, S::BitBtn2, S::BitBtn17}) anzeige_.setzeAktiv(name, true);
    anzeige_.setzeBild(Steuer::BitBtn1, "Graphics\\play.bmp");
}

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
    anzeige_.setzeAktiv(Steuer::BitBtn16, true);
    for (auto t : prozesstimer) (zeit_.*t).stoppen();
    for (int n = 1; n <= Rastplan::Anzahl; ++n) plan_[n].RastphaseBegonnen = false;
    steuerungWiederherstellen();
    zeit_.TimerTimer.stoppen();
    zeit_.Timer3.stoppen();
    zeitstartScharf = false;
    zeit_.GesUpdateTimer.stoppen();
    Gesamtaktualisierung();

    if (bp_.zustand != Zustand::Beendet && !multistart.MultistartAktiv) {
        haken.logSchliessen();
        if (!bp_.Fernstopp) meldungen_.rueckfrage(EndeText, Dialogart::Information, {"Ok"}, 350, 250);
    }
    bp_.Fernstopp = false;

    for (int n = 1; n <= Rastplan::Anzahl; ++n) {
        markiere(n, false);
        anzeige_.setzeFarbe(balken(n), Farbe::weiss());
    }
    anzeige_.zeigen(Steuer::Panel15);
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
            bp_.Raststartzeit = uhr_.tick();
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
        if (bp_.zustand == Zustand::Beendet) {
            anzeige_.setzeText(Steuer::Edit53, "0");
            anzeige_.setzeWert(Steuer::Gauge11, 100);
        }
    } else {
        zeit_.Timer2.starten();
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
        if (n < Rastplan::Anzahl) markiere(n + 1, false);
        break;
    }
    Prozesstakt();
}

void Prozess::MinutePlus() { bp_.Raststartzeit += EineMinute; }
void Prozess::MinuteMinus() { bp_.Raststartzeit -= EineMinute; }

void Prozess::VerzoegerterNeustart() {
    Stop();
    Start();
    zeit_.Timer3.stoppen();
}

// ---------------------------------------------------------------- tick

int Prozess::aktuelleRastSuchen() const {
    for (int n = 1; n <= Rastplan::Anzahl; ++n)
        if (plan_[n].restdauerZahl() > 0 || plan_[n].Nullrast) return n;
    return 0;
}

void Prozess::Prozesstakt() {
    haken.heizungsUeberwachung();
    if (!bp_.Brauerrufoffen) {
        const int n = aktuelleRastSuchen();
        if (n > 0) {
            // A rest found again (jump back) takes back an end seen in an earlier tick.
            bp_.Rastende = false;
            rastschritt(n);
        } else {
            schalt_.RuehrwerkAusschalten();
            zeit_.TimerREin.stoppen();
            bp_.Rastende = true;
        }
    }
    for (int n = 1; n < bp_.AktuelleRast; ++n) plan_[n].RastphaseBegonnen = true;
    Gesamtaktualisierung();
    pulsstufeWaehlen();
    anzeige_.setzeText(Steuer::Panel4, festkomma(mw_.Solltemperatur, 1) + " °C");
    if (bp_.AktuelleRast > 0) anzeige_.setzeWert(Steuer::UpDown2, plan_[bp_.AktuelleRast].solltempZahl());
    if (plan_.Restsumme() <= 0 && bp_.zustand == Zustand::Laeuft && bp_.Rastende) Stop();
}

void Prozess::rastschritt(int n) {
    Rast& r = plan_[n];
    const int f = faktor();
    const Startmodus modus = startmodus(r.RastTyp);
    const int solltemp = r.solltempZahl();

    if (!r.RastphaseBegonnen) {
        if (r.ZF_HA > 0) plan_.setzeZusatzfunktion(r.ZF_HA);
        bp_.Raststartzeit = uhr_.tick();
        mw_.Solltemperatur = solltemp;
        if (modus == Startmodus::Unabhaengig) r.RastphaseBegonnen = true;
    }
    const int64_t vergangen = verstrichen();
    if (modus == Startmodus::Ueber && mw_.Isttemperatur >= solltemp) r.RastphaseBegonnen = true;
    if (modus == Startmodus::Unter && mw_.Isttemperatur <= solltemp) r.RastphaseBegonnen = true;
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
    markiere(n, true);
    if (r.RastphaseBegonnen) r.Nullrast = false;
    if (r.restdauerZahl() <= 0 && !r.Nullrast) {
        if (r.ZF_RE > 0) plan_.setzeZusatzfunktion(r.ZF_RE);
        if (r.Brauerruf) bp_.Brauerrufoffen = true;
    }
}

void Prozess::pulsstufeWaehlen() {
    const double soll = mw_.Solltemperatur;
    const Pulsband* band = &pulsbaender.back();
    for (const Pulsband& b : pulsbaender) {
        if (b.schwelle == 0 || soll < ganzzahlOder(einst_.wert(b.schwelle), b.schwelleErsatz)) {
            band = &b;
            break;
        }
    }
    mw_.PulsEin = static_cast<int>(ganzzahlOder(einst_.wert(band->ein), 5));
    mw_.PulsAus = static_cast<int>(ganzzahlOder(einst_.wert(band->aus), 5));
}

// ---------------------------------------------------------------- totals

void Prozess::Gesamtaktualisierung() {
    const int f = faktor();
    const Gesamteingaben ein{mw_.Isttemperatur, f, einst_.kopie.aufheizrate, einst_.kopie.abkuehlrate};
    gesamt_ = berechneGesamtwerte(plan_, bp_, ein);
    if (bp_.zustand != Zustand::Laeuft) return;

    const std::string& modus = anzeige_.text(Steuer::Button31);
    if (modus == "ETA") {
        const DatumZeit ende = uhr_.jetzt().plus(int64_t{gesamt_.R} * f * EineMinute);
        anzeige_.setzeText(Steuer::Panel5, ende.text("dd.mm.yyyy hh:nn"));
        return;
    }
    struct Ansicht {
        std::string_view modus;
        int Gesamtwerte::*feld;
        int Gesamtwerte::*balken;
    };
    static constexpr std::array<Ansicht, 4> ansichten = {{
        {"Gesamtrast", &Gesamtwerte::R, &Gesamtwerte::P_R},
        {"Gesamtheizzeit", &Gesamtwerte::HR, &Gesamtwerte::P_H},
        {"Gesamtkühlzeit", &Gesamtwerte::KR, &Gesamtwerte::P_K},
        {"Gesamtprozeß", &Gesamtwerte::GR, &Gesamtwerte::P},
    }};
    for (const Ansicht& a : ansichten) {
        if (a.modus != modus) continue;
        anzeige_.setzeText(Steuer::Edit53, ganzzahlText(gesamt_.*a.feld));
        anzeige_.setzeWert(Steuer::Gauge11, std::clamp(gesamt_.*a.balken, 0, 100));
    }
}

void Prozess::AnsichtWechseln() {
    const std::string_view neu = naechsterAnzeigemodus(anzeige_.text(Steuer::Button31));
    anzeige_.setzeText(Steuer::Button31, std::string(neu));
    const bool eta = neu == "ETA";
    anzeige_.setzeSichtbar(Steuer::Panel5, eta);
    for (const Steuer name : {S::Edit53, S::Label60, S::Gauge11}) anzeige_.setzeSichtbar(name, !eta);
    Gesamtaktualisierung();
}

}  // namespace sudlino
