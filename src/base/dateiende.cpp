/*
 * Keeps one growing file open and evaluates its final 64 KiB. lesen() checks the path with stat,
 * reopens through oeffnen() when the path now names another file, reads the tail into puffer_ and
 * lets stand() find the last line. zuliefern() extends the same buffer in memory; from then on
 * lesen() answers from it until schliessen() or a read of another path ends that state.
 */
#include "base/dateiende.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace sudlino {

namespace {
std::nullopt_t fehlschlag(int* fehlernummer, int nr) {
    if (fehlernummer) *fehlernummer = nr;
    return std::nullopt;
}
}  // namespace

void Dateiende::schliessen() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    zugeliefert_ = false;
}

bool Dateiende::zuliefern(const std::filesystem::path& pfad, std::string_view bytes) {
    if (fd_ < 0 || pfad.native() != pfad_.native()) return false;
    zugeliefert_ = true;
    puffer_ += bytes;
    groesse_ += bytes.size();
    // Trims the front so that puffer_ stays a tail of the file; groesse_ keeps the full length, by
    // which gekuerzt is judged.
    if (puffer_.size() > Fenster) puffer_.erase(0, puffer_.size() - Fenster);
    return true;
}

bool Dateiende::oeffnen(const std::filesystem::path& pfad, int* fehlernummer) {
    schliessen();
    struct stat st {};
    const int fd = oeffneDatei(pfad, st);
    if (fd < 0) {
        fehlschlag(fehlernummer, errno);
        return false;
    }
    fd_ = fd;
    geraet_ = st.st_dev;
    inode_ = st.st_ino;
    pfad_ = pfad;
    return true;
}

std::optional<Dateiende::Stand> Dateiende::lesen(const std::filesystem::path& pfad, int* fehlernummer) {
    if (zugeliefert_ && pfad.native() == pfad_.native()) return stand();
    zugeliefert_ = false;
    struct stat st {};
    if (::stat(pfad.c_str(), &st) != 0) {
        // Saved first, since the close in schliessen() may change errno.
        const int nr = errno;
        schliessen();
        return fehlschlag(fehlernummer, nr);
    }
    // Only a regular file is a temperature file; a folder, a FIFO or a device is not.
    if (const int nr = keineDatei(st)) {
        schliessen();
        return fehlschlag(fehlernummer, nr);
    }
    // A file put in place of the one held open (a rewrite, a new file) is opened anew.
    if (fd_ < 0 || st.st_dev != geraet_ || st.st_ino != inode_ || pfad.native() != pfad_.native()) {
        if (!oeffnen(pfad, fehlernummer)) return std::nullopt;
    }
    const auto groesse = static_cast<size_t>(std::max<off_t>(st.st_size, 0));
    // For 100000 bytes the length is 65536 and the read starts at offset 34464.
    const size_t laenge = std::min(groesse, Fenster);
    puffer_.resize(laenge);
    ssize_t n;
    do n = ::pread(fd_, puffer_.data(), laenge, static_cast<off_t>(groesse - laenge));
    while (n < 0 && errno == EINTR);
    if (n < 0) {
        const int nr = errno;
        schliessen();
        return fehlschlag(fehlernummer, nr);
    }
    // The file can shrink between stat and pread, so only the bytes really read are kept.
    puffer_.resize(static_cast<size_t>(n));
    groesse_ = groesse;
    return stand();
}

}  // namespace sudlino
