/*
 * Reads whole files into memory, cuts them into lines, and replaces files through a temporary
 * neighbour that is renamed over the target. Reads with a bound go through oeffneDatei and
 * liesAlles, then on to zerlegeZeilen and the conversion to UTF-8; leseBytes shares only the read
 * loop with them. Writes end in schreibeBytes, whose order of create, write, flush, close and
 * rename keeps the old file intact until the new one is complete. The temporary's name carries the
 * process number, which entferneUeberreste reads back to tell whether its writer still runs.
 */
#include "base/systemfehler.h"
#include "base/textdatei.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <system_error>

#include "base/text8bit.h"

namespace sudlino {

namespace {
// The constant result lets a caller report and fail in one return statement; a null `fehler` drops
// the text.
bool meldeFehler(std::string* fehler, const std::filesystem::path& pfad, int nr) {
    if (fehler) *fehler = systemfehler(pfad, nr);
    return false;
}

// Joins oeffneTemporaer, which appends it, to entferneUeberreste, which finds leftovers by it;
// after a change, files with the former ending would stay behind.
constexpr std::string_view Temporaerendung = ".neu~";

std::nullopt_t lesefehler(Lesefehler* f, Lesefehler::Art art, int nr, std::string grund) {
    if (f) *f = {art, nr, std::move(grund)};
    return std::nullopt;
}

std::nullopt_t lesefehler(Lesefehler* f, const std::filesystem::path& pfad, int nr) {
    // A folder says so itself; a FIFO or a device is "invalid argument" to the system.
    if (nr == EINVAL)
        return lesefehler(f, Lesefehler::Art::KeineDatei, nr, pfad.string() + ": keine gewöhnliche Datei");
    const auto art = nr == EISDIR ? Lesefehler::Art::KeineDatei : Lesefehler::Art::NichtLesbar;
    return lesefehler(f, art, nr, systemfehler(pfad, nr));
}

// `groesse` is the file's size when it was refused before reading, but only the count read so far
// when the bound tripped during the read.
std::nullopt_t zuGross(Lesefehler* f, const std::filesystem::path& pfad, unsigned long long groesse,
                       size_t hoechstens) {
    return lesefehler(f, Lesefehler::Art::ZuGross, EFBIG,
                      pfad.string() + ": zu groß (" + std::to_string(groesse) + " Bytes, erlaubt sind höchstens " +
                          std::to_string(hoechstens) + ")");
}

// Reads to the end of the file; 0, errno, or EFBIG once more than `hoechstens` bytes came.
int liesAlles(int fd, std::string& inhalt, size_t hoechstens) {
    char puffer[8192];
    for (;;) {
        const ssize_t n = ::read(fd, puffer, sizeof puffer);
        if (n == 0) return 0;
        if (n < 0) {
            // A read interrupted by a signal has delivered nothing, so it is simply repeated.
            if (errno == EINTR) continue;
            return errno;
        }
        inhalt.append(puffer, static_cast<size_t>(n));
        // Checked after appending, so `inhalt` can pass the bound by up to one buffer: with a
        // bound of 10000, two full reads bring 16384 bytes and end in EFBIG.
        if (inhalt.size() > hoechstens) return EFBIG;
    }
}

// A name of this process in the folder of `pfad`, created exclusively: two programs (or
// two saves) never write into the same temporary file.
int oeffneTemporaer(const std::filesystem::path& pfad, std::filesystem::path& temp, Lesbar lesbar) {
    const mode_t rechte = lesbar == Lesbar::NurBesitzer ? 0600 : 0644;
    // Shared by all calls, so two saves of one file in this process get different names: process
    // 4711 saving "a.txt" first makes "a.txt.4711-1.neu~".
    static std::atomic<unsigned> zaehler{0};
    for (int versuch = 0; versuch < 100; ++versuch) {
        temp = pfad;
        temp += "." + std::to_string(::getpid()) + "-" + std::to_string(++zaehler) + std::string(Temporaerendung);
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, rechte);
        // Only a name already taken is worth another try, since the counter then yields a new one;
        // other errors go to the caller in errno.
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}
}  // namespace

int keineDatei(const struct stat& st) {
    if (S_ISREG(st.st_mode)) return 0;
    return S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
}

int oeffneDatei(const std::filesystem::path& pfad, struct stat& st) {
    // Without O_NONBLOCK, opening a FIFO that has no writer would wait; O_NOCTTY keeps a terminal
    // from becoming the controlling one.
    const int fd = ::open(pfad.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return -1;
    // The check uses the open descriptor, not the path, so the file checked is the very one that
    // is read.
    const int nr = ::fstat(fd, &st) != 0 ? errno : keineDatei(st);
    if (nr == 0) return fd;
    ::close(fd);
    // Set after close, which may itself change errno.
    errno = nr;
    return -1;
}

std::optional<std::string> leseDatei(const std::filesystem::path& pfad, size_t hoechstens, Lesefehler* fehler) {
    struct stat st {};
    const int fd = oeffneDatei(pfad, st);
    if (fd < 0) return lesefehler(fehler, pfad, errno);
    // A negative size would turn into a huge unsigned number, hence the clamp to 0.
    const auto groesse = static_cast<unsigned long long>(std::max<off_t>(st.st_size, 0));
    if (groesse > hoechstens) {
        ::close(fd);
        return zuGross(fehler, pfad, groesse, hoechstens);
    }
    // Read to the end, not to the size seen: a file of the system (under /proc) says 0,
    // and one that grows meanwhile is caught by the bound.
    std::string inhalt;
    inhalt.reserve(static_cast<size_t>(groesse));
    const int nr = liesAlles(fd, inhalt, hoechstens);
    ::close(fd);
    if (nr == EFBIG) return zuGross(fehler, pfad, inhalt.size(), hoechstens);
    if (nr != 0) return lesefehler(fehler, pfad, nr);
    // Clears what an earlier failure left in the caller's struct.
    if (fehler) *fehler = {};
    return inhalt;
}

std::optional<std::vector<std::string>> leseZeilen(const std::filesystem::path& pfad, size_t hoechstens,
                                                   Lesefehler* fehler) {
    auto bytes = leseDatei(pfad, hoechstens, fehler);
    if (!bytes) return std::nullopt;
    auto zeilen = zerlegeZeilen(*bytes);
    for (auto& z : zeilen) z = cp1252NachUtf8(z);
    return zeilen;
}

std::vector<std::string> zerlegeZeilen(std::string_view inhalt) {
    std::vector<std::string> zeilen;
    size_t anfang = 0;
    // "a\r\nb\n\nc" gives "a", "b", an empty line and "c": CR LF is skipped as a pair, while the
    // second LF ends a line of its own.
    for (size_t i = 0; i < inhalt.size(); ++i) {
        if (inhalt[i] != '\r' && inhalt[i] != '\n') continue;
        zeilen.emplace_back(inhalt.substr(anfang, i - anfang));
        if (inhalt[i] == '\r' && i + 1 < inhalt.size() && inhalt[i + 1] == '\n') ++i;
        anfang = i + 1;
    }
    // Only a rest without a line end is added here, so "a\n" is one line and empty content is
    // none.
    if (anfang < inhalt.size()) zeilen.emplace_back(inhalt.substr(anfang));
    return zeilen;
}

namespace {
// Every CR and every LF ends a line, but an LF right after a CR only completes that CR's
// end. One branch-free pass over blocks of at most 255 bytes, whose small counters the
// compiler keeps in vector registers: the tick counts its file's lines every second.
size_t zeilenenden(std::string_view inhalt) {
    const auto* b = reinterpret_cast<const unsigned char*>(inhalt.data());
    const size_t n = inhalt.size();
    if (n == 0) return 0;
    // The first byte has no predecessor; counting it apart keeps b[i - 1] in range below.
    size_t enden = b[0] == '\r' || b[0] == '\n' ? 1 : 0;
    for (size_t i = 1; i < n;) {
        // Each byte adds at most 1, so a block reaches at most 255 and `block` cannot wrap before
        // it is added to `enden`.
        const size_t bis = std::min(n, i + 255);
        unsigned char block = 0;
        for (; i < bis; ++i)
            block = static_cast<unsigned char>(block + ((b[i] == '\r') | ((b[i] == '\n') & (b[i - 1] != '\r'))));
        enden += block;
    }
    return enden;
}
}  // namespace

LetzteZeile letzteZeileVon(std::string_view inhalt) {
    LetzteZeile l;
    if (inhalt.empty()) return l;
    const char* const anfang = inhalt.data();
    const char* const ende = anfang + inhalt.size();
    const char letztes = ende[-1];
    const bool offen = letztes != '\r' && letztes != '\n';
    // An unfinished last line counts too, as in zerlegeZeilen: "a\r\nb" has one end and one open
    // line, so 2.
    l.anzahl = zeilenenden(inhalt) + (offen ? 1 : 0);

    const char* zeilenende = ende;
    // Steps back over the final line end, two bytes for CR LF, or the search below would stop at
    // once; "a\n\n" still correctly yields an empty last line.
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
    // SIZE_MAX stands for no bound, as no string can be longer.
    const int nr = liesAlles(fd, inhalt, SIZE_MAX);
    ::close(fd);
    if (nr != 0) {
        if (fehlernummer) *fehlernummer = nr;
        meldeFehler(fehler, pfad, nr);
        return std::nullopt;
    }
    return inhalt;
}

std::optional<std::vector<std::string>> leseZeilen(const std::filesystem::path& pfad, std::string* fehler) {
    Lesefehler f;
    auto zeilen = leseZeilen(pfad, Lesegrenze, &f);
    if (!zeilen && fehler) *fehler = f.grund;
    return zeilen;
}

std::string einzeilig(std::string_view text) {
    std::string aus(text);
    // The length 3 is spelled out because a view made from the bare literal would stop at the NUL.
    if (aus.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos) return aus;
    std::replace_if(aus.begin(), aus.end(), [](char c) { return c == '\r' || c == '\n' || c == '\0'; }, ' ');
    return aus;
}

bool schreibeBytes(const std::filesystem::path& pfad, std::string_view bytes, std::string* fehler, Lesbar lesbar) {
    std::filesystem::path temp;
    const int fd = oeffneTemporaer(pfad, temp, lesbar);
    if (fd < 0) return meldeFehler(fehler, pfad, errno);
    size_t geschrieben = 0;
    // write may take only part of the bytes, so the loop goes on at the first one not yet written;
    // empty `bytes` skip it and give an empty file.
    while (geschrieben < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + geschrieben, bytes.size() - geschrieben);
        if (n < 0) {
            if (errno == EINTR) continue;
            // Saved first, because close and unlink may overwrite errno.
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
    // Renaming before the flush could leave the new name on incomplete content after a crash. The
    // temporary lies in the target's folder because rename cannot cross file systems.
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
        // Cleaned after the conversion, so that the bytes checked are the bytes written.
        inhalt += einzeilig(utf8NachCp1252(z));
        inhalt += "\r\n";
    }
    return inhalt;
}

bool schreibeZeilen(const std::filesystem::path& pfad, const std::vector<std::string>& zeilen, std::string* fehler,
                    Lesbar lesbar) {
    return schreibeBytes(pfad, alsDateiinhalt(zeilen), fehler, lesbar);
}

std::optional<Dateistand> dateistand(const std::filesystem::path& pfad) {
    struct stat st {};
    if (::stat(pfad.c_str(), &st) != 0) return std::nullopt;
    // Seconds and the rest are joined into nanoseconds, 2 s and 5 ns giving 2000000005, so changes
    // within one second can show.
    return Dateistand{static_cast<unsigned long long>(st.st_ino), static_cast<unsigned long long>(st.st_size),
                      static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec};
}

bool kopiereDatei(const std::filesystem::path& von, const std::filesystem::path& nach, std::string* fehler,
                  Lesbar lesbar) {
    Lesefehler f;
    // The source is read completely before the target is touched, so a failed read leaves `nach`
    // as it was.
    auto bytes = leseDatei(von, Lesegrenze, &f);
    if (!bytes) {
        if (fehler) *fehler = f.grund;
        return false;
    }
    if (!schreibeBytes(nach, *bytes, fehler, lesbar)) return false;
    // A copied script stays executable.
    std::error_code ec;
    auto rechte = std::filesystem::status(von, ec).permissions();
    // Drops the rights of group and others: 0755 becomes 0700.
    if (lesbar == Lesbar::NurBesitzer) rechte &= std::filesystem::perms::owner_all;
    if (!ec) std::filesystem::permissions(nach, rechte, ec);
    return true;
}

namespace {
// The writer of "NAME.PID-N.neu~" still runs; a name without that form has no writer.
bool schreiberLebt(std::string_view name) {
    // The caller must have checked the ending; a shorter name would make remove_suffix undefined.
    name.remove_suffix(Temporaerendung.size());
    // Searched from the right, since the file's own name may hold dots and dashes:
    // "a-b.txt.4711-3" yields 4711.
    const size_t strich = name.rfind('-'), punkt = name.rfind('.', strich);
    if (strich == std::string_view::npos || punkt == std::string_view::npos) return false;
    const std::string_view nummer = name.substr(punkt + 1, strich - punkt - 1);
    // Nine digits stay below 2^31, so neither stol nor the cast can overflow.
    if (nummer.empty() || nummer.size() > 9 || nummer.find_first_not_of("0123456789") != std::string_view::npos)
        return false;
    const pid_t pid = static_cast<pid_t>(std::stol(std::string(nummer)));
    // Signal 0 only asks whether the process exists, and EPERM means it does but belongs to
    // another user. 0 is excluded because kill would address the caller's own process group.
    return pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM);
}
}  // namespace

void entferneUeberreste(const std::filesystem::path& ordner) {
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(ordner, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // Kept apart from `ec`, so that one file that cannot be checked or removed does not end
        // the walk.
        std::error_code egal;
        if (name.ends_with(Temporaerendung) && it->is_regular_file(egal) && !schreiberLebt(name))
            std::filesystem::remove(it->path(), egal);
    }
}

}  // namespace sudlino
