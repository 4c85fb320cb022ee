#include "sensorlog/protokolldatei.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "base/systemfehler.h"
#include "base/text8bit.h"
#include "base/textdatei.h"

namespace sudlino {

namespace {

Schreibergebnis ausFehlernummer(int nr) {
    switch (nr) {
        case ENOENT: return {Dateistatus::Fehlt, {}};
        case EISDIR: return {Dateistatus::Ordner, {}};
        case EACCES:
        case EPERM:
        case EROFS: return {Dateistatus::KeinSchreibrecht, {}};
        default: return {Dateistatus::Fehler, systemfehlertext(nr)};
    }
}

const Schreibergebnis keineGewoehnlicheDatei{Dateistatus::Fehler, "keine gewöhnliche Datei"};

// Opens for writing without creating and without blocking on a FIFO or a device;
// -1 with the result when the path is no regular file we may write.
int oeffneZumSchreiben(const std::filesystem::path& datei, int zusatz, Schreibergebnis& e) {
    const int fd = ::open(datei.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | zusatz);
    if (fd < 0) {
        e = ausFehlernummer(errno);
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        e = keineGewoehnlicheDatei;
        return -1;
    }
    return fd;
}

}  // namespace

Schreibergebnis protokolldateiZuruecksetzen(const std::filesystem::path& datei) {
    struct stat st {};
    if (::stat(datei.c_str(), &st) != 0) return ausFehlernummer(errno);
    if (S_ISDIR(st.st_mode)) return {Dateistatus::Ordner, {}};
    if (!S_ISREG(st.st_mode)) return keineGewoehnlicheDatei;
    // The permission of the file itself decides, not only that of its folder: a file
    // made read-only is not someone else's to replace.
    Schreibergebnis e;
    const int fd = oeffneZumSchreiben(datei, 0, e);
    if (fd < 0) return e;
    ::close(fd);
    std::string fehler;
    if (!schreibeBytes(datei, std::string(Saatzeile) + "\r\n", &fehler)) return {Dateistatus::Fehler, fehler};
    return e;
}

Schreibergebnis zeileAnhaengen(const std::filesystem::path& datei, std::string_view zeile) {
    Schreibergebnis e;
    const int fd = oeffneZumSchreiben(datei, O_APPEND, e);
    if (fd < 0) return e;
    // One write per line, so a reader never sees half a line from us.
    const std::string bytes = utf8NachCp1252(zeile) + "\r\n";
    size_t geschrieben = 0;
    while (geschrieben < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + geschrieben, bytes.size() - geschrieben);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            e = {Dateistatus::Fehler, systemfehlertext(n < 0 ? errno : EIO)};
            break;
        }
        geschrieben += static_cast<size_t>(n);
    }
    if (::close(fd) != 0 && e.status == Dateistatus::Geschrieben) e = {Dateistatus::Fehler, systemfehlertext(errno)};
    return e;
}

}  // namespace sudlino
