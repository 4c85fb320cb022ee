#pragma once
// The red label over the page tabs: why something the brewer relies on does not work
// right now (the settings are not saved, the passwords not protected, no temperature can
// be read). Each reason is told once, several at a time, one line each in the order
// they came, and goes when its cause has gone; the label hides with the last one.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/anzeige.h"

namespace sudlino {

class Warnanzeige {
public:
    static constexpr Steuer Feld = Steuer::LabelSpeicherfehler;

    explicit Warnanzeige(Anzeige& anzeige);
    Warnanzeige(const Warnanzeige&) = delete;
    Warnanzeige& operator=(const Warnanzeige&) = delete;

    // Shows the reason `grund` with `text`, or replaces its text.
    void melden(std::string_view grund, std::string text);
    void aufheben(std::string_view grund);
    bool gemeldet(std::string_view grund) const;

private:
    void zeigen();

    Anzeige& anzeige_;
    std::vector<std::pair<std::string, std::string>> gruende_;
};

}  // namespace sudlino
