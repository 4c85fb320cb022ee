// sudlino-import: recipes from a KBH database, a BeerXML or a MMuM JSON file on the
// command line; everything is in src/kbh.
#include <iostream>
#include <string>
#include <vector>

#include "kbh/kbhbefehl.h"

int main(int argc, char** argv) {
    const std::vector<std::string> argumente(argv + 1, argv + argc);
    return sudlino::kbhBefehl(argumente, std::cout, std::cerr, "sudlino-import");
}
