#pragma once
// The command line of the dry run, read into plain values. Reading checks the form
// of every option; what needs the program (settings keys, the recipe) is checked
// by the simulator.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/bedienung.h"
#include "base/befehlszeile.h"
#include "base/datumzeit.h"
#include "sim/kessel.h"

namespace sudlino {

// The command of the window's close request ("Programm wirklich beenden?"): OK ends the
// program and the run.
inline constexpr std::string_view Schliessbefehl = "schliessen";

// A scripted click: in the middle of its second, on a control of the window; with a
// position, the control (a scroll bar, a list) is set to it instead.
struct Simaktion {
    int64_t sekunde = 0;
    std::string befehl;
    std::string steuerelement;  // for S: commands with its window's name before a dot
    // S:klick, S:text, S:wahl: the action by control name, the text typed or the entry chosen.
    std::optional<Handlung> bedienung;
    std::string wert;
};

// A scripted dialog answer: every dialog whose text contains `text` gets `code`,
// after `warten` virtual seconds during which the program runs on.
struct Simantwort {
    std::string text;
    int code = 1;
    int64_t warten = 0;
};

// One brewer-call dialog as the brewer handles it: he waits, then presses a button.
struct Brauerschritt {
    int64_t warten = 0;
    std::string knopf;  // ok, alarm, ruehrwerk, heizung
    int code = 6;
};

struct Simeinstellung {
    std::string schluessel;  // key or line number as given
    std::string wert;
};

// A point of the piecewise-linear temperature.
struct Temperaturpunkt {
    int64_t sekunde = 0;
    double wert = 0.0;
};

// From this second on the temperature file gets this text.
struct Temperaturtext {
    int64_t sekunde = 0;
    std::string text;
};

struct Simoptionen {
    static constexpr int64_t hoechstdauer = 48 * 3600;

    bool hilfe = false;
    std::optional<std::string> rezept;
    // The installation to run on; without it a fresh factory installation in a
    // temporary folder.
    std::optional<std::string> verzeichnis;
    std::optional<std::string> versionsserver;  // base URL of the version page
    std::vector<Simeinstellung> einstellungen;
    std::vector<Temperaturpunkt> temperatur;
    std::optional<std::string> temperaturdatei;
    std::vector<Simaktion> aktionen;
    std::vector<Simantwort> antworten;
    std::optional<Kesselparameter> kessel;   // the kettle model instead of a script
    std::optional<int64_t> sensorStumm;      // from this second no more temperature lines
    std::optional<std::vector<Brauerschritt>> brauer;
    std::optional<int64_t> dauer;  // nothing: until the process has stopped, plus one second
    // At the start of this second the run ends as a kill would: no close request, no
    // outputs switched off, nothing tidied away (the journal stays for a second run).
    std::optional<int64_t> abbruchBei;
    std::vector<std::string> beobachte;  // controls and pseudo-names in every state line
    std::vector<std::string> dateien;    // the answers of the file dialogs, in order
    uint32_t tickStart = 0;
    DatumZeit startDatum{2026, 1, 1, 8, 0, 0, 0};
    bool eigeneUhr = false;  // --tick-start or --start-datum given
    // At the wall clock's pace on the real loop; with `geraete` the channels, DigiTemp and
    // the sensor scripts of the settings are real (only together with `echtzeit`).
    bool echtzeit = false;
    bool geraete = false;
    // The seed of a fault brew: recipe, kettle, clicks and faults are drawn from it and the
    // invariants are checked after every event (only --beobachte goes with it).
    std::optional<uint64_t> stoerungen;
    // The measure of the regulation on this kettle preset, for every heater mode (or the
    // one of `modus`), at the factory values and with `suche` at the best a sweep finds.
    std::optional<std::string> regelguete;
    std::optional<std::string> modus;
    bool suche = false;
    // Whether the run writes the temperature file itself: not in a run with real devices
    // that names no temperature and no kettle (the installation's sensor writes it).
    bool temperaturSchreiben() const { return !geraete || !temperatur.empty() || temperaturdatei || kessel; }
};

// "klick", "text", "wahl" of an S: command.
std::string_view handlungsname(Handlung h);

// The control a command clicks; nothing for an unknown command.
std::optional<std::string_view> steuerelementFuer(std::string_view befehl);
// The commands in table order (for the help text).
std::vector<std::string_view> befehle();

// The result of a brewer-call button by its name; nothing for an unknown name.
std::optional<int> brauerknopf(std::string_view name);

// Reads the arguments (without the program name). On a bad option: nothing, and
// `fehler` says why.
// The forms of the options, for the shared checks of the command line.
Programmaufruf simaufruf();

std::optional<Simoptionen> leseSimoptionen(const std::vector<std::string>& argumente, std::string& fehler);

// "S:V,S:V,…" → points in rising seconds; "S;TEXT" lines → texts in rising seconds.
std::optional<std::vector<Temperaturpunkt>> leseTemperaturpunkte(std::string_view text, std::string& fehler);
std::optional<std::vector<Temperaturtext>> leseTemperaturtexte(const std::vector<std::string>& zeilen,
                                                               std::string& fehler);

extern const char* const Simhilfe;

}  // namespace sudlino
