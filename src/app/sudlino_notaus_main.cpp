// sudlino-notaus: switches every channel of the plan on its standard input off, with the
// program's own drivers, and says on its standard output which channel answered. The
// guardian starts it; it never switches anything on.
#include <unistd.h>

#include <iostream>
#include <string>

#include "verzeichnisargument.h"
#include "waechter/notabschalter.h"
#include "waechter/notausstart.h"
#include "waechter/waechterprotokoll.h"

int main(int argc, char** argv) {
    int ende = 0;
    const auto installation =
        sudlino::verzeichnisArgument(argc, argv, "sudlino-notaus", "--verzeichnis ORDNER < PLAN  (gestartet vom Wächter)", ende);
    if (!installation) return ende;
    std::string plan;
    char puffer[4096];
    for (ssize_t n; plan.size() < sudlino::waechterprotokoll::Hoechstlaenge && (n = ::read(0, puffer, sizeof puffer)) > 0;)
        plan.append(puffer, static_cast<size_t>(n));
    for (const auto& k : sudlino::allesAusschalten(plan, *installation)) std::cout << sudlino::notausZeile(k) << "\n";
    return 0;
}
