#pragma once
// The project's KBH databases, copies of them changed for a test, the golden recipe files,
// and the real KBH databases of the shared test data (present or not).
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "base/textdatei.h"
#include "gemeinsam/kbhdatenbanken.h"
#include "gemeinsam/tempordner.h"
#include "kbh/kbhbefehl.h"
#include "kbh/kbhplaene.h"

namespace sudlino::test {

inline std::filesystem::path golden(std::string_view name) {
    return std::filesystem::path(SUDLINO_QUELLEN "/tests/kbh/daten") / name;
}

// The three plans of one brew through sudlino-kbh, as a batch conversion would run it,
// against the golden files STAMM_maische.rzt, STAMM_kochen.rzt and STAMM_gesamt.rzt.
inline void pruefeGoldenePlaene(const std::filesystem::path& db, const char* id, std::string_view stamm) {
    Tempordner tmp;
    for (const std::string plan : {"maische", "kochen", "gesamt"}) {
        const std::string name = std::string(stamm) + "_" + plan + ".rzt";
        SCOPED_TRACE(name);
        std::vector<std::string> arg{db.string(), "--plan", plan, "--datei", (tmp / name).string()};
        if (id) arg.insert(arg.end(), {"--id", id});
        std::ostringstream aus, fehler;
        ASSERT_EQ(kbhBefehl(arg, aus, fehler), 0) << fehler.str();
        const std::string bytes = leseRoh(tmp / name);
        EXPECT_EQ(bytes, leseRoh(golden(name)));
        EXPECT_EQ(zerlegeZeilen(bytes).size(), static_cast<size_t>(Planzeilen));
    }
}

// A database of the project written into `tmp`, then changed by `sql`.
inline std::filesystem::path kopie(const Tempordner& tmp, Kbh art, const std::string& sql = {},
                                   std::string_view ziel = "kopie.sqlite") {
    const auto p = schreibeKbh(tmp / ziel, art);
    if (!sql.empty()) fuehreSqlAus(p, sql);
    return p;
}

// The collection with nine more brews: twelve under "Alle", three of them unbrewed
// (43, 47, 50).
inline std::string zwoelfSude() {
    std::string sql;
    for (int id = 44; id <= 52; ++id) {
        const bool gebraut = id != 47 && id != 50;
        sql += "INSERT INTO Sud (ID, Sudname, EinmaischenTemp, KochdauerNachBitterhopfung, Nachisomerisierungszeit, "
               "BierWurdeGebraut, BierWurdeVerbraucht) VALUES (" +
               std::to_string(id) + ", 'Sud " + std::to_string(id) + "', 50, 60, 0, " + (gebraut ? "1" : "0") +
               ", " + (gebraut && id % 2 ? "1" : "0") + ");";
    }
    return sql;
}

// The real databases of KBH and of a user, beside the repository in a developer's checkout
// (the build's SUDLINO_GEMEINSAM); a clone has none.
inline std::filesystem::path echteKbhDatei(std::string_view name) {
    return std::filesystem::path(SUDLINO_GEMEINSAM) / "kbh" / name;
}
inline constexpr std::string_view Vorlage1446 = "vorlage_1.4.4.6.sqlite";
inline constexpr std::string_view Vorlage1410 = "vorlage_1.4.1.0.sqlite";
inline constexpr std::string_view Kbh2 = "kbh2_vorlage_2009.sqlite";
inline constexpr std::string_view Schliene = "kb_daten_schliene.sqlite";

}  // namespace sudlino::test
