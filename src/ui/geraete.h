#pragma once

namespace sudlino {

// Whether the program reaches devices: relay cards, parallel port, smart plugs, scripts,
// DigiTemp. Never in a virtual-time dry run.
enum class Geraete { Keine, Echt };

}  // namespace sudlino
