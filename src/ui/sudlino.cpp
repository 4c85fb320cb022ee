#include "ui/sudlino.h"

#include <stdexcept>

#include "persist/rezeptdatei.h"
#include "ui/anfangszustand.h"
#include "ui/einstellungsfelder.h"

namespace sudlino {

Sudlino::Sudlino(Schleife& schleife, const Uhr& uhr, Dialoge& dialoge, std::filesystem::path installation)
    : schleife_(schleife),
      inst_(std::move(installation)),
      warnungen_(anzeige_),
      meldungen_(
          dialoge, [this] { return fenster_; }, [this] { return einst_.wert(EZ::Fensterskalierungsfaktor); }),
      regelung_(schleife, aktoren_, anzeige_, einst_, bp_, mw_, plan_),
      temperatur_(schleife, inst_, einst_, mw_, plan_, bp_, anzeige_, meldungen_, befehle_),
      prozess_(schleife, plan_, bp_, mw_, einst_, aktoren_, regelung_, meldungen_, uhr, befehle_),
      prozessansicht_(prozess_, anzeige_, plan_, bp_, mw_, einst_, uhr, befehle_),
      ausgabe_(schleife, aktoren_, einst_, anzeige_),
      hand_(aktoren_, anzeige_, regelung_, bp_, einst_, befehle_),
      brauerruf_(schleife, plan_, bp_, einst_, regelung_, anzeige_, meldungen_, befehle_),
      ueberwachung_(schleife, bp_, mw_, aktoren_, einst_, regelung_, meldungen_, prozess_, brauerruf_),
      titel_(anzeige_, einst_),
      tabelle_(plan_, anzeige_, einst_, prozessansicht_),
      seiten_(einst_, anzeige_, meldungen_, aktoren_, hand_, prozessansicht_, befehle_),
      sicherung_(inst_, einst_, ausgabe_, warnungen_),
      rezepte_(plan_, inst_, meldungen_, titel_, tabelle_, brauerruf_, prozessansicht_, befehle_),
      ablauf_(schleife,
              Programmteile{inst_, {&brauerruf_.MessageTimer, &ueberwachung_.Ueberwachungstimer}, fenster_, einst_, sicherung_, meldungen_, anzeige_, aktoren_, ausgabe_, temperatur_,
                            seiten_, titel_, rezepte_},
              befehle_) {
    setzeAnfangszustand(anzeige_);
    verdrahten();
}

// What the modules tell each other.
void Sudlino::verdrahten() {
    regelung_.schalt.relaisAusgabe = [this] { ausgabe_.ausgeben(); };
    temperatur_.relaisAusgabe = [this] { ausgabe_.ausgeben(); };
    temperatur_.einstellungenSpeichern = [this] { sicherung_.speichern(); };
    verbindePasswortschutz(einst_, passwortschutz_);
    prozess_.haken.automatikansicht.verbinden([this] { hand_.AutomatischeAnsicht(); });
    prozess_.haken.gestoppt.verbinden([this] { hand_.knoepfeZuruecksetzen(); });
    prozess_.haken.rezeptGeladen.verbinden([this](const std::string& name) {
        titel_.setzeRezeptname(name);
        titel_.titelSetzen();
    });
    ueberwachung_.simulation = [this] { return temperatur_.Simulation(); };
    ueberwachung_.temperaturquelle = [this] { return temperatur_.Temperaturquelle(); };
    // The watchdog waits for a new reading, not for any new line of the file.
    ueberwachung_.letzteTemperaturzeile = [this] { return temperatur_.LetzteMesszeile(); };
    temperatur_.lesefehlerGeaendert = [this](const std::string& grund) {
        if (grund.empty()) warnungen_.aufheben("Temperatur");
        else warnungen_.melden("Temperatur", "Temperaturdatei nicht lesbar: " + grund);
    };
}

void Sudlino::hochfahren() { startAbgebrochen_ = !ablauf_.Programmstart(); }

// A settings control leads to its line; every other control to its own action.
bool Sudlino::feldVerlassen(Steuer s) {
    if (const auto* f = einstellungsfeld(s)) return einst_.reagieren(f->zeile, Anlass::Verlassen);
    return befehle_.verlassen(s);
}

bool Sudlino::wertGeaendert(Steuer s) {
    const auto* f = einstellungsfeld(s);
    return f && einst_.reagieren(f->zeile, Anlass::Aenderung);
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
