#pragma once
// The program: the records that exist once (rest plan, process, outputs, settings) and
// the modules, made and connected to each other. The window (Qt) and the dry run reach
// it by control and through the few parts they show or bind.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/geraete.h"

namespace sudlino {

enum class Steuer : uint16_t;
class Anzeige;
class Arduinoanbindung;
class Bedienung;
class BrauLog;
class Brauerrufdialoge;
class Dateidialoge;
class Dialoge;
class Dialogplatzierung;
class Einstellungen;
class Einstellungsseiten;
class Einstellungssicherung;
class Fernzugriff;
class Installation;
class KbhSeite;
class LogAnsicht;
class Meldungen;
class Multistartfenster;
class Rastplan;
class RelaisAusgabe;
class Schleife;
class Selbsteinstellung;
class Steuerwerte;
class Stillstandsfrage;
class Temperatureingang;
class Timer;
class Uhr;
class Waechteranbindung;
class Warnanzeige;
class Zeitstart;
struct Aktoren;
struct Brauprozess;
struct Feldbindung;
struct Fensterlage;
struct Messwerte;
struct Programmhaken;
struct Sudlinoteile;

namespace test {
struct Testzugang;
}

class Sudlino {
public:
    Sudlino(Schleife& schleife, const Uhr& uhr, Dialoge& dialoge, std::filesystem::path installation,
            Geraete geraete = Geraete::Keine);
    Sudlino(const Sudlino&) = delete;
    Sudlino& operator=(const Sudlino&) = delete;
    ~Sudlino();

    // Start-up: first temperature tick, outputs off, timers running.
    void hochfahren();
    // The brewer refused to restore corrupt settings at start-up, or another program
    // runs on this installation (laeuftBereits): the program ends.
    bool startAbgebrochen() const;
    bool laeuftBereits() const;
    // Close request: asks first; true when the program may end (outputs are off then).
    bool beenden();
    // The end without a question (a signal, a fatal error): outputs off and delivered.
    void abschalten();

    // User events by control; false when the control means nothing here.
    bool klick(Steuer s);
    bool feldVerlassen(Steuer s);
    bool doppelklick(Steuer s);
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
    bool tippen(Steuer s, std::string text);
    // How the data controls of such modules read and take their values.
    const Steuerwerte& steuerwerte() const;
    // A settings line given as the file writes it (flags "1"/"0", entries by their text,
    // spaces as "€€€" where the line codes them), then entered as the brewer enters it in
    // its control: a check box clicked, an entry chosen, a field typed and left, a slider
    // moved, each with that control's reactions. A line without a control (the function
    // names) takes the value only. False, nothing changed, for a value the file could not
    // hold either.
    bool einstellungEingeben(int zeile, std::string_view dateiwert);
    // The settings page control PageControl2 shows the page with this title.
    void seitenwechsel(std::string_view seite);

    // The rest table's fields, bound to the rest plan.
    const std::vector<Feldbindung>& felder() const;
    // The windows beside the main one and the pseudo-names a script reaches by name.
    Bedienung& bedienung();
    const Bedienung& bedienung() const;
    const Feldbindung* feld(Steuer name) const;

    // The brewer-call dialog; without one every call is confirmed at once.
    void setzeBrauerrufdialoge(Brauerrufdialoge& d);
    // The file dialogs (recipes, the KBH page, the brew logs); without them every dialog
    // is cancelled.
    void setzeDateidialoge(Dateidialoge& d);
    // Moves the file and print dialogs beside the window once they are open.
    Dialogplatzierung& dialogplatzierung();
    // The alarm sound (start looping / stop).
    void setzeAlarmton(std::function<void(bool)> ton);

    std::string fenstertitel() const;
    std::string taskleistentitel() const;
    const std::string& rezeptname() const;
    // A recipe file into the rest table and the title (the dry run's --rezept).
    void rezeptUebernehmen(const std::filesystem::path& pfad);

    // What the window shows and binds, and what the dry run reads.
    Anzeige& anzeige();
    const Anzeige& anzeige() const;
    Einstellungen& einstellungen();
    const Einstellungen& einstellungen() const;
    const Installation& installation() const;
    Programmhaken& programmhaken();
    Fensterlage& fensterlage();
    Einstellungsseiten& einstellungsseiten();
    KbhSeite& kbhseite();
    RelaisAusgabe& relaisausgabe();
    // The Arduino link: its protocol for Memo1, and its devices, which only the real
    // program switches on.
    Arduinoanbindung& arduino();
    // The page "Log Auswertung" without its widgets.
    LogAnsicht& logansicht();
    const LogAnsicht& logansicht() const;
    const Brauprozess& prozesszustand() const;
    const Messwerte& messwerte() const;
    const Rastplan& rastplan() const;
    const Aktoren& aktoren() const;
    // The windows "Timer-Steuerung" and "Multistart".
    Zeitstart& zeitstart();
    Multistartfenster& multistart();
    // Placement and scale of the dialogs and windows beside the main window.
    const Meldungen& meldungen() const;
    // The temperature file in use.
    std::filesystem::path temperaturdatei() const;
    // The writers of "Setup\Setup.txt" and of the temperature file, where a dry run puts a
    // full disk.
    Einstellungssicherung& einstellungssicherung();
    Temperatureingang& temperatureingang();
    BrauLog& braulog();
    // Where the switching channels tell the brewer (a dry run's switch scripts).
    Meldungen& meldungen();
    // The guardian process (started only once its program is set, before the first send).
    Waechteranbindung& waechter();
    const Stillstandsfrage& stillstandsfrage() const;
    // Remote access from the LAN; the owner sets the state line and allows the server.
    Fernzugriff& fernzugriff();
    Warnanzeige& warnungen();
    Selbsteinstellung& selbsteinstellung();
    // A timer of any module by name; an unknown name is a programming error.
    Timer& timer(std::string_view name) const;

private:
    friend struct test::Testzugang;
    void verdrahten();

    std::unique_ptr<Sudlinoteile> teile_;
    Sudlinoteile& t_;
    bool startAbgebrochen_ = false;
};

}  // namespace sudlino
