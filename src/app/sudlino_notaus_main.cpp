// sudlino-notaus: switches every channel of the plan on its standard input off, with the
// program's own drivers, and says on its standard output which channel answered. The
// guardian starts it; it never switches anything on.
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "verzeichnisargument.h"
#include "waechter/geerbterport.h"
#include "waechter/notabschalter.h"
#include "waechter/notausstart.h"
#include "waechter/waechterprotokoll.h"

int main(int argc, char** argv) {
    // "--parallelport N": the program's claimed port, inherited from the guardian.
    int parallelport = -1;
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--parallelport" && i + 1 < argc) parallelport = std::atoi(argv[++i]);
        else rest.push_back(argv[i]);
    }
    argc = static_cast<int>(rest.size());
    argv = rest.data();
    int ende = 0;
    const auto installation =
        sudlino::verzeichnisArgument(argc, argv, "sudlino-notaus", "--verzeichnis ORDNER < PLAN  (gestartet vom Wächter)", ende);
    if (!installation) return ende;
    std::string plan;
    char puffer[4096];
    for (ssize_t n; plan.size() < sudlino::waechterprotokoll::Hoechstlaenge && (n = ::read(0, puffer, sizeof puffer)) > 0;)
        plan.append(puffer, static_cast<size_t>(n));
    sudlino::Treiberbausatz bausatz;
    if (parallelport >= 0) bausatz.parallelport = [parallelport] { return sudlino::geerbterParallelport(parallelport); };
    for (const auto& k : sudlino::allesAusschalten(plan, *installation, {}, bausatz)) std::cout << sudlino::notausZeile(k) << "\n";
    return 0;
}
