/*
 * Opens a brewing database from a file or from bytes in memory, runs prepared statements on it and
 * turns SQLite's typed columns and result codes into values and German messages. Both ways of
 * opening end in the private constructor, which hardens the connection before a statement can run.
 * From there the path is abfrage, binde, naechste until it returns false, then fehler to tell the
 * end from a failure. Queries borrow the connection, so they must be destroyed before the database
 * object. Failures arrive as an empty optional plus a text from kbhGrund.
 */
#include "kbh/kbhdatenbank.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <system_error>
#include <utility>
#include <vector>

#include "base/zahltext.h"

namespace sudlino {

namespace {
// A KBH database needs a few thousand steps per statement; a file built to make a
// query run for ever (a recursive view named Sud) must not freeze the window.
constexpr int Schrittblock = 10000;
constexpr int MaxSchrittbloecke = 5000;

// A non-zero return makes SQLite stop the statement with SQLITE_INTERRUPT. That happens at call
// 5001, after roughly 50 million steps (5000 blocks of 10000).
int abbrechenNachZuVielen(void* zaehler) { return ++*static_cast<int*>(zaehler) > MaxSchrittbloecke; }

// The result points into the caller's bytes and lives no longer than they do. The cast is needed
// because isspace is undefined for negative char values, which UTF-8 bytes can be.
std::string_view ohneRand(std::string_view t) {
    while (!t.empty() && std::isspace(static_cast<unsigned char>(t.front()))) t.remove_prefix(1);
    while (!t.empty() && std::isspace(static_cast<unsigned char>(t.back()))) t.remove_suffix(1);
    return t;
}

std::string klein(std::string_view s) {
    std::string k(s);
    std::transform(k.begin(), k.end(), k.begin(), [](unsigned char c) { return std::tolower(c); });
    return k;
}

// The settings SQLite recommends for database files from outside: no schema object may
// call a function with side effects, and the file cannot be changed by accident.
void absichern(sqlite3* db, int* zaehler) {
    // Without extended codes a read-only failure would arrive as plain SQLITE_READONLY, and
    // kbhGrund could not recognise an unfinished write.
    sqlite3_extended_result_codes(db, 1);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    // SQLite keeps this pointer as long as the connection is open, so the counter must not move or
    // die before it.
    sqlite3_progress_handler(db, Schrittblock, abbrechenNachZuVielen, zaehler);
}

// Callers that do not want a reason may pass null.
void setze(KbhFehler* fehler, std::string grund) {
    if (fehler) fehler->grund = std::move(grund);
}
}  // namespace

// The two unfinished-write cases need the full extended code, so they are compared before the
// mask. The low byte then folds the variants into their primary code: SQLITE_IOERR_READ is 266,
// and 266 & 0xFF is 10, SQLITE_IOERR.
std::string kbhGrund(int code, std::string_view meldung) {
    std::string grund;
    if (code == SQLITE_READONLY_ROLLBACK || code == SQLITE_READONLY_RECOVERY)
        grund = "Die Datenbank wurde nicht fertig geschrieben; KBH muss sie erst wiederherstellen "
                "(KBH einmal starten und beenden).";
    else
        switch (code & 0xFF) {
            case SQLITE_NOTADB: grund = "Die Datei ist keine SQLite-Datenbank."; break;
            case SQLITE_CORRUPT: grund = "Die Datenbank ist beschädigt oder unvollständig."; break;
            case SQLITE_BUSY:
            case SQLITE_LOCKED:
                grund = "Die Datenbank ist gerade gesperrt, KBH schreibt vermutlich. Bitte gleich noch einmal versuchen.";
                break;
            case SQLITE_CANTOPEN: grund = "Die Datei kann nicht geöffnet werden."; break;
            case SQLITE_IOERR: grund = "Die Datei kann nicht gelesen werden."; break;
            case SQLITE_INTERRUPT: grund = "Die Abfrage dauert zu lange, die Datenbank ist ungewöhnlich aufgebaut."; break;
            default: grund = "Die Datenbank kann nicht gelesen werden."; break;
        }
    if (!meldung.empty()) grund += " (" + std::string(meldung) + ")";
    return grund;
}

// --- values ---

std::optional<double> KbhWert::alsZahl() const {
    switch (art) {
        case Art::Ganzzahl: return static_cast<double>(ganz);
        // Infinity and NaN count as no number, so callers can calculate with whatever they get.
        case Art::Zahl: return std::isfinite(zahl) ? std::optional<double>(zahl) : std::nullopt;
        case Art::Text: return sudlino::alsZahl(ohneRand(text));
        default: return std::nullopt;
    }
}

std::optional<int64_t> KbhWert::alsGanzzahl() const {
    if (art == Art::Ganzzahl) return ganz;
    // Text is tried as an integer first because a double holds whole numbers exactly only up to
    // 2^53; a long ID would lose digits on the way through alsZahl. Floats, and text the integer
    // parser declines, go on below: 12.0 gives 12, 12.5 gives nothing.
    if (art == Art::Text)
        if (const auto g = sudlino::alsGanzzahl(ohneRand(text))) return g;
    const auto x = alsZahl();
    // Beyond ±2^62 a float is no brew ID; the bound also keeps the cast defined.
    if (!x || *x != std::floor(*x) || std::fabs(*x) > 4.6e18) return std::nullopt;
    return static_cast<int64_t>(*x);
}

// --- statements ---

KbhAbfrage::KbhAbfrage(KbhAbfrage&& a) noexcept
    : db_(a.db_), s_(std::exchange(a.s_, nullptr)), fehler_(std::move(a.fehler_)) {}

// A moved-from query holds null here, which sqlite3_finalize ignores, so the statement is released
// once.
KbhAbfrage::~KbhAbfrage() { sqlite3_finalize(s_); }

void KbhAbfrage::binde(int nummer, int64_t wert) { sqlite3_bind_int64(s_, nummer, wert); }

void KbhAbfrage::binde(int nummer, std::string_view wert) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes at once, so the view may end before the first
    // step. Parameter numbers start at 1, column numbers in wert at 0.
    sqlite3_bind_text(s_, nummer, wert.data(), static_cast<int>(wert.size()), SQLITE_TRANSIENT);
}

