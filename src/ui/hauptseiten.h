#pragma once
// The pages of the main window's page control PageControl1, in the order of their tabs.
// Choosing one (a click on its tab in the window or in the dry run) takes one route:
// the page control names it, the page-change handler refreshes the log viewer, and a
// page with a refresh of its own (KBH) then reads its data.
#include <array>
#include <optional>
#include <string_view>

#include "base/steuer.h"

namespace sudlino {

struct Hauptseite {
    Steuer name;
    std::string_view titel;
};

inline constexpr std::array<Hauptseite, 6> Hauptseiten = {{
    {Steuer::TabSheet1, "Brauprozess"},
    {Steuer::TabSheet2, "Log Auswertung"},
    {Steuer::TabSheet3, "Einstellungen"},
    {Steuer::TabSheet8, "Arduino"},
    {Steuer::TabSheetKBH, "Rezept Import"},
    {Steuer::TabSheet6, "Hilfe"},
}};

inline std::optional<Hauptseite> hauptseite(Steuer s) {
    for (const auto& h : Hauptseiten)
        if (h.name == s) return h;
    return std::nullopt;
}

}  // namespace sudlino
