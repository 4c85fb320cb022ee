/*
 * Holds one set of callbacks per control and runs them on request. Registration goes through
 * eintragen and reading through lesen, both on the array slot picked by index(s). No value is
 * cached, so each read calls the module's function again.
 */
#include "base/steuerwerte.h"

#include <stdexcept>
#include <string>

namespace sudlino {

namespace {
template <class F>
void eintragen(F& ziel, F neu, Steuer s) {
    // An empty std::function tests false, so a filled slot means a source exists; throwing before
    // the assignment leaves that first source in place.
    if (ziel) throw std::logic_error("zweite Quelle für " + std::string(name(s)));
    ziel = std::move(neu);
}

template <class F>
auto lesen(const F& f) -> std::optional<decltype(f())> {
    // Calling an empty std::function would throw; nullopt also keeps "no source" distinct from a
    // source returning false, 0 or "".
    if (!f) return std::nullopt;
    return f();
}
}  // namespace

void Steuerwerte::zeigtText(Steuer s, std::function<std::string()> f) { eintragen(e_[index(s)].text, std::move(f), s); }
void Steuerwerte::zeigtHaken(Steuer s, std::function<bool()> f) { eintragen(e_[index(s)].haken, std::move(f), s); }
void Steuerwerte::zeigtWert(Steuer s, std::function<int()> f) { eintragen(e_[index(s)].wert, std::move(f), s); }
void Steuerwerte::bietet(Steuer s, std::function<std::vector<std::string>()> f) {
    eintragen(e_[index(s)].eintraege, std::move(f), s);
}
void Steuerwerte::nimmtText(Steuer s, std::function<void(std::string)> f) {
    eintragen(e_[index(s)].tippen, std::move(f), s);
}

std::optional<std::string> Steuerwerte::text(Steuer s) const { return lesen(e_[index(s)].text); }
std::optional<bool> Steuerwerte::haken(Steuer s) const { return lesen(e_[index(s)].haken); }
std::optional<int> Steuerwerte::wert(Steuer s) const { return lesen(e_[index(s)].wert); }
std::optional<std::vector<std::string>> Steuerwerte::eintraege(Steuer s) const { return lesen(e_[index(s)].eintraege); }

bool Steuerwerte::tippen(Steuer s, std::string text) const {
    const auto& f = e_[index(s)].tippen;
    // The result tells only whether a callback received the text.
    if (!f) return false;
    f(std::move(text));
    return true;
}

}  // namespace sudlino
