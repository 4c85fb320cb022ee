#pragma once
// Close requests to other programs' top-level windows, by exact title, on the X display.
#include <string>

namespace sudlino {

// On the display named by $DISPLAY; without one (or when it cannot be opened) nothing happens.
void schliesseFensterMitTitel(const std::string& titel);

// On the named display. Returns the number of close requests sent; 0 when the display cannot
// be opened. A matching window that neither the window manager can close nor takes
// WM_DELETE_WINDOW is left alone.
int schliesseFensterMitTitelAuf(const std::string& titel, const std::string& anzeigename);

}  // namespace sudlino
