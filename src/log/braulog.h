#pragma once
// The brew log: one file per process, "log\log_" + recipe name + "_" + start moment
// ("ddmmyyyyhhnnss") + ".log", opened by a fresh start, one LogZeile every Logtakt,
// closed by the stop. Each line reaches the file with one write of its own, so a
// crash loses at most the line being written.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include <unistd.h>

#include "base/warnanzeige.h"
#include "base/installation.h"
#include "base/schleife.h"
#include "base/uhr.h"
#include "core/aktoren.h"
#include "core/brauprozess.h"
#include "core/einstellungen.h"
#include "core/prozess.h"

namespace sudlino {

// The sampling interval of ComboBox33 in ms: "30 Sekunden", "1 Minute", "5 Minuten",
// and 5000 for "5 Sekunden" and any other text.
int64_t logtaktAusText(std::string_view eintrag);

// The file name of a log started at `start`, relative to the installation. Folder
// separators in the recipe name become "_": the name must not lead out of "log".
std::string logdateiname(std::string_view rezeptname, const DatumZeit& start);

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
    // Stop: LogTimer off, file closed; harmless when none is open.
    void schliessen();

    // LogTimer: one line; a line that cannot be written whole is taken back and dropped,
    // and the red label says so until a line is written again.
    void schreiben();
    // The write of the file (a dry run puts a full disk here).
    std::function<ssize_t(int fd, const char* daten, size_t laenge)> systemSchreiben = [](int fd, const char* d, size_t n) {
        return ::write(fd, d, n);
    };

    bool offen() const { return fd_ >= 0; }
    // The open log's path; it stays after the close (the viewer's last live copy).
    const std::filesystem::path& pfad() const { return pfad_; }

    Timer LogTimer;

private:
    void fehlerMelden(const std::string& grund);

    const Installation& inst_;
    const Uhr& uhr_;
    Logquellen q_;
    Einstellungen& einst_;
    Warnanzeige& warnungen_;
    std::function<std::string()> rezeptname_;
    std::filesystem::path pfad_;
    int fd_ = -1;
    bool schreibfehler_ = false;  // the red label tells of a line lost
};

}  // namespace sudlino
