/*
 * Keeps the windows and pseudo-names a script can reach, and resolves a full control name to a
 * window and the control in it. Windows are held as plain pointers, so they must outlive their use
 * here.
 */
#include "base/bedienung.h"

#include <stdexcept>

namespace sudlino {

namespace {
template <class M>
void pruefeNeu(const M& m, const std::string& name) {
    // A dot is refused because ziel splits at the first one, so a window with a dot in its name
    // could not be reached.
    if (name.empty() || name.find('.') != std::string::npos)
        throw std::logic_error("ungültiger Name \"" + name + "\" in der Bedienung");
    if (m.count(name)) throw std::logic_error("\"" + name + "\" ist schon eingetragen");
}
}  // namespace

void Bedienung::fensterEintragen(std::string name, Bedienfenster& fenster) {
    pruefeNeu(fenster_, name);
    fenster_.emplace(std::move(name), &fenster);
}

void Bedienung::beobachtungEintragen(std::string name, Beobachtung beobachten) {
    pruefeNeu(beobachtungen_, name);
    beobachtungen_.emplace(std::move(name), std::move(beobachten));
}

Bedienfenster* Bedienung::fenster(std::string_view name) const {
    const auto it = fenster_.find(name);
    return it == fenster_.end() ? nullptr : it->second;
}

const Beobachtung* Bedienung::beobachtung(std::string_view name) const {
    const auto it = beobachtungen_.find(name);
    return it == beobachtungen_.end() ? nullptr : &it->second;
}

std::optional<Bedienung::Ziel> Bedienung::ziel(std::string_view voll, Bedienfenster& haupt) const {
    Bedienfenster* f = &haupt;
    std::string_view steuer = voll;
    if (const auto p = voll.find('.'); p != std::string_view::npos) {
        f = fenster(voll.substr(0, p));
        steuer = voll.substr(p + 1);
    }
    if (!f || !f->kennt(steuer)) return std::nullopt;
    // The control name is a view into voll, so the caller must keep that text alive.
    // "Timer.BitBtn1" gives window "Timer" and control "BitBtn1".
    return Ziel{f, steuer};
}

}  // namespace sudlino
