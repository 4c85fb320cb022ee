/*
 * Stores one action per control and event in an array indexed by the control's key, and calls it
 * when the event is dispatched. An empty function marks a free slot, for registering as well as
 * for calling.
 */
#include "base/steuerbefehle.h"

#include <stdexcept>
#include <string>

namespace sudlino {

template <class F>
void Steuerbefehle::eintragen(F& ziel, F neu, Steuer s) {
    // Thrown before the assignment, so the first action stays in place.
    if (ziel) throw std::logic_error("zweite Aktion für " + std::string(name(s)));
    ziel = std::move(neu);
}

void Steuerbefehle::beiKlick(Steuer s, Aktion a) { eintragen(e_[index(s)].klick, std::move(a), s); }
void Steuerbefehle::beimVerlassen(Steuer s, Aktion a) { eintragen(e_[index(s)].verlassen, std::move(a), s); }
void Steuerbefehle::beiDoppelklick(Steuer s, Aktion a) { eintragen(e_[index(s)].doppelklick, std::move(a), s); }
void Steuerbefehle::beiPosition(Steuer s, Positionsaktion a) { eintragen(e_[index(s)].position, std::move(a), s); }

bool Steuerbefehle::rufe(const Aktion& a) {
    if (!a) return false;
    a();
    return true;
}

// Apart from rufe(), because this action takes the position as its argument.
bool Steuerbefehle::position(Steuer s, int p) const {
    const auto& a = e_[index(s)].position;
    if (!a) return false;
    a(p);
    return true;
}

}  // namespace sudlino
