#pragma once
// The program: the records that exist once (rest plan, process, outputs, settings) and
// the modules, made and connected to each other. The window (Qt) and the dry run reach
// it by control and through the few parts they show or bind.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/anzeige.h"
#include "base/bedienung.h"
#include "base/brauerrufdialog.h"
#include "base/dateidialoge.h"
#include "base/dialoge.h"
#include "base/installation.h"
#include "base/meldungen.h"
#include "base/schleife.h"
#include "base/steuerbefehle.h"
#include "base/steuerwerte.h"
#include "base/uhr.h"
#include "base/warnanzeige.h"
#include "core/aktoren.h"
#include "core/brauerruf.h"
#include "core/brauprozess.h"
#include "core/einstellungen.h"
#include "core/prozess.h"
#include "core/rastplan.h"
#include "core/regelung.h"
#include "core/selbsteinstellung.h"
#include "core/ueberwachung.h"
#include "io/arduino/arduinoanbindung.h"
#include "base/programmstarter.h"
#include "io/outputs/ausgabetreiber.h"
#include "io/outputs/handsteuerung.h"
#include "io/outputs/relaisausgabe.h"
#include "io/temperature/digitemp.h"
#include "io/temperature/temperatureingang.h"
#include "fern/fernzugriff.h"
#include "kbh/kbhseite.h"
#include "log/braulog.h"
#include "log/logansicht.h"
#include "persist/passwortschutz.h"
#include "ui/batchanzeige.h"
#include "ui/dialogplatzierung.h"
#include "ui/brauzustandsjournal.h"
#include "ui/einstellungsseiten.h"
#include "ui/einstellungssicherung.h"
#include "ui/fenstertitel.h"
#include "ui/programmablauf.h"
#include "ui/prozessansicht.h"
#include "ui/rasteditor.h"
#include "ui/rasttabelle.h"
#include "ui/rezeptbefehle.h"
#include "ui/multistart.h"
#include "ui/zeitstart.h"
#include "waechter/stillstandsfrage.h"
#include "waechter/waechteranbindung.h"

namespace sudlino {

namespace test {
struct Testzugang;
}

// Whether the program reaches devices: relay cards, parallel port, smart plugs, scripts,
// DigiTemp. Never in a virtual-time dry run.
enum class Geraete { Keine, Echt };

class Sudlino {
public:
    Sudlino(Schleife& schleife, const Uhr& uhr, Dialoge& dialoge, std::filesystem::path installation,
            Geraete geraete = Geraete::Keine);
    Sudlino(const Sudlino&) = delete;
    Sudlino& operator=(const Sudlino&) = delete;

    // Start-up: first temperature tick, outputs off, timers running.
    void hochfahren();
    // The brewer refused to restore corrupt settings at start-up, or another program
    // runs on this installation (laeuftBereits): the program ends.
    bool startAbgebrochen() const { return startAbgebrochen_; }
    bool laeuftBereits() const { return ablauf_.laeuftBereits(); }
    // Close request: asks first; true when the program may end (outputs are off then).
    bool beenden() { return ablauf_.beenden(); }
    // The end without a question (a signal, a fatal error): outputs off and delivered.
    void abschalten() { ablauf_.Abschalten(); }

    // User events by control; false when the control means nothing here.
    bool klick(Steuer s) { return befehle_.klick(s); }
    bool feldVerlassen(Steuer s);
    bool doppelklick(Steuer s) { return befehle_.doppelklick(s); }
    // Slider and up-down positions (TrackBar1, UpDown2, the alarm sliders).
    bool positionGeaendert(Steuer s, int position);
    // A settings control got a new value (already written into the settings); runs its
    // reaction.
    bool wertGeaendert(Steuer s);
    // The same by control name (window, dry run); false also for a name not in the catalogue.
    bool klick(std::string_view name);
    bool feldVerlassen(std::string_view name);
    bool doppelklick(std::string_view name);
    bool positionGeaendert(std::string_view name, int position);
    bool wertGeaendert(std::string_view name);
    // A page of PageControl1 was chosen (its tab clicked): the page control names it, the
    // log viewer refreshes, and the page's own refresh runs (KBH). False for no such page.
    bool hauptseiteGewaehlt(Steuer seite);
    // Text typed into a field whose module keeps its value (Edit91); false for any other.
    bool tippen(Steuer s, std::string text) { return werte_.tippen(s, std::move(text)); }
    // How the data controls of such modules read and take their values.
    const Steuerwerte& steuerwerte() const { return werte_; }
    // A settings line given as the file writes it (flags "1"/"0", entries by their text,
    // spaces as "€€€" where the line codes them), then entered as the brewer enters it in
    // its control: a check box clicked, an entry chosen, a field typed and left, a slider
    // moved, each with that control's reactions. A line without a control (the function
    // names) takes the value only. False, nothing changed, for a value the file could not
    // hold either.
    bool einstellungEingeben(int zeile, std::string_view dateiwert);
    // The settings page control PageControl2 shows the page with this title.
    void seitenwechsel(std::string_view seite) { seiten_.EinstellungsseiteGewechselt(seite); }

    // The rest table's fields, bound to the rest plan.
    const std::vector<Feldbindung>& felder() const { return tabelle_.felder(); }
    // The windows beside the main one and the pseudo-names a script reaches by name.
    Bedienung& bedienung() { return bedienung_; }
    const Bedienung& bedienung() const { return bedienung_; }
    const Feldbindung* feld(Steuer name) const { return tabelle_.feld(name); }

