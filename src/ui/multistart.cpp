/*
 * Lets the brewer fill five recipe slots in a queue that belongs to the process. Additions and
 * deletions are written to that queue at once; OK merely arms it if a slot is filled. Listeners of
 * fensterGeaendert learn when to redraw. The dry run reaches the same handlers by control name:
 * unpassend vets the action, ausfuehren performs it, beobachten reports the state.
 */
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

// Slot 1 is dateien[0]. An invalid number yields a static empty string, so the returned reference
// stays valid after the call.
const std::string& Multistartfenster::eintrag(int n) const {
    static const std::string leer;
    return gueltig(n) ? queue_.dateien[static_cast<size_t>(n - 1)] : leer;
}

void Multistartfenster::Oeffnen() {
    if (bp_.zustand == Zustand::Laeuft || bp_.zustand == Zustand::Pausiert) return;
    // Opening disarms the queue and sets the counter back to 1, but keeps the file entries.
    queue_.Multistartzaehler = 1;
    queue_.MultistartAktiv = false;
    offen_ = true;
    ++oeffnungen_;
    fensterGeaendert();
}

void Multistartfenster::Hinzufuegen(int n) {
    if (!gueltig(n)) return;
    // An empty result from the dialog leaves the slot as it was.
    if (const auto datei = rezeptWaehlen_()) queue_.dateien[static_cast<size_t>(n - 1)] = datei->string();
    fensterGeaendert();
}

void Multistartfenster::Loeschen(int n) {
    // Later slots do not move up: clearing 2 of 1, 2, 3 leaves 1 and 3 filled.
    if (gueltig(n)) queue_.dateien[static_cast<size_t>(n - 1)].clear();
    fensterGeaendert();
}

void Multistartfenster::Ok() {
    offen_ = false;
    fensterGeaendert();
    // With all slots empty the window just closes; one filled slot, whichever it is, is enough to
    // arm the queue.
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

// ---------------------------------------------------------------- the dry run

namespace {
// The field, "Hinzufügen" and "Löschen" of entries 1 … 5, then OK and Abort.
struct Teil {
    std::string_view name;
    enum Art { Feld, Hinzu, Weg, Ok, Abbruch } art;
    int eintrag;
};
// Button numbers follow no fixed pattern: entry 1 is added with Button1, entry 2 with Button4.
// Entry 0 marks the two parts without a slot.
constexpr Teil Teile[] = {
    {"Edit1", Teil::Feld, 1},  {"Edit2", Teil::Feld, 2},    {"Edit3", Teil::Feld, 3},   {"Edit4", Teil::Feld, 4},
    {"Edit5", Teil::Feld, 5},  {"Button1", Teil::Hinzu, 1}, {"Button2", Teil::Weg, 1},  {"Button4", Teil::Hinzu, 2},
    {"Button3", Teil::Weg, 2}, {"Button5", Teil::Hinzu, 3}, {"Button6", Teil::Weg, 3},  {"Button8", Teil::Hinzu, 4},
    {"Button7", Teil::Weg, 4}, {"Button10", Teil::Hinzu, 5}, {"Button9", Teil::Weg, 5}, {"BitBtn1", Teil::Ok, 0},
    {"BitBtn2", Teil::Abbruch, 0}};

const Teil* teil(std::string_view name) {
    for (const auto& t : Teile)
        if (t.name == name) return &t;
    return nullptr;
}
}  // namespace

bool Multistartfenster::kennt(std::string_view name) const { return teil(name) != nullptr; }

// nullopt means the action fits; a text says why it does not. Whether the window is open is
// checked in ausfuehren.
std::optional<std::string> Multistartfenster::unpassend(Handlung h, std::string_view name) const {
    const Teil* t = teil(name);
    if (!t) return "\"" + std::string(name) + "\" ist kein Steuerelement von Multistart";
    // The fields are read-only: the entries come from the recipe dialog.
    if (h != Handlung::Klick || t->art == Teil::Feld) return "\"" + std::string(name) + "\" nimmt das nicht an";
    return std::nullopt;
}

std::optional<std::string> Multistartfenster::ausfuehren(Handlung h, std::string_view name, const std::string&) {
    if (auto warum = unpassend(h, name)) return warum;
    if (!offen_) return std::string("Multistart ist nicht offen");
    // Not null here: unpassend has already refused unknown names. It refuses fields too, so the
    // Feld case below has nothing to do.
    const Teil* t = teil(name);
    switch (t->art) {
        case Teil::Hinzu: Hinzufuegen(t->eintrag); break;
        case Teil::Weg: Loeschen(t->eintrag); break;
        case Teil::Ok: Ok(); break;
        case Teil::Abbruch: Abbruch(); break;
        case Teil::Feld: break;
    }
    return std::nullopt;
}

void Multistartfenster::beobachten(std::string_view name, Zustandsschreiber& aus) const {
    const Teil* t = teil(name);
    if (!t) return;
    if (t->art == Teil::Feld) aus.text("Text", eintrag(t->eintrag));
    aus.flag("sichtbar", offen_);
    aus.flag("aktiv", offen_);
}

}  // namespace sudlino
