#pragma once
// Start-up of the main window, the end of the program and "Zurücksetzen".
#include <array>
#include <functional>
#include <string>

#include "persist/versionspruefung.h"

namespace sudlino {

class Sudlino;

// What the start-up and the end reach outside the logic; every hook defaults to
// doing nothing (the version check then fetches with libcurl).
struct Programmhaken {
    HttpAbruf versionsabruf;
    std::string versionsserver = std::string(StandardVersionsserver);
    std::function<void(const std::string& url)> seiteOeffnen = [](const std::string&) {};
    // A close request to every top-level window with this title.
    std::function<void(const std::string& titel)> fensterSchliessen = [](const std::string&) {};
    // Closes the IO-Warrior device and unloads its library.
    std::function<void()> iowarriorSchliessen = [] {};
    // Apply of the logging interval (ComboBox33), page changes of the main and the
    // settings page control.
    std::function<void()> loggingtaktAnwenden = [] {};
    // Apply operations of the Arduino link type (ComboBox38) and the DigiTemp interval
    // (ComboBox41), run at the end of every complete settings reading.
    std::function<void()> arduinoVerbindungsartAnwenden = [] {};
    std::function<void()> digitempTaktAnwenden = [] {};
    // StartTimer, once after start-up: the sensor batch files whose autostart is set.
    std::function<void()> sensorAutostart = [] {};
    std::function<void()> hauptseiteGewechselt = [] {};
    std::function<void()> einstellseiteGewechselt = [] {};
};

// Windows of the sensor batch files and companion programs, closed at the end.
inline const std::array<std::string, 9> Schliessliste = {
    "Administrator:  Digitemp_variabel", "Digitemp_variabel", "Administrator:  Externe_Sensorsoftware",
    "Externe_Sensorsoftware", "Administrator:  Digitemp", "Digitemp", "Auto-Starter",
    "Sudlino Arduino LAN Server", "Sudlino Arduino USB Server"};

enum class Startergebnis { Laeuft, Beenden };

// The whole start-up. Beenden: the brewer refused the restore of corrupt settings;
// nothing was restored or saved, and the program has to end.
Startergebnis Programmstart(Sudlino& s);
// After the confirmed close request: outputs off (done by the caller), companion
// windows, IO-Warrior.
void Programmende(Sudlino& s);
// Button2: back to the factory settings after asking.
void Zuruecksetzen(Sudlino& s);

}  // namespace sudlino
