#pragma once
// Supervision of a running process: the heater check in every process tick (a
// temperature that falls while heating, or keeps rising while not heating) and the
// sensor watchdog (no new reading for a minute). Each pauses the process, sounds the
// alarm and warns; "Abbruch" switches that check off.
#include <cstdint>
#include <functional>
#include <string>

#include "base/meldungen.h"
#include "base/signal.h"
#include "core/aktoren.h"
#include "core/brauerruf.h"
#include "core/brauprozess.h"
#include "core/einstellungen.h"
#include "core/einstellungswert.h"
#include "core/prozess.h"
#include "core/regelung.h"

namespace sudlino {

class Ueberwachung {
public:
    static constexpr const char* AusfallText = "Heizung scheint ausgefallen zu sein!";
    static constexpr const char* DurchheizText = "Heizung scheint durchgehend zu heizen!";
    static constexpr const char* SensorText = "Seit min. 1 Minute kein neuer Temperaturmesswert!";

    Ueberwachung(Schleife& schleife, Brauprozess& bp, const Messwerte& mw, const Aktoren& aktoren,
                 Einstellungen& einst, Regelung& regelung, Meldungen& meldungen, Prozess& prozess,
                 Brauerruf& brauerruf);
    Ueberwachung(const Ueberwachung&) = delete;
    Ueberwachung& operator=(const Ueberwachung&) = delete;

    Timer Ueberwachungstimer;  // the sensor watchdog, once a minute

    void Heizungsueberwachung();  // start of every process tick
    void Sensorpruefung();        // Ueberwachungstimer

    // The Arduino link counts every temperature it accepts; the watchdog compares counts.
    void ArduinoMesswertErhalten() { ++arduinoMesswerte_; }
    // A supervision warning is shown (its text), for those who tell the brewer elsewhere.
    Signal<const std::string&> gewarnt;
    uint64_t arduinoMesswerte() const { return arduinoMesswerte_; }

    // Wired by the owner from the temperature input.
    std::function<bool()> simulation = [] { return false; };
    std::function<Temperaturmessung()> temperaturquelle = [] { return Temperaturmessung::Textdatei; };
    std::function<std::string()> letzteTemperaturzeile = [] { return std::string(); };

    // What identifies the newest reading of the source in use.
    std::string neuesterMesswert() const;
    bool warnungOffen() const { return warnungOffen_; }

private:
    // Pause, alarm, warning, resume, alarm off. `nachStart` runs right after the resume.
    void warnen(const char* text, int schalterzeile, const std::function<void()>& nachStart = {});
    static double grenze(const Einstellungen& einst, int zeile);

    Brauprozess& bp_;
    const Messwerte& mw_;
    const Aktoren& aktoren_;
    Einstellungen& einst_;
    Schaltaktionen& schalt_;
    Regeltimer& zeit_;
    Meldungen& meldungen_;
    Prozess& prozess_;
    Brauerruf& brauerruf_;

    Einstellungswert<double> unterschwingung_, ueberschwingung_;
    int einZaehler_ = 0;
    double einReferenz_ = 0.0;
    int ausZaehler_ = 0;
    double ausReferenz_ = 0.0;
    std::string zuletztGesehen_;
    uint64_t arduinoMesswerte_ = 0;
    bool warnungOffen_ = false;
};

}  // namespace sudlino
