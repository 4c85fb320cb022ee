#pragma once
// sudlino-kbh: the KBH import on the command line, through the same code as the page.
#include <ostream>
#include <string>
#include <vector>

namespace sudlino {

// Exit codes: 0 done; 1 the recipe file could not be written; 2 bad option, missing or
// unreadable database, unknown brew; 3 done, but the database lacked entries the plan
// needed ("Kein Eintrag in DB vorhanden.").
int kbhBefehl(const std::vector<std::string>& argumente, std::ostream& aus, std::ostream& fehler);

std::string kbhHilfe();

}  // namespace sudlino
