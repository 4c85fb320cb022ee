// Writes the factory settings "Setup/Standard_Setup.txt" with the program's own
// writer from a fresh settings table, so they always match the program.
#include <cstdio>
#include <filesystem>

#include "persist/einstellungsdatei.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "Aufruf: standardsetup <Datenordner>\n");
        return 2;
    }
    const std::filesystem::path setup = std::filesystem::path(argv[1]) / "Setup";
    std::filesystem::create_directories(setup);
    sudlino::Einstellungen werk;
    std::string fehler;
    if (!sudlino::EinstellungenSpeichern(setup / "Standard_Setup.txt", werk, &fehler)) {
        std::fprintf(stderr, "%s\n", fehler.c_str());
        return 1;
    }
    return 0;
}
