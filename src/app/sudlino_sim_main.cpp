// sudlino-sim: the dry run without a window; everything is in the simulator. Its
// real-time mode runs on the Qt core loop.
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "persist/installationsort.h"
#include "qtechtzeit.h"
#include "sim/simulator.h"

int main(int argc, char** argv) {
    // Installed, the data lies in <prefix>/share/sudlino; in the build tree beside the program.
    const auto daten = sudlino::datenverzeichnis(sudlino::installierteDaten(sudlino::programmordner()), SUDLINO_DATEN);
    const std::vector<std::string> argumente(argv + 1, argv + argc);
    const sudlino::Simulator simulator(daten, [] { return std::make_unique<sudlino::QtEchtzeit>(); });
    return simulator.ausfuehren(argumente, std::cout, std::cerr);
}
