#pragma once
// The program as sudlino's main() runs it: the window on the real loop and clock, the
// devices of the settings, and every way to its end switching the outputs off first —
// the close request, SIGTERM, SIGINT, SIGHUP and an exception that escapes a handler.
#include <functional>

namespace sudlino {

class Hauptfenster;
class Sudlino;

// The exit code: 0 after the close request, 128 + the signal's number after a signal,
// 1 after a fatal error. `nachDemStart` runs once the window is shown.
int sudlinoProgramm(int argc, char** argv, const std::function<void(Sudlino&, Hauptfenster&)>& nachDemStart = {});

}  // namespace sudlino
