#pragma once
// One run of the command-line import (sudlino-kbh, sudlino-import) in-process: its exit
// code and what it wrote to standard output and standard error.
#include <sstream>
#include <string>
#include <vector>

#include "kbh/kbhbefehl.h"

namespace sudlino::test {

struct Lauf {
    int ende;
    std::string aus, fehler;
};

inline Lauf lauf(const std::vector<std::string>& arg, const char* programm = "sudlino-kbh") {
    std::ostringstream aus, fehler;
    const int e = kbhBefehl(arg, aus, fehler, programm);
    return {e, aus.str(), fehler.str()};
}

}  // namespace sudlino::test
