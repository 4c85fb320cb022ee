#include "ui/sudlino.h"

#include <algorithm>

#include "io/outputs/lptausgabe.h"
#include "ui/anfangszustand.h"
#include "ui/einstellungsfelder.h"
#include "ui/hauptseiten.h"
#include "ui/sudlinoteile.h"

namespace sudlino {

Sudlino::Sudlino(Schleife& schleife, const Uhr& uhr, Dialoge& dialoge, std::filesystem::path installation,
                 Geraete geraete)
    : teile_(std::make_unique<Sudlinoteile>(schleife, uhr, dialoge, std::move(installation), geraete)),
      t_(*teile_),
      fenster_(t_),
      trockenlauf_(t_) {
    setzeAnfangszustand(t_.anzeige);
    verdrahten();
    if (geraete == Geraete::Echt) {
        t_.treiber.geraeteFreigeben();
        t_.arduino.geraeteVerwenden();
    }
}

Sudlino::~Sudlino() = default;

bool Sudlino::startAbgebrochen() const { return startAbgebrochen_; }
bool Sudlino::laeuftBereits() const { return t_.ablauf.laeuftBereits(); }
bool Sudlino::beenden() { return t_.ablauf.beenden(); }
void Sudlino::abschalten() { t_.ablauf.Abschalten(); }
bool Sudlino::klick(Steuer s) { return t_.befehle.klick(s); }
bool Sudlino::doppelklick(Steuer s) { return t_.befehle.doppelklick(s); }
bool Sudlino::tippen(Steuer s, std::string text) { return t_.werte.tippen(s, std::move(text)); }
void Sudlino::seitenwechsel(std::string_view seite) { t_.seiten.EinstellungsseiteGewechselt(seite); }
Fenstersicht& Sudlino::fenster() { return fenster_; }
const Fenstersicht& Sudlino::fenster() const { return fenster_; }
Trockenlaufsicht& Sudlino::trockenlauf() { return trockenlauf_; }
const Trockenlaufsicht& Sudlino::trockenlauf() const { return trockenlauf_; }

// What the modules tell each other.
void Sudlino::verdrahten() {
    // Every file dialog and the print dialog are moved beside the window once open.
    t_.rezeptbefehle.setzeDialoge(t_.dialogplatzierung);
    t_.kbh.setzeDateidialoge(t_.dialogplatzierung);
    t_.kbh.werteEintragen(t_.werte);
    t_.kbh.seitenwechsel = [this] { hauptseiteGewaehlt(Steuer::TabSheetKBH); };
    t_.werte.zeigtText(Steuer::Memo1, [this] { return t_.arduino.protokoll().text(); });
    t_.logansicht.setzeDateidialoge(t_.dialogplatzierung);
    t_.logansicht.druckdialogOeffnet.verbinden([this] { t_.dialogplatzierung.geoeffnet(); });
    t_.regelung.schalt.relaisAusgabe = [this] { t_.relaisausgabe.ausgeben(); };
    t_.temperatur.relaisAusgabe.verbinden([this] { t_.relaisausgabe.ausgeben(); });
    // The end of every temperature tick: a reading came (a resumed brew waited for it).
    t_.temperatur.einstellungenSpeichern.verbinden([this] {
        t_.einstellungssicherung.speichern();
        t_.bp.MessungAbwarten = false;
    });
    verbindePasswortschutz(t_.einst, t_.passwortschutz);
    t_.prozess.haken.automatikansicht.verbinden([this] { t_.handsteuerung.AutomatischeAnsicht(); });
    t_.prozess.haken.gestoppt.verbinden([this] { t_.handsteuerung.knoepfeZuruecksetzen(); });
    t_.prozess.haken.gestoppt.verbinden([this] { t_.selbsteinstellung.abbrechen("Stop"); });
    t_.prozess.haken.gestartet.verbinden([this] { t_.selbsteinstellung.abbrechen("der Brauvorgang beginnt"); });
    t_.prozess.haken.rezeptGeladen.verbinden([this](const std::string& name) {
        t_.titel.setzeRezeptname(name);
        t_.titel.titelSetzen();
    });
    // A queued recipe that is corrupt is told and skipped: the queue brews what was queued.
    t_.prozess.haken.rezeptLaden = [this](const std::string& datei) {
        const bool gut = t_.rezeptbefehle.rezeptLaden(datei);
        t_.rezeptbefehle.einstellansichtZeigen();
        return gut;
    };
    t_.ueberwachung.simulation = [this] { return t_.temperatur.Simulation(); };
    t_.ueberwachung.temperaturquelle = [this] { return t_.temperatur.Temperaturquelle(); };
    // The watchdog waits for a new reading, not for any new line of the file.
    t_.ueberwachung.letzteTemperaturzeile = [this] { return t_.temperatur.LetzteMesszeile(); };
    t_.temperatur.lesefehlerGeaendert.verbinden([this](const std::string& grund) {
        if (grund.empty()) t_.warnungen.aufheben("Temperatur");
        else t_.warnungen.melden("Temperatur", "Temperaturdatei nicht lesbar: " + grund);
    });
    // A KBH plan became the rest program: "temp" as recipe, the plan and brew in the title,
    // the brew's name for its log.
    t_.kbh.importiert.verbinden([this](const KbhImport& i) {
        t_.tabelle.TypbilderZeigen();
        t_.rezeptbefehle.datei.clear();
        t_.titel.setzeRezeptname("temp");
        t_.titel.setzeImporttitel(Importtitelzusatz(i.art, i.Sudname), i.Sudname);
        t_.titel.titelSetzen();
    });
    // The Arduino link: its temperatures, the board's buttons, the telegram at the end.
    t_.temperatur.setzeArduinoquelle(t_.arduino);
    t_.arduino.temperaturAngenommen.verbinden([this](const std::string&) { t_.ueberwachung.ArduinoMesswertErhalten(); });
    t_.arduino.setzeBefehle(t_.prozess);
    t_.einstellungssicherung.arduinoAdresseAnwenden = [this] { t_.arduino.AdresseAnwenden(); };
    t_.ablauf.ausgaengeAus.verbinden([this] { t_.arduino.StatusSenden(); });
    // The guardian's word of a freeze is heard before the board's telegram, as before any send.
    t_.arduino.vorSenden = [this] { t_.waechter.vorAusgabe(); };
    t_.arduino.ausgaengeGehalten = [this] { return t_.relaisausgabe.zurueckgehalten(); };
    t_.ablauf.ausgaengeAus.verbinden([this] {
        t_.selbsteinstellung.abbrechen("Programmende");
        t_.brauerruf.programmEnde();
        t_.stillstand.programmEnde();
        t_.waechter.abschied();
    });
    t_.relaisausgabe.vorAusgabe = [this] { t_.waechter.vorAusgabe(); };
    // What the panel and the taskbar show: the tray icon's picture and tooltip, the title.
    t_.bedienung.beobachtungEintragen("Tray", [this](Zustandsschreiber& aus) {
        aus.text("Bild", traybild(t_.anzeige, t_.bp));
        aus.text("Tooltip", fenster_.taskleistentitel());
        aus.text("Fenstertitel", titelleiste(t_.anzeige, t_.bp));
    });
    t_.waechter.stillstand = [this](int sekunden) {
        // A second freeze while the question waits is the same shut-off.
        if (!t_.stillstand.offen()) t_.fern.notabschaltungMelden(Stillstandsfrage::text(sekunden));
        t_.stillstand.melden(sekunden);
    };
    t_.waechter.parallelport = [this] {
        const auto* lpt = dynamic_cast<const LPTAusgabe*>(&t_.relaisausgabe.kanal(Kanal::LPT));
        return lpt ? std::pair<int, uint64_t>{lpt->descriptor(), lpt->verbindungen()} : std::pair<int, uint64_t>{-1, 0};
    };
    // The rest table shows its settings view at every start and after loading a recipe or
    // an import; a new rest takes the stirrer options of the import page.
    t_.prozess.haken.einstellansichtZeigen.verbinden([this] { t_.rasteditor.EinstellansichtZeigen(); });
    t_.rezeptbefehle.einstellansichtZeigen.verbinden([this] { t_.rasteditor.EinstellansichtZeigen(); });
    t_.kbh.einstellansichtZeigen.verbinden([this] { t_.rasteditor.EinstellansichtZeigen(); });
    t_.rasteditor.einfuegevorgaben = [this] { return t_.kbh.einfuegevorgaben(); };
    // DigiTemp and the sensor scripts, the devices at the end.
    t_.temperatur.setzeSensoren(t_.digitemp);
    t_.ablauf.haken.sensorAutostart.verbinden([this] { t_.digitemp.Autostart(); });
    t_.ablauf.haken.sensorskripteBeenden.verbinden([this] { t_.digitemp.Beenden(); });
    t_.ablauf.haken.iowarriorSchliessen.verbinden([this] { t_.treiber.IOWarriorSchliessen(); });
    // A smart plug that cannot confirm its own auto-off is named in the red label.
    t_.treiber.steckdosenwarnung = [this](const std::string& grund, const std::string& text) {
        if (text.empty()) t_.warnungen.aufheben(grund);
        else t_.warnungen.melden(grund, text);
    };
    t_.zeitstart.sensorStarten = [this](int n) { t_.digitemp.SensorbatchStarten(n); };
    t_.ueberwachung.gewarnt.verbinden([this](const std::string& text) {
        t_.fern.push().melden({"Warnung", text, 4, "warning"});
        t_.fern.mqtt().ereignis("warnung", text);
    });
    // The dashboard's rest: its name, its time left, and the end while the program runs.
    t_.fern.mqtt().rast = [this] {
        MqttRast r;
        if (t_.bp.zustand == Zustand::Beendet || t_.bp.AktuelleRast < 1 || t_.bp.AktuelleRast > Rastplan::Anzahl) return r;
        const int faktor = t_.prozess.faktor();
        r.name = t_.plan[t_.bp.AktuelleRast].RastName;
        r.restzeit = t_.plan[t_.bp.AktuelleRast].restdauerZahl() * faktor;
        r.endeIn = int64_t{t_.prozess.gesamtwerte().GR} * faktor;
        return r;
    };
    t_.fern.logpfad = [this] { return t_.braulog.pfad(); };
    t_.fern.brauerrufBeantworten = [this](int ergebnis) { return t_.brauerruf.beantworten(ergebnis); };
    t_.fern.brauerruf = [this] { return t_.brauerruf.angezeigt(); };
    t_.fern.push().brauerrufText = [this] {
        const int n = t_.bp.AktuelleRast;
        const std::string eigen = n >= 1 && n <= Rastplan::Anzahl ? t_.plan[n].RastMelde : std::string();
        return "Rast " + std::to_string(n) + " wurde beendet" + (eigen.empty() ? "." : ": " + eigen);
    };
    t_.bedienung.fensterEintragen("Timer", t_.zeitstart);
    t_.bedienung.fensterEintragen("Multistart", t_.multistart);
    // The log viewer refreshes on every page change, at start-up and after a reset.
    t_.ablauf.haken.hauptseiteGewechselt.verbinden([this] { t_.logansicht.Auffrischen(); });
}

// The settings view comes after the start-up rest program, so the labels show its names.
void Sudlino::hochfahren() {
    startAbgebrochen_ = !t_.ablauf.Programmstart();
    if (startAbgebrochen_) return;
    // The guardian's report stands first in the question to go on, or alone without one.
    const auto notaus = NotabschaltungNehmen(t_.inst);
    if (notaus) t_.fern.notabschaltungMelden(*notaus);
    t_.rasteditor.EinstellansichtZeigen();
    if (!t_.journal.Anbieten(notaus) && notaus) t_.meldungen.hinweis(*notaus);
    t_.zeitstart.Wiederaufnehmen();
}

bool Sudlino::hauptseiteGewaehlt(Steuer seite) {
    const auto h = hauptseite(seite);
    if (!h) return false;
    t_.anzeige.setzeText(Steuer::PageControl1, std::string(h->titel));
    t_.ablauf.haken.hauptseiteGewechselt();
    t_.befehle.klick(seite);
    return true;
}

// A settings control leads to its line; every other control to its own action.
bool Sudlino::feldVerlassen(Steuer s) {
    if (const auto* f = einstellungsfeld(s)) return t_.einst.reagieren(f->zeile, Anlass::Verlassen);
    return t_.befehle.verlassen(s);
}

bool Sudlino::wertGeaendert(Steuer s) {
    const auto* f = einstellungsfeld(s);
    return f && t_.einst.reagieren(f->zeile, Anlass::Aenderung);
}

bool Sudlino::einstellungEingeben(int zeile, std::string_view dateiwert) {
    // The file's coding undone as a reading does it, without a reading's reactions.
    Einstellungen probe;
    if (!probe.anwenden(zeile, dateiwert)) return false;
    std::string wert = probe.wert(zeile);
    const auto& felder = einstellungsfelder();
    const auto f = std::find_if(felder.begin(), felder.end(), [zeile](const auto& e) { return e.zeile == zeile; });
    if (f == felder.end()) {
        t_.einst.setzeWert(zeile, std::move(wert));
        return true;
    }
    switch (f->art) {
        case Feldart::Kaestchen:
            setzeFeldwert(t_.einst, *f, std::move(wert));
            if (!wertGeaendert(f->name)) klick(f->name);
            break;
        case Feldart::Auswahl:
        case Feldart::EditierbareAuswahl:
            setzeFeldwert(t_.einst, *f, std::move(wert));
            wertGeaendert(f->name);
            break;
        case Feldart::Feld:
        case Feldart::Passwortfeld:
            setzeFeldwert(t_.einst, *f, std::move(wert));
            wertGeaendert(f->name);
            feldVerlassen(f->name);
            break;
        case Feldart::Schieber: positionGeaendert(f->name, probe.position(zeile)); break;
    }
    return true;
}

bool Sudlino::positionGeaendert(Steuer s, int position) {
    if (const auto* f = einstellungsfeld(s); f && f->art == Feldart::Schieber) {
        t_.einst.setzeWert(f->zeile, std::to_string(position));
        t_.anzeige.setzeWert(s, position);
        t_.einst.reagieren(f->zeile, Anlass::Aenderung);
        return true;
    }
    return t_.befehle.position(s, position);
}

namespace {
// f is called only with a control that was found; an unknown name ends in false before *s is read.
template <class F>
bool perName(std::string_view name, F&& f) {
    const auto s = steuerNachName(name);
    return s && f(*s);
}
}  // namespace

// Inside the lambda the argument is a Steuer, so the overload by control is chosen and the call
// does not come back here.
bool Sudlino::klick(std::string_view n) { return perName(n, [this](Steuer s) { return klick(s); }); }
bool Sudlino::feldVerlassen(std::string_view n) { return perName(n, [this](Steuer s) { return feldVerlassen(s); }); }
bool Sudlino::doppelklick(std::string_view n) { return perName(n, [this](Steuer s) { return doppelklick(s); }); }
bool Sudlino::wertGeaendert(std::string_view n) { return perName(n, [this](Steuer s) { return wertGeaendert(s); }); }
bool Sudlino::positionGeaendert(std::string_view n, int p) {
    return perName(n, [this, p](Steuer s) { return positionGeaendert(s, p); });
}

}  // namespace sudlino
