/*
 * Chooses the lock file's path and tries once, without waiting, to lock it. stand_ starts as
 * Fehler, so only a definite answer from flock() changes it.
 */
#include "sensorlog/einzelinstanz.h"
#include "base/systemfehler.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace sudlino {

namespace fs = std::filesystem;

fs::path sperrdateiPfad() {
    std::error_code ec;
    // A relative path is passed over: it would depend on the working directory, and two instances
    // could lock different files.
    if (const char* xdg = std::getenv("XDG_RUNTIME_DIR"); xdg && *xdg == '/' && fs::is_directory(xdg, ec))
        return fs::path(xdg) / "HIDControl.lock";
    const std::string uid = std::to_string(::getuid());
    if (const fs::path run = fs::path("/run/user") / uid; fs::is_directory(run, ec)) return run / "HIDControl.lock";
    return fs::temp_directory_path(ec) / ("HIDControl-" + uid + ".lock");
}

Einzelinstanz::Einzelinstanz(const fs::path& sperrdatei) {
    // O_NOFOLLOW: in a shared temporary folder a planted link must not lead us elsewhere.
    fd_ = ::open(sperrdatei.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd_ < 0) {
        fehler_ = systemfehler(sperrdatei, errno);
        return;
    }
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
        stand_ = Stand::Allein;
        return;
    }
    // Saved first, since close() may overwrite errno.
    const int nr = errno;
    ::close(fd_);
    fd_ = -1;
    if (nr == EWOULDBLOCK) {
        stand_ = Stand::Besetzt;
    } else {
        fehler_ = systemfehler(sperrdatei, nr);
    }
}

Einzelinstanz::~Einzelinstanz() {
    // Closing gives up the lock; the file itself stays.
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace sudlino
