#pragma once
// The object that owns everything: the records that exist once (rest plan, process,
// outputs, settings), the timers and the parts, wired together. The window (Qt) and
// the dry run (simulator) drive it by control names.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/anzeige.h"
#include "base/brauerrufdialog.h"
#include "base/dateidialoge.h"
#include "base/dialoge.h"
#include "base/installation.h"
#include "base/meldungen.h"
#include "base/schleife.h"
#include "base/uhr.h"
#include "core/aktoren.h"
#include "core/brauerruf.h"
#include "core/brauprozess.h"
#include "core/einstellungen.h"
#include "core/prozess.h"
#include "core/rastplan.h"
#include "core/regelung.h"
#include "core/ueberwachung.h"
#include "io/outputs/handsteuerung.h"
#include "io/outputs/relaisausgabe.h"
#include "io/temperature/temperatureingang.h"
#include "persist/passwortschutz.h"
#include "ui/einstellungsseiten.h"
#include "ui/einstellungssicherung.h"
#include "ui/programmstart.h"
#include "ui/prozessansicht.h"
#include "ui/rezeptbefehle.h"

namespace sudlino {

// A value the user edits, bound to a control by name.
struct Feldbindung {
    enum class Art { Text, Flag, Auswahl };  // Auswahl: the value is the entry index as text
    Steuer name;
    Art art;
    std::function<std::string()> lesen;
    std::function<void(const std::string&)> schreiben;
};

class Sudlino {
public:
    static constexpr const char* Version = "V 1.64";

    Sudlino(Schleife& schleife, const Uhr& uhr, Dialoge& dialoge, std::filesystem::path installation);
    Sudlino(const Sudlino&) = delete;
    Sudlino& operator=(const Sudlino&) = delete;

    // Start-up: first temperature tick, outputs off, timers running.
    void hochfahren();
    // The brewer refused to restore corrupt settings at start-up: the program ends.
    bool startAbgebrochen() const { return startAbgebrochen_; }
    // Close request: asks first; true when the program may end (outputs are off then).
    bool beenden();

    // User events by control; false when the control means nothing here.
    bool klick(Steuer s);
    bool feldVerlassen(Steuer s);
    bool doppelklick(Steuer s);
    // Slider and up-down positions (TrackBar1, UpDown2).
    bool positionGeaendert(Steuer s, int position);
    // A settings control got a new value (already written into einst); runs its apply operation.
    bool wertGeaendert(Steuer s);
    // The same by control name (window, dry run); false also for a name not in the catalogue.
    bool klick(std::string_view name);
    bool feldVerlassen(std::string_view name);
    bool doppelklick(std::string_view name);
    bool positionGeaendert(std::string_view name, int position);
    bool wertGeaendert(std::string_view name);
    // The settings page control PageControl2 shows the page with this title.
    void seitenwechsel(std::string_view seite);

    const std::vector<Feldbindung>& felder() const { return felder_; }
    const Feldbindung* feld(Steuer name) const;

    // The brewer-call dialog; without one every call is confirmed at once.
    void setzeBrauerrufdialoge(Brauerrufdialoge& d) { brauerruf.setzeDialoge(d); }
    // The recipe file dialogs; without them every dialog is cancelled.
    void setzeDateidialoge(Dateidialoge& d) { rezeptbefehle.setzeDialoge(d); }

    // The window title and the taskbar title.
    std::string fenstertitel() const;
    std::string taskleistentitel() const { return anzeige.text(Steuer::Taskleiste); }
    void titelSetzen();

    std::string Rezeptname = "noname";

    // A timer of any module by name; an unknown name is a programming error.
    Timer& timer(std::string_view name) const;

    Installation inst;
    Anzeige anzeige;
    Rastplan plan;
    Brauprozess bp;
    Messwerte mw;
    Aktoren aktoren;
    Einstellungen einst;
    Passwortschutz passwortschutz;
    Fensterlage fenster;
    Meldungen meldungen;
    Regelung regelung;
    Temperatureingang temperatur;
    Prozess prozess;
    Prozessansicht prozessansicht;
    RelaisAusgabe relaisausgabe;
    Handsteuerung handsteuerung;
    Brauerruf brauerruf;
    Ueberwachung ueberwachung;
    Timer StartTimer;  // once, half a second after start-up: the sensor batch autostart
    Fenstergroesse fenstergroesse;
    Funktionsdialog funktionsdialog;
    Programmhaken programmhaken;
    Einstellungssicherung einstellungssicherung{inst, einst, relaisausgabe, anzeige};
    Rezeptbefehle rezeptbefehle{*this};

private:
    void anfangszustand();
    void verdrahten();
    void felderAnlegen();
    void nachEinstellung(int zeile);

    Schleife& schleife_;
    std::vector<Feldbindung> felder_;
    bool startAbgebrochen_ = false;
};

}  // namespace sudlino
