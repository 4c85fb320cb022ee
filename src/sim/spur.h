#pragma once
// The trace line of one virtual second: a table of field name → value, read from the
// program. Later fields are appended; existing names are never renamed.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "ui/sudlino.h"

namespace sudlino {

struct Spurfeld {
    std::string_view name;
    void (*wert)(const Sudlino&, std::string& aus);  // appends a JSON fragment
};

const std::vector<Spurfeld>& spurfelder();

// Appends the line (without its end) to `aus`.
void spurzeileAnhaengen(std::string& aus, int64_t t, const Sudlino& s);
std::string spurzeile(int64_t t, const Sudlino& s);
// The brewer call's line also names its four buttons.
std::string dialogzeile(int64_t t, std::string_view art, const std::string& text, int antwort,
                        const std::array<std::string, 4>* knoepfe = nullptr);

}  // namespace sudlino
