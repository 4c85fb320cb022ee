// sudlino-waechter: the guardian, started by the program with its end of the socket pair
// on descriptor 3. It never switches anything on.
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>

#include "waechter/waechter.h"
#include "waechter/waechterprotokoll.h"

int main(int argc, char** argv) {
    std::filesystem::path installation;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--verzeichnis" && i + 1 < argc) installation = argv[++i];
        else {
            std::cout << "Aufruf: sudlino-waechter --verzeichnis ORDNER  (gestartet von sudlino, nicht von Hand)\n";
            return a == "--help" ? 0 : 2;
        }
    }
    if (installation.empty()) {
        std::cerr << "sudlino-waechter: --verzeichnis fehlt\n";
        return 2;
    }
    return sudlino::waechterProgramm(sudlino::waechterprotokoll::Descriptor, installation);
}
