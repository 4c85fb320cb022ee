#pragma once
// The last line of a file another program appends to, read once a second. The file
// stays open while its path still names it (one stat and one read a second); only a
// regular file is read, never blocking, and only the last `Fenster` bytes, so a FIFO,
// a device or a runaway file cannot stall or flood the tick.
#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "base/textdatei.h"

namespace sudlino {

class Dateiende {
public:
    static constexpr size_t Fenster = 64 * 1024;

    Dateiende() = default;
    Dateiende(const Dateiende&) = delete;
    Dateiende& operator=(const Dateiende&) = delete;
    ~Dateiende() { schliessen(); }

    // Lines and last line of the window; `gekuerzt` when the file is longer than it.
    // Nothing when it cannot be read; `fehlernummer` then gets the errno (EINVAL for a
    // path that is no regular file).
    struct Stand {
        LetzteZeile letzte;
        bool gekuerzt = false;
    };
    std::optional<Stand> lesen(const std::filesystem::path& pfad, int* fehlernummer = nullptr);
    void schliessen();

    // For a writer in this process that nobody else reads behind (the dry run's own
    // scratch installation): bytes it would append to the file just read are handed over
    // here, and the following reads of that path see them as if they had been written,
    // without touching the disk, whose file then stays behind. False when that file is not
    // the one held open; the writer then writes to the disk.
    bool zuliefern(const std::filesystem::path& pfad, std::string_view bytes);
    // The file was replaced by this process (cut, created): the next read goes to the disk.
    void vergessen() { schliessen(); }

private:
    bool oeffnen(const std::filesystem::path& pfad, int* fehlernummer);
    Stand stand() const { return Stand{letzteZeileVon(puffer_), groesse_ > Fenster}; }

    int fd_ = -1;
    dev_t geraet_ = 0;
    ino_t inode_ = 0;
    std::filesystem::path pfad_;
    std::string puffer_;  // the file's last `Fenster` bytes as last read or handed over
    size_t groesse_ = 0;
    bool zugeliefert_ = false;  // the disk's file is behind `puffer_`
};

}  // namespace sudlino
