#pragma once
// Start-up of the main window, the close request, the end of the program and
// "Zurücksetzen".
#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/anzeige.h"
#include "base/installation.h"
#include "base/meldungen.h"
#include "base/schleife.h"
#include "base/signal.h"
#include "base/steuerbefehle.h"
#include "base/verzeichnissperre.h"
#include "core/aktoren.h"
#include "core/einstellungen.h"
#include "io/outputs/relaisausgabe.h"
#include "io/temperature/temperatureingang.h"
#include "persist/versionspruefung.h"
#include "ui/einstellungsseiten.h"
#include "ui/einstellungssicherung.h"
#include "ui/fenstertitel.h"
#include "ui/rezeptbefehle.h"

namespace sudlino {

// What the start-up and the end reach outside the logic; every hook defaults to
// doing nothing (the version check then fetches with libcurl).
struct Programmhaken {
    HttpAbruf versionsabruf;
    std::string versionsserver = std::string(StandardVersionsserver);
    std::function<void(const std::string& url)> seiteOeffnen = [](const std::string&) {};
    // A close request to every top-level window with this title.
    std::function<void(const std::string& titel)> fensterSchliessen = [](const std::string&) {};
    // Closes the IO-Warrior device and unloads its library.
    Signal<> iowarriorSchliessen;
    // StartTimer, once after start-up: the sensor batch files whose autostart is set.
    Signal<> sensorAutostart;
    // The end of the program: the sensor scripts this program started end (their groups).
    Signal<> sensorskripteBeenden;
    // Page changes of the main and the settings page control; the main page's change
    // also comes at start-up and after a reset, and has several listeners.
    Signal<> hauptseiteGewechselt;
    std::function<void()> einstellseiteGewechselt = [] {};
    // Told once after the start-up when the installation was made just now.
    std::string neueInstallation;
};

// A second program on an installation that one already runs ends with this notice,
// before it has touched a file.
inline constexpr const char* LaeuftBereitsText = "Sudlino läuft bereits für dieses Verzeichnis.";

// Windows of the sensor batch files and companion programs, closed at the end.
inline const std::array<std::string, 9> Schliessliste = {
    "Administrator:  Digitemp_variabel", "Digitemp_variabel", "Administrator:  Externe_Sensorsoftware",
    "Externe_Sensorsoftware", "Administrator:  Digitemp", "Digitemp", "Auto-Starter",
    "Sudlino Arduino LAN Server", "Sudlino Arduino USB Server"};

// The parts the start-up and the end go through.
struct Programmteile {
    Installation& inst;
    // The timers that run from the program's start; they count from the start-up, with
    // the temperature tick.
    std::vector<Timer*> abStart;
    Fensterlage& fenster;
    Einstellungen& einst;
    Einstellungssicherung& sicherung;
    Meldungen& meldungen;
    Anzeige& anzeige;
    Aktoren& aktoren;
    RelaisAusgabe& ausgabe;
    Temperatureingang& temperatur;
    Einstellungsseiten& seiten;
    Fenstertitel& titel;
    Rezeptbefehle& rezepte;
};

class Programmablauf {
public:
    Programmablauf(Schleife& schleife, const Programmteile& teile, Steuerbefehle& befehle);
    Programmablauf(const Programmablauf&) = delete;
    Programmablauf& operator=(const Programmablauf&) = delete;

    // The whole start-up. False: another program runs on this installation, or the
    // brewer refused the restore of corrupt settings; nothing was restored or saved,
    // and the program has to end.
    bool Programmstart();
    bool laeuftBereits() const { return laeuftBereits_; }
    // Close request: asks first; true when the program may end (then Abschalten() has run,
    // also when a signal ended the program while the question waited).
    bool beenden();
    // The end without a question (the close request after its "Ok", a signal, a fatal
    // error, the end of a dry run), once: all outputs off and sent, every channel delivers
    // what is still on its way, companion windows asked to close, the sensor scripts
    // ended, the IO-Warrior closed.
    void Abschalten();
    bool abgeschaltet() const { return abgeschaltet_; }
    // How long the end waits for each answer of a channel (a plug's 2 s time-out and more).
    static constexpr int Abschlusszeit = 2500;
    // Button2: back to the factory settings after asking.
    void Zuruecksetzen();

    Timer StartTimer;  // once, half a second after start-up: the sensor batch autostart
    Programmhaken haken;
    // The end of the program, right after every output went off.
    Signal<> ausgaengeAus;

private:
    bool einstellungenMitSicherung();
    bool einlesen(std::string_view relativ);
    void temperaturdateiZuruecksetzen();
    void Programmende();

    Schleife& schleife_;
    Programmteile t_;
    bool abgeschaltet_ = false;
    Verzeichnissperre sperre_;
    bool laeuftBereits_ = false;
};

}  // namespace sudlino
