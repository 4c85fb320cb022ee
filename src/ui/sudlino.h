#pragma once
// The program: the records that exist once (rest plan, process, outputs, settings) and
// the modules, made and connected to each other. The window (Qt) and the dry run reach
// it by control, and each through its own face for the few parts it shows or drives.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "ui/fenstersicht.h"
#include "ui/geraete.h"
#include "ui/trockenlaufsicht.h"

namespace sudlino {

enum class Steuer : uint16_t;
class Dialoge;
class Schleife;
class Uhr;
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
    // A settings line given as the file writes it (flags "1"/"0", entries by their text,
    // spaces as "€€€" where the line codes them), then entered as the brewer enters it in
    // its control: a check box clicked, an entry chosen, a field typed and left, a slider
    // moved, each with that control's reactions. A line without a control (the function
    // names) takes the value only. False, nothing changed, for a value the file could not
    // hold either.
    bool einstellungEingeben(int zeile, std::string_view dateiwert);
    // The settings page control PageControl2 shows the page with this title.
    void seitenwechsel(std::string_view seite);

    // The parts the window binds and serves, and those the dry run drives and watches;
    // tests reach every part through their own access.
    Fenstersicht& fenster();
    const Fenstersicht& fenster() const;
    Trockenlaufsicht& trockenlauf();
    const Trockenlaufsicht& trockenlauf() const;

private:
    friend struct test::Testzugang;
    void verdrahten();

    std::unique_ptr<Sudlinoteile> teile_;
    Sudlinoteile& t_;
    Fenstersicht fenster_;
    Trockenlaufsicht trockenlauf_;
    bool startAbgebrochen_ = false;
};

}  // namespace sudlino