bool KbhAbfrage::naechste() {
    // A failure is final: stepping again would make SQLite reset the statement and run it anew.
    if (fehler_) return false;
    const int rc = sqlite3_step(s_);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) fehler_ = KbhFehler{kbhGrund(rc, sqlite3_errmsg(db_))};
    return false;
}

int KbhAbfrage::spalten() const { return sqlite3_column_count(s_); }

KbhWert KbhAbfrage::wert(int spalte) const {
    KbhWert w;
    // The order matters: sqlite3_column_text may convert the value, and only afterwards does
    // sqlite3_column_bytes give the length of the UTF-8 form. Taking that length also keeps zero
    // bytes inside the value.
    auto text = [&] {
        const auto* p = sqlite3_column_text(s_, spalte);
        const int n = sqlite3_column_bytes(s_, spalte);
        return p ? std::string(reinterpret_cast<const char*>(p), static_cast<size_t>(n)) : std::string();
    };
    // The type is asked before text() runs, since a conversion leaves the reported type undefined.
    switch (sqlite3_column_type(s_, spalte)) {
        case SQLITE_INTEGER:
            w.art = KbhWert::Art::Ganzzahl;
            w.ganz = sqlite3_column_int64(s_, spalte);
            w.text = text();
            break;
        case SQLITE_FLOAT:
            w.art = KbhWert::Art::Zahl;
            w.zahl = sqlite3_column_double(s_, spalte);
            w.text = text();
            break;
        case SQLITE_TEXT:
            w.art = KbhWert::Art::Text;
            w.text = text();
            break;
        case SQLITE_BLOB:
            w.art = KbhWert::Art::Daten;
            w.text = text();
            break;
        default: break;
    }
    return w;
}

// --- the database ---

