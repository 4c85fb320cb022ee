// sudlino-sim: the dry run without a window; everything is in the simulator.
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "persist/installationsort.h"
#include "sim/simulator.h"

int main(int argc, char** argv) {
    // Installed, the data lies in <prefix>/share/sudlino; in the build tree beside the program.
    const auto daten = sudlino::datenverzeichnis(sudlino::installierteDaten(sudlino::programmordner()), SUDLINO_DATEN);
    const std::vector<std::string> argumente(argv + 1, argv + argc);
    return sudlino::Simulator(daten).ausfuehren(argumente, std::cout, std::cerr);
}
