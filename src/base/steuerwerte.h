#pragma once
// What the data controls of a module show, read by control: a module whose page keeps its
// values in a model of its own (the KBH page, the Arduino protocol) registers here how
// each control reads and takes them, so the dry run watches and types them as the window
// shows and passes them on. A control of the registry or of a bound field needs none.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/steuer.h"

namespace sudlino {

class Steuerwerte {
public:
    // A second source of the same kind for a control is a programming error.
    void zeigtText(Steuer s, std::function<std::string()> f);
    void zeigtHaken(Steuer s, std::function<bool()> f);
    void zeigtWert(Steuer s, std::function<int()> f);
    // The entries a list offers; choosing entry i is its position i.
    void bietet(Steuer s, std::function<std::vector<std::string>()> f);
    // A field the brewer types into; what it does on leaving is its own action.
    void nimmtText(Steuer s, std::function<void(std::string)> f);

    std::optional<std::string> text(Steuer s) const;
    std::optional<bool> haken(Steuer s) const;
    std::optional<int> wert(Steuer s) const;
    std::optional<std::vector<std::string>> eintraege(Steuer s) const;
    bool tippbar(Steuer s) const { return static_cast<bool>(e_[index(s)].tippen); }
    // False when the control takes no text.
    bool tippen(Steuer s, std::string text) const;

private:
    struct Eintrag {
        std::function<std::string()> text;
        std::function<bool()> haken;
        std::function<int()> wert;
        std::function<std::vector<std::string>()> eintraege;
        std::function<void(std::string)> tippen;
    };
    std::array<Eintrag, Steueranzahl> e_{};
};

}  // namespace sudlino
