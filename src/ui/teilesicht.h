#pragma once
// What both the window and the dry run reach of the program: the registry they bind or
// read, the settings, the process state, and the ports they serve. Each face holds the
// program's parts and hands out only its own few; the parts' list stays in Sudlinoteile.
#include <vector>

namespace sudlino {

class Anzeige;
class Arduinoanbindung;
class Brauerrufdialoge;
class Dateidialoge;
class Einstellungen;
class Fernzugriff;
class Installation;
class LogAnsicht;
class Meldungen;
class Waechteranbindung;
struct Brauprozess;
struct Feldbindung;
struct Programmhaken;
struct Sudlinoteile;

class Teilesicht {
public:
    Teilesicht(const Teilesicht&) = delete;
    Teilesicht& operator=(const Teilesicht&) = delete;

    Anzeige& anzeige();
    const Anzeige& anzeige() const;
    Einstellungen& einstellungen();
    const Einstellungen& einstellungen() const;
    const Installation& installation() const;
    const Brauprozess& prozesszustand() const;
    // The rest table's fields, bound to the rest plan.
    const std::vector<Feldbindung>& felder() const;
    Programmhaken& programmhaken();
    // Where the switching channels and the modules tell the brewer.
    Meldungen& meldungen();
    const Meldungen& meldungen() const;
    // The page "Log Auswertung" without its widgets.
    LogAnsicht& logansicht();
    const LogAnsicht& logansicht() const;
    // The Arduino link: its protocol for Memo1, and its devices, which only the real
    // program switches on.
    Arduinoanbindung& arduino();
    // The guardian process (started only once its program is set, before the first send).
    Waechteranbindung& waechter();
    // Remote access from the LAN; the owner sets the state line and allows the server.
    Fernzugriff& fernzugriff();
    // The brewer-call dialog; without one every call is confirmed at once.
    void setzeBrauerrufdialoge(Brauerrufdialoge& d);
    // The file dialogs (recipes, the KBH page, the brew logs); without them every dialog
    // is cancelled.
    void setzeDateidialoge(Dateidialoge& d);

protected:
    explicit Teilesicht(Sudlinoteile& t) : t_(t) {}
    ~Teilesicht() = default;
    Sudlinoteile& t_;
};

}  // namespace sudlino
