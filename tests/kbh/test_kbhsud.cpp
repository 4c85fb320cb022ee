/*
 * Checks how waehleSud turns a KBH database of either schema into a list of brews and one selected
 * brew. The filter decides which brews are listed, and the position picks one of them. There are
 * three degrees of failure: a file that does not exist sets dateiFehlt, an unreadable database
 * gives fehler with a reason and no brew, and an unusable value keeps the brew but names the
 * affected block in fehlend. Maischeplan then turns the selected brew into text, which lets two
 * tests compare everything that was read at once. The test databases are written afresh into a
 * temporary folder and altered by SQL where a case needs it.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>

#include "kbh/kbhauswahl.h"
#include "kbh/kbhplaene.h"
#include "kbh/kbhtext.h"
#include "kbhdaten.h"

using namespace sudlino;
using namespace sudlino::test;

namespace {
// Keeps the order of the list, so comparing the result checks the sorting as well as the filter.
// An ID that is not an integer has no value to dereference here.
std::vector<int64_t> ids(const Sudauswahl& a) {
    std::vector<int64_t> v;
    for (const auto& e : a.sude) v.push_back(*e.ID.alsGanzzahl());
    return v;
}

// Positions count from 0 within the filtered list: with all brews of Sammlung, 1 is brew 42 and 2
// is brew 43.
Sudauswahl lies(const std::filesystem::path& db, Sudfilter f = Sudfilter::Alle, int pos = SudpositionAnfang) {
    return waehleSud(db, f, pos);
}
}  // namespace

TEST(KbhSud, MaischeplanDerVorlageMitVorderwuerzhopfen) {
    Tempordner tmp;
    const auto a = lies(schreibeKbh(tmp / "vorlage.sqlite", Kbh::Vorlage));
    ASSERT_FALSE(a.fehler);
    ASSERT_TRUE(a.sud);
    EXPECT_EQ(a.sud->schema, KbhSchema::Alt);
    EXPECT_TRUE(a.sud->fehlend.empty());
    // Hop minutes count from the start of the boil, so the addition at 80 of 80 minutes goes in at
    // its very end. First-wort hops carry no minute and have a block of their own. That block and
    // the post-isomerisation line appear because this brew has both.
    const std::vector<std::string> erwartet = {"Einmaischen - 58°C - 0 min.",
                                               "Eiweißrast - 55°C - 15 min.",
                                               "Maltoserast - 64°C - 40 min.",
                                               "Verzuckerung - 73°C - 25 min.",
                                               "Abmaischen - 78°C - 0 min.",
                                               "",
                                               "",
                                               std::string(58, '='),
                                               "",
                                               "Gesamtkochdauer - 80 min.",
                                               "",
                                               "Vorderwürzhopfen :",
                                               "28.4 g - Hallertauer Tradition",
                                               "",
                                               "Hopfengabe nach :",
                                               "40 min. - 17.35 g - Saazer",
                                               "80 min. - 12.5 g - Tettnanger",
                                               "",
                                               "Nachisomerisierungszeit - 15 min."};
    EXPECT_EQ(Maischeplan(*a.sud), erwartet);
}

// KBH 1.x wrote db versions 17 to 23 in one schema; from 2000 on the current one.
TEST(KbhSud, SchemaNachDbVersion) {
    Tempordner tmp;
    for (int v = 17; v <= 23; ++v) {
        // Every round writes to the same path, so each version replaces the database of the round
        // before.
        const auto a = lies(schreibeKbh(tmp / "v.sqlite", Kbh::Vorlage, v));
        ASSERT_TRUE(a.sud) << v << ": " << (a.fehler ? a.fehler->grund : "");
        EXPECT_EQ(a.sud->schema, KbhSchema::Alt) << v;
        EXPECT_EQ(a.sud->rasten.size(), 4u) << v;
    }
    // An old file that names the current schema's version lacks its tables.
    const auto falsch = lies(schreibeKbh(tmp / "v.sqlite", Kbh::Vorlage, 2000));
    ASSERT_TRUE(falsch.fehler);
    // The version alone picks the schema; the tables are not used to guess it. The reason
    // therefore names a column that the current schema expects and this file does not have.
    EXPECT_NE(falsch.fehler->grund.find("Kochdauer"), std::string::npos) << falsch.fehler->grund;
    // With no row in Global there is no version to compare, and the file is read with the old
    // schema.
    const auto ohneVersion = lies(kopie(tmp, Kbh::Vorlage, "DELETE FROM Global;"));
    ASSERT_TRUE(ohneVersion.sud);
    EXPECT_EQ(ohneVersion.sud->schema, KbhSchema::Alt);
    // 2000 is the lowest version that selects the current schema, so this tests the boundary
    // itself.
    const auto a = lies(kopie(tmp, Kbh::Aktuell, "UPDATE Global SET db_Version = 2000;"));
    ASSERT_TRUE(a.sud);
    EXPECT_EQ(a.sud->schema, KbhSchema::Aktuell);
}

// Both schemas have to fill the same fields of the brew, so the plan comes out in the same form as
// that of an old database.
TEST(KbhSud, AktuellesKbhWieEinAltes) {
    Tempordner tmp;
    const auto a = lies(schreibeKbh(tmp / "aktuell.sqlite", Kbh::Aktuell));
    ASSERT_TRUE(a.sud) << (a.fehler ? a.fehler->grund : "");
    EXPECT_EQ(a.sud->schema, KbhSchema::Aktuell);
    EXPECT_EQ(a.sud->Sudname, "Amber Ale mit Cascade");
    // Mashing in is a step of the plan; the first-wort hop is a moment of the hop; the
    // computed grams are shown with two decimals.
    const std::vector<std::string> erwartet = {"Einmaischen - 65°C - 0 min.",
                                               "Maltoserast - 64°C - 50 min.",
                                               "Verzuckerungsrast - 72°C - 20 min.",
                                               "Abmaischen - 78°C - 5 min.",
                                               "",
                                               "",
                                               std::string(58, '='),
                                               "",
                                               "Gesamtkochdauer - 75 min.",
                                               "",
                                               "Vorderwürzhopfen :",
                                               "10.5 g - Hallertauer Mittelfrüh",
                                               "",
                                               "Hopfengabe nach :",
                                               "15 min. - 9.32 g - Magnum",
                                               "45 min. - 7 g - Perle",
                                               "65 min. - 18.63 g - Cascade",
                                               "",
                                               "Nachisomerisierungszeit - 10 min.",
                                               "",
                                               "Hopfengabe beim Ausschlagen :",
                                               "37.26 g - Cascade"};
    // Cascade appears in two blocks, 18.63 g during the boil and 37.26 g at knock-out: additions
    // are kept apart by their moment and not summed by name.
    EXPECT_EQ(Maischeplan(*a.sud), erwartet);
}

// A user's database: rows of brew 0 belong to no brew, names carry umlauts, rows of one
// brew come in table order even where another brew's lie between.
TEST(KbhSud, FremdeZeilenUndUmlaute) {
    Tempordner tmp;
    const auto db = schreibeKbh(tmp / "sammlung.sqlite", Kbh::Sammlung);
    const auto a = lies(db, Sudfilter::Alle, 1);
    ASSERT_TRUE(a.sud);
    EXPECT_EQ(a.sud->ID, 42);
    EXPECT_EQ(a.sud->Sudname, "Frühlingsbock");
    ASSERT_EQ(a.sud->rasten.size(), 4u);
    EXPECT_EQ(a.sud->rasten[0].name, "Eiweißrast (52°)");
    EXPECT_EQ(a.sud->rasten[3].name, "Abmaischen (78°)");
    ASSERT_EQ(a.sud->gaben.size(), 4u);
    EXPECT_EQ(a.sud->gaben[0].name, "Magnum");  // Zeit 90 first, then Zeit 5 in table order
    EXPECT_EQ(a.sud->gaben[1].name, "Perle");
    EXPECT_EQ(a.sud->gaben[3].name, "Hallertauer Mittelfrüh");
    EXPECT_EQ(a.sud->gaben[3].menge, "18.75");
    for (const auto& g : a.sud->gaben) EXPECT_NE(g.name, "Spalter Select 4,8");
    // The brew after it has neither rests nor hops; the rows of brew 0 do not become its.
    const auto neu = lies(db, Sudfilter::Alle, 2);
    ASSERT_TRUE(neu.sud);
    EXPECT_EQ(neu.sud->ID, 43);
    EXPECT_TRUE(neu.sud->rasten.empty());
    EXPECT_TRUE(neu.sud->gaben.empty());
    EXPECT_TRUE(neu.sud->vorderwuerze.empty());
    // Having no rows is not an error. Brew 43 simply has no rests and no hops, and fehlend stays
    // empty because no value was unusable.
    EXPECT_TRUE(neu.sud->fehlend.empty());
}

TEST(KbhSud, FilterDerAltenDatenbank) {
    Tempordner tmp;
    const auto db = schreibeKbh(tmp / "sammlung.sqlite", Kbh::Sammlung);
    // Two pairs of filters each split the whole list: unbrewed and brewed, unused and used up.
    // Brew 43, not brewed yet, also counts as not used up.
    const std::pair<Sudfilter, std::vector<int64_t>> faelle[] = {
        {Sudfilter::Alle, {41, 42, 43}},      {Sudfilter::Ungebraut, {43}},   {Sudfilter::Gebraut, {41, 42}},
        {Sudfilter::Unverbraucht, {42, 43}}, {Sudfilter::Verbraucht, {41}},
    };
    for (const auto& [f, erwartet] : faelle) EXPECT_EQ(ids(lies(db, f)), erwartet);
}

// The current KBH keeps one status: 0 recipe, 1 brewed, 2 bottled, 3 used up.
TEST(KbhSud, FilterNachStatusDesAktuellenKbh) {
    Tempordner tmp;
    const auto db = kopie(tmp, Kbh::Aktuell,
                          "INSERT INTO Sud (ID, Sudname, Status) VALUES (2, 'gebraut', 1), (3, 'abgefuellt', 2), "
                          "(4, 'verbraucht', 3);");
    // Brewed means status 1 or higher and not used up means status 2 or lower, so brews 2 and 3
    // pass both filters, while brew 1, the plain recipe, passes as not used up without being
    // brewed.
    const std::pair<Sudfilter, std::vector<int64_t>> faelle[] = {
        {Sudfilter::Alle, {1, 2, 3, 4}},      {Sudfilter::Ungebraut, {1}},  {Sudfilter::Gebraut, {2, 3, 4}},
        {Sudfilter::Unverbraucht, {1, 2, 3}}, {Sudfilter::Verbraucht, {4}},
    };
    for (const auto& [f, erwartet] : faelle) EXPECT_EQ(ids(lies(db, f)), erwartet);
    // A brew without mash steps has no mashing-in temperature: its block has no entry.
    const auto ohne = lies(db, Sudfilter::Alle, 3);
    ASSERT_TRUE(ohne.sud);
    // The old schema keeps the mashing-in temperature in the brew's own row, so there a brew
    // without rests is complete. Here the temperature comes from a mash step, and without one the
    // rests block has to be reported.
    EXPECT_EQ(ohne.sud->fehlend, std::vector<Sudblock>{Sudblock::Rasten});
}

// What makes a database unreadable: the reason, and nothing of it is used.
TEST(KbhSud, KaputteDatenbanken) {
    Tempordner tmp;
    // A label for failure messages, the database to read and a part of the reason that must
    // appear.
    struct Fall {
        const char* was;
        std::filesystem::path db;
        std::string grund;
    };
    const auto text = tmp / "text.sqlite";
    schreibeRoh(text, "Das ist keine Datenbank, nur Text.\r\n");
    const auto abgeschnitten = tmp / "abgeschnitten.sqlite";
    const std::string ganz = leseRoh(kopie(tmp, Kbh::Sammlung));
    // The first half keeps the SQLite header, so the reason must differ from that of the plain
    // text file above.
    schreibeRoh(abgeschnitten, ganz.substr(0, ganz.size() / 2));
    const auto leer = tmp / "leer.sqlite";
    // SQLite takes a file of zero bytes for a valid database without tables, so the failure shows
    // up as a missing table and not as a wrong file format.
    schreibeRoh(leer, "");
    // These databases are all created before the loop reads the first one, so each copy needs its
    // own file name or a later one would replace it.
    const Fall faelle[] = {
        {"Text", text, "keine SQLite-Datenbank"},
        {"abgeschnitten", abgeschnitten, "beschädigt oder unvollständig"},
        {"leer", leer, "Die Tabelle \"Sud\" fehlt."},
        {"ohne Hopfengaben", kopie(tmp, Kbh::Vorlage, "DROP TABLE Hopfengaben;", "a.sqlite"),
         "Die Tabelle \"Hopfengaben\" fehlt."},
        {"ohne Spalte", kopie(tmp, Kbh::Sammlung, "ALTER TABLE Rasten DROP COLUMN RastDauer;", "b.sqlite"),
         "In der Tabelle \"Rasten\" fehlt die Spalte \"RastDauer\"."},
        {"aktuell ohne Maischplan", kopie(tmp, Kbh::Aktuell, "DROP TABLE Maischplan;", "c.sqlite"),
         "Die Tabelle \"Maischplan\" fehlt."},
    };
    for (const auto& f : faelle) {
        const auto a = lies(f.db);
        ASSERT_TRUE(a.fehler) << f.was;
        // Searches for a part because the reason may say more than the text expected here.
        EXPECT_NE(a.fehler->grund.find(f.grund), std::string::npos) << f.was << ": " << a.fehler->grund;
        EXPECT_FALSE(a.sud) << f.was;
    }
    // A file that does not exist is reported through its own flag, which lets a caller tell it
    // from a damaged one.
    EXPECT_TRUE(lies(tmp / "fehlt.sqlite").dateiFehlt);
}

// KBH writing at the same moment: the reader gets the lock's reason and leaves the file.
TEST(KbhSud, GesperrteDatenbank) {
    Tempordner tmp;
    const auto db = kopie(tmp, Kbh::Sammlung);
    const std::string vorher = leseRoh(db);
    sqlite3* kbh = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &kbh), SQLITE_OK);
    // BEGIN EXCLUSIVE takes the lock at once, and the UPDATE leaves a change pending, as a program
    // in the middle of saving would.
    ASSERT_EQ(sqlite3_exec(kbh, "BEGIN EXCLUSIVE; UPDATE Sud SET Sudname = 'neu' WHERE ID = 41;", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    const auto a = lies(db);
    ASSERT_TRUE(a.fehler);
    EXPECT_NE(a.fehler->grund.find("gesperrt"), std::string::npos) << a.fehler->grund;
    sqlite3_exec(kbh, "ROLLBACK;", nullptr, nullptr, nullptr);
    sqlite3_close(kbh);
    // The pending change was rolled back and the reader wrote nothing, so the bytes are those from
    // before. With the lock gone, the same read succeeds.
    EXPECT_EQ(leseRoh(db), vorher);
    EXPECT_TRUE(lies(db).sud);
}

// A value a block cannot use ends that block; the other blocks and the rows before it stay.
TEST(KbhSud, BloeckeOhneEintrag) {
    Tempordner tmp;
    // fehlend follows the order of the blocks, not that of the damage: the second case breaks the
    // boil time first in its SQL, yet Sud comes before Kochdauer in the list.
    const std::pair<std::string, std::vector<Sudblock>> faelle[] = {
        {"UPDATE Rasten SET RastTemp = NULL WHERE ID = 1203;", {Sudblock::Rasten}},
        {"UPDATE Sud SET KochdauerNachBitterhopfung = 'lang', EinmaischenTemp = NULL WHERE ID = 42;",
         {Sudblock::Sud, Sudblock::Kochdauer}},
        {"UPDATE Hopfengaben SET Zeit = 'x' WHERE ID = 1102; UPDATE Sud SET Nachisomerisierungszeit = NULL;",
         {Sudblock::Gaben, Sudblock::Nachisomerisierung}},
    };
    int n = 0;
    for (const auto& [sql, bloecke] : faelle) {
        // The running number gives every case its own file, and position 1 selects brew 42, whose
        // rows the statements damage.
        const auto a = lies(kopie(tmp, Kbh::Sammlung, sql, "k" + std::to_string(++n) + ".sqlite"), Sudfilter::Alle, 1);
        ASSERT_TRUE(a.sud) << sql;
        EXPECT_EQ(a.sud->fehlend, bloecke) << sql;
    }
    const auto a = lies(kopie(tmp, Kbh::Sammlung, faelle[0].first, "r.sqlite"), Sudfilter::Alle, 1);
    // Row 1203 is the third of four rests. The fourth is intact but comes after the broken row, so
    // it is dropped too and two remain.
    EXPECT_EQ(a.sud->rasten.size(), 2u);  // the two rows before the broken one
    EXPECT_EQ(a.sud->gaben.size(), 4u);
}

TEST(KbhSud, TexteMitNaechstenBuchstaben) {
    // Characters found in Windows-1252 stay. Others become the nearest one it has, so ő turns into
    // ö and not o, and a single sign such as ℃ may become two characters. Combining accents
    // vanish, line breaks and tabs become spaces, and what has no counterpart, a broken byte
    // included, becomes one question mark.
    const std::pair<std::string, std::string> faelle[] = {
        {"Žatec", "Žatec"},  // Windows-1252 holds Ž
        {"Český hop", "Ceský hop"},
        {"Łącki", "Lacki"},
        {"Hőség Ű", "Höség Ü"},
        {"Citra 🍺", "Citra ?"},
        {"Rose\xcc\x81", "Rose"},    // combining accent
        {"Zeile\nzwei\tdrei", "Zeile zwei drei"},
        {"kaputt \xff", "kaputt ?"},
        {"63 \xe2\x84\x83", "63 °C"},
        {"Mittelfrüh – „gut“ €", "Mittelfrüh – „gut“ €"},
    };
    for (const auto& [ein, aus] : faelle) EXPECT_EQ(kbhText(ein), aus) << ein;
}

// The current KBH keeps computed grams with all their digits; the page shows two decimals.
TEST(KbhSud, HopfenmengenDesAktuellenKbh) {
    Tempordner tmp;
    // Rows 2 and 3 are the second and third additions of the boil and row 4 is the knock-out hop.
    // The first addition stays untouched, to show the normal rounding beside them.
    const auto db = kopie(tmp, Kbh::Aktuell,
                          "UPDATE Hopfengaben SET erg_Menge = 12.999 WHERE ID = 2;"
                          "UPDATE Hopfengaben SET erg_Menge = 1e70 WHERE ID = 3;"
                          "UPDATE Hopfengaben SET erg_Menge = 'etwas' WHERE ID = 4;");
    const auto a = lies(db);
    ASSERT_TRUE(a.sud);
    ASSERT_EQ(a.sud->gaben.size(), 3u);
    EXPECT_EQ(a.sud->gaben[0].menge, "9.32");
    EXPECT_EQ(a.sud->gaben[1].menge, "13");  // 13.00 without its zeros
    // Too large for two decimals: all its digits (the fixed form of 1e70 has 71).
    EXPECT_EQ(a.sud->gaben[2].menge.size(), 71u);
    // Digits alone: neither a decimal point nor an exponent may appear in the amount.
    EXPECT_EQ(a.sud->gaben[2].menge.find_first_not_of("0123456789"), std::string::npos);
    ASSERT_EQ(a.sud->ausschlag.size(), 1u);
    // An amount is carried as text, so one that is not a number is passed on as it stands and does
    // not end the block, unlike an unusable Zeit.
    EXPECT_EQ(a.sud->ausschlag[0].menge, "etwas");
}
