/*
 * Each tick of LogTimer renders one line into a queue in memory, and nachtragen empties that queue
 * into the open file, so a failed write loses nothing at once. oeffnen, oeffnenAls and fortsetzen
 * all pass through dateiOeffnen, which closes the log before it, and start the timer only once the
 * file is open. The descriptor, the queue and the count of dropped lines belong to one open log;
 * schliessen resets them together. The free functions build the file name and the interruption
 * line and read the last moment back out of a log.
 */
#include "log/braulog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "base/systemfehler.h"
#include "base/text8bit.h"
#include "base/textdatei.h"
#include "log/logzeile.h"

namespace sudlino {

namespace {
// The one key under which warnings are raised and lifted here: a successful open or write takes
// away whichever of them stands.
constexpr std::string_view Warngrund = "Brau-Log";
// A block stops growing once it has reached this size, so it can exceed it by part of one line.
constexpr size_t Blockgroesse = 64 * 1024;
// Written by unterbrechungszeile and recognised by letzteLogzeit; a different wording would leave
// the interruption lines of existing logs unread.
constexpr std::string_view Unterbrechung = "Unterbrechung von ";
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
        // The 5 skips " bis " itself: "Unterbrechung von 16.12.2024 10:00:00 bis 16.12.2024
        // 10:05:00" yields 10:05:00, the end of the gap.
        return DatumZeit::lese(z.substr(bis + 5));
    }
    // "dd.mm.yyyy;hh:nn:ss;…"
    if (z.size() < 19 || z[10] != ';') return std::nullopt;
    // Date in bytes 0 to 9, ";" at 10, time in 11 to 18, hence the minimum of 19.
    // "16.12.2024;10:00:00;…" is read as "16.12.2024 10:00:00".
    return DatumZeit::lese(std::string(z.substr(0, 10)) + " " + std::string(z.substr(11, 8)));
}

int64_t logtakt(std::optional<Logtakt> takt) { return takt ? dauerMs(*takt) : BrauLog::StandardLogtakt; }

std::string logdateiname(std::string_view rezeptname, const DatumZeit& start) {
    const std::string zeit = "_" + start.text("ddmmyyyyhhnnss") + ".log";
    // A brew's name from a database may be long or hold any character, and a name too
    // long for the file system would give no log at all: the recipe's part is cut (whole
    // characters), the date and time stay whole.
    const size_t platz = std::min<size_t>(120, Namenslaenge - std::string_view("log_").size() - zeit.size());
    // "log_" takes 4 bytes and zeit 19, which would leave 232 of the 255, so the 120 decides. If
    // an "ü" fills bytes 119 and 120, the cut steps back from 120 to 119 and drops the whole
    // letter.
    size_t laenge = std::min(rezeptname.size(), platz);
    // UTF-8 continuation bytes are 10xxxxxx.
    while (laenge > 0 && laenge < rezeptname.size() && (static_cast<unsigned char>(rezeptname[laenge]) & 0xC0) == 0x80)
        --laenge;
    std::string name(rezeptname.substr(0, laenge));
    for (char& c : name)
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20) c = '_';
    return "log\\log_" + name + zeit;
}

BrauLog::BrauLog(Schleife& schleife, const Installation& inst, const Uhr& uhr, Logquellen quellen,
                 Einstellungen& einst, Prozesshaken& haken, Warnanzeige& warnungen,
                 std::function<std::string()> rezeptname)
    : LogTimer(schleife, "LogTimer", StandardLogtakt, false), inst_(inst), uhr_(uhr), q_(quellen), einst_(einst),
      warnungen_(warnungen), rezeptname_(std::move(rezeptname)) {
    LogTimer.setzeHandler([this] { schreiben(); });
    // A different interval counts afresh from now, also while a log is written.
    einst_.beiAnlass(EZ::LoggingTakt, {Anlass::Lesen, Anlass::Aenderung},
                     [this] { LogTimer.setzeIntervall(logtakt(einst_.auswahl<Logtakt>(EZ::LoggingTakt))); });
    // The name is asked for when the process opens its log, not when this object is built.
    haken.logOeffnen.verbinden([this] { oeffnen(rezeptname_()); });
    haken.logSchliessen.verbinden([this] { schliessen(); });
}

BrauLog::~BrauLog() { schliessen(); }

bool BrauLog::oeffnen(std::string_view rezeptname) {
    // Closed here already, because a folder that cannot be made returns before dateiOeffnen would
    // do it.
    schliessen();
    const std::string relativ = logdateiname(rezeptname, uhr_.jetzt());
    const std::filesystem::path ordner = inst_.pfad("log");
    std::error_code ec;
    if (!std::filesystem::is_directory(ordner, ec)) {
        std::filesystem::create_directories(ordner, ec);
        if (ec) {
            // Otherwise pfad() would go on naming the log before this one.
            pfad_.clear();
            fehlerMelden("Ordner log: " + systemfehlertext(ec));
            return false;
        }
    }
    return oeffnenAls(inst_.pfad(relativ));
}

