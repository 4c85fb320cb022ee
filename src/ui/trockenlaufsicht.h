#pragma once
// The dry run's face of the program: besides what the window sees too, the records it
// traces, the writers and devices it puts faults into, and the timers it runs.
#include <filesystem>
#include <string_view>

#include "ui/teilesicht.h"

namespace sudlino {

class Bedienung;
class BrauLog;
class Einstellungssicherung;
class Rastplan;
class RelaisAusgabe;
class Selbsteinstellung;
class Steuerwerte;
class Stillstandsfrage;
class Temperatureingang;
class Timer;
struct Aktoren;
struct Messwerte;

class Trockenlaufsicht : public Teilesicht {
public:
    explicit Trockenlaufsicht(Sudlinoteile& t) : Teilesicht(t) {}

    const Messwerte& messwerte() const;
    const Rastplan& rastplan() const;
    const Aktoren& aktoren() const;
    const Stillstandsfrage& stillstandsfrage() const;
    // The windows beside the main one and the pseudo-names a script reaches by name.
    Bedienung& bedienung();
    const Bedienung& bedienung() const;
    // How the data controls of the modules that keep their values read and take them.
    const Steuerwerte& steuerwerte() const;
    RelaisAusgabe& relaisausgabe();
    // The writers of "Setup\Setup.txt" and of the temperature file, where a dry run puts a
    // full disk.
    Einstellungssicherung& einstellungssicherung();
    Temperatureingang& temperatureingang();
    // The temperature file in use.
    std::filesystem::path temperaturdatei() const;
    BrauLog& braulog();
    Selbsteinstellung& selbsteinstellung();
    // A timer of any module by name; an unknown name is a programming error.
    Timer& timer(std::string_view name) const;
    // A recipe file into the rest table and the title (--rezept).
    void rezeptUebernehmen(const std::filesystem::path& pfad);
};

}  // namespace sudlino
