#include "ui/sudlino.h"

#include <algorithm>
#include <stdexcept>

#include "io/outputs/lptausgabe.h"
#include "persist/rezeptdatei.h"
#include "ui/anfangszustand.h"
#include "ui/einstellungsfelder.h"
#include "ui/hauptseiten.h"

namespace sudlino {

Sudlino::Sudlino(Schleife& schleife, const Uhr& uhr, Dialoge& dialoge, std::filesystem::path installation,
                 Geraete geraete)
    : schleife_(schleife),
      inst_(std::move(installation)),
      warnungen_(anzeige_),
      meldungen_(
          dialoge, [this] { return fenster_; }, [this] { return einst_.wert(EZ::Fensterskalierungsfaktor); }),
      dialogplatzierung_(schleife, fenster_),
      regelung_(schleife, aktoren_, anzeige_, einst_, bp_, mw_, plan_),
      temperatur_(schleife, inst_, einst_, mw_, plan_, bp_, anzeige_, meldungen_, befehle_),
      prozess_(schleife, plan_, bp_, mw_, einst_, aktoren_, regelung_, meldungen_, uhr, befehle_),
      prozessansicht_(prozess_, anzeige_, plan_, bp_, mw_, einst_, uhr, befehle_),
      ausgabe_(schleife, aktoren_, einst_, anzeige_),
      hand_(aktoren_, anzeige_, regelung_, bp_, einst_, befehle_),
      brauerruf_(schleife, plan_, bp_, einst_, regelung_, anzeige_, meldungen_, befehle_),
      ueberwachung_(schleife, bp_, mw_, aktoren_, einst_, regelung_, meldungen_, prozess_, brauerruf_),
      selbst_(schleife, regelung_, einst_, bp_, mw_, plan_, anzeige_, meldungen_, befehle_),
      arduino_(schleife, uhr, einst_, aktoren_, bp_, mw_, plan_, anzeige_),
      titel_(anzeige_, einst_),
      tabelle_(plan_, bp_, anzeige_, einst_, prozessansicht_),
      rasteditor_(plan_, tabelle_, anzeige_, meldungen_, bp_, einst_, befehle_),
      seiten_(einst_, anzeige_, meldungen_, aktoren_, hand_, prozessansicht_, befehle_),
      sicherung_(inst_, einst_, ausgabe_, warnungen_),
      rezepte_(plan_, inst_, meldungen_, titel_, tabelle_, brauerruf_, prozessansicht_, befehle_),
      kbh_(inst_, meldungen_, plan_, bp_, einst_, anzeige_, befehle_),
      braulog_(schleife, inst_, uhr, {bp_, mw_, aktoren_}, einst_, prozess_.haken, warnungen_,
               [this] { return titel_.logname(); }),
      logansicht_(schleife, inst_, bp_, plan_, braulog_, einst_, anzeige_, meldungen_, prozess_.haken, befehle_,
                  bedienung_),
      ablauf_(schleife,
              Programmteile{inst_, {&brauerruf_.MessageTimer, &ueberwachung_.Ueberwachungstimer, &arduino_.ArduinoTimer}, fenster_, einst_, sicherung_, meldungen_, anzeige_, aktoren_, ausgabe_, temperatur_,
                            seiten_, titel_, rezepte_},
              befehle_),
      zeitstart_(schleife, uhr, prozess_, anzeige_, meldungen_, inst_, titel_, rezepte_.Sensorstartwahl,
                 rezepte_.Vorlaufzeit, befehle_),
      multistart_(prozess_, bp_, anzeige_, meldungen_, befehle_, [this] { return rezepte_.rezeptWaehlen(); }),
      journal_(schleife, Journalteile{inst_, uhr, prozess_, bp_, plan_, aktoren_, einst_, meldungen_, braulog_, titel_,
                                      rezepte_, tabelle_, hand_}),
      fern_(schleife, uhr, inst_, einst_, bp_, anzeige_, befehle_, warnungen_, &passwortschutz_),
      starter_(inst_),
      batchanzeige_(einst_, anzeige_, starter_),
      treiber_(schleife, einst_, ausgabe_, anzeige_, meldungen_, inst_, starter_, befehle_),
      digitemp_(schleife, inst_,
                geraete == Geraete::Echt ? static_cast<Prozessstarter&>(starter_) : trocken_, meldungen_, anzeige_,
                einst_, befehle_),
      waechter_(schleife, uhr, einst_, inst_, warnungen_, meldungen_),
      stillstand_(schleife, ausgabe_, prozess_, bp_, meldungen_) {
    setzeAnfangszustand(anzeige_);
    verdrahten();
    if (geraete == Geraete::Echt) {
        treiber_.geraeteFreigeben();
        arduino_.geraeteVerwenden();
    }
}

// What the modules tell each other.
void Sudlino::verdrahten() {
    // Every file dialog and the print dialog are moved beside the window once open.
    rezepte_.setzeDialoge(dialogplatzierung_);
    kbh_.setzeDateidialoge(dialogplatzierung_);
    kbh_.werteEintragen(werte_);
    kbh_.seitenwechsel = [this] { hauptseiteGewaehlt(Steuer::TabSheetKBH); };
    werte_.zeigtText(Steuer::Memo1, [this] { return arduino_.protokoll().text(); });
    logansicht_.setzeDateidialoge(dialogplatzierung_);
    logansicht_.druckdialogOeffnet.verbinden([this] { dialogplatzierung_.geoeffnet(); });
    regelung_.schalt.relaisAusgabe = [this] { ausgabe_.ausgeben(); };
    temperatur_.relaisAusgabe = [this] { ausgabe_.ausgeben(); };
    // The end of every temperature tick: a reading came (a resumed brew waited for it).
    temperatur_.einstellungenSpeichern = [this] {
        sicherung_.speichern();
        bp_.MessungAbwarten = false;
    };
    verbindePasswortschutz(einst_, passwortschutz_);
    prozess_.haken.automatikansicht.verbinden([this] { hand_.AutomatischeAnsicht(); });
    prozess_.haken.gestoppt.verbinden([this] { hand_.knoepfeZuruecksetzen(); });
    prozess_.haken.gestoppt.verbinden([this] { selbst_.abbrechen("Stop"); });
    prozess_.haken.gestartet.verbinden([this] { selbst_.abbrechen("der Brauvorgang beginnt"); });
    prozess_.haken.rezeptGeladen.verbinden([this](const std::string& name) {
        titel_.setzeRezeptname(name);
        titel_.titelSetzen();
    });
    // A queued recipe that is corrupt is told and skipped: the queue brews what was queued.
    prozess_.haken.rezeptLaden = [this](const std::string& datei) {
        const bool gut = rezepte_.rezeptLaden(datei);
        rezepte_.einstellansichtZeigen();
        return gut;
    };
    ueberwachung_.simulation = [this] { return temperatur_.Simulation(); };
    ueberwachung_.temperaturquelle = [this] { return temperatur_.Temperaturquelle(); };
    // The watchdog waits for a new reading, not for any new line of the file.
    ueberwachung_.letzteTemperaturzeile = [this] { return temperatur_.LetzteMesszeile(); };
    temperatur_.lesefehlerGeaendert = [this](const std::string& grund) {
        if (grund.empty()) warnungen_.aufheben("Temperatur");
        else warnungen_.melden("Temperatur", "Temperaturdatei nicht lesbar: " + grund);
    };
    // A KBH plan became the rest program: "temp" as recipe, the plan and brew in the title,
    // the brew's name for its log.
    kbh_.importiert.verbinden([this](const KbhImport& i) {
        tabelle_.TypbilderZeigen();
        rezepte_.datei.clear();
        titel_.setzeRezeptname("temp");
        titel_.setzeImporttitel(Importtitelzusatz(i.art, i.Sudname), i.Sudname);
        titel_.titelSetzen();
    });
    // The Arduino link: its temperatures, the board's buttons, the telegram at the end.
    arduino_.temperaturAngenommen = [this](const std::string& t) {
        temperatur_.ArduinoTemperatur = t;
        ueberwachung_.ArduinoMesswertErhalten();
    };
    arduino_.befehle = {[this] { prozess_.Start(); }, [this] { prozess_.Pause(); }, [this] { prozess_.Stop(); }};
    sicherung_.arduinoAdresseAnwenden = [this] { arduino_.AdresseAnwenden(); };
    ablauf_.ausgaengeAus.verbinden([this] { arduino_.StatusSenden(); });
    ablauf_.ausgaengeAus.verbinden([this] {
        selbst_.abbrechen("Programmende");
        brauerruf_.programmEnde();
        stillstand_.programmEnde();
        waechter_.abschied();
    });
    ausgabe_.vorAusgabe = [this] { waechter_.vorAusgabe(); };
    waechter_.stillstand = [this](int sekunden) { stillstand_.melden(sekunden); };
    waechter_.parallelport = [this] {
        const auto* lpt = dynamic_cast<const LPTAusgabe*>(&ausgabe_.kanal(Kanal::LPT));
        return lpt ? std::pair<int, uint64_t>{lpt->descriptor(), lpt->verbindungen()} : std::pair<int, uint64_t>{-1, 0};
    };
    // The rest table shows its settings view at every start and after loading a recipe or
    // an import; a new rest takes the stirrer options of the import page.
    prozess_.haken.einstellansichtZeigen.verbinden([this] { rasteditor_.EinstellansichtZeigen(); });
    rezepte_.einstellansichtZeigen.verbinden([this] { rasteditor_.EinstellansichtZeigen(); });
    kbh_.einstellansichtZeigen.verbinden([this] { rasteditor_.EinstellansichtZeigen(); });
    rasteditor_.einfuegevorgaben = [this] { return kbh_.einfuegevorgaben(); };
    // DigiTemp and the sensor scripts, the devices at the end.
    temperatur_.sensorbatchNeustart = [this] { digitemp_.SensorbatchNeustart(); };
    temperatur_.digitempNeustart = [this] { digitemp_.Neustart(); };
    temperatur_.digitempStopp = [this] { digitemp_.Stopp(); };
    temperatur_.digitempAbfrage = [this] { digitemp_.AbfrageGleich(); };
    ablauf_.haken.sensorAutostart = [this] { digitemp_.Autostart(); };
    ablauf_.haken.sensorskripteBeenden = [this] { digitemp_.Beenden(); };
    ablauf_.haken.iowarriorSchliessen = [this] { treiber_.IOWarriorSchliessen(); };
    // A smart plug that cannot confirm its own auto-off is named in the red label.
    treiber_.steckdosenwarnung = [this](const std::string& grund, const std::string& text) {
        if (text.empty()) warnungen_.aufheben(grund);
        else warnungen_.melden(grund, text);
    };
    zeitstart_.sensorStarten = [this](int n) { digitemp_.SensorbatchStarten(n); };
    ueberwachung_.gewarnt.verbinden([this](const std::string& text) {
        fern_.push().senden({"Warnung", text, 4, "warning"});
    });
    fern_.logpfad = [this] { return braulog_.pfad(); };
    fern_.brauerrufBeantworten = [this](int ergebnis) { return brauerruf_.beantworten(ergebnis); };
    bedienung_.fensterEintragen("Timer", zeitstart_);
    bedienung_.fensterEintragen("Multistart", multistart_);
    // The log viewer refreshes on every page change, at start-up and after a reset.
    ablauf_.haken.hauptseiteGewechselt.verbinden([this] { logansicht_.Auffrischen(); });
}

// The settings view comes after the start-up rest program, so the labels show its names.
void Sudlino::hochfahren() {
    startAbgebrochen_ = !ablauf_.Programmstart();
    if (startAbgebrochen_) return;
    // The guardian's report stands first in the question to go on, or alone without one.
    const auto notaus = NotabschaltungNehmen(inst_);
    rasteditor_.EinstellansichtZeigen();
    if (!journal_.Anbieten(notaus) && notaus) meldungen_.hinweis(*notaus);
    zeitstart_.Wiederaufnehmen();
}

bool Sudlino::hauptseiteGewaehlt(Steuer seite) {
    const auto h = hauptseite(seite);
    if (!h) return false;
    anzeige_.setzeText(Steuer::PageControl1, std::string(h->titel));
    ablauf_.haken.hauptseiteGewechselt();
    befehle_.klick(seite);
    return true;
}

// A settings control leads to its line; every other control to its own action.
bool Sudlino::feldVerlassen(Steuer s) {
    if (const auto* f = einstellungsfeld(s)) return einst_.reagieren(f->zeile, Anlass::Verlassen);
    return befehle_.verlassen(s);
}

bool Sudlino::wertGeaendert(Steuer s) {
    const auto* f = einstellungsfeld(s);
    return f && einst_.reagieren(f->zeile, Anlass::Aenderung);
}

bool Sudlino::einstellungEingeben(int zeile, std::string_view dateiwert) {
    // The file's coding undone as a reading does it, without a reading's reactions.
    Einstellungen probe;
    if (!probe.anwenden(zeile, dateiwert)) return false;
    std::string wert = probe.wert(zeile);
    const auto& felder = einstellungsfelder();
    const auto f = std::find_if(felder.begin(), felder.end(), [zeile](const auto& e) { return e.zeile == zeile; });
    if (f == felder.end()) {
        einst_.setzeWert(zeile, std::move(wert));
        return true;
    }
    switch (f->art) {
        case Feldart::Kaestchen:
            setzeFeldwert(einst_, *f, std::move(wert));
            if (!wertGeaendert(f->name)) klick(f->name);
            break;
        case Feldart::Auswahl:
        case Feldart::EditierbareAuswahl:
            setzeFeldwert(einst_, *f, std::move(wert));
            wertGeaendert(f->name);
            break;
        case Feldart::Feld:
        case Feldart::Passwortfeld:
            setzeFeldwert(einst_, *f, std::move(wert));
            wertGeaendert(f->name);
            feldVerlassen(f->name);
            break;
        case Feldart::Schieber: positionGeaendert(f->name, probe.position(zeile)); break;
    }
    return true;
}

bool Sudlino::positionGeaendert(Steuer s, int position) {
    if (const auto* f = einstellungsfeld(s); f && f->art == Feldart::Schieber) {
        einst_.setzeWert(f->zeile, std::to_string(position));
        anzeige_.setzeWert(s, position);
        einst_.reagieren(f->zeile, Anlass::Aenderung);
        return true;
    }
    return befehle_.position(s, position);
}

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

void Sudlino::rezeptUebernehmen(const std::filesystem::path& pfad) {
    RezeptLaden(pfad, plan_);
    rezepte_.datei = pfad;
    tabelle_.TypbilderZeigen();
    rasteditor_.EinstellansichtZeigen();
    titel_.setzeRezeptname(Rezeptname(pfad.generic_string()));
    titel_.titelSetzen();
}

std::filesystem::path Sudlino::temperaturdatei() const {
    return inst_.pfad("Temperatur\\" + temperatur_.Temperaturdatei());
}

Timer& Sudlino::timer(std::string_view name) const {
    if (Timer* t = schleife_.timer(name)) return *t;
    throw std::out_of_range("kein Timer " + std::string(name));
}

}  // namespace sudlino
