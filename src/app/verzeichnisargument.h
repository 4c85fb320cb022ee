#pragma once
// The one argument of the guardian's programs: `--verzeichnis ORDNER`. Anything else prints
// the usage (exit 0 for --help, else 2).
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

namespace sudlino {

inline std::optional<std::filesystem::path> verzeichnisArgument(int argc, char** argv, const char* name,
                                                                 const char* aufruf, int& ende) {
    std::filesystem::path installation;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--verzeichnis" && i + 1 < argc) {
            installation = argv[++i];
            continue;
        }
        std::cout << "Aufruf: " << name << " " << aufruf << "\n";
        ende = a == "--help" ? 0 : 2;
        return std::nullopt;
    }
    if (installation.empty()) {
        std::cerr << name << ": --verzeichnis fehlt\n";
        ende = 2;
        return std::nullopt;
    }
    return installation;
}

}  // namespace sudlino
