#pragma once
// A KBH recipe database, opened read-only through the sqlite3 C library. KBH may be
// writing the file at the same moment, so nothing is ever written, `immutable` is not
// used and every failure comes back as a reason the brewer can read. Every statement
// is prepared; values from outside are bound, never pasted into the text.
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace sudlino {

// Why a database cannot be read, in words for the brewer.
struct KbhFehler {
    std::string grund;
};

// One value of a result row as SQLite holds it.
struct KbhWert {
    enum class Art { Null, Ganzzahl, Zahl, Text, Daten };
    Art art = Art::Null;
    int64_t ganz = 0;
    double zahl = 0;
    std::string text;  // SQLite's own text form; empty for NULL

    bool istNull() const { return art == Art::Null; }
    // The value as a finite number: integers and floats, and a text that is one.
    std::optional<double> alsZahl() const;
    // A whole number: an integer, a float without fraction, or a text that is one.
    std::optional<int64_t> alsGanzzahl() const;
};

class KbhDatenbank;

class KbhAbfrage {
public:
    KbhAbfrage(KbhAbfrage&& a) noexcept;
    KbhAbfrage& operator=(KbhAbfrage&&) = delete;
    ~KbhAbfrage();

    void binde(int nummer, int64_t wert);
    void binde(int nummer, std::string_view wert);
    // The next row; false at the end. A failure ends the rows and leaves its reason.
    bool naechste();
    const std::optional<KbhFehler>& fehler() const { return fehler_; }
    KbhWert wert(int spalte) const;
    int spalten() const;

private:
    friend class KbhDatenbank;
    KbhAbfrage(sqlite3* db, sqlite3_stmt* s) : db_(db), s_(s) {}
    sqlite3* db_;
    sqlite3_stmt* s_;
    std::optional<KbhFehler> fehler_;
};

class KbhDatenbank {
public:
    // Opens an existing file read-only. An open that SQLite defers (a text file named
    // .sqlite opens fine) shows its failure at the first statement.
    static std::optional<KbhDatenbank> oeffne(const std::filesystem::path& pfad, KbhFehler* fehler = nullptr);
    // A database image in memory, read-only (fuzzing, tests).
    static std::optional<KbhDatenbank> ausAbbild(std::string_view bytes, KbhFehler* fehler = nullptr);

    KbhDatenbank(KbhDatenbank&& d) noexcept;
    KbhDatenbank& operator=(KbhDatenbank&& d) noexcept;
    KbhDatenbank(const KbhDatenbank&) = delete;
    KbhDatenbank& operator=(const KbhDatenbank&) = delete;
    ~KbhDatenbank();

    // Nothing when the statement cannot be prepared; `fehler` gets the reason.
    std::optional<KbhAbfrage> abfrage(std::string_view sql, KbhFehler* fehler = nullptr) const;

    // Table names compare without regard to case, as SQLite compares them.
    std::optional<bool> hatTabelle(std::string_view name, KbhFehler* fehler = nullptr) const;
    // Nothing when the table's columns cannot be read; the missing column's name otherwise
    // (empty when all are there).
    std::optional<std::string> fehlendeSpalte(std::string_view tabelle, std::initializer_list<std::string_view> spalten,
                                              KbhFehler* fehler = nullptr) const;

private:
    explicit KbhDatenbank(sqlite3* db);
    sqlite3* db_ = nullptr;
    std::unique_ptr<int> schritte_;  // steps of the running statement, in blocks
};

// The brewer's words for an SQLite result code, with the library's own message.
std::string kbhGrund(int code, std::string_view meldung);

}  // namespace sudlino
