#include "ui/sudlino.h"

#include "base/zahltext.h"

#include <stdexcept>
#include "ui/anfangszustand.h"
#include "ui/rasttypen.h"

namespace sudlino {

Sudlino::Sudlino(Schleife& schleife, const Uhr& uhr, Dialoge& dialoge, std::filesystem::path installation)
    : inst(std::move(installation)),
      meldungen(
          dialoge, [this] { return fenster; }, [this] { return einst.wert(EZ::Fensterskalierungsfaktor); }),
      regelung(schleife, aktoren, anzeige, einst, bp, mw, plan),
      temperatur(schleife, inst, einst, mw, plan, bp, anzeige, meldungen),
      prozess(schleife, plan, bp, mw, einst, aktoren, regelung, meldungen, uhr),
      prozessansicht(prozess, anzeige, plan, bp, mw, einst, uhr),
      relaisausgabe(schleife, aktoren, einst, anzeige),
      handsteuerung(aktoren, anzeige, regelung, bp, einst),
      brauerruf(schleife, plan, bp, einst, regelung, anzeige, meldungen),
      ueberwachung(schleife, bp, mw, aktoren, einst, regelung, meldungen, prozess, brauerruf),
      StartTimer(schleife, "StartTimer", 500, false),
      schleife_(schleife) {
    anfangszustand();
    verdrahten();
    felderAnlegen();
}

void Sudlino::anfangszustand() { setzeAnfangszustand(anzeige); }

Timer& Sudlino::timer(std::string_view name) const {
    if (Timer* t = schleife_.timer(name)) return *t;
    throw std::out_of_range("kein Timer " + std::string(name));
}

void Sudlino::verdrahten() {
    StartTimer.setzeHandler([this] {
        StartTimer.stoppen();  // one shot
        programmhaken.sensorAutostart();
    });
    regelung.schalt.relaisAusgabe = [this] { relaisausgabe.ausgeben(); };
    temperatur.relaisAusgabe = [this] { relaisausgabe.ausgeben(); };
    temperatur.einstellungenSpeichern = [this] { einstellungssicherung.speichern(); };
    einst.nachAnwenden = [this](int zeile) { nachEinstellung(zeile); };
    verbindePasswortschutz(einst, passwortschutz);
    prozess.haken.automatikansicht.verbinden([this] { handsteuerung.AutomatischeAnsicht(); });
    prozess.haken.gestoppt.verbinden([this] { handsteuerung.knoepfeZuruecksetzen(); });
    ueberwachung.simulation = [this] { return temperatur.Simulation(); };
    ueberwachung.temperaturquelle = [this] { return temperatur.Temperaturquelle(); };
    ueberwachung.letzteTemperaturzeile = [this] { return temperatur.LetzteTemperaturzeile(); };
    prozess.haken.rezeptGeladen.verbinden([this](const std::string& name) {
        Rezeptname = name;
        titelSetzen();
    });
}

// Lines whose reading has further effects on the parts that use them.
void Sudlino::nachEinstellung(int zeile) {
    switch (zeile) {
        case EZ::Installationsverzeichnis:
            if (einst.wert(zeile) != "Standard") inst.setzeBasis(einst.wert(zeile));
            break;
        case EZ::Temperaturkorrekturwert: temperatur.KorrekturwertAnwenden(); break;
        case EZ::Temperaturkorrekturfaktor: temperatur.KorrekturfaktorAnwenden(); break;
        case EZ::Temperaturmessung: temperatur.QuelleWechseln(); break;
        case EZ::KesselName: titelSetzen(); break;
        case EZ::RastbeginnStandard: AlleTypenSetzen(*this); break;
        case EZ::AlarmPulsDauer: brauerruf.AlarmpulsAnwenden(); break;
        case EZ::AlarmPauseDauer: brauerruf.AlarmpauseAnwenden(); break;
        case EZ::Fensterskalierungsfaktor: FensterskalierungAnwenden(*this); break;
        case EZ::ArduinoZusatzfunktionen: ZusatzfunktionenAnzeigen(*this); break;
        default: break;
    }
}

void Sudlino::hochfahren() {
    startAbgebrochen_ = Programmstart(*this) == Startergebnis::Beenden;
}

bool Sudlino::beenden() {
    const int antwort = meldungen.rueckfrage("Programm wirklich beenden?", Dialogart::Warnung, {"Ok", "Abbruch"});
    if (antwort != Ergebnis::Ok) return false;
    aktoren.zustand.fill(0);
    regelung.schalt.relaisAusgabe();
    Programmende(*this);
    return true;
}

bool Sudlino::klick(Steuer name) {
    using S = Sudlino;
    using St = Steuer;
    static const std::vector<std::pair<Steuer, std::function<void(S&)>>> tabelle = {
        {St::BitBtn1, [](S& s) { s.prozess.Start(); }},
        {St::BitBtn2, [](S& s) { s.prozess.Pause(); }},
        {St::BitBtn3, [](S& s) { s.prozess.StopKnopf(); }},
        {St::BitBtn4, [](S& s) { s.prozess.SprungZurueck(); }},
        {St::BitBtn5, [](S& s) { s.prozess.SprungVor(); }},
        {St::BitBtn6, [](S& s) { s.prozess.MinutePlus(); }},
        {St::BitBtn7, [](S& s) { s.prozess.MinuteMinus(); }},
        {St::Button31, [](S& s) { s.prozessansicht.AnsichtWechseln(); }},
        {St::Button20, [](S& s) { s.temperatur.SimulationUmschalten(); }},
        {St::Button8, [](S& s) { s.handsteuerung.Schaltknopf(Ausgang::Ruehrwerk); }},
        {St::Button9, [](S& s) { s.handsteuerung.Schaltknopf(Ausgang::Heizung); }},
        {St::Button10, [](S& s) { s.handsteuerung.Schaltknopf(Ausgang::Pumpe); }},
        {St::Button11, [](S& s) { s.handsteuerung.Schaltknopf(Ausgang::Alarm); }},
        {St::Button13, [](S& s) { s.handsteuerung.Modusknopf(Ausgang::Heizung); }},
        {St::Button14, [](S& s) { s.handsteuerung.Modusknopf(Ausgang::Ruehrwerk); }},
        {St::Button15, [](S& s) { s.handsteuerung.Modusknopf(Ausgang::Pumpe); }},
        {St::Button16, [](S& s) { s.handsteuerung.Modusknopf(Ausgang::Alarm); }},
        {St::BitBtn10, [](S& s) { s.handsteuerung.ManuelleAnsicht(); }},
        {St::BitBtn11, [](S& s) { s.handsteuerung.AutomatischeAnsicht(); }},
        {St::Button1, [](S& s) { s.brauerruf.AlarmmodusUmschalten(); }},
        {St::BitBtn8, [](S& s) { s.rezeptbefehle.Laden(); }},
        {St::BitBtn9, [](S& s) { s.rezeptbefehle.Speichern(); }},
        {St::Button17, [](S& s) { s.rezeptbefehle.SettingsSpeichern(); }},
        {St::Button2, [](S& s) { Zuruecksetzen(s); }},
    };
    for (const auto& [n, f] : tabelle) {
        if (n == name) {
            f(*this);
            return true;
        }
    }
    return einstellungsklick(*this, name);
}

bool Sudlino::wertGeaendert(Steuer name) { return einstellungGeaendert(*this, name); }

namespace {
template <class F>
bool perName(std::string_view name, F&& f) {
    const auto s = steuerNachName(name);
    return s && f(*s);
}
}  // namespace

bool Sudlino::klick(std::string_view n) { return perName(n, [this](Steuer s) { return klick(s); }); }
bool Sudlino::feldVerlassen(std::string_view n) { return perName(n, [this](Steuer s) { return feldVerlassen(s); }); }
bool Sudlino::doppelklick(std::string_view n) { return perName(n, [this](Steuer s) { return doppelklick(s); }); }
bool Sudlino::wertGeaendert(std::string_view n) { return perName(n, [this](Steuer s) { return wertGeaendert(s); }); }
bool Sudlino::positionGeaendert(std::string_view n, int p) {
    return perName(n, [this, p](Steuer s) { return positionGeaendert(s, p); });
}

void Sudlino::seitenwechsel(std::string_view seite) { EinstellungsseiteGewechselt(*this, seite); }

bool Sudlino::feldVerlassen(Steuer name) {
    if (einstellungsfeldVerlassen(*this, name)) return true;
    if (name == Steuer::Edit93) temperatur.KorrekturwertAnwenden();
    else if (name == Steuer::Edit94) temperatur.KorrekturfaktorAnwenden();
    else if (name == Steuer::Edit62) temperatur.DateinameUebernehmen();
    else return false;
    return true;
}

bool Sudlino::doppelklick(Steuer name) {
    if (name != Steuer::Image1) return false;
    temperatur.TemperaturNeustart();
    return true;
}

bool Sudlino::positionGeaendert(Steuer name, int position) {
    if (name == Steuer::TrackBar1) {
        anzeige.setzeWert(Steuer::TrackBar1, position);
        return true;
    }
    if (name == Steuer::UpDown2) {
        temperatur.ZielNachstellen(position);
        return true;
    }
    if (name == Steuer::TrackBar2 || name == Steuer::TrackBar3) {
        const int zeile = name == Steuer::TrackBar2 ? EZ::AlarmPulsDauer : EZ::AlarmPauseDauer;
        einst.setzeWert(zeile, std::to_string(position));
        anzeige.setzeWert(name, position);
        if (zeile == EZ::AlarmPulsDauer) brauerruf.AlarmpulsAnwenden();
        else brauerruf.AlarmpauseAnwenden();
        return true;
    }
    return false;
}

const Feldbindung* Sudlino::feld(Steuer name) const {
    for (const auto& f : felder_)
        if (f.name == name) return &f;
    return nullptr;
}

void Sudlino::felderAnlegen() {
    using A = Feldbindung::Art;
    auto text = [this](Steuer name, std::string Rast::*m, int n) {
        felder_.push_back({name, A::Text, [this, m, n] { return plan[n].*m; },
                           [this, m, n](const std::string& v) { plan[n].*m = v; }});
    };
    auto flag = [this](Steuer name, bool Rast::*m, int n) {
        felder_.push_back({name, A::Flag, [this, m, n] { return std::string(plan[n].*m ? "1" : "0"); },
                           [this, m, n](const std::string& v) { plan[n].*m = v == "1"; }});
    };
    auto auswahl = [this](Steuer name, int Rast::*m, int n) {
        felder_.push_back({name, A::Auswahl, [this, m, n] { return ganzzahlText(plan[n].*m); },
                           [this, m, n](const std::string& v) { plan[n].*m = static_cast<int>(ganzzahlOder(v, -1)); }});
    };
    for (int n = 1; n <= Rastplan::Anzahl; ++n) {
        flag(zeile(Reihe::Rastwahl, n), &Rast::Rastwahl, n);
        text(zeile(Reihe::RastNameWahl, n), &Rast::RastName, n);
        text(zeile(Reihe::Solltempwahl, n), &Rast::Solltemp, n);
        text(zeile(Reihe::Solldauerwahl, n), &Rast::Solldauer, n);
        flag(zeile(Reihe::Brauerrufwahl, n), &Rast::Brauerruf, n);
        text(zeile(Reihe::RastMeldeWahl, n), &Rast::RastMelde, n);
        flag(zeile(Reihe::Ruehrwerkwahl, n), &Rast::Ruehrwerk, n);
        text(zeile(Reihe::RWEinWahl, n), &Rast::RWEin, n);
        text(zeile(Reihe::RWAusWahl, n), &Rast::RWAus, n);
        auswahl(zeile(Reihe::ZF_HA, n), &Rast::ZF_HA, n);
        auswahl(zeile(Reihe::ZF_RA, n), &Rast::ZF_RA, n);
        auswahl(zeile(Reihe::ZF_RE, n), &Rast::ZF_RE, n);
        text(zeile(Reihe::Restdauerfeld, n), &Rast::Restdauer, n);
    }
}

std::string Sudlino::fenstertitel() const {
    std::string t = std::string("Sudlino ") + Version + " - " + einst.wert(EZ::KesselName);
    if (Rezeptname != "noname") t += " - " + Rezeptname;
    return t;
}

void Sudlino::titelSetzen() { anzeige.setzeText(Steuer::Hauptfenster, fenstertitel()); }

}  // namespace sudlino
