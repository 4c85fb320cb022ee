/*
 * Selects one brew from a database in stages: file, connection, filtered list, position, brew. The
 * overload with a path does the first two and hands on to the other. A stage that fails returns at
 * once with what is known so far, so callers look at the error before they use the brew.
 */
#include "kbh/kbhauswahl.h"

#include <algorithm>
#include <system_error>

namespace sudlino {

Sudauswahl waehleSud(const KbhDatenbank& db, Sudfilter filter, int sudposition) {
    Sudauswahl a;
    a.position = sudposition;
    KbhFehler f;
    const auto leser = KbhLeser::pruefe(db, &f);
    if (!leser) {
        a.fehler = f;
        return a;
    }
    auto sude = leser->sude(filter, &f);
    if (!sude) {
        a.fehler = f;
        return a;
    }
    a.sude = std::move(*sude);
    // Without a brew the position stays, so a wider filter finds the same place again.
    if (a.sude.empty()) return a;
    // With 12 brews 99999 becomes 11, the last one, and -1 becomes 0. The list must not be empty
    // here, or the upper bound would lie below the lower.
    a.position = std::clamp(sudposition, 0, static_cast<int>(a.sude.size()) - 1);
    auto sud = leser->sud(a.sude[static_cast<size_t>(a.position)], &f);
    if (!sud) {
        a.fehler = f;
        return a;
    }
    a.sud = std::move(*sud);
    return a;
}

Sudauswahl waehleSud(const std::filesystem::path& datenbank, Sudfilter filter, int sudposition) {
    std::error_code ec;
    if (!std::filesystem::exists(datenbank, ec)) {
        Sudauswahl a;
        a.position = sudposition;
        a.dateiFehlt = true;
        return a;
    }
    KbhFehler f;
    const auto db = KbhDatenbank::oeffne(datenbank, &f);
    if (!db) {
        Sudauswahl a;
        a.position = sudposition;
        a.fehler = f;
        return a;
    }
    return waehleSud(*db, filter, sudposition);
}

}  // namespace sudlino
