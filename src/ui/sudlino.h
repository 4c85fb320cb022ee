#pragma once
// The program: the records that exist once (rest plan, process, outputs, settings) and
// the modules, made and connected to each other. The window (Qt) and the dry run reach
// it by control and through the few parts they show or bind.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/sudlinoteile.h"

namespace sudlino {

namespace test {
struct Testzugang;
}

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
    bool laeuftBereits() const { return t_.ablauf.laeuftBereits(); }
    // Close request: asks first; true when the program may end (outputs are off then).
    bool beenden() { return t_.ablauf.beenden(); }
    // The end without a question (a signal, a fatal error): outputs off and delivered.
    void abschalten() { t_.ablauf.Abschalten(); }

    // User events by control; false when the control means nothing here.
    bool klick(Steuer s) { return t_.befehle.klick(s); }
    bool feldVerlassen(Steuer s);
    bool doppelklick(Steuer s) { return t_.befehle.doppelklick(s); }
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
    bool tippen(Steuer s, std::string text) { return t_.werte.tippen(s, std::move(text)); }
    // How the data controls of such modules read and take their values.
    const Steuerwerte& steuerwerte() const { return t_.werte; }
    // A settings line given as the file writes it (flags "1"/"0", entries by their text,
    // spaces as "€€€" where the line codes them), then entered as the brewer enters it in
    // its control: a check box clicked, an entry chosen, a field typed and left, a slider
    // moved, each with that control's reactions. A line without a control (the function
    // names) takes the value only. False, nothing changed, for a value the file could not
    // hold either.
    bool einstellungEingeben(int zeile, std::string_view dateiwert);
    // The settings page control PageControl2 shows the page with this title.
    void seitenwechsel(std::string_view seite) { t_.seiten.EinstellungsseiteGewechselt(seite); }

    // The rest table's fields, bound to the rest plan.
    const std::vector<Feldbindung>& felder() const { return t_.tabelle.felder(); }
    // The windows beside the main one and the pseudo-names a script reaches by name.
    Bedienung& bedienung() { return t_.bedienung; }
    const Bedienung& bedienung() const { return t_.bedienung; }
    const Feldbindung* feld(Steuer name) const { return t_.tabelle.feld(name); }

    // The brewer-call dialog; without one every call is confirmed at once.
    void setzeBrauerrufdialoge(Brauerrufdialoge& d) { t_.brauerruf.setzeDialoge(d); }
    // The file dialogs (recipes, the KBH page, the brew logs); without them every dialog
    // is cancelled.
    void setzeDateidialoge(Dateidialoge& d) { t_.dialogplatzierung.setzeZiel(d); }
    // Moves the file and print dialogs beside the window once they are open.
    Dialogplatzierung& dialogplatzierung() { return t_.dialogplatzierung; }
    // The alarm sound (start looping / stop).
    void setzeAlarmton(std::function<void(bool)> ton) { t_.regelung.schalt.alarmton = std::move(ton); }

    std::string fenstertitel() const { return t_.titel.fenstertitel(); }
    std::string taskleistentitel() const { return t_.anzeige.text(Steuer::Taskleiste); }
    const std::string& rezeptname() const { return t_.titel.rezeptname(); }
    // A recipe file into the rest table and the title (the dry run's --rezept).
    void rezeptUebernehmen(const std::filesystem::path& pfad);

    // What the window shows and binds, and what the dry run reads.
    Anzeige& anzeige() { return t_.anzeige; }
    const Anzeige& anzeige() const { return t_.anzeige; }
    Einstellungen& einstellungen() { return t_.einst; }
    const Einstellungen& einstellungen() const { return t_.einst; }
    const Installation& installation() const { return t_.inst; }
    Programmhaken& programmhaken() { return t_.ablauf.haken; }
    Fensterlage& fensterlage() { return t_.fenster; }
    Einstellungsseiten& einstellungsseiten() { return t_.seiten; }
    KbhSeite& kbhseite() { return t_.kbh; }
    RelaisAusgabe& relaisausgabe() { return t_.relaisausgabe; }
    // The Arduino link: its protocol for Memo1, and its devices, which only the real
    // program switches on.
    Arduinoanbindung& arduino() { return t_.arduino; }
    // The page "Log Auswertung" without its widgets.
    LogAnsicht& logansicht() { return t_.logansicht; }
    const LogAnsicht& logansicht() const { return t_.logansicht; }
    const Brauprozess& prozesszustand() const { return t_.bp; }
    const Messwerte& messwerte() const { return t_.mw; }
    const Rastplan& rastplan() const { return t_.plan; }
    const Aktoren& aktoren() const { return t_.aktoren; }
    // The windows "Timer-Steuerung" and "Multistart".
    Zeitstart& zeitstart() { return t_.zeitstart; }
    Multistartfenster& multistart() { return t_.multistart; }
    // Placement and scale of the dialogs and windows beside the main window.
    const Meldungen& meldungen() const { return t_.meldungen; }
    // The temperature file in use.
    std::filesystem::path temperaturdatei() const;
    // The writers of "Setup\Setup.txt" and of the temperature file, where a dry run puts a
    // full disk.
    Einstellungssicherung& einstellungssicherung() { return t_.einstellungssicherung; }
    Temperatureingang& temperatureingang() { return t_.temperatur; }
    BrauLog& braulog() { return t_.braulog; }
    // Where the switching channels tell the brewer (a dry run's switch scripts).
    Meldungen& meldungen() { return t_.meldungen; }
    // The guardian process (started only once its program is set, before the first send).
    Waechteranbindung& waechter() { return t_.waechter; }
    const Stillstandsfrage& stillstandsfrage() const { return t_.stillstand; }
    // Remote access from the LAN; the owner sets the state line and allows the server.
    Fernzugriff& fernzugriff() { return t_.fern; }
    // A timer of any module by name; an unknown name is a programming error.
    Timer& timer(std::string_view name) const;

private:
    friend struct test::Testzugang;
    void verdrahten();

    Sudlinoteile t_;
    bool startAbgebrochen_ = false;
};

}  // namespace sudlino
