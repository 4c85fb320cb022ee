#pragma once
// The window's face of the program: besides what the dry run sees too, the settings pages
// and the windows beside the main one it shows, the dialogs it places, the alarm sound
// and the warnings of the desktop it reports.
#include <cstdint>
#include <functional>
#include <string>

#include "ui/teilesicht.h"

namespace sudlino {

enum class Steuer : uint16_t;
class Dialogplatzierung;
class Einstellungsseiten;
class KbhSeite;
class Multistartfenster;
class Warnanzeige;
class Zeitstart;
struct Fensterlage;

class Fenstersicht : public Teilesicht {
public:
    explicit Fenstersicht(Sudlinoteile& t) : Teilesicht(t) {}

    Einstellungsseiten& einstellungsseiten();
    KbhSeite& kbhseite();
    // The windows "Timer-Steuerung" and "Multistart".
    Zeitstart& zeitstart();
    Multistartfenster& multistart();
    // Placement and scale of the dialogs and windows beside the main window.
    Fensterlage& fensterlage();
    // Moves the file and print dialogs beside the window once they are open.
    Dialogplatzierung& dialogplatzierung();
    Warnanzeige& warnungen();
    // The alarm sound (start looping / stop).
    void setzeAlarmton(std::function<void(bool)> ton);
    std::string taskleistentitel() const;
    const Feldbindung* feld(Steuer name) const;
};

}  // namespace sudlino
