#include "ui/multistart.h"

#include <algorithm>

namespace sudlino {

namespace {
bool gueltig(int n) { return n >= 1 && n <= 5; }
}  // namespace

Multistartfenster::Multistartfenster(Prozess& prozess, const Brauprozess& bp, Anzeige& anzeige, Meldungen& meldungen,
                                     Steuerbefehle& befehle,
                                     std::function<std::optional<std::filesystem::path>()> rezeptWaehlen)
    : queue_(prozess.multistart), bp_(bp), anzeige_(anzeige), meldungen_(meldungen),
      rezeptWaehlen_(std::move(rezeptWaehlen)) {
    befehle.beiKlick(Steuer::BitBtn17, [this] { Oeffnen(); });
}

const std::string& Multistartfenster::eintrag(int n) const {
    static const std::string leer;
    return gueltig(n) ? queue_.dateien[static_cast<size_t>(n - 1)] : leer;
}

void Multistartfenster::Oeffnen() {
    if (bp_.zustand == Zustand::Laeuft || bp_.zustand == Zustand::Pausiert) return;
    queue_.Multistartzaehler = 1;
    queue_.MultistartAktiv = false;
    offen_ = true;
    fensterGeaendert();
}

void Multistartfenster::Hinzufuegen(int n) {
    if (!gueltig(n)) return;
    if (const auto datei = rezeptWaehlen_()) queue_.dateien[static_cast<size_t>(n - 1)] = datei->string();
    fensterGeaendert();
}

void Multistartfenster::Loeschen(int n) {
    if (gueltig(n)) queue_.dateien[static_cast<size_t>(n - 1)].clear();
    fensterGeaendert();
}

void Multistartfenster::Ok() {
    offen_ = false;
    fensterGeaendert();
    if (std::all_of(queue_.dateien.begin(), queue_.dateien.end(), [](const std::string& d) { return d.empty(); }))
        return;
    queue_.MultistartAktiv = true;
    anzeige_.setzeBild(Steuer::BitBtn1, "Graphics\\Multiplay.bmp");
    anzeige_.setzeAktiv(Steuer::BitBtn17, false);
}

void Multistartfenster::Abbruch() {
    offen_ = false;
    fensterGeaendert();
}

}  // namespace sudlino
