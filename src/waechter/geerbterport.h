#pragma once
// The program's claimed parallel port, inherited by the switcher: every open of the port
// is that descriptor (the claim goes with it; a fresh open would wait for a frozen
// program's claim for ever, and after a death the guardian's copy still holds it), and
// nothing is released. Everything else is the system's port.
#include <memory>

#include "io/outputs/lptausgabe.h"

namespace sudlino {

std::unique_ptr<Parallelport> geerbterParallelport(int descriptor,
                                                   std::unique_ptr<Parallelport> system = systemParallelport());

}  // namespace sudlino