bool BrauLog::dateiOeffnen(const std::filesystem::path& pfad, int flags) {
    schliessen();
    pfad_ = pfad;
    // O_APPEND puts each write at the current end of the file, also after ftruncate has shortened
    // it.
    fd_ = ::open(pfad.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | flags, 0644);
    if (fd_ < 0) {
        // Kept at once, since the calls that follow may change errno.
        const int nr = errno;
        pfad_.clear();
        fehlerMelden(systemfehlertext(nr));
        return false;
    }
    warnungen_.aufheben(Warngrund);
    return true;
}

bool BrauLog::oeffnenAls(const std::filesystem::path& pfad) {
    if (!dateiOeffnen(pfad, O_TRUNC)) return false;
    LogTimer.starten();
    return true;
}

bool BrauLog::fortsetzen(const std::filesystem::path& pfad, const DatumZeit& von, const DatumZeit& bis) {
    // No O_TRUNC, so the lines written before the interruption stay. O_NOFOLLOW makes the open
    // fail when pfad itself is a symbolic link.
    if (!dateiOeffnen(pfad, O_NOFOLLOW)) return false;
    // The torn rest has to go before the interruption line is appended, or the two would form one
    // line. If the disk is full, that line waits in the queue and the timer starts all the same.
    ganzeZeilenBehalten();
    rueckstand_.push_back(unterbrechungszeile(von, bis) + "\r\n");
    nachtragen();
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
    // For 10000 bytes ab is 5904; a last newline at index 4000 of the tail cuts the file to 9905
    // bytes. A file of up to 4096 bytes without a newline becomes empty.
    const off_t laenge = nl == std::string::npos ? ab : ab + static_cast<off_t>(nl) + 1;
    [[maybe_unused]] const int r = ::ftruncate(fd_, laenge);
}

void BrauLog::fehlerMelden(const std::string& grund) {
    warnungen_.melden(Warngrund, "Brauvorgang ohne Brau-Log: " + grund);
}

void BrauLog::schliessen() {
    LogTimer.stoppen();
    if (fd_ < 0) return;
    // Needs the descriptor still open. What this try cannot write is discarded below, and the
    // warning stands until a later open or write succeeds.
    nachtragen();  // a last try
    ::close(fd_);
    fd_ = -1;
    rueckstand_.clear();
    verloren_ = 0;
}

void BrauLog::schreiben() {
    if (fd_ < 0) return;
    rueckstand_.push_back(LogZeile::aus(q_.bp, q_.mw, q_.aktoren, uhr_).text() + "\r\n");
    // A day of lines at the interval in force; the oldest go first.
    const size_t grenze = static_cast<size_t>(std::max<int64_t>(1, Haltezeit / std::max<int64_t>(1, LogTimer.intervall())));
    // At 5000 ms the limit is 86400000 / 5000 = 17280 lines. The inner max prevents a division by
    // zero, the outer one keeps at least the newest line.
    while (rueckstand_.size() > grenze) {
        rueckstand_.pop_front();
        ++verloren_;
    }
    nachtragen();
}

void BrauLog::nachtragen() {
    // The lines held besides the newest, taken before the loop shrinks the queue.
    const size_t spaet = rueckstand_.size() > 0 ? rueckstand_.size() - 1 : 0;
    int fehler = 0;
    while (fehler == 0 && !rueckstand_.empty()) {
        // Many lines in one write: a day of lines written late costs a few writes, not
        // thousands within one tick.
        std::string block = verloren_ > 0 ? utf8NachCp1252(lueckenzeile(verloren_, spaet)) + "\r\n" : std::string();
        // n counts the lines in this block. They leave the queue only after the whole block is
        // written, so a failure keeps them in order for the next tick.
        size_t n = 0;
        while (n < rueckstand_.size() && block.size() < Blockgroesse) block += rueckstand_[n++];
        fehler = ganzSchreiben(block);
        if (fehler != 0) break;
        // Reset only now: a block that failed took its marker line with it, and the next try must
        // write the marker again.
        verloren_ = 0;
        rueckstand_.erase(rueckstand_.begin(), rueckstand_.begin() + static_cast<std::ptrdiff_t>(n));
    }
    if (fehler == 0) {
        warnungen_.aufheben(Warngrund);
        return;
    }
    // Raised once, not again at every tick while the disk stays full.
    if (!warnungen_.gemeldet(Warngrund))
        warnungen_.melden(Warngrund, "Brau-Log kann nicht geschrieben werden: " + systemfehlertext(fehler));
}

int BrauLog::ganzSchreiben(const std::string& bytes) {
    struct stat st {};
    // -1 means the size is unknown, and then nothing is cut off after a failure.
    const off_t vorher = ::fstat(fd_, &st) == 0 ? st.st_size : -1;
    size_t geschrieben = 0;
    while (geschrieben < bytes.size()) {
        const ssize_t n = dateiSchreiben(fd_, bytes.data() + geschrieben, bytes.size() - geschrieben);
        if (n > 0) {
            geschrieben += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        // A write of 0 bytes sets no errno, so it counts as a full disk instead of looping
        // forever.
        const int nr = n < 0 ? errno : ENOSPC;
        // A torn line would run into the next one: the file goes back to its last whole line.
        if (geschrieben > 0 && vorher >= 0) {
            // With the file back at its old length the caller can repeat the whole block without
            // doubling lines.
            [[maybe_unused]] const int r = ::ftruncate(fd_, vorher);
        }
        return nr;
    }
    return 0;
}

}  // namespace sudlino
