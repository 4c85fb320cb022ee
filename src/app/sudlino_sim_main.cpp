// sudlino-sim: the dry run without a window; everything is in the simulator. Its
// real-time mode runs on the Qt core loop.
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "qtechtzeit.h"
#include "sim/simulator.h"

int main(int argc, char** argv) {
    std::error_code ec;
    const auto programm = std::filesystem::read_symlink("/proc/self/exe", ec);
    const auto daten = sudlino::datenverzeichnis(ec ? std::filesystem::path() : programm.parent_path(), SUDLINO_DATEN);
    const std::vector<std::string> argumente(argv + 1, argv + argc);
    const sudlino::Simulator simulator(daten, [] { return std::make_unique<sudlino::QtEchtzeit>(); });
    return simulator.ausfuehren(argumente, std::cout, std::cerr);
}
