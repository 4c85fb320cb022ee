#pragma once
// The driver of each plug kind of the settings' list: one row per kind. A new kind is its
// own file (a Steckdosenart) and a row here beside its row in core/geraetearten.h.
#include <memory>
#include <span>
#include <vector>

#include "base/installation.h"
#include "io/outputs/steckdose.h"

namespace sudlino {

struct Steckdosenfabrik {
    Steckdosentyp typ;
    std::unique_ptr<Steckdosenart> (*machen)(const Installation& inst);
};
std::span<const Steckdosenfabrik> steckdosenfabriken();

// One driver of every kind, in the order of the list.
std::vector<std::unique_ptr<Steckdosenart>> steckdosenarten(const Installation& inst);

}  // namespace sudlino
