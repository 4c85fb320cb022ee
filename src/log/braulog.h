#pragma once
// The brew log: one file per process, "log\log_" + recipe name + "_" + start moment
// ("ddmmyyyyhhnnss") + ".log", opened by a fresh start, one LogZeile every Logtakt,
// closed by the stop. Each line reaches the file with one write of its own, so a
// crash loses at most the line being written.
//
// A line that cannot be written (a full disk) is kept in memory, at most a day of lines,
// and written in order as soon as the disk has room again; where the oldest had to go,
// a marker line says how many. Meanwhile the red label says the log cannot be written.
#include <sys/types.h>
#include <unistd.h>

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/warnanzeige.h"
#include "base/installation.h"
#include "base/schleife.h"
#include "base/uhr.h"
#include "core/aktoren.h"
#include "core/brauprozess.h"
#include "core/einstellungen.h"
#include "core/prozess.h"

namespace sudlino {

// The sampling interval of ComboBox33 in ms; 5000 for a list without a selection.
int64_t logtakt(std::optional<Logtakt> takt);

// The file name of a log started at `start`, relative to the installation. Folder
// separators in the recipe name become "_": the name must not lead out of "log". The
// file's own name is at most Namenslaenge bytes.
inline constexpr size_t Namenslaenge = 255;
std::string logdateiname(std::string_view rezeptname, const DatumZeit& start);

// The line that marks the time the program was down.
std::string unterbrechungszeile(const DatumZeit& von, const DatumZeit& bis);
// The moment of a log's last line (a sample or the end of an interruption): the last sign
// of life of a program that was killed. Nothing without such a line.
std::optional<DatumZeit> letzteLogzeit(const std::filesystem::path& pfad);

struct Logquellen {
    const Brauprozess& bp;
    const Messwerte& mw;
    const Aktoren& aktoren;
};

class BrauLog {
public:
    static constexpr int64_t StandardLogtakt = 5000;
    // Where a log that could not be made is told: the red label over the page tabs.
    static constexpr Steuer Fehlerfeld = Warnanzeige::Feld;

    // Opens and closes with the process; the interval follows line 51 when it is read
    // or changed. `rezeptname` is the name the window title shows.
    BrauLog(Schleife& schleife, const Installation& inst, const Uhr& uhr, Logquellen quellen, Einstellungen& einst,
            Prozesshaken& haken, Warnanzeige& warnungen, std::function<std::string()> rezeptname);
    ~BrauLog();
    BrauLog(const BrauLog&) = delete;
    BrauLog& operator=(const BrauLog&) = delete;

    // Fresh start with logging on: closes a log still open, creates the file (and the
    // folder "log" when it is missing) and starts LogTimer. A file that cannot be
    // created leaves the process running without a log, and the brewer is told why.
    bool oeffnen(std::string_view rezeptname);
    // The same for a path of the caller's choosing.
    bool oeffnenAls(const std::filesystem::path& pfad);
    // An interrupted brew: the log of `pfad` (inside "log") goes on after one line
    // "Unterbrechung von … bis …"; a file that is gone is begun anew.
    bool fortsetzen(const std::filesystem::path& pfad, const DatumZeit& von, const DatumZeit& bis);
    // Stop: LogTimer off, file closed; harmless when none is open.
    void schliessen();

    // LogTimer: one line, after the lines still held; a line that cannot be written whole
    // is taken back and held.
    void schreiben();
    // Lines held for a disk with room, and the ones dropped since the last marker.
    size_t zurueckgehalten() const { return rueckstand_.size(); }
    uint64_t verloren() const { return verloren_; }

    // How a line reaches the file (write(2); a test may put a full disk here).
    std::function<ssize_t(int fd, const void* daten, size_t n)> dateiSchreiben = ::write;
    static constexpr int64_t Haltezeit = 24LL * 3600 * 1000;

    bool offen() const { return fd_ >= 0; }
    // The open log's path; it stays after the close (the viewer's last live copy).
    const std::filesystem::path& pfad() const { return pfad_; }

    Timer LogTimer;

private:
    void fehlerMelden(const std::string& grund);
    // Closes a log still open and opens this one for appending (`flags`: O_TRUNC for a
    // fresh log); a file that cannot be opened is told.
    bool dateiOeffnen(const std::filesystem::path& pfad, int flags);
    // 0, or errno of the write that failed; what was torn is cut off the file again.
    int ganzSchreiben(const std::string& bytes);
    void nachtragen();
    void ganzeZeilenBehalten();

    const Installation& inst_;
    const Uhr& uhr_;
    Logquellen q_;
    Einstellungen& einst_;
    Warnanzeige& warnungen_;
    std::function<std::string()> rezeptname_;
    std::filesystem::path pfad_;
    int fd_ = -1;
    std::deque<std::string> rueckstand_;  // lines with their CR LF, oldest first
    uint64_t verloren_ = 0;
};

}  // namespace sudlino
