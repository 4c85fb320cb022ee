#pragma once
// The settings on disk: the once-a-second save of "Setup\Setup.txt" and of the extra
// settings "Setup\Zusatz.txt" at the end of the temperature tick, and the reading of a
// settings file with what follows a full read.
#include <functional>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/installation.h"
#include "base/textdatei.h"
#include "base/warnanzeige.h"
#include "core/einstellungen.h"
#include "io/outputs/relaisausgabe.h"

namespace sudlino {

inline constexpr std::string_view Setupdatei = "Setup\\Setup.txt";
inline constexpr std::string_view Sicherungsdatei = "Setup\\Save.txt";
inline constexpr std::string_view Standarddatei = "Setup\\Standard_Setup.txt";
inline constexpr std::string_view Zusatzdatei = "Setup\\Zusatz.txt";
inline constexpr std::string_view Zusatzsicherung = "Setup\\Zusatz_Save.txt";

class Einstellungssicherung {
public:
    Einstellungssicherung(const Installation& inst, Einstellungen& einst, RelaisAusgabe& ausgabe,
                          Warnanzeige& warnungen);

    // Reads a settings file of the installation (current base, so a redirect in line 1
    // applies to the next file named). After a full read the refresh timers of the
    // enabled channels run (reading never stops them), then the apply operations of the
    // Arduino link type, the DigiTemp interval and the window colour, in this order.
    // False when the file was incomplete; lesefehler() then tells whether it could be opened.
    bool einlesen(std::string_view relativ);
    const Lesefehler& lesefehler() const { return lesefehler_; }
    // Reads "Setup\Zusatz.txt". A missing file is no damage unless its safe copy exists
    // (then something lost it): the settings keep their values. False when damaged.
    bool zusatzEinlesen();
    // "Zurücksetzen": every extra setting back to its initial value, by its rule.
    void zusatzZuruecksetzen();

    // The save of the tick: nothing while the settings are corrupt (the extra file alone
    // not while it is damaged). A file that cannot be
    // written does not stop the tick; the brewer is told once, in the red label, and the
    // notice goes when a save works again. So are passwords that cannot be protected
    // (no key): the file keeps what it held for them until a save can protect them.
    void speichern();

    bool fehlerGemeldet() const { return warnungen_.gemeldet(Speichergrund); }

    // How the file is written: the atomic replace, readable by its owner alone, since it
    // holds the plugs' passwords (a test may put a full disk here).
    std::function<bool(const std::filesystem::path&, const std::vector<std::string>&, std::string*)> schreiben =
        [](const std::filesystem::path& p, const std::vector<std::string>& z, std::string* f) {
            return schreibeZeilen(p, z, f, Lesbar::NurBesitzer);
        };

    // How many saves of unchanged lines pass between looks at whether someone else changed
    // the file on disk: every one, unless the installation is the dry run's own scratch
    // one, which nobody else writes.
    int pruefabstand = 1;

    // After every save while Arduino control (line 6) is on: the apply operation of the
    // Arduino address Edit96 (UDP client reopened at that address, Tmr_Rcv started).
    // Wired by the Arduino link.
    std::function<void()> arduinoAdresseAnwenden = [] {};

    static constexpr Steuer Fehlerfeld = Warnanzeige::Feld;
    static constexpr std::string_view Speichergrund = "Einstellungen", Passwortgrund = "Passwörter";

private:
    // One file of the save: its lines as last made, and what the last save left on disk.
    struct Datei {
        explicit Datei(std::string_view r) : relativ(r) {}
        std::string_view relativ;
        std::vector<std::string> zeilen;       // the lines as they were last made
        uint64_t zeilenStand = UINT64_MAX;     // … at this count of changes
        std::vector<std::string> geschrieben;  // the lines of the last successful save
        bool wieGeschrieben = false;           // `zeilen` are `geschrieben`
        int ohnePruefung = 0;                  // saves since the last look at the disk
        std::filesystem::path basis, pfad;     // where it went
        std::optional<Dateistand> stand;       // the file as that save left it
    };
    bool dateiSpeichern(Datei& d, bool neuMachen, std::string& grund);
    void meldungenAuffrischen(bool gespeichert, const std::string& grund);

    const Installation& inst_;
    Einstellungen& einst_;
    RelaisAusgabe& ausgabe_;
    Warnanzeige& warnungen_;
    Lesefehler lesefehler_;
    Datei setup_{Setupdatei}, zusatz_{Zusatzdatei};
};

}  // namespace sudlino
