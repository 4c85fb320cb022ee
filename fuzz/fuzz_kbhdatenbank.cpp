// A KBH database from the fuzzer's bytes, read the way the page reads it: either the
// bytes are the database file itself, or they fill tables of the old or the current
// schema (sometimes short of a table or column) with values of every SQLite type.
#include <fuzzer/FuzzedDataProvider.h>
#include <sqlite3.h>

#include <array>
#include <string>

#include "kbh/kbhauswahl.h"
#include "kbhpruefung.h"

namespace {
using namespace sudlino;

struct Tabelle {
    const char* name;
    std::vector<const char*> spalten;
};
const std::vector<Tabelle> Alt = {
    {"Sud", {"ID", "Sudname", "EinmaischenTemp", "KochdauerNachBitterhopfung", "Nachisomerisierungszeit",
             "BierWurdeGebraut", "BierWurdeVerbraucht"}},
    {"Rasten", {"SudID", "RastName", "RastTemp", "RastDauer"}},
    {"Hopfengaben", {"SudID", "Vorderwuerze", "erg_Menge", "Name", "Zeit"}},
};
const std::vector<Tabelle> Aktuell = {
    {"Sud", {"ID", "Sudname", "Kochdauer", "Nachisomerisierungszeit", "Status"}},
    {"Maischplan", {"ID", "SudID", "Typ", "Name", "TempRast", "DauerRast"}},
    {"Hopfengaben", {"SudID", "Vorderwuerze", "erg_Menge", "Name", "Zeit"}},
};

// Binds one value of a type chosen by the fuzzer to parameter i, which SQLite counts from 1. Once
// the input is used up, the provider returns the lower bound, so the remaining values become NULL.
void binde(sqlite3_stmt* s, int i, FuzzedDataProvider& d) {
    switch (d.ConsumeIntegralInRange(0, 5)) {
        case 0: sqlite3_bind_null(s, i); break;
        // A narrow range around plausible temperatures and times, with a few negative values; the
        // next case covers the full 64 bits.
        case 1: sqlite3_bind_int64(s, i, d.ConsumeIntegralInRange<int64_t>(-3, 120)); break;
        case 2: sqlite3_bind_int64(s, i, d.ConsumeIntegral<int64_t>()); break;
        case 3: sqlite3_bind_double(s, i, d.ConsumeFloatingPoint<double>()); break;
        case 4: {
            const std::string t = d.ConsumeRandomLengthString(24);
            // SQLITE_TRANSIENT makes SQLite copy the bytes at once, which is needed because t ends
            // with this block. The length is passed because the text may contain zero bytes.
            sqlite3_bind_text(s, i, t.data(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
            break;
        }
        default: {
            const std::string b = d.ConsumeRandomLengthString(8);
            sqlite3_bind_blob(s, i, b.data(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
        }
    }
}

// The database in memory as the bytes of a file.
std::string gebaut(FuzzedDataProvider& d) {
    sqlite3* db = nullptr;
    sqlite3_open(":memory:", &db);
    const bool alt = d.ConsumeBool();
    // The version always fits the chosen schema: below 2000 for the old tables, from 2000 for the
    // current ones.
    const std::string version = std::to_string(alt ? d.ConsumeIntegralInRange(0, 1999) : d.ConsumeIntegralInRange(2000, 2100));
    sqlite3_exec(db, ("CREATE TABLE Global (db_Version INTEGER); INSERT INTO Global VALUES (" + version + ");").c_str(),
                 nullptr, nullptr, nullptr);
    // The number of the column to leave out, counted from 1 across all tables. Both schemas have
    // 16 columns, so 0 and 17 … 40 leave out none. With 8, the old schema loses SudID in Rasten
    // and the current one Typ in Maischplan. At most one column goes, so no table ends up empty.
    const int ohne = d.ConsumeIntegralInRange(0, 40);  // mostly complete
    int spalte = 0;
    for (const Tabelle& t : alt ? Alt : Aktuell) {
        std::string felder;
        std::vector<const char*> da;
        for (const char* s : t.spalten)
            if (++spalte != ohne) da.push_back(s);
        for (const char* s : da) felder += std::string(felder.empty() ? "" : ", ") + s;
        // The columns are declared without a type, so SQLite stores each value as it was bound and
        // converts nothing.
        sqlite3_exec(db, ("CREATE TABLE " + std::string(t.name) + " (" + felder + ")").c_str(), nullptr, nullptr,
                     nullptr);
        std::string fragen;
        for (size_t i = 0; i < da.size(); ++i) fragen += i ? ", ?" : "?";
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, ("INSERT INTO " + std::string(t.name) + " VALUES (" + fragen + ")").c_str(), -1, &s,
                           nullptr);
        // s is null if the statement could not be prepared, and the table then stays empty.
        for (int n = d.ConsumeIntegralInRange(0, 12); n > 0 && s; --n) {
            for (int i = 1; i <= static_cast<int>(da.size()); ++i) {
                // IDs mostly 1 … 3, so rows find their brew.
                const bool schluessel = std::string(da[static_cast<size_t>(i - 1)]).ends_with("ID");
                // The name test matches both ID and SudID. When the bool is false, a key too gets
                // a value of any type.
                if (schluessel && d.ConsumeBool())
                    sqlite3_bind_int64(s, i, d.ConsumeIntegralInRange(1, 3));
                else
                    binde(s, i, d);
            }
            sqlite3_step(s);
            // A statement has to be reset before it can be bound again. The old bindings survive
            // the reset, but the next row overwrites them all.
            sqlite3_reset(s);
        }
        sqlite3_finalize(s);
    }
    sqlite3_int64 n = 0;
    // The image belongs to the caller: it is copied into the string and then released with
    // sqlite3_free(). If serializing fails, the pointer is null and the result an empty string.
    unsigned char* bytes = sqlite3_serialize(db, "main", &n, 0);
    std::string abbild(reinterpret_cast<const char*>(bytes), bytes ? static_cast<size_t>(n) : 0);
    sqlite3_free(bytes);
    sqlite3_close(db);
    return abbild;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
    FuzzedDataProvider d(daten, groesse);
    const std::string abbild = d.ConsumeBool() ? gebaut(d) : d.ConsumeRemainingBytesAsString();
    // A refused image is a normal outcome for arbitrary bytes.
    const auto db = KbhDatenbank::ausAbbild(abbild);
    if (!db) return 0;
    for (int f = 0; f < 5; ++f) {
        // Filter 0 asks for the starting position, filters 1 to 4 for the positions 0 to 3, which
        // may lie beyond a short list.
        const Sudauswahl a = waehleSud(*db, static_cast<Sudfilter>(f), f == 0 ? SudpositionAnfang : f - 1);
        if (a.fehler || !a.sud) continue;
        // If a brew was returned without an error, its position has to be a valid index into the
        // list returned with it.
        if (a.position < 0 || a.position >= static_cast<int>(a.sude.size())) __builtin_trap();
        fuzz::pruefeSud(*a.sud, {});
    }
    return 0;
}
