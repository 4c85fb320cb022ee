#pragma once
// The temperature tick: obtains one kettle temperature a second (temperature text
// file, DigiTemp file or Arduino), corrects and checks it, keeps the one-minute
// history with its gradient, and tells what it measured; ui/temperaturansicht shows it as
// digits, thermometer and taskbar title.
#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/dateiende.h"
#include "base/installation.h"
#include "base/meldungen.h"
#include "base/schleife.h"
#include "base/signal.h"
#include "base/steuerbefehle.h"
#include "core/brauprozess.h"
#include "core/einstellungen.h"
#include "core/rastplan.h"
#include "io/temperature/messwertgeber.h"
#include "io/temperature/sensorsteuerung.h"

namespace sudlino {

// The source as chosen, for the pages, groups and the label beside the digits.
struct Quellenwahl {
    bool arduino = false;
    bool digitemp = false;
    int sensor = 0;  // the DigiTemp sensor; 0 for "ungenutzt"
};

// What the tick and the switches tell the view, at the moment they happen.
struct Temperaturhaken {
    Signal<double> angezeigt;      // the display value of this tick (0.0 without a reading)
    Signal<double> titelNeu;       // the end of a tick not ended early: the same value for the title
    Signal<int> zusatzfunktionen;  // a new sum of the function selections
    Signal<bool> fehlwert;         // the 85 °C warning shown (true) or, after 60 good readings, hidden
    Signal<bool> simulation;       // switched on or off
    Signal<int> schieber;          // the simulation slider moved
    Signal<const Quellenwahl&> quelle;
    Signal<int> zielposition;      // UpDown2 clicked, whether or not the click took effect
};

class Temperatureingang {
public:
    // Registers the simulation switch, the thermometer's double click, the simulation slider
    // and the target nudge, and the reactions of lines 41, 63, 64 and 77.
    Temperatureingang(Schleife& schleife, Installation& inst, Einstellungen& einst, Messwerte& mw, Rastplan& plan,
                      const Brauprozess& bp, Meldungen& meldungen, Steuerbefehle& befehle);
    Temperatureingang(const Temperatureingang&) = delete;
    Temperatureingang& operator=(const Temperatureingang&) = delete;

    Timer Timer1;  // the temperature tick, from start-up to the end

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
    static constexpr int Verlaufslaenge = 60;
    static constexpr int Hoechstzeilen = 100;  // more lines and the file is cut to its last one
    // No sensor of a brewery reports beyond these; such a value is no reading.
    static constexpr double Tiefstwert = -50.0, Hoechstwert = 150.0;
    // The slider's position at start: 21.0 °C.
    static constexpr int Schieberstart = 790;

    Temperaturhaken haken;

    bool Simulation() const { return simulation_; }
    int Schieberposition() const { return schieber_; }
    const std::string& LetzteTemperaturzeile() const { return letzteZeile_; }
    // The last line that gave a reading (a number in range, not the rejected 85 °C): the
    // sensor watchdog waits for a new one, not for any new line.
    const std::string& LetzteMesszeile() const { return messzeile_; }
    // The file's tail as the tick reads it (the dry run hands its sensor's lines over here).
    Dateiende& dateiende() { return datei_; }
    // Why the temperature file cannot be read; empty while it can (or is not in use).
    const std::string& lesefehler() const { return lesefehler_; }
    double Rohtemperatur() const { return roh_; }
    double Temperaturkorrekturwert() const { return korrWert_; }
    double Temperaturkorrekturfaktor() const { return korrFaktor_; }
    int Fehlwertzaehler() const { return fehlwerte_; }
    int Zusatzfunktionssumme() const { return zusatzfunktionssumme_; }
    // The file name in use: the working copy, taken from Edit62 on exit and by the settings load.
    const std::string& Temperaturdatei() const { return einst_.kopie().temperaturdatei; }
    // The source as chosen in ComboBox39; none chosen reads the file like "Textdatei".
    Temperaturmessung Temperaturquelle() const {
        return einst_.auswahl<Temperaturmessung>(EZ::Temperaturmessung).value_or(Temperaturmessung::Textdatei);
    }
    const std::array<double, Verlaufslaenge>& Temperaturverlauf() const { return verlauf_; }
    // The value text of the source "ARDUINO", as the link last took it ("21.0" before).
    const std::string& ArduinoTemperatur() const;

    // Wired by the owner: the Arduino link as the source "ARDUINO", and DigiTemp with the
    // sensor scripts (restart from the thermometer, polling with the source). Without
    // them the source "ARDUINO" reads "21.0" and no sensor software is started.
    void setzeArduinoquelle(const Messwertgeber& quelle) { arduino_ = &quelle; }
    void setzeSensoren(Sensorsteuerung& sensoren) { sensoren_ = &sensoren; }
    // Steps 8 and 9 of every tick: the settings saved (unless corrupt), the outputs sent.
    Signal<> einstellungenSpeichern;
    Signal<> relaisAusgabe;
    // Told once when the temperature file cannot be read, with the reason, and once with
    // an empty text when it can again.
    Signal<const std::string&> lesefehlerGeaendert;
    // How the file is created and cut: the atomic replace (a test may put a full disk here).
    std::function<bool(const std::filesystem::path&, const std::vector<std::string>&, std::string*)> dateiSchreiben =
        [](const std::filesystem::path& p, const std::vector<std::string>& z, std::string* f) {
            return schreibeZeilen(p, z, f);
        };

private:
    // Step 2: the value text, or nothing when the tick has to end here.
    std::optional<std::string> werttextHolen();
    // Every tick, with a reading or without: the settings saved, the outputs sent.
    void sichernUndSchalten();
    std::optional<std::string> dateiLesen();
    void lesefehlerSetzen(std::string grund);
    bool fehlwertPruefen(const std::string& t);
    void verlaufSchieben();
    void zusatzknopfAuffrischen();
    bool korrekturAnwenden(int zeile, double min, double max, const char* ersatztext, double ersatz,
                           double& ziel);

    Installation& inst_;
    Einstellungen& einst_;
    Messwerte& mw_;
    Rastplan& plan_;
    const Brauprozess& bp_;
    Meldungen& meldungen_;
    const Messwertgeber* arduino_ = nullptr;
    Sensorsteuerung* sensoren_ = nullptr;

    bool simulation_ = false;
    int schieber_ = Schieberstart;
    std::string letzteZeile_;
    std::string messzeile_;
    std::string lesefehler_;
    Dateiende datei_;
    std::string dateiname_;  // the file's path, made again only when its name or the base moves
    std::filesystem::path dateibasis_, dateipfad_;
    double roh_ = 0.0;
    double korrWert_ = 0.0;
    double korrFaktor_ = 1.0;
    int fehlwerte_ = 0;
    std::array<double, Verlaufslaenge> verlauf_{};
    int zusatzfunktionssumme_ = 0;
};

}  // namespace sudlino
