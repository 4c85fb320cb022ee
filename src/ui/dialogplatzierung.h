#pragma once
// File and print dialogs open where the window manager puts them; 50 ms after one opens,
// every such dialog that is showing is moved beside the main window (left + 200,
// top + 100), keeping its size. The file dialogs of the program go through here.
#include <filesystem>
#include <functional>
#include <optional>

#include "base/dateidialoge.h"
#include "base/meldungen.h"
#include "base/schleife.h"

namespace sudlino {

class Dialogplatzierung : public Dateidialoge {
public:
    static constexpr int Versatzlinks = 200, Versatzoben = 100;

    Dialogplatzierung(Schleife& schleife, const Fensterlage& fenster);

    Timer TimerDlgMove;

    // The port that shows the file dialogs; without one every request is cancelled.
    void setzeZiel(Dateidialoge& d) { ziel_ = &d; }
    std::optional<std::filesystem::path> zeige(const Dateianfrage& anfrage) override;
    // A print dialog is about to open.
    void geoeffnet() { TimerDlgMove.starten(); }

    // Moves the file and print dialogs that are showing; set by the window.
    std::function<void(int links, int oben)> verschieben;

private:
    void TimerDlgMoveTimer();

    const Fensterlage& fenster_;
    KeineDateidialoge keine_;
    Dateidialoge* ziel_ = &keine_;
};

}  // namespace sudlino
