#pragma once
// The panel, group box or page a control lies on, where that decides whether the brewer
// reaches it: a hidden Panel15 hides the rest-type and row buttons, a locked Panel11
// locks the rest selection, targets and durations. The window builds its pages so.
#include <optional>

#include "base/steuer.h"

namespace sudlino {

// Nothing where no holder matters (the pages of the window are always at hand).
std::optional<Steuer> behaelter(Steuer s);

}  // namespace sudlino
