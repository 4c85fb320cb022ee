#include "log/braulog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "base/textdatei.h"
#include "log/logzeile.h"

namespace sudlino {

namespace {
constexpr std::string_view Warngrund = "Brau-Log";
constexpr std::string_view Unterbrechung = "Unterbrechung von ";
struct Takt {
    std::string_view eintrag;
    int64_t ms;
};
constexpr Takt takte[] = {{"5 Sekunden", 5000}, {"30 Sekunden", 30000}, {"1 Minute", 60000}, {"5 Minuten", 300000}};
}  // namespace

std::string unterbrechungszeile(const DatumZeit& von, const DatumZeit& bis) {
    constexpr std::string_view format = "dd.mm.yyyy hh:nn:ss";
    return std::string(Unterbrechung) + von.text(format) + " bis " + bis.text(format);
}

std::optional<DatumZeit> letzteLogzeit(const std::filesystem::path& pfad) {
    const auto letzte = leseLetzteZeile(pfad);
    if (!letzte || letzte->zeile.empty()) return std::nullopt;
    const std::string_view z = letzte->zeile;
    if (z.substr(0, Unterbrechung.size()) == Unterbrechung) {
        const size_t bis = z.rfind(" bis ");
        if (bis == std::string_view::npos) return std::nullopt;
        return DatumZeit::lese(z.substr(bis + 5));
    }
    // "dd.mm.yyyy;hh:nn:ss;…"
    if (z.size() < 19 || z[10] != ';') return std::nullopt;
    return DatumZeit::lese(std::string(z.substr(0, 10)) + " " + std::string(z.substr(11, 8)));
}

int64_t logtaktAusText(std::string_view eintrag) {
    for (const auto& t : takte)
        if (t.eintrag == eintrag) return t.ms;
    return BrauLog::StandardLogtakt;
}

std::string logdateiname(std::string_view rezeptname, const DatumZeit& start) {
    std::string name(rezeptname);
    for (char& c : name)
        if (c == '/' || c == '\\') c = '_';
    return "log\\log_" + name + "_" + start.text("ddmmyyyyhhnnss") + ".log";
}

BrauLog::BrauLog(Schleife& schleife, const Installation& inst, const Uhr& uhr, Logquellen quellen,
                 Einstellungen& einst, Prozesshaken& haken, Warnanzeige& warnungen,
                 std::function<std::string()> rezeptname)
    : LogTimer(schleife, "LogTimer", StandardLogtakt, false), inst_(inst), uhr_(uhr), q_(quellen), einst_(einst),
      warnungen_(warnungen), rezeptname_(std::move(rezeptname)) {
    LogTimer.setzeHandler([this] { schreiben(); });
    // A different interval counts afresh from now, also while a log is written.
    einst_.beiAnlass(EZ::LoggingTakt, {Anlass::Lesen, Anlass::Aenderung},
                     [this] { LogTimer.setzeIntervall(logtaktAusText(einst_.wert(EZ::LoggingTakt))); });
    haken.logOeffnen.verbinden([this] { oeffnen(rezeptname_()); });
    haken.logSchliessen.verbinden([this] { schliessen(); });
}

BrauLog::~BrauLog() { schliessen(); }

bool BrauLog::oeffnen(std::string_view rezeptname) {
    schliessen();
    const std::string relativ = logdateiname(rezeptname, uhr_.jetzt());
    const std::filesystem::path ordner = inst_.pfad("log");
    std::error_code ec;
    if (!std::filesystem::is_directory(ordner, ec)) {
        std::filesystem::create_directories(ordner, ec);
        if (ec) {
            pfad_.clear();
            fehlerMelden("Ordner log: " + ec.message());
            return false;
        }
    }
    return oeffnenAls(inst_.pfad(relativ));
}

bool BrauLog::oeffnenAls(const std::filesystem::path& pfad) {
    schliessen();
    pfad_ = pfad;
    fd_ = ::open(pfad.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        const int nr = errno;
        pfad_.clear();
        fehlerMelden(std::strerror(nr));
        return false;
    }
    warnungen_.aufheben(Warngrund);
    LogTimer.starten();
    return true;
}

bool BrauLog::fortsetzen(const std::filesystem::path& pfad, const DatumZeit& von, const DatumZeit& bis) {
    schliessen();
    pfad_ = pfad;
    fd_ = ::open(pfad.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd_ < 0) {
        const int nr = errno;
        pfad_.clear();
        fehlerMelden(std::strerror(nr));
        return false;
    }
    warnungen_.aufheben(Warngrund);
    ganzeZeilenBehalten();
    zeileSchreiben(unterbrechungszeile(von, bis) + "\r\n");
    LogTimer.starten();
    return true;
}

// A kill in the middle of a line leaves its beginning; the next line would run into it.
void BrauLog::ganzeZeilenBehalten() {
    struct stat st {};
    if (::fstat(fd_, &st) != 0 || st.st_size <= 0) return;
    constexpr off_t Ende = 4096;  // far more than one line
    const off_t ab = std::max<off_t>(st.st_size - Ende, 0);
    std::string rest(static_cast<size_t>(st.st_size - ab), '\0');
    if (::pread(fd_, rest.data(), rest.size(), ab) != static_cast<ssize_t>(rest.size()) || rest.back() == '\n') return;
    const size_t nl = rest.find_last_of('\n');
    const off_t laenge = nl == std::string::npos ? ab : ab + static_cast<off_t>(nl) + 1;
    [[maybe_unused]] const int r = ::ftruncate(fd_, laenge);
}

void BrauLog::fehlerMelden(const std::string& grund) {
    warnungen_.melden(Warngrund, "Brauvorgang ohne Brau-Log: " + grund);
}

void BrauLog::schliessen() {
    LogTimer.stoppen();
    if (fd_ < 0) return;
    ::close(fd_);
    fd_ = -1;
}

void BrauLog::schreiben() {
    if (fd_ < 0) return;
    zeileSchreiben(LogZeile::aus(q_.bp, q_.mw, q_.aktoren, uhr_).text() + "\r\n");
}

void BrauLog::zeileSchreiben(const std::string& zeile) {
    struct stat st {};
    const off_t vorher = ::fstat(fd_, &st) == 0 ? st.st_size : -1;
    size_t geschrieben = 0;
    while (geschrieben < zeile.size()) {
        const ssize_t n = ::write(fd_, zeile.data() + geschrieben, zeile.size() - geschrieben);
        if (n > 0) {
            geschrieben += static_cast<size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            // A torn line would run into the next one: the file goes back to its last whole line.
            if (geschrieben > 0 && vorher >= 0) {
                [[maybe_unused]] const int r = ::ftruncate(fd_, vorher);
            }
            return;
        }
    }
}

}  // namespace sudlino
