#pragma once
// DigiTemp: the three sensor scripts of the folder "Digitemp" that keep some sensor
// software running (started on request, by the autostart and for a restart), and the
// polling, which runs "digitemp_one" once per interval with the port and the sensor;
// both write the temperature file that the tick reads.
#include <sys/types.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/installation.h"
#include "base/meldungen.h"
#include "base/programmstarter.h"
#include "base/schleife.h"
#include "base/signal.h"
#include "base/steuerbefehle.h"
#include "core/einstellungen.h"
#include "core/einstellungswert.h"
#include "io/temperature/sensorsteuerung.h"

namespace sudlino {

struct DigitempEinstellungen {
    std::string port = "COM1";               // "COM1" … or a device path
    std::optional<uint32_t> takt = 5000;     // ms; none: an entry the table does not know
    int sensor = 1;                          // 1 … 9; 0 "ungenutzt" or none chosen
    bool alteVersion = false;                // "digitemp17" instead of "digitemp"
    std::array<bool, 3> autostart{};         // the three sensor scripts
};

// The sensor chosen in line 102: its place in the list "ungenutzt", "Sensor 1" … "Sensor 9",
// so 0 for "ungenutzt" and for none chosen.
int digitempSensor(const Einstellungen& einst);
// The port as the tool's first argument: "3" for "COM3", a device path as it stands;
// none for anything else.
std::optional<std::string> digitempPortargument(std::string_view port);
// Lines 42 … 44 and 100 … 103.
DigitempEinstellungen digitempEinstellungen(const Einstellungen& einst);

class Digitemp final : public Sensorsteuerung {
public:
    static constexpr const char* Fehlertext = "Es ist ein Fehler beim ausführen von Digitemp aufgetreten";
    static constexpr std::array<const char*, 3> Sensorbatches = {
        "Digitemp\\Digitemp.bat", "Digitemp\\Digitemp_variabel.bat", "Digitemp\\Externe_Sensorsoftware.bat"};

    // Registers the start buttons Button26 … Button28, UpDown1 and the reactions of lines
    // 42 … 44 (at most one autostart) and 100 … 102.
    Digitemp(Schleife& schleife, const Installation& inst, Prozessstarter& starter, Meldungen& meldungen,
             Einstellungen& einst, Steuerbefehle& befehle);

    // Button26 … Button28 (n = 1 … 3). A script of ours that still runs from its last
    // start is ended first: two loops on one adapter would block each other.
    void SensorbatchStarten(int n);
    // StartTimer: the scripts whose autostart is set.
    void Autostart();
    // The restart from the thermometer: the script started last, if any.
    void SensorbatchNeustart() override;
    int LetzterSensorbatch() const { return letzterSensorbatch_; }

    // DigitempTimer, and once at once when the source becomes "DIGITEMP". A poll that
    // still runs from the last step is not started twice.
    void Abfrage();
    // The one poll at once when the source becomes "DIGITEMP": right after the event that
    // switched it, so a reading of the settings has read port and sensor by then.
    void AbfrageGleich() override;
    void Neustart() override { DigitempTimer.starten(); }
    void Stopp() override { DigitempTimer.stoppen(); }
    void TaktAnwenden();                 // ComboBox41, and the end of a settings reading
    void PortGeaendert();                // ComboBox42
    void SensorGeaendert();              // ComboBox76
    void UpDownGeklickt(int position);   // UpDown1
    void AutostartGeklickt(int n);       // CheckBox38 … CheckBox40 after the click

    // The end of the program: the process groups of the sensor scripts and of a poll
    // still running are ended.
    void Beenden();

    Timer DigitempTimer;
    // The sensor chosen (ComboBox76, UpDown1, a reading of the settings while DigiTemp is
    // the source): 1 … 9, 0 for "ungenutzt".
    Signal<int> sensorGewaehlt;

private:
    void abfrageGescheitert();
    bool quelleDigitemp() const;

    Schleife& schleife_;
    const Installation& inst_;
    Prozessstarter& starter_;
    Meldungen& meldungen_;
    Einstellungen& einst_;
    Einstellungswert<DigitempEinstellungen> einstellungen_;
    int letzterSensorbatch_ = 0;
    std::array<std::optional<pid_t>, 3> sensorbatch_;
    std::optional<pid_t> abfrage_;
};

}  // namespace sudlino
