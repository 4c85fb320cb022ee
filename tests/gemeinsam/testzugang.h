#pragma once
// The program's parts for tests that set up a state or look at one the window does not
// show. The program itself offers only what the window and the dry run need.
#include "ui/sudlino.h"
#include "ui/sudlinoteile.h"

namespace sudlino::test {

struct Testzugang {
    static Sudlinoteile& teile(Sudlino& s) { return s.t_; }
    static const Sudlinoteile& teile(const Sudlino& s) { return s.t_; }
};

inline Sudlinoteile& teile(Sudlino& s) { return Testzugang::teile(s); }
// For looking only.
inline const Sudlinoteile& teile(const Sudlino& s) { return Testzugang::teile(s); }

}  // namespace sudlino::test
