/*
 * Checks what waehleSud gets out of a KBH database: the brews a filter lets through, the one brew
 * at a position, or the reason why nothing could be read. Databases of the Alt and the Aktuell
 * schema go through the same helper, and Maischeplan then turns the chosen brew into the text
 * lines that are compared. Tests that need unusual data apply SQL to a copy in a temporary folder.
 * Damage has two levels here: a broken file or table gives fehler and no sud, while a bad value in
 * a row only puts its block into fehlend.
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
// Keeps the order of the list, so comparing the result also checks how the brews are sorted. Each
// ID must read as an integer, because alsGanzzahl() is dereferenced directly.
std::vector<int64_t> ids(const Sudauswahl& a) {
    std::vector<int64_t> v;
    for (const auto& e : a.sude) v.push_back(*e.ID.alsGanzzahl());
    return v;
}

// pos counts from zero in list order: the Schliene database lists 88, 89, 90, so position 1 gives
// brew 89.
Sudauswahl lies(const std::filesystem::path& db, Sudfilter f = Sudfilter::Alle, int pos = SudpositionAnfang) {
    return waehleSud(db, f, pos);
}
}  // namespace

TEST(KbhSud, MaischeplanDerVorlageMitVorderwuerzhopfen) {
    const auto a = lies(kbhDatei(Vorlage1446));
    ASSERT_FALSE(a.fehler);
    ASSERT_TRUE(a.sud);
    EXPECT_EQ(a.sud->schema, KbhSchema::Alt);
    EXPECT_TRUE(a.sud->fehlend.empty());
    // The plan is compared as a whole, so the empty lines and the row of 58 equals signs count as
    // much as the text. First wort hops form a block without a time, ahead of the additions that
    // have one.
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
    EXPECT_EQ(Maischeplan(*a.sud), erwartet);
}

TEST(KbhSud, AktuellesKbhWieEinAltes) {
    const auto a = lies(kbhDatei(Kbh2));
    // The reason is printed only if there is one; the condition keeps the message from reading an
    // empty fehler.
    ASSERT_TRUE(a.sud) << (a.fehler ? a.fehler->grund : "");
    EXPECT_EQ(a.sud->schema, KbhSchema::Aktuell);
    EXPECT_EQ(a.sud->Sudname, "Beispielsud Sierra Nevada Pale Ale");
    const auto z = Maischeplan(*a.sud);
    const std::vector<std::string> anfang = {"Einmaischen - 67°C - 0 min.", "Maltoserast - 63°C - 60 min.",
                                             "Verzuckerungsrast - 72°C - 15 min.", "Abmaischen - 78°C - 1 min."};
    // Only the first four and the last eleven lines are compared; what stands between them is left
    // open.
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
    // The size is cast to a signed type before it is subtracted from the end iterator, whose
    // offsets are signed.
    EXPECT_EQ(std::vector<std::string>(z.end() - static_cast<long>(ende.size()), z.end()), ende);
}

// The user's database: rows of brew 0 belong to no brew, names carry umlauts.
TEST(KbhSud, FremdeZeilenUndUmlaute) {
    const auto a = lies(kbhDatei(Schliene), Sudfilter::Alle, 1);
    ASSERT_TRUE(a.sud);
    EXPECT_EQ(a.sud->ID, 89);
    // The count comes first for two reasons: a row taken over from another brew would raise it,
    // and the index accesses below need the elements to exist.
    ASSERT_EQ(a.sud->rasten.size(), 4u);
    EXPECT_EQ(a.sud->rasten[0].name, "Eiweißrast (57°)");
    ASSERT_EQ(a.sud->gaben.size(), 4u);
    EXPECT_EQ(a.sud->gaben[0].name, "Mandarina");  // Zeit 90 first, then Zeit 1 in table order
    EXPECT_EQ(a.sud->gaben[3].name, "Hallertauer Mittelfrüh");
    for (const auto& g : a.sud->gaben) EXPECT_NE(g.name, "Mandarina 7,4");
}

TEST(KbhSud, FilterDerAltenDatenbank) {
    // Two pairs of filters each split the same list: Ungebraut and Gebraut, Unverbraucht and
    // Verbraucht. Brew 89 is brewed but not used up, so it passes one filter of each pair; brew 90
    // is not brewed and still counts as Unverbraucht.
    const std::pair<Sudfilter, std::vector<int64_t>> faelle[] = {
        {Sudfilter::Alle, {88, 89, 90}},      {Sudfilter::Ungebraut, {90}},   {Sudfilter::Gebraut, {88, 89}},
        {Sudfilter::Unverbraucht, {89, 90}}, {Sudfilter::Verbraucht, {88}},
    };
    for (const auto& [f, erwartet] : faelle) EXPECT_EQ(ids(lies(kbhDatei(Schliene), f)), erwartet);
}

// The current KBH keeps one status: 0 recipe, 1 brewed, 2 bottled, 3 used up.
TEST(KbhSud, FilterNachStatusDesAktuellenKbh) {
    Tempordner tmp;
    // Brew 1 comes with the sample and is the one with status 0; the three inserted rows supply
    // the other statuses, so each status occurs exactly once.
    const auto db = kopie(tmp, Kbh2,
                          "INSERT INTO Sud (ID, Sudname, Status) VALUES (2, 'gebraut', 1), (3, 'abgefuellt', 2), "
                          "(4, 'verbraucht', 3);");
    // Gebraut takes status 1 and above, Unverbraucht everything below 3. Brews 2 and 3 with status
    // 1 and 2 therefore pass both.
    const std::pair<Sudfilter, std::vector<int64_t>> faelle[] = {
        {Sudfilter::Alle, {1, 2, 3, 4}},      {Sudfilter::Ungebraut, {1}},  {Sudfilter::Gebraut, {2, 3, 4}},
        {Sudfilter::Unverbraucht, {1, 2, 3}}, {Sudfilter::Verbraucht, {4}},
    };
    for (const auto& [f, erwartet] : faelle) EXPECT_EQ(ids(lies(db, f)), erwartet);
    // A brew without mash steps has no mashing-in temperature: its block has no entry.
    const auto ohne = lies(db, Sudfilter::Alle, 3);
    ASSERT_TRUE(ohne.sud);
    // The INSERT sets only ID, Sudname and Status, so the remaining columns hold their defaults.
    // Even so the mash steps are the one block reported as missing.
    EXPECT_EQ(ohne.sud->fehlend, std::vector<Sudblock>{Sudblock::Rasten});
}

// What makes a database unreadable: the reason, and nothing of it is used.
TEST(KbhSud, KaputteDatenbanken) {
    Tempordner tmp;
    struct Fall {
        const char* was;
        std::filesystem::path db;
        // Searched for as a part of the reported reason, so the full text may say more around it.
        std::string grund;
    };
    const auto text = tmp / "text.sqlite";
    schreibeRoh(text, "Das ist keine Datenbank, nur Text.\r\n");
    const auto abgeschnitten = tmp / "abgeschnitten.sqlite";
    // The cut keeps the file header, so SQLite still takes the file for a database and the damage
    // shows only when pages are missing. The sample has to be longer than 60000 bytes, otherwise
    // the copy would be complete.
    schreibeRoh(abgeschnitten, leseRoh(kbhDatei(Schliene)).substr(0, 60000));
    const auto leer = tmp / "leer.sqlite";
    // SQLite treats a file of zero bytes as a valid database without tables. The expected reason
    // is therefore a missing table and not a wrong file format.
    schreibeRoh(leer, "");
    // The changed copies share one folder, so each gets a file name of its own.
    const Fall faelle[] = {
        {"Text", text, "keine SQLite-Datenbank"},
        {"abgeschnitten", abgeschnitten, "beschädigt oder unvollständig"},
        {"leer", leer, "Die Tabelle \"Sud\" fehlt."},
        {"ohne Hopfengaben", kopie(tmp, Vorlage1446, "DROP TABLE Hopfengaben;", "a.sqlite"),
         "Die Tabelle \"Hopfengaben\" fehlt."},
        {"ohne Spalte", kopie(tmp, Schliene, "ALTER TABLE Rasten DROP COLUMN RastDauer;", "b.sqlite"),
         "In der Tabelle \"Rasten\" fehlt die Spalte \"RastDauer\"."},
        {"aktuell ohne Maischplan", kopie(tmp, Kbh2, "DROP TABLE Maischplan;", "c.sqlite"),
         "Die Tabelle \"Maischplan\" fehlt."},
    };
    for (const auto& f : faelle) {
        const auto a = lies(f.db);
        ASSERT_TRUE(a.fehler) << f.was;
        EXPECT_NE(a.fehler->grund.find(f.grund), std::string::npos) << f.was << ": " << a.fehler->grund;
        EXPECT_FALSE(a.sud) << f.was;
    }
    // A path with no file behind it has its own flag, which lets a caller tell it from a file that
    // exists but cannot be used.
    EXPECT_TRUE(lies(tmp / "fehlt.sqlite").dateiFehlt);
}

// KBH writing at the same moment: the reader gets the lock's reason and leaves the file.
TEST(KbhSud, GesperrteDatenbank) {
    Tempordner tmp;
    const auto db = kopie(tmp, Schliene);
    // Read before the second connection opens. On POSIX systems, closing any descriptor of a file
    // drops the locks the same process holds on it, so a plain read further down could release the
    // lock under test.
    const std::string vorher = leseRoh(db);
    sqlite3* kbh = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &kbh), SQLITE_OK);
    // BEGIN EXCLUSIVE takes the lock at once instead of waiting for the first write. The UPDATE
    // adds a change that is never committed.
    ASSERT_EQ(sqlite3_exec(kbh, "BEGIN EXCLUSIVE; UPDATE Sud SET Sudname = 'neu' WHERE ID = 88;", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    const auto a = lies(db);
    ASSERT_TRUE(a.fehler);
    EXPECT_NE(a.fehler->grund.find("gesperrt"), std::string::npos) << a.fehler->grund;
    sqlite3_exec(kbh, "ROLLBACK;", nullptr, nullptr, nullptr);
    sqlite3_close(kbh);
    // Compared only after the rollback and the close, when no pending change of the writer can be
    // in the file.
    EXPECT_EQ(leseRoh(db), vorher);
    // The refusal does not outlast the lock: the same file reads normally afterwards.
    EXPECT_TRUE(lies(db).sud);
}

// A value a block cannot use ends that block; the other blocks and the rows before it stay.
TEST(KbhSud, BloeckeOhneEintrag) {
    Tempordner tmp;
    // SQLite stores text in a numeric column if it cannot convert it, so 'lang' and 'x' really
    // arrive as text. The expected blocks are compared as a vector, which makes their order count
    // too.
    const std::pair<std::string, std::vector<Sudblock>> faelle[] = {
        {"UPDATE Rasten SET RastTemp = NULL WHERE ID = 2926;", {Sudblock::Rasten}},
        {"UPDATE Sud SET KochdauerNachBitterhopfung = 'lang', EinmaischenTemp = NULL WHERE ID = 89;",
         {Sudblock::Sud, Sudblock::Kochdauer}},
        {"UPDATE Hopfengaben SET Zeit = 'x' WHERE ID = 2621; UPDATE Sud SET Nachisomerisierungszeit = NULL;",
         {Sudblock::Gaben, Sudblock::Nachisomerisierung}},
    };
    int n = 0;
    for (const auto& [sql, bloecke] : faelle) {
        // The counter names the copies k1 to k3, so no case meets the changes of the one before.
        const auto a = lies(kopie(tmp, Schliene, sql, "k" + std::to_string(++n) + ".sqlite"), Sudfilter::Alle, 1);
        ASSERT_TRUE(a.sud) << sql;
        EXPECT_EQ(a.sud->fehlend, bloecke) << sql;
    }
    const auto a = lies(kopie(tmp, Schliene, faelle[0].first, "r.sqlite"), Sudfilter::Alle, 1);
    // Brew 89 has four mash steps. The broken row is the third, so the fourth is dropped as well,
    // although nothing is wrong with it.
    EXPECT_EQ(a.sud->rasten.size(), 2u);  // the two rows before the broken one
    EXPECT_EQ(a.sud->gaben.size(), 4u);
}

TEST(KbhSud, TexteMitNaechstenBuchstaben) {
    // Characters that Windows-1252 holds stay, others fall back to the nearest letter: in "Český"
    // the Č becomes C while ý remains. A sign without a near letter becomes one question mark,
    // however many bytes it has, and so does an invalid byte. One character may also turn into
    // two, as ℃ does with "°C".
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
    // Row 2 is the second timed addition, row 3 the third and row 4 the one at the end of the
    // boil. The first keeps its computed amount, which is rounded to 8.77.
    const auto db = kopie(tmp, Kbh2,
                          "UPDATE Hopfengaben SET erg_Menge = 20.0 WHERE ID = 2;"
                          "UPDATE Hopfengaben SET erg_Menge = 1e70 WHERE ID = 3;"
                          "UPDATE Hopfengaben SET erg_Menge = 'etwas' WHERE ID = 4;");
    const auto a = lies(db);
    ASSERT_TRUE(a.sud);
    ASSERT_EQ(a.sud->gaben.size(), 3u);
    EXPECT_EQ(a.sud->gaben[0].menge, "8.77");
    // Two decimals are the limit and not a fixed width: 20.0 loses its zeros and the point.
    EXPECT_EQ(a.sud->gaben[1].menge, "20");
    // Too large for two decimals: all its digits (the fixed form of 1e70 has 71).
    EXPECT_EQ(a.sud->gaben[2].menge.size(), 71u);
    // Only digits are asked for, not a 1 followed by zeros, because a double cannot hold 1e70
    // exactly. This also rules out a point or an exponent.
    EXPECT_EQ(a.sud->gaben[2].menge.find_first_not_of("0123456789"), std::string::npos);
    ASSERT_EQ(a.sud->ausschlag.size(), 1u);
    // Text in the amount column is passed on unchanged and does not end the block.
    EXPECT_EQ(a.sud->ausschlag[0].menge, "etwas");
}
