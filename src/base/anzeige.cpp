/*
 * Routes the setters through aendere, which marks the control as set, stores a differing value and
 * then emits geaendert with the new state. Setting an equal value emits nothing, so a listener
 * that writes the same value back starts no endless round.
 */
#include "base/anzeige.h"

namespace sudlino {

template <class F>
void Anzeige::aendere(Steuer s, F&& f) {
    const size_t i = index(s);
    // Marked before the comparison, so a control set to its default value still turns up in
    // fuerAlle.
    gesetzt_[i] = true;
    if (!f(steuer_[i])) return;
    geaendert(s, steuer_[i]);
}

#define SUDLINO_SETZER(methode, feld, typ)                          \
    void Anzeige::methode(Steuer s, typ v) {                        \
        aendere(s, [&](Steuerzustand& z) {                          \
            if (z.feld == v) return false;                          \
            z.feld = std::move(v);                                  \
            return true;                                            \
        });                                                         \
    }

SUDLINO_SETZER(setzeSichtbar, sichtbar, bool)
SUDLINO_SETZER(setzeAktiv, aktiv, bool)
SUDLINO_SETZER(setzeText, text, std::string)
SUDLINO_SETZER(setzeBild, bild, std::string)
SUDLINO_SETZER(setzeFarbe, farbe, Farbe)
SUDLINO_SETZER(setzeBalkenfarbe, balkenfarbe, Farbe)
SUDLINO_SETZER(setzeWert, wert, int)
SUDLINO_SETZER(setzeHinweis, hinweis, std::string)

#undef SUDLINO_SETZER

}  // namespace sudlino
