// The real databases of KBH (its templates of the old and the current schema) and of a
// user, where the shared test data are beside the checkout: what the page shows of them
// and the plans built from them, against files checked by hand. Without that folder each
// test reports itself skipped, with the reason.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>
#include <set>
#include <span>
#include <tuple>

#include "kbh/kbhauswahl.h"
#include "kbh/kbhplaene.h"
#include "kbhdaten.h"

using namespace sudlino;
using namespace sudlino::test;

namespace {
// Gives each test the skip check and two ways to read a real file: lies goes through the selection
// code under test, zeilen asks SQLite directly and so does not depend on it.
class KbhEchteDateien : public ::testing::Test {
protected:
    // The empty name yields the folder itself. A skip in SetUp keeps the test body from running,
    // so the tests can open their files without checking for the folder again.
    void SetUp() override {
        const auto ordner = echteKbhDatei("");
        if (!std::filesystem::is_directory(ordner))
            GTEST_SKIP() << "no real KBH databases: " << ordner.string()
                         << " does not exist (configure SUDLINO_GEMEINSAM to the shared test data)";
    }
    // Rows of one statement, their columns joined by "|".
    static std::vector<std::string> zeilen(const std::filesystem::path& db, const std::string& sql) {
        sqlite3* h = nullptr;
        sqlite3_stmt* s = nullptr;
        std::vector<std::string> z;
        // Read only, so a missing file is not created and the user's data are not changed. The
        // statement is prepared only if opening worked; otherwise s stays null and no row is read.
        if (sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
            sqlite3_prepare_v2(h, sql.c_str(), -1, &s, nullptr) == SQLITE_OK)
            while (sqlite3_step(s) == SQLITE_ROW) {
                std::string zeile;
                for (int i = 0; i < sqlite3_column_count(s); ++i) {
                    // SQLite returns a null pointer for NULL, from which no std::string may be
                    // built. NULL and empty text therefore look the same in the result; the
                    // comparison of storage classes below asks for typeof instead.
                    const auto* t = sqlite3_column_text(s, i);
                    zeile += (i ? "|" : "") + std::string(t ? reinterpret_cast<const char*>(t) : "");
                }
                z.push_back(zeile);
            }
        // After the last row, or at once for an empty table, the code is SQLITE_DONE; a failed
        // open, prepare or step leaves another. It has to be read before the handle is closed.
        EXPECT_EQ(sqlite3_errcode(h), SQLITE_DONE) << db << ": " << sql << ": " << sqlite3_errmsg(h);
        // The statement goes first, since sqlite3_close refuses to close a connection that still
        // has one. Finalizing null does nothing, and a failed open usually leaves a handle that
        // needs closing too.
        sqlite3_finalize(s);
        sqlite3_close(h);
        return z;
    }
    // Position and filter are swapped compared with waehleSud, so that a test can give a position
    // alone.
    static Sudauswahl lies(std::string_view name, int pos = SudpositionAnfang, Sudfilter f = Sudfilter::Alle) {
        return waehleSud(echteKbhDatei(name), f, pos);
    }
};
}  // namespace

TEST_F(KbhEchteDateien, MaischeplanDerVorlageMitVorderwuerzhopfen) {
    for (const auto name : {Vorlage1446, Vorlage1410}) {
        const auto a = lies(name);
        // Stops here if no brew was found, because a.sud is dereferenced from now on. The reason
        // is printed only if there is one.
        ASSERT_TRUE(a.sud) << name << ": " << (a.fehler ? a.fehler->grund : "");
        EXPECT_EQ(a.sud->schema, KbhSchema::Alt) << name;
        EXPECT_TRUE(a.sud->fehlend.empty()) << name;
        // The whole list is compared, so blank lines and their number count as well. The rule
        // needs round brackets: std::string{58, '='} would be the two characters ":=" instead of
        // 58 equals signs.
        const std::vector<std::string> erwartet = {"Einmaischen - 57°C - 0 min.",
                                                   "Eiweißrast - 57°C - 10 min.",
                                                   "Maltoserast - 63°C - 35 min.",
                                                   "Verzuckerung - 72°C - 20 min.",
                                                   "Abmaischen - 78°C - 0 min.",
                                                   "",
                                                   "",
                                                   std::string(58, '='),
                                                   "",
                                                   "Gesamtkochdauer - 90 min.",
                                                   "",
                                                   "Vorderwürzhopfen :",
                                                   "31.65 g - Perle",
                                                   "",
                                                   "Hopfengabe nach :",
                                                   "90 min. - 20.24 g - Tettnanger",
                                                   "",
                                                   "Nachisomerisierungszeit - 10 min."};
        EXPECT_EQ(Maischeplan(*a.sud), erwartet) << name;
    }
}

