// sudlino-waechter: the guardian, started by the program with its end of the socket pair
// on descriptor 3. It never switches anything on; to switch off it starts sudlino-notaus,
// which lies beside it.
#include <filesystem>
#include <system_error>

#include "verzeichnisargument.h"
#include "waechter/waechter.h"
#include "waechter/waechterprotokoll.h"

int main(int argc, char** argv) {
    int ende = 0;
    const auto installation = sudlino::verzeichnisArgument(
        argc, argv, "sudlino-waechter", "--verzeichnis ORDNER  (gestartet von sudlino, nicht von Hand)", ende);
    if (!installation) return ende;
    std::error_code ec;
    const auto selbst = std::filesystem::read_symlink("/proc/self/exe", ec);
    const std::filesystem::path ordner = ec ? std::filesystem::path(argv[0]).parent_path() : selbst.parent_path();
    return sudlino::waechterProgramm(sudlino::waechterprotokoll::Descriptor, *installation,
                                     ordner / "sudlino-notaus");
}
