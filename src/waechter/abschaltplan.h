#pragma once
// What the guardian needs to switch every channel off without the program: the settings
// lines that choose and reach the channels (which channels, card type and port, the
// parallel port's address, the relay choices, the plugs' kinds, addresses and credentials,
// the off scripts, the Arduino board's link), one "zeile;wert" line each, each value as the settings file holds it
// except the passwords, which go in clear: the plan travels only through the socket to our
// own child and is never written anywhere.
#include <string>
#include <string_view>

#include "core/einstellungen.h"

namespace sudlino {

std::string abschaltplan(const Einstellungen& einst);

// Applies a plan to settings that are otherwise at their initial values. False at the
// first line that is not "zeile;wert" of a plan line, or whose value its line does not
// take; what was applied stays.
bool abschaltplanAnwenden(std::string_view plan, Einstellungen& einst);

}  // namespace sudlino
