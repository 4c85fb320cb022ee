/*
 * Both zeige and geoeffnet start the timer; its first tick stops it again and passes the main
 * window's position at that moment, plus the offsets, to verschieben if that is set.
 */
#include "ui/dialogplatzierung.h"

namespace sudlino {

Dialogplatzierung::Dialogplatzierung(Schleife& schleife, const Fensterlage& fenster)
    : TimerDlgMove(schleife, "TimerDlgMove", 50, false), fenster_(fenster) {
    TimerDlgMove.setzeHandler([this] { TimerDlgMoveTimer(); });
}

std::optional<std::filesystem::path> Dialogplatzierung::zeige(const Dateianfrage& anfrage) {
    TimerDlgMove.starten();
    return ziel_->zeige(anfrage);
}

void Dialogplatzierung::TimerDlgMoveTimer() {
    TimerDlgMove.stoppen();
    if (verschieben) verschieben(fenster_.links + Versatzlinks, fenster_.oben + Versatzoben);
}

}  // namespace sudlino
