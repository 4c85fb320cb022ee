#pragma once
// What the controls do when the brewer uses them: each module registers the actions of
// its own controls here, one per control and kind of event; the window and the dry run
// dispatch by control.
#include <array>
#include <functional>

#include "base/steuer.h"

namespace sudlino {

class Steuerbefehle {
public:
    using Aktion = std::function<void()>;
    using Positionsaktion = std::function<void(int)>;

    // A second action for the same control and event is a programming error.
    void beiKlick(Steuer s, Aktion a);
    void beimVerlassen(Steuer s, Aktion a);
    void beiDoppelklick(Steuer s, Aktion a);
    void beiPosition(Steuer s, Positionsaktion a);

    // False when the control has no action for the event.
    bool klick(Steuer s) const { return rufe(e_[index(s)].klick); }
    bool verlassen(Steuer s) const { return rufe(e_[index(s)].verlassen); }
    bool doppelklick(Steuer s) const { return rufe(e_[index(s)].doppelklick); }
    bool position(Steuer s, int p) const;

private:
    struct Eintrag {
        Aktion klick, verlassen, doppelklick;
        Positionsaktion position;
    };
    static bool rufe(const Aktion& a);
    template <class F>
    static void eintragen(F& ziel, F neu, Steuer s);

    std::array<Eintrag, Steueranzahl> e_{};
};

}  // namespace sudlino
