#pragma once
// The temperature tick: obtains one kettle temperature a second (temperature text
// file, DigiTemp file or Arduino), corrects and checks it, keeps the one-minute
// history with its gradient and shows it as digits, thermometer and taskbar title.
#include <array>
#include <functional>
#include <string>

#include "base/anzeige.h"
#include "base/installation.h"
#include "base/meldungen.h"
#include "core/brauprozess.h"
#include "core/einstellungen.h"
#include "core/rastplan.h"

namespace sudlino {

class Temperatureingang {
public:
    Temperatureingang(Installation& inst, Einstellungen& einst, Messwerte& mw, const Rastplan& plan,
                      const Brauprozess& bp, Anzeige& anzeige, Meldungen& meldungen);

    void Temperaturtakt();            // Timer1
    void KorrekturwertAnwenden();     // leaving Edit93, settings load
    void KorrekturfaktorAnwenden();   // leaving Edit94, settings load
    void DateinameUebernehmen();      // leaving Edit62
    void QuelleWechseln();            // ComboBox39 change, settings load
    void SimulationUmschalten();      // Button20
    void ZielNachstellen(int position);  // UpDown2 click
    void TemperaturNeustart();        // double click on Image1
    // Fills the whole history with the current temperature, gradient 0 (start-up).
    void VerlaufFuellen();

    // The seed line of a new or reset temperature file.
    static constexpr const char* Startzeile = "01.01.00 00:00:00;0;21.0";

    bool Simulation() const { return simulation_; }
    const std::string& LetzteTemperaturzeile() const { return letzteZeile_; }
    double Rohtemperatur() const { return roh_; }
    double Temperaturkorrekturwert() const { return korrWert_; }
    double Temperaturkorrekturfaktor() const { return korrFaktor_; }
    int Fehlwertzaehler() const { return fehlwerte_; }
    const std::string& Temperaturdatei() const { return datei_; }
    std::string ArduinoTemperatur = "21.0";

    // Wired by the owner: steps 8 and 9 of the tick, the sensor batch restart.
    std::function<void()> einstellungenSpeichern = [] {};
    std::function<void()> relaisAusgabe = [] {};
    std::function<void()> sensorbatchNeustart = [] {};
    std::function<void()> digitempNeustart = [] {};

private:
    Installation& inst_;
    Einstellungen& einst_;
    Messwerte& mw_;
    const Rastplan& plan_;
    const Brauprozess& bp_;
    Anzeige& anzeige_;
    Meldungen& meldungen_;

    bool simulation_ = false;
    std::string letzteZeile_;
    double roh_ = 0.0;
    double korrWert_ = 0.0;
    double korrFaktor_ = 1.0;
    int fehlwerte_ = 0;
    std::string datei_ = "log.txt";
    std::array<double, 60> verlauf_{};
    int zusatzfunktionssumme_ = 0;
};

}  // namespace sudlino
