#include "base/textdatei.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>

#include "base/text8bit.h"

namespace sudlino {

namespace {
bool meldeFehler(std::string* fehler, const std::filesystem::path& pfad, int nr) {
    if (fehler) *fehler = pfad.string() + ": " + std::strerror(nr);
    return false;
}
}  // namespace

std::vector<std::string> zerlegeZeilen(std::string_view inhalt) {
    std::vector<std::string> zeilen;
    size_t anfang = 0;
    for (size_t i = 0; i < inhalt.size(); ++i) {
        if (inhalt[i] != '\r' && inhalt[i] != '\n') continue;
        zeilen.emplace_back(inhalt.substr(anfang, i - anfang));
        if (inhalt[i] == '\r' && i + 1 < inhalt.size() && inhalt[i + 1] == '\n') ++i;
        anfang = i + 1;
    }
    if (anfang < inhalt.size()) zeilen.emplace_back(inhalt.substr(anfang));
    return zeilen;
}

// Counts line ends without walking byte by byte (a CR LF is one end, a lone CR or LF
// one each), then finds the last line from the back.
LetzteZeile letzteZeileVon(std::string_view inhalt) {
    LetzteZeile l;
    if (inhalt.empty()) return l;
    const char* const anfang = inhalt.data();
    const char* const ende = anfang + inhalt.size();
    size_t lf = 0, crlf = 0;
    for (const char* p = anfang; (p = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(ende - p))));
         ++p) {
        ++lf;
        if (p > anfang && p[-1] == '\r') ++crlf;
    }
    const auto cr = static_cast<size_t>(std::count(anfang, ende, '\r'));
    const char letztes = ende[-1];
    const bool offen = letztes != '\r' && letztes != '\n';
    l.anzahl = lf + cr - crlf + (offen ? 1 : 0);

    const char* zeilenende = ende;
    if (!offen) zeilenende -= (letztes == '\n' && inhalt.size() > 1 && ende[-2] == '\r') ? 2 : 1;
    const char* zeilenanfang = zeilenende;
    while (zeilenanfang > anfang && zeilenanfang[-1] != '\r' && zeilenanfang[-1] != '\n') --zeilenanfang;
    l.zeile = cp1252NachUtf8(std::string_view(zeilenanfang, static_cast<size_t>(zeilenende - zeilenanfang)));
    return l;
}

std::optional<LetzteZeile> leseLetzteZeile(const std::filesystem::path& pfad, std::string* fehler,
                                           int* fehlernummer) {
    auto bytes = leseBytes(pfad, fehler, fehlernummer);
    if (!bytes) return std::nullopt;
    return letzteZeileVon(*bytes);
}

std::optional<std::string> leseBytes(const std::filesystem::path& pfad, std::string* fehler, int* fehlernummer) {
    const int fd = ::open(pfad.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (fehlernummer) *fehlernummer = errno;
        meldeFehler(fehler, pfad, errno);
        return std::nullopt;
    }
    std::string inhalt;
    char puffer[8192];
    for (;;) {
        const ssize_t n = ::read(fd, puffer, sizeof puffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            const int nr = errno;
            ::close(fd);
            if (fehlernummer) *fehlernummer = nr;
            meldeFehler(fehler, pfad, nr);
            return std::nullopt;
        }
        inhalt.append(puffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return inhalt;
}

std::optional<std::vector<std::string>> leseZeilen(const std::filesystem::path& pfad, std::string* fehler) {
    auto bytes = leseBytes(pfad, fehler);
    if (!bytes) return std::nullopt;
    auto zeilen = zerlegeZeilen(*bytes);
    for (auto& z : zeilen) z = cp1252NachUtf8(z);
    return zeilen;
}

bool schreibeBytes(const std::filesystem::path& pfad, std::string_view bytes, std::string* fehler) {
    std::filesystem::path temp = pfad;
    temp += ".neu~";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return meldeFehler(fehler, pfad, errno);
    size_t geschrieben = 0;
    while (geschrieben < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + geschrieben, bytes.size() - geschrieben);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int nr = errno;
            ::close(fd);
            ::unlink(temp.c_str());
            return meldeFehler(fehler, pfad, nr);
        }
        geschrieben += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        const int nr = errno;
        ::unlink(temp.c_str());
        return meldeFehler(fehler, pfad, nr);
    }
    if (::rename(temp.c_str(), pfad.c_str()) != 0) {
        const int nr = errno;
        ::unlink(temp.c_str());
        return meldeFehler(fehler, pfad, nr);
    }
    return true;
}

std::string alsDateiinhalt(const std::vector<std::string>& zeilen) {
    std::string inhalt;
    for (const auto& z : zeilen) {
        inhalt += utf8NachCp1252(z);
        inhalt += "\r\n";
    }
    return inhalt;
}

bool schreibeZeilen(const std::filesystem::path& pfad, const std::vector<std::string>& zeilen,
                    std::string* fehler) {
    return schreibeBytes(pfad, alsDateiinhalt(zeilen), fehler);
}

std::optional<Dateistand> dateistand(const std::filesystem::path& pfad) {
    struct stat st {};
    if (::stat(pfad.c_str(), &st) != 0) return std::nullopt;
    return Dateistand{static_cast<unsigned long long>(st.st_ino), static_cast<unsigned long long>(st.st_size),
                      static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec};
}

bool kopiereDatei(const std::filesystem::path& von, const std::filesystem::path& nach, std::string* fehler) {
    auto bytes = leseBytes(von, fehler);
    if (!bytes || !schreibeBytes(nach, *bytes, fehler)) return false;
    // A copied script stays executable.
    std::error_code ec;
    const auto rechte = std::filesystem::status(von, ec).permissions();
    if (!ec) std::filesystem::permissions(nach, rechte, ec);
    return true;
}

}  // namespace sudlino
