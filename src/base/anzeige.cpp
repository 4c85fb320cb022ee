#include "base/anzeige.h"

namespace sudlino {

const Steuerzustand& Anzeige::zustand(std::string_view name) const {
    static const Steuerzustand leer;
    const auto it = steuer_.find(name);
    return it == steuer_.end() ? leer : it->second;
}

template <class F>
void Anzeige::aendere(std::string_view name, F&& f) {
    auto it = steuer_.find(name);
    if (it == steuer_.end()) it = steuer_.emplace(std::string(name), Steuerzustand{}).first;
    if (!f(it->second)) return;
    if (beobachter_) beobachter_(it->first, it->second);
}

#define SUDLINO_SETZER(methode, feld, typ)                          \
    void Anzeige::methode(std::string_view name, typ v) {           \
        aendere(name, [&](Steuerzustand& z) {                       \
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