    // The brewer-call dialog; without one every call is confirmed at once.
    void setzeBrauerrufdialoge(Brauerrufdialoge& d) { brauerruf_.setzeDialoge(d); }
    // The file dialogs (recipes, the KBH page, the brew logs); without them every dialog
    // is cancelled.
    void setzeDateidialoge(Dateidialoge& d) { dialogplatzierung_.setzeZiel(d); }
    // Moves the file and print dialogs beside the window once they are open.
    Dialogplatzierung& dialogplatzierung() { return dialogplatzierung_; }
    // The alarm sound (start looping / stop).
    void setzeAlarmton(std::function<void(bool)> ton) { regelung_.schalt.alarmton = std::move(ton); }

    std::string fenstertitel() const { return titel_.fenstertitel(); }
    std::string taskleistentitel() const { return anzeige_.text(Steuer::Taskleiste); }
    const std::string& rezeptname() const { return titel_.rezeptname(); }
    // A recipe file into the rest table and the title (the dry run's --rezept).
    void rezeptUebernehmen(const std::filesystem::path& pfad);

    // What the window shows and binds, and what the dry run reads.
    Anzeige& anzeige() { return anzeige_; }
    const Anzeige& anzeige() const { return anzeige_; }
    Einstellungen& einstellungen() { return einst_; }
    const Einstellungen& einstellungen() const { return einst_; }
    const Installation& installation() const { return inst_; }
    Programmhaken& programmhaken() { return ablauf_.haken; }
    Fensterlage& fensterlage() { return fenster_; }
    Einstellungsseiten& einstellungsseiten() { return seiten_; }
    KbhSeite& kbhseite() { return kbh_; }
    RelaisAusgabe& relaisausgabe() { return ausgabe_; }
    // The Arduino link: its protocol for Memo1, and its devices, which only the real
    // program switches on.
    Arduinoanbindung& arduino() { return arduino_; }
    // The page "Log Auswertung" without its widgets.
    LogAnsicht& logansicht() { return logansicht_; }
    const LogAnsicht& logansicht() const { return logansicht_; }
    const Brauprozess& prozesszustand() const { return bp_; }
    const Messwerte& messwerte() const { return mw_; }
    const Rastplan& rastplan() const { return plan_; }
    const Aktoren& aktoren() const { return aktoren_; }
    // The windows "Timer-Steuerung" and "Multistart".
    Zeitstart& zeitstart() { return zeitstart_; }
    Multistartfenster& multistart() { return multistart_; }
    // Placement and scale of the dialogs and windows beside the main window.
    const Meldungen& meldungen() const { return meldungen_; }
    // The temperature file in use.
    std::filesystem::path temperaturdatei() const;
    // The writers of "Setup\Setup.txt" and of the temperature file, where a dry run puts a
    // full disk.
    Einstellungssicherung& einstellungssicherung() { return sicherung_; }
    Temperatureingang& temperatureingang() { return temperatur_; }
    BrauLog& braulog() { return braulog_; }
    // Where the switching channels tell the brewer (a dry run's switch scripts).
    Meldungen& meldungen() { return meldungen_; }
    // The guardian process (started only once its program is set, before the first send).
    Waechteranbindung& waechter() { return waechter_; }
    const Stillstandsfrage& stillstandsfrage() const { return stillstand_; }
    // Remote access from the LAN; the owner sets the state line and allows the server.
    Fernzugriff& fernzugriff() { return fern_; }
    Selbsteinstellung& selbsteinstellung() { return selbst_; }
    // A timer of any module by name; an unknown name is a programming error.
    Timer& timer(std::string_view name) const;

private:
    friend struct test::Testzugang;
    void verdrahten();

    Schleife& schleife_;
    Installation inst_;
    Anzeige anzeige_;
    Warnanzeige warnungen_;
    Steuerbefehle befehle_;
    Steuerwerte werte_;
    Bedienung bedienung_;
    Rastplan plan_;
    Brauprozess bp_;
    Messwerte mw_;
    Aktoren aktoren_;
    Einstellungen einst_;
    Passwortschutz passwortschutz_;
    Fensterlage fenster_;
    Meldungen meldungen_;
    Dialogplatzierung dialogplatzierung_;
    Regelung regelung_;
    Temperatureingang temperatur_;
    Prozess prozess_;
    Prozessansicht prozessansicht_;
    RelaisAusgabe ausgabe_;
    Handsteuerung hand_;
    Brauerruf brauerruf_;
    Ueberwachung ueberwachung_;
    Selbsteinstellung selbst_;
    Arduinoanbindung arduino_;
    Fenstertitel titel_;
    Rasttabelle tabelle_;
    Rasteditor rasteditor_;
    Einstellungsseiten seiten_;
    Einstellungssicherung sicherung_;
    Rezeptbefehle rezepte_;
    KbhSeite kbh_;
    BrauLog braulog_;
    LogAnsicht logansicht_;
    Programmablauf ablauf_;
    Zeitstart zeitstart_;
    Multistartfenster multistart_;
    Brauzustandsjournal journal_;
    Fernzugriff fern_;
    // The outside world: drivers of the switching channels, DigiTemp and sensor scripts.
    Programmstarter starter_;
    Batchanzeige batchanzeige_;
    Trockenstarter trocken_;
    Ausgabetreiber treiber_;
    Digitemp digitemp_;
    Waechteranbindung waechter_;
    Stillstandsfrage stillstand_;
    bool startAbgebrochen_ = false;
};

}  // namespace sudlino
