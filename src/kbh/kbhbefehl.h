#pragma once
// sudlino-import (and its older name sudlino-kbh): the recipe import on the command line,
// through the same code as the page: a KBH database, a BeerXML file or a JSON file of
// Maische Malz und Mehr, told apart by their content unless --quelle names the source.
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace sudlino {

// Exit codes: 0 done; 1 the recipe file could not be written; 2 bad option, missing or
// unreadable file, a recipe no plan can be made of, unknown brew or recipe; 3 done, but
// the KBH database lacked entries the plan needed ("Kein Eintrag in DB vorhanden.").
// `programm` names the program in its messages.
int kbhBefehl(const std::vector<std::string>& argumente, std::ostream& aus, std::ostream& fehler,
              std::string_view programm = "sudlino-kbh");

std::string kbhHilfe(std::string_view programm = "sudlino-kbh");

}  // namespace sudlino
