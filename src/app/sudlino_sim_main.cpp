// sudlino-sim: the dry run without a window; everything is in the simulator.
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "sim/simulator.h"

int main(int argc, char** argv) {
    std::error_code ec;
    const auto programm = std::filesystem::read_symlink("/proc/self/exe", ec);
    const auto daten = sudlino::datenverzeichnis(ec ? std::filesystem::path() : programm.parent_path(), SUDLINO_DATEN);
    const std::vector<std::string> argumente(argv + 1, argv + argc);
    return sudlino::Simulator(daten).ausfuehren(argumente, std::cout, std::cerr);
}
