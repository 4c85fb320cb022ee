/*
 * Holds an flock on one open descriptor for as long as the object keeps it. nehmen lets go of the
 * old lock, tries the installation's own file, and turns to the one from ersatzsperre only if that
 * could not be locked at all. sperren stores descriptor and path on success alone, so the two
 * change together.
 */
#include "base/systemfehler.h"
#include "base/verzeichnissperre.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace sudlino {

namespace {

std::filesystem::path laufzeitordner() {
    // A relative path is ignored, as it would depend on the working directory.
    if (const char* xdg = std::getenv("XDG_RUNTIME_DIR"); xdg && *xdg == '/')
        return std::filesystem::path(xdg) / "sudlino";
    std::error_code ec;
    return std::filesystem::temp_directory_path(ec) / ("sudlino-" + std::to_string(::getuid()));
}

// FNV-1a: the same path gives the same name in every program.
std::string kennung(const std::string& text) {
    uint64_t h = 14695981039346656037ull;
    for (const unsigned char c : text) h = (h ^ c) * 1099511628211ull;
    // Sixteen hex digits and the closing NUL.
    char puffer[17];
    std::snprintf(puffer, sizeof puffer, "%016llx", static_cast<unsigned long long>(h));
    return puffer;
}
}  // namespace

std::filesystem::path ersatzsperre(const std::filesystem::path& installation) {
    std::error_code ec;
    // Resolves links and "..", so that different spellings of one folder lead to the same lock
    // file.
    auto genau = std::filesystem::weakly_canonical(installation, ec);
    if (ec) genau = installation;
    return laufzeitordner() / (kennung(genau.string()) + ".lock");
}

void Verzeichnissperre::freigeben() {
    if (fd_ >= 0) ::close(fd_);  // closing drops the lock
    fd_ = -1;
    datei_.clear();
}

Verzeichnissperre::Stand Verzeichnissperre::sperren(const std::filesystem::path& datei, std::string* fehler) {
    // Never written: an existing file that is read-only does as well.
    int fd = ::open(datei.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) fd = ::open(datei.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        if (fehler) *fehler = systemfehler(datei, errno);
        return Stand::Unmoeglich;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int nr = errno;
        ::close(fd);
        if (fehler) *fehler = systemfehler(datei, nr);
        return nr == EWOULDBLOCK ? Stand::Belegt : Stand::Unmoeglich;
    }
    fd_ = fd;
    datei_ = datei;
    return Stand::Genommen;
}

Verzeichnissperre::Stand Verzeichnissperre::nehmen(const Installation& inst, std::string* fehler) {
    freigeben();
    const Stand s = sperren(inst.pfad(Datei), fehler);
    // Belegt must end here too: the substitute file might be free, and two programs would then run
    // on one installation.
    if (s != Stand::Unmoeglich) return s;
    const auto ersatz = ersatzsperre(inst.basis());
    std::error_code ec;
    if (std::filesystem::create_directories(ersatz.parent_path(), ec)) ::chmod(ersatz.parent_path().c_str(), 0700);
    return sperren(ersatz, fehler);
}

}  // namespace sudlino
