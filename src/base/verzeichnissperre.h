#pragma once
// One program per installation: an exclusive lock (flock) on "Setup\Sudlino.lock", taken
// before the program writes anything and held while it runs. The system drops it when the
// program ends, however it ends; the programs it starts do not inherit it. Where the
// installation cannot hold the file (read-only, no "Setup" folder) the lock is a file in
// the user's runtime folder named after the installation's path.
#include <filesystem>
#include <string>

#include "base/installation.h"

namespace sudlino {

class Verzeichnissperre {
public:
    static constexpr const char* Datei = "Setup\\Sudlino.lock";

    enum class Stand {
        Genommen,   // this program holds it
        Belegt,     // another program holds it
        Unmoeglich  // no file could be locked at all
    };

    Verzeichnissperre() = default;
    ~Verzeichnissperre() { freigeben(); }
    Verzeichnissperre(const Verzeichnissperre&) = delete;
    Verzeichnissperre& operator=(const Verzeichnissperre&) = delete;

    // Takes the lock of the installation as it is now; a lock held before is let go.
    Stand nehmen(const Installation& inst, std::string* fehler = nullptr);
    void freigeben();
    bool gehalten() const { return fd_ >= 0; }
    // The file locked (empty while none is held).
    const std::filesystem::path& datei() const { return datei_; }

private:
    Stand sperren(const std::filesystem::path& datei, std::string* fehler);

    int fd_ = -1;
    std::filesystem::path datei_;
};

// The lock file in the user's runtime folder for an installation that cannot hold its own.
std::filesystem::path ersatzsperre(const std::filesystem::path& installation);

}  // namespace sudlino
