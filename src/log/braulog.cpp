#include "log/braulog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "base/systemfehler.h"
#include "log/logzeile.h"

namespace sudlino {

namespace {
constexpr std::string_view Warngrund = "Brau-Log";
struct Takt {
    std::string_view eintrag;
    int64_t ms;
};
constexpr Takt takte[] = {{"5 Sekunden", 5000}, {"30 Sekunden", 30000}, {"1 Minute", 60000}, {"5 Minuten", 300000}};
}  // namespace

int64_t logtaktAusText(std::string_view eintrag) {
    for (const auto& t : takte)
        if (t.eintrag == eintrag) return t.ms;
    return BrauLog::StandardLogtakt;
}

std::string logdateiname(std::string_view rezeptname, const DatumZeit& start) {
    // A brew's name from a database may be long or hold any character: it names one file.
    size_t laenge = std::min<size_t>(rezeptname.size(), 120);
    // Cut between characters, not inside one (UTF-8 continuation bytes are 10xxxxxx).
    while (laenge > 0 && laenge < rezeptname.size() && (static_cast<unsigned char>(rezeptname[laenge]) & 0xC0) == 0x80)
        --laenge;
    std::string name(rezeptname.substr(0, laenge));
    for (char& c : name)
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20) c = '_';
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
            fehlerMelden("Ordner log: " + systemfehlertext(ec));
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
        fehlerMelden(systemfehlertext(nr));
        return false;
    }
    warnungen_.aufheben(Warngrund);
    LogTimer.starten();
    return true;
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
    const std::string zeile = LogZeile::aus(q_.bp, q_.mw, q_.aktoren, uhr_).text() + "\r\n";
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
