#pragma once
// What a seed of the fault brews draws: a recipe, settings, a kettle, the clock, the
// brewer's clicks and close requests, the faults of sensor, files and disk with their
// time windows, and the damage done to the settings or the recipe before the start. The
// same seed gives the same plan on every machine.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/datumzeit.h"
#include "core/rastplan.h"
#include "sim/kessel.h"
#include "sim/simoptionen.h"
#include "sim/stoergeraete.h"

namespace sudlino {

enum class Stoerart {
    SensorStumm,    // nothing is written
    SensorMuell,    // texts that are no number
    Sensor85,       // the sensor's power-on value "85.0"
    SensorAbsurd,   // numbers no sensor reports
    SensorFlut,     // 150 lines a second
    DateiOrdner,    // the temperature file replaced by a folder …
    DateiFifo,      // … by a FIFO …
    DateiGeraet,    // … by a link to /dev/zero
    SetupGesperrt,  // "Setup\Setup.txt" cannot be written (permission)
    PlatteVoll,     // no file can be written, the sensor cannot append either
    // The devices beside the kettle (each drawn only where the brew uses it).
    KarteAbgezogen,         // the USB relay card unplugged mid-brew
    RelaisIgnoriertAus,     // its relays take "on" but not "off"
    SteckdoseIgnoriertAus,  // a smart plug stays on and says so
    SteckdoseMeldetEin,     // a smart plug reports "on" while it is off
    SteckdoseStumm,         // the plugs never answer
    SkriptHaengt,           // the switch scripts started meanwhile never end
    ArduinoFlut,            // the board sends 150 telegrams a second
    FremdeDatagramme,       // another host sends telegrams and commands
    LogPlatteVoll,          // the brew log's disk is full
    Uhrsprung,              // the wall clock is set by hours (a time server)
    Sommerzeit,             // summer time begins or ends
    ProgrammSteht,  // the program stands still (its loop runs no event), its guardian watches
    ProgrammStirbt, // the program dies at `von` (killed, crashed): only its guardian acts
};

struct Stoerfenster {
    int64_t von = 0, bis = 0;  // seconds of the run, bis excluded
    Stoerart art = Stoerart::SensorStumm;
    int64_t schritt = 0;       // ms the wall clock is set by (Uhrsprung, Sommerzeit)
};

// Damage to a file before the program starts.
enum class Vorschaden { Keiner, Gekuerzt, Nul, Binaer, Utf16, Leer, Fehlt, Fifo, Geraet, Riesig, Ordner, Ueberlauf };

struct Stoerplan {
    uint64_t samen = 0;
    Rastplan rezept;            // loaded with "Laden" in the first second
    Vorschaden rezeptschaden = Vorschaden::Keiner;
    Vorschaden setupschaden = Vorschaden::Keiner;  // Save.txt is the good copy
    bool wiederherstellen = true;  // the answer to "Einstellungen korrupt, …"
    std::vector<Simeinstellung> einstellungen;  // by line number, as --setze
    Kesselparameter kessel;
    Geraetewahl geraete;  // switched and read beside the kettle model
    uint32_t tickStart = 0;
    DatumZeit startDatum;
    std::vector<Simaktion> aktionen;  // in time order; the last is the close request at `ende`
    std::vector<Stoerfenster> stoerungen;
    int64_t ende = 0;  // the brewer closes the program (and answers OK)
};

Stoerplan zieheStoerplan(uint64_t samen);

// The fault as the trace names it.
std::string_view stoertext(Stoerart a);
std::string_view schadenstext(Vorschaden v);

// The bytes of a damaged copy of `gut` (for the kinds that are a file at all).
std::string beschaedigt(Vorschaden v, const std::string& gut);

}  // namespace sudlino