TEST_F(KbhEchteDateien, AktuellesKbhWieEinAltes) {
    const auto a = lies(Kbh2);
    ASSERT_TRUE(a.sud) << (a.fehler ? a.fehler->grund : "");
    EXPECT_EQ(a.sud->schema, KbhSchema::Aktuell);
    EXPECT_EQ(a.sud->Sudname, "Beispielsud Sierra Nevada Pale Ale");
    const auto z = Maischeplan(*a.sud);
    // Mashing in has a temperature of its own: 67 °C, above the 63 °C of the first rest.
    const std::vector<std::string> anfang = {"Einmaischen - 67°C - 0 min.", "Maltoserast - 63°C - 60 min.",
                                             "Verzuckerungsrast - 72°C - 15 min.", "Abmaischen - 78°C - 1 min."};
    // Guards the iterator arithmetic in the next comparison, which would run past the end of a
    // shorter plan.
    ASSERT_GE(z.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(z.begin(), z.begin() + 4), anfang);
    const std::vector<std::string> ende = {"Gesamtkochdauer - 70 min.",
                                           "",
                                           "Hopfengabe nach :",
                                           "10 min. - 8.77 g - Magnum",
                                           "40 min. - 8.77 g - Perle",
                                           "60 min. - 17.54 g - Cascade",
                                           "",
                                           "Nachisomerisierungszeit - 5 min.",
                                           "",
                                           "Hopfengabe beim Ausschlagen :",
                                           "35.08 g - Cascade"};
    ASSERT_GE(z.size(), ende.size());
    // Counted from the end, so the lines between the four mash lines and this block are not
    // tested. The cast keeps the subtraction from the iterator signed.
    EXPECT_EQ(std::vector<std::string>(z.end() - static_cast<long>(ende.size()), z.end()), ende);
}

// The user's database: rows of brew 0 belong to no brew, names carry umlauts, one brew
// has neither rests nor hops.
TEST_F(KbhEchteDateien, FremdeZeilenUmlauteUndFilter) {
    const auto a = lies(Schliene, 1);
    ASSERT_TRUE(a.sud) << (a.fehler ? a.fehler->grund : "");
    // Positions count from 0 here: with the brews 88, 89 and 90, position 1 is 89 and position 2
    // is 90. On the command line the first brew is 1.
    EXPECT_EQ(a.sud->ID, 89);
    ASSERT_EQ(a.sud->rasten.size(), 4u);
    EXPECT_EQ(a.sud->rasten[0].name, "Eiweißrast (57°)");
    ASSERT_EQ(a.sud->gaben.size(), 4u);
    EXPECT_EQ(a.sud->gaben[0].name, "Mandarina");  // Zeit 90 first, then Zeit 1 in table order
    EXPECT_EQ(a.sud->gaben[3].name, "Hallertauer Mittelfrüh");
    for (const auto& g : a.sud->gaben) EXPECT_NE(g.name, "Mandarina 7,4");
    // A brew without rests and hops is still a valid choice: it is found, and its lists are empty.
    const auto leer = lies(Schliene, 2);
    ASSERT_TRUE(leer.sud);
    EXPECT_TRUE(leer.sud->rasten.empty());
    EXPECT_TRUE(leer.sud->gaben.empty());

    // The expected IDs follow from three states: 88 is brewed and used up, 89 is brewed but not
    // used up, 90 is not brewed. Brew 90 therefore counts as "Unverbraucht" too.
    const std::pair<Sudfilter, std::vector<int64_t>> faelle[] = {
        {Sudfilter::Alle, {88, 89, 90}},      {Sudfilter::Ungebraut, {90}},   {Sudfilter::Gebraut, {88, 89}},
        {Sudfilter::Unverbraucht, {89, 90}}, {Sudfilter::Verbraucht, {88}},
    };
    for (const auto& [f, erwartet] : faelle) {
        std::vector<int64_t> ids;
        // This goes through the list of brews that pass the filter, not the one brew selected. The
        // temporary result lives until the loop ends, because the range refers to one of its
        // members.
        for (const auto& e : lies(Schliene, SudpositionAnfang, f).sude) ids.push_back(*e.ID.alsGanzzahl());
        EXPECT_EQ(ids, erwartet);
    }
}

