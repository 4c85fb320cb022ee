/*
 * Keeps a list of reasons with their texts and draws one label from it. melden and aufheben look
 * the reason up, change the list and call zeigen only when something has changed. zeigen builds
 * the whole text anew from the list, or hides the label when the list is empty; the constructor
 * hides it to match the empty list.
 */
#include "base/warnanzeige.h"

#include <algorithm>

namespace sudlino {

Warnanzeige::Warnanzeige(Anzeige& anzeige) : anzeige_(anzeige) { anzeige_.verbergen(Feld); }

void Warnanzeige::melden(std::string_view grund, std::string text) {
    const auto it = std::find_if(gruende_.begin(), gruende_.end(), [&](const auto& g) { return g.first == grund; });
    // A new reason goes to the end, a known one keeps its place, so replacing a text does not
    // reorder the lines.
    if (it == gruende_.end()) gruende_.emplace_back(std::string(grund), std::move(text));
    else if (it->second != text) it->second = std::move(text);
    else return;
    zeigen();
}

void Warnanzeige::aufheben(std::string_view grund) {
    const auto it = std::find_if(gruende_.begin(), gruende_.end(), [&](const auto& g) { return g.first == grund; });
    if (it == gruende_.end()) return;
    gruende_.erase(it);
    zeigen();
}

bool Warnanzeige::gemeldet(std::string_view grund) const {
    return std::any_of(gruende_.begin(), gruende_.end(), [&](const auto& g) { return g.first == grund; });
}

void Warnanzeige::zeigen() {
    if (gruende_.empty()) {
        anzeige_.verbergen(Feld);
        return;
    }
    std::string text;
    for (const auto& [grund, zeile] : gruende_) text += (text.empty() ? "" : "\n") + zeile;
    anzeige_.setzeText(Feld, std::move(text));
    anzeige_.setzeFarbe(Feld, Farbe::rgb(255, 0, 0));
    anzeige_.zeigen(Feld);
}

}  // namespace sudlino