std::optional<KbhDatenbank> KbhDatenbank::oeffne(const std::filesystem::path& pfad, KbhFehler* fehler) {
    std::error_code ec;
    // With the error code overload nothing is thrown; a missing file, a directory and a path that
    // cannot be examined all end here.
    if (!std::filesystem::is_regular_file(pfad, ec)) {
        setze(fehler, "Die Datei gibt es nicht.");
        return std::nullopt;
    }
    // An absolute path never starts with "file:", so SQLite cannot take it for a URI.
    const auto absolut = std::filesystem::absolute(pfad, ec);
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2((ec ? pfad : absolut).c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    if (rc != SQLITE_OK) {
        // The message belongs to the connection and must be read before the close. A failed open
        // can still leave a handle to close; it is null when memory ran out.
        setze(fehler, kbhGrund(rc, db ? sqlite3_errmsg(db) : ""));
        sqlite3_close(db);
        return std::nullopt;
    }
    return KbhDatenbank(db);
}

std::optional<KbhDatenbank> KbhDatenbank::ausAbbild(std::string_view bytes, KbhFehler* fehler) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc == SQLITE_OK) {
        // The buffer must come from SQLite's allocator because FREEONCLOSE hands it over to be
        // freed there. A request for 0 bytes would return null and look like lack of memory, hence
        // at least 1.
        auto* puffer = static_cast<unsigned char*>(sqlite3_malloc64(bytes.empty() ? 1 : bytes.size()));
        if (!puffer) {
            rc = SQLITE_NOMEM;
        } else {
            if (!bytes.empty()) std::memcpy(puffer, bytes.data(), bytes.size());
            const auto n = static_cast<sqlite3_int64>(bytes.size());
            // SQLite frees the buffer even when this call fails, so the error path below only
            // closes the connection.
            rc = sqlite3_deserialize(db, "main", puffer, n, n,
                                     SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY);
        }
    }
    if (rc != SQLITE_OK) {
        setze(fehler, kbhGrund(rc, db ? sqlite3_errmsg(db) : ""));
        sqlite3_close(db);
        return std::nullopt;
    }
    return KbhDatenbank(db);
}

// The counter lives on the heap so that its address, known to the progress handler, stays the same
// when the object is moved.
KbhDatenbank::KbhDatenbank(sqlite3* db) : db_(db), schritte_(std::make_unique<int>(0)) {
    absichern(db_, schritte_.get());
}

KbhDatenbank::KbhDatenbank(KbhDatenbank&& d) noexcept
    : db_(std::exchange(d.db_, nullptr)), schritte_(std::move(d.schritte_)) {}

KbhDatenbank& KbhDatenbank::operator=(KbhDatenbank&& d) noexcept {
    if (this != &d) {
        // The old connection closes before its counter is replaced, so the handler never points to
        // freed memory.
        sqlite3_close(db_);
        db_ = std::exchange(d.db_, nullptr);
        schritte_ = std::move(d.schritte_);
    }
    return *this;
}

KbhDatenbank::~KbhDatenbank() { sqlite3_close(db_); }

std::optional<KbhAbfrage> KbhDatenbank::abfrage(std::string_view sql, KbhFehler* fehler) const {
    *schritte_ = 0;  // every statement has the whole budget
    sqlite3_stmt* s = nullptr;
    const int rc = sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &s, nullptr);
    // Empty or comment-only SQL prepares with SQLITE_OK but yields no statement; it is reported as
    // a general error.
    if (rc != SQLITE_OK || !s) {
        setze(fehler, kbhGrund(rc == SQLITE_OK ? SQLITE_ERROR : rc, sqlite3_errmsg(db_)));
        sqlite3_finalize(s);
        return std::nullopt;
    }
    return KbhAbfrage(db_, s);
}

std::optional<bool> KbhDatenbank::hatTabelle(std::string_view name, KbhFehler* fehler) const {
    auto a = abfrage("SELECT count(*) FROM sqlite_master WHERE type IN ('table', 'view') AND name = ?1 COLLATE NOCASE",
                     fehler);
    if (!a) return std::nullopt;
    a->binde(1, name);
    // count(*) yields one row even when nothing matches, so a missing row means failure, not an
    // absent table.
    if (!a->naechste()) {
        setze(fehler, a->fehler() ? a->fehler()->grund : kbhGrund(SQLITE_ERROR, ""));
        return std::nullopt;
    }
    return a->wert(0).ganz > 0;
}

std::optional<std::string> KbhDatenbank::fehlendeSpalte(std::string_view tabelle,
                                                        std::initializer_list<std::string_view> spalten,
                                                        KbhFehler* fehler) const {
    auto a = abfrage("SELECT name FROM pragma_table_info(?1)", fehler);
    if (!a) return std::nullopt;
    a->binde(1, tabelle);
    std::vector<std::string> da;
    while (a->naechste()) da.push_back(klein(a->wert(0).text));
    // Checked before the comparison, because a list cut short by a failure would make existing
    // columns look missing.
    if (a->fehler()) {
        setze(fehler, a->fehler()->grund);
        return std::nullopt;
    }
    for (const auto s : spalten)
        if (std::find(da.begin(), da.end(), klein(s)) == da.end()) return std::string(s);
    return std::string();
}

}  // namespace sudlino