TEST_F(KbhEchteDateien, GoldeneRezeptdateien) {
    // The ID is a const char* so that it can be null where a case names no brew. For the user's
    // database both 89, with rests and hops, and 90, without either, are compared.
    const std::tuple<std::string_view, const char*, std::string_view> faelle[] = {
        {Vorlage1446, nullptr, "vorlage_1446"}, {Vorlage1410, nullptr, "vorlage_1410"},
        {Kbh2, nullptr, "kbh2_2009"},           {Schliene, "89", "schliene_89"},
        {Schliene, "90", "schliene_90"},
    };
    for (const auto& [db, id, stamm] : faelle) pruefeGoldenePlaene(echteKbhDatei(db), id, stamm);
}

// The databases the other tests write stand for these files: the tables an import reads
// have the same columns with the same declared types, and the values the import reads come
// back with the same storage classes.
TEST_F(KbhEchteDateien, EigeneDatenbankenGleichenDenEchten) {
    // The column names must be separated by exactly a comma and one space, as the text is also
    // turned into a query below that looks for these two characters.
    struct Tabelle {
        const char* name;
        const char* spalten;  // the columns the import reads
    };
    const Tabelle alt[] = {{"Global", "db_Version"},
                           {"Sud", "ID, EinmaischenTemp, KochdauerNachBitterhopfung, Nachisomerisierungszeit, "
                                   "BierWurdeGebraut, BierWurdeVerbraucht"},
                           {"Rasten", "SudID, RastTemp, RastDauer"},
                           {"Hopfengaben", "SudID, Vorderwuerze, erg_Menge, Zeit"}};
    // Here the mash steps are in Maischplan instead of Rasten, and the single column Status stands
    // where the old schema has the two columns for brewed and used up.
    const Tabelle aktuell[] = {{"Global", "db_Version"},
                               {"Sud", "ID, Kochdauer, Nachisomerisierungszeit, Status"},
                               {"Maischplan", "ID, SudID, Typ, TempRast, DauerRast"},
                               {"Hopfengaben", "SudID, Vorderwuerze, erg_Menge, Zeit"}};
    // The span only refers to one of the two arrays above and does not own it, so they have to be
    // declared before the cases and outlive them.
    struct Fall {
        std::string_view echt;
        Kbh eigen;
        std::span<const Tabelle> tabellen;
    };
    const Fall faelle[] = {
        {Vorlage1446, Kbh::Vorlage, alt}, {Schliene, Kbh::Sammlung, alt}, {Kbh2, Kbh::Aktuell, aktuell}};
    Tempordner tmp;
    for (const auto& f : faelle) {
        const auto echt = echteKbhDatei(f.echt);
        const auto eigen = schreibeKbh(tmp / "eigen.sqlite", f.eigen);
        for (const Tabelle& t : f.tabellen) {
            SCOPED_TRACE(std::string(f.echt) + " " + t.name);
            // The templates have these columns exactly; the user's file (from a fork of KBH)
            // has more.
            const std::string info = std::string("SELECT name, type FROM pragma_table_info('") + t.name + "')";
            // Each entry is a column's name and declared type joined by "|", so one comparison
            // covers both.
            const auto spaltenEcht = zeilen(echt, info), spaltenEigen = zeilen(eigen, info);
            if (f.echt == Schliene) {
                for (const auto& sp : spaltenEigen)
                    EXPECT_NE(std::find(spaltenEcht.begin(), spaltenEcht.end(), sp), spaltenEcht.end()) << sp;
            } else {
                // Vectors are compared, so the order of the columns has to match too, not just
                // their names and types.
                EXPECT_EQ(spaltenEigen, spaltenEcht);
            }
            // typeof(a) || ',' || typeof(b) ...: the storage classes of a row at once.
            std::string typen = std::string("typeof(") + t.spalten + ")";
            // "SudID, Zeit" turns into typeof(SudID) || ',' || typeof(Zeit). The search goes on at
            // the place of the replacement, which is no endless loop: the comma put in is followed
            // by a quote, not by a space.
            for (size_t i = 0; (i = typen.find(", ", i)) != std::string::npos;)
                typen.replace(i, 2, ") || ',' || typeof(");
            // DISTINCT leaves one row for each combination of storage classes, such as
            // "integer,real", so the databases may differ in their values and number of rows.
            const std::string sql = "SELECT DISTINCT " + typen + " FROM " + t.name;
            const auto echtTypen = zeilen(echt, sql), eigenTypen = zeilen(eigen, sql);
            // Sets, because DISTINCT promises no order. Equality works both ways: the written
            // database must have every combination found in the real one and no other, so a NULL
            // in only one of them fails.
            EXPECT_EQ(std::set<std::string>(eigenTypen.begin(), eigenTypen.end()),
                      std::set<std::string>(echtTypen.begin(), echtTypen.end()));
        }
    }
}
