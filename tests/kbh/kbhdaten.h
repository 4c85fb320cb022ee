#pragma once
// The real KBH databases beside the repository, copies of them changed for a test, and
// the golden recipe files.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "gemeinsam/tempordner.h"

namespace sudlino::test {

inline std::filesystem::path kbhDatei(std::string_view name) {
    return std::filesystem::weakly_canonical(SUDLINO_QUELLEN "/../shared/kbh") / name;
}
inline std::filesystem::path golden(std::string_view name) {
    return std::filesystem::path(SUDLINO_QUELLEN "/tests/kbh/daten") / name;
}

inline constexpr std::string_view Vorlage1446 = "vorlage_1.4.4.6.sqlite";
inline constexpr std::string_view Vorlage1410 = "vorlage_1.4.1.0.sqlite";
inline constexpr std::string_view Kbh2 = "kbh2_vorlage_2009.sqlite";
inline constexpr std::string_view Schliene = "kb_daten_schliene.sqlite";

// Runs SQL on a database file, creating it when it is missing.
inline void fuehreAus(const std::filesystem::path& db, const std::string& sql) {
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &h), SQLITE_OK);
    char* fehler = nullptr;
    const int rc = sqlite3_exec(h, sql.c_str(), nullptr, nullptr, &fehler);
    const std::string text = fehler ? fehler : "";
    sqlite3_free(fehler);
    sqlite3_close(h);
    ASSERT_EQ(rc, SQLITE_OK) << text;
}

// A copy of a real database, changed by `sql`.
inline std::filesystem::path kopie(const Tempordner& tmp, std::string_view name, const std::string& sql = {},
                                   std::string_view ziel = "kopie.sqlite") {
    const auto p = tmp / ziel;
    std::filesystem::copy_file(kbhDatei(name), p, std::filesystem::copy_options::overwrite_existing);
    if (!sql.empty()) fuehreAus(p, sql);
    return p;
}

// The user's database with nine more brews: twelve under "Alle", three of them unbrewed
// (90, 94, 97).
inline std::string zwoelfSude() {
    std::string sql;
    for (int id = 91; id <= 99; ++id) {
        const bool gebraut = id != 94 && id != 97;
        sql += "INSERT INTO Sud (ID, Sudname, EinmaischenTemp, KochdauerNachBitterhopfung, Nachisomerisierungszeit, "
               "BierWurdeGebraut, BierWurdeVerbraucht) VALUES (" +
               std::to_string(id) + ", 'Sud " + std::to_string(id) + "', 50, 60, 0, " + (gebraut ? "1" : "0") +
               ", " + (gebraut && id % 2 ? "1" : "0") + ");";
    }
    return sql;
}

}  // namespace sudlino::test
