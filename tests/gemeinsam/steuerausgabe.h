#pragma once
// Controls by name in test messages.
#include <ostream>

#include "base/steuer.h"

namespace sudlino {
inline std::ostream& operator<<(std::ostream& o, Steuer s) { return o << name(s); }
}  // namespace sudlino
