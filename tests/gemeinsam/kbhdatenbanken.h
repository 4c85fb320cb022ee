#pragma once
// Small KBH databases written from SQL kept here, in the two schemas KBH has written. The
// tables an import reads carry the column names, types and affinities of KBH's own files,
// so SQLite hands the values back as it does there: whole numbers of NUMERIC/BOOL columns
// as INTEGER, computed grams as REAL. The brews hold what the real files show:
// - `Vorlage`: old schema, one brew with four rests, a first-wort hop and additions, the
//   last one at the end of the boil; db_Version as the caller chooses (KBH 1.x wrote 17 … 23).
// - `Sammlung`: old schema (22), a user's three brews: one brewed and used up, one brewed
//   with umlauts in its names and three hops at one minute, one new without rests or hops;
//   rows of brew ID 0 that belong to no brew, and rows not in brew order.
// - `Aktuell`: current schema (Global.db_Version 2009), mash steps in Maischplan and the
//   moment of each hop in Hopfengaben.Vorderwuerze (1 first wort, 3 boil, 5 knock-out).
// Without gtest, so the benchmarks can use it too: a failing statement throws.
#include <sqlite3.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace sudlino::test {

// Runs SQL on a database file, creating it when it is missing.
inline void fuehreSqlAus(const std::filesystem::path& db, const std::string& sql) {
    sqlite3* h = nullptr;
    int rc = sqlite3_open(db.c_str(), &h);
    char* meldung = nullptr;
    if (rc == SQLITE_OK) rc = sqlite3_exec(h, sql.c_str(), nullptr, nullptr, &meldung);
    const std::string text = meldung ? meldung : (h ? sqlite3_errmsg(h) : "kein Speicher");
    sqlite3_free(meldung);
    sqlite3_close(h);
    if (rc != SQLITE_OK) throw std::runtime_error(db.string() + ": " + text);
}

namespace kbhsql {

// KBH 1.x (db_Version 17 … 23): the brew, its rests, its hops.
inline constexpr const char* AltesSchema = R"sql(
CREATE TABLE Global (db_Version int, 'db_NeuBerechnen' INTEGER DEFAULT 0);
CREATE TABLE IF NOT EXISTS "Rasten" ("ID" INTEGER PRIMARY KEY  NOT NULL ,"SudID" INTEGER,"RastAktiv" BOOL DEFAULT (0) ,"RastTemp" NUMERIC DEFAULT (0) ,"RastDauer" NUMERIC DEFAULT (0) ,"RastName" TEXT);
CREATE TABLE IF NOT EXISTS "Hopfengaben" ("ID" INTEGER PRIMARY KEY  NOT NULL ,"SudID" INTEGER,"Aktiv" BOOL DEFAULT (0) ,"Name" TEXT,"Prozent" NUMERIC DEFAULT (0) ,"Zeit" NUMERIC DEFAULT (0) , "erg_Menge" NUMERIC DEFAULT 0, "erg_Hopfentext" TEXT, "Alpha" NUMERIC DEFAULT 0, "Pellets" NUMERIC DEFAULT -1, 'Vorderwuerze' BOOL DEFAULT 0);
CREATE TABLE IF NOT EXISTS "Sud" ("ID" INTEGER PRIMARY KEY  NOT NULL ,"Sudname" TEXT,"Menge" NUMERIC DEFAULT (20) ,"SW" NUMERIC DEFAULT (12) ,"CO2" NUMERIC DEFAULT (5) ,"IBU" NUMERIC DEFAULT (26) ,"Kommentar" TEXT,"Braudatum" DATETIME,"BierWurdeGebraut" BOOL DEFAULT (0) ,"Anstelldatum" DATETIME,"WuerzemengeAnstellen" NUMERIC DEFAULT (20) ,"SWAnstellen" NUMERIC DEFAULT (12) ,"Abfuelldatum" DATETIME,"BierWurdeAbgefuellt" BOOL DEFAULT (0) ,"SWSchnellgaerprobe" NUMERIC DEFAULT (2.5) ,"SWJungbier" NUMERIC DEFAULT (3) ,"TemperaturJungbier" NUMERIC DEFAULT (12) ,"WuerzemengeKochende" NUMERIC DEFAULT (20) ,"Speisemenge" NUMERIC DEFAULT (1) ,"SWKochende" NUMERIC DEFAULT (12) ,"AuswahlHefe" TEXT,"FaktorHauptguss" NUMERIC DEFAULT (3.5) ,"KochdauerNachBitterhopfung" NUMERIC DEFAULT (90) ,"EinmaischenTemp" NUMERIC DEFAULT (60) ,"Erstellt" DATETIME,"Gespeichert" DATETIME,"AktivTab" INTEGER DEFAULT (1) ,"erg_S_Gesammt" NUMERIC DEFAULT (0) ,"erg_W_Gesammt" NUMERIC DEFAULT (0) ,"erg_WHauptguss" NUMERIC DEFAULT (0) ,"erg_WNachguss" NUMERIC DEFAULT (0) ,"erg_Sudhausausbeute" NUMERIC DEFAULT (0) ,"erg_Farbe" NUMERIC DEFAULT (0) ,"erg_Preis" NUMERIC DEFAULT (0) ,"erg_Alkohol" NUMERIC DEFAULT (0) , "KostenWasserStrom" NUMERIC DEFAULT 0, "Bewertung" NUMERIC DEFAULT -1, "BewertungText" TEXT, 'AktivTab_Gaerverlauf' INTEGER DEFAULT 0, 'Reifezeit' INTEGER DEFAULT 4, 'BierWurdeVerbraucht' BOOL DEFAULT 0, 'Nachisomerisierungszeit' NUMERIC DEFAULT 0, 'WuerzemengeVorHopfenseihen' NUMERIC DEFAULT 0, 'SWVorHopfenseihen' NUMERIC DEFAULT 0, 'erg_EffektiveAusbeute' NUMERIC DEFAULT 0, 'RestalkalitaetSoll' NUMERIC DEFAULT 0, 'SchnellgaerprobeAktiv' BOOL DEFAULT 0, 'JungbiermengeAbfuellen' NUMERIC DEFAULT 0, 'erg_AbgefuellteBiermenge' NUMERIC DEFAULT 0, 'BewertungMaxSterne' NUMERIC DEFAULT 5, 'NeuBerechnen' BOOL DEFAULT 0, 'HefeAnzahlEinheiten' NUMERIC DEFAULT 1, 'berechnungsArtHopfen' NUMERIC DEFAULT 0, 'highGravityFaktor' NUMERIC DEFAULT 0, 'AuswahlBrauanlage' INTEGER DEFAULT 0, 'AuswahlBrauanlageName' Text DEFAULT '', 'AusbeuteIgnorieren' BOOL DEFAULT 0, 'MerklistenID' INTEGER DEFAULT 0, 'Spunden' BOOL DEFAULT 0);
CREATE TABLE IF NOT EXISTS "Malzschuettung" ("ID" INTEGER PRIMARY KEY  NOT NULL ,"SudID" INTEGER,"Name" TEXT,"Prozent" NUMERIC DEFAULT (0) , "erg_Menge" NUMERIC DEFAULT 0, "Farbe" NUMERIC DEFAULT 0);
)sql";

// The current KBH (db_Version 2000 and later): mash steps instead of rests, one status.
inline constexpr const char* AktuellesSchema = R"sql(
CREATE TABLE Global (db_Version INTEGER);
CREATE TABLE Hopfengaben (ID INTEGER PRIMARY KEY,SudID INTEGER,Name TEXT,Prozent REAL DEFAULT 0,Zeit INTEGER DEFAULT 0,erg_Menge REAL DEFAULT 0,Alpha REAL DEFAULT 0,Pellets INTEGER DEFAULT 0,Vorderwuerze INTEGER DEFAULT 0);
CREATE TABLE Sud (ID INTEGER PRIMARY KEY,Sudname TEXT NOT NULL,Sudnummer INTEGER DEFAULT 0,Kategorie TEXT,Anlage TEXT,Menge REAL DEFAULT 20,SW REAL DEFAULT 12,highGravityFaktor REAL DEFAULT 0,FaktorHauptguss REAL DEFAULT 3.5,Wasserprofil TEXT,RestalkalitaetSoll REAL DEFAULT 0,CO2 REAL DEFAULT 5,IBU REAL DEFAULT 26,berechnungsArtHopfen INTEGER DEFAULT 0,Kochdauer INTEGER DEFAULT 60,Nachisomerisierungszeit INTEGER DEFAULT 0,Reifezeit INTEGER DEFAULT 4,KostenWasserStrom REAL DEFAULT 0,Kommentar TEXT,Status INTEGER DEFAULT 0,Braudatum DATETIME,Abfuelldatum DATETIME,Erstellt DATETIME,Gespeichert DATETIME,erg_S_Gesamt REAL DEFAULT 0,erg_W_Gesamt REAL DEFAULT 0,erg_WHauptguss REAL DEFAULT 0,erg_WNachguss REAL DEFAULT 0,erg_Farbe REAL DEFAULT 0,SWKochende REAL DEFAULT 12,SWAnstellen REAL DEFAULT 12,SchnellgaerprobeAktiv INTEGER DEFAULT 0,SWSchnellgaerprobe REAL DEFAULT 2.5,SWJungbier REAL DEFAULT 3,TemperaturJungbier REAL DEFAULT 12,WuerzemengeVorHopfenseihen REAL DEFAULT 0,WuerzemengeKochende REAL DEFAULT 20,WuerzemengeAnstellen REAL DEFAULT 20,Spunden INTEGER DEFAULT 0,Speisemenge REAL DEFAULT 0,JungbiermengeAbfuellen REAL DEFAULT 0,erg_AbgefuellteBiermenge REAL DEFAULT 0,erg_Sudhausausbeute REAL DEFAULT 0,erg_EffektiveAusbeute REAL DEFAULT 0,erg_Preis REAL DEFAULT 0,erg_Alkohol REAL DEFAULT 0,AusbeuteIgnorieren INTEGER DEFAULT 0,MerklistenID INTEGER DEFAULT 0,Sudhausausbeute REAL DEFAULT 60,Verdampfungsrate REAL DEFAULT 10,Vergaerungsgrad REAL DEFAULT 70,WuerzemengeKochbeginn REAL DEFAULT 0,SWKochbeginn REAL DEFAULT 0,VerschneidungAbfuellen REAL DEFAULT 0,TemperaturKarbonisierung REAL DEFAULT 12,BemerkungBrauen TEXT,BemerkungAbfuellen TEXT,BemerkungGaerung TEXT,ReifungStart DATETIME,VerduennungAnstellen REAL DEFAULT 0, BemerkungZutatenMaischen TEXT, BemerkungZutatenKochen TEXT, BemerkungZutatenGaerung TEXT, BemerkungMaischplan TEXT, BemerkungWasseraufbereitung TEXT, MengeHefestarter REAL DEFAULT 0, SWHefestarter REAL DEFAULT 0);
CREATE TABLE Maischplan (ID INTEGER PRIMARY KEY,SudID INTEGER NOT NULL,Typ INTEGER DEFAULT 0,Name TEXT NOT NULL,TempWasser REAL DEFAULT 0,AnteilWasser REAL DEFAULT 0,TempMalz REAL DEFAULT 0,AnteilMalz REAL DEFAULT 0,TempRast REAL DEFAULT 0,DauerRast INTEGER DEFAULT 0,AnteilMaische REAL DEFAULT 0,TempExtra1 REAL DEFAULT 0,DauerExtra1 INTEGER DEFAULT 0,TempExtra2 REAL DEFAULT 0,DauerExtra2 INTEGER DEFAULT 0);
CREATE TABLE Malzschuettung ("ID" INTEGER PRIMARY KEY  NOT NULL ,"SudID" INTEGER,"Name" TEXT,"Prozent" NUMERIC DEFAULT (0) , "erg_Menge" NUMERIC DEFAULT 0, "Farbe" NUMERIC DEFAULT 0, Potential REAL DEFAULT 0, pH REAL DEFAULT 0);
)sql";

inline constexpr const char* Vorlage = R"sql(
INSERT INTO Sud (ID, Sudname, Menge, SW, IBU, KochdauerNachBitterhopfung, EinmaischenTemp, Nachisomerisierungszeit,
                 BierWurdeGebraut, BierWurdeVerbraucht, Erstellt)
  VALUES (1, 'Vorlagesud', 20, 12.5, 28, 80, 58, 15, 0, 0, '2014-03-01 10:00:00');
INSERT INTO Rasten (ID, SudID, RastAktiv, RastTemp, RastDauer, RastName) VALUES
  (1, 1, 1, 55, 15, 'Eiweißrast (55°)'),
  (2, 1, 1, 64, 40, 'Maltoserast (62°-65°)'),
  (3, 1, 1, 73, 25, 'Verzuckerung (72°-74°)'),
  (4, 1, 1, 78, 0, 'Abmaischen (78°)');
INSERT INTO Hopfengaben (ID, SudID, Aktiv, Name, Prozent, Zeit, erg_Menge, Alpha, Pellets, Vorderwuerze) VALUES
  (1, 1, 1, 'Hallertauer Tradition', 50, 80, 28.4, 6.2, 1, 1),
  (2, 1, 1, 'Saazer', 30, 40, 17.35, 3.5, 1, 0),
  (3, 1, 1, 'Tettnanger', 20, 0, 12.5, 4.5, 1, 0);
INSERT INTO Malzschuettung (ID, SudID, Name, Prozent, erg_Menge) VALUES (1, 1, 'Pilsner Malz', 100, 4.35);
)sql";

inline constexpr const char* Sammlung = R"sql(
INSERT INTO Global VALUES (22, 0);
INSERT INTO Sud (ID, Sudname, KochdauerNachBitterhopfung, EinmaischenTemp, Nachisomerisierungszeit, BierWurdeGebraut,
                 BierWurdeVerbraucht, Braudatum) VALUES
  (41, 'Kellerbier', 70, 50, 0, 1, 1, '2016-04-09 08:30:00'),
  (42, 'Frühlingsbock', 90, 55, 10, 1, 0, '2017-03-18 09:00:00'),
  (43, 'Neuer Sud', 60, 62, 0, 0, 0, NULL);
INSERT INTO Rasten (ID, SudID, RastAktiv, RastTemp, RastDauer, RastName) VALUES
  (501, 0, 1, 65, 40, 'Maltoserast (60°-65°)'),
  (502, 0, 1, 72, 30, 'Verzuckerung (70°-75°)'),
  (503, 0, 1, 78, 20, 'Abmaischen (78°)'),
  (1201, 42, 1, 52, 15, 'Eiweißrast (52°)'),
  (1202, 42, 1, 63, 45, 'Maltoserast (60°-65°)'),
  (1203, 42, 1, 72, 25, 'Verzuckerung (70°-75°)'),
  (1204, 42, 1, 78, 5, 'Abmaischen (78°)'),
  (1205, 41, 1, 64, 45, 'Maltoserast (64°)'),
  (1206, 41, 1, 72, 20, 'Verzuckerung (72°)'),
  (1207, 41, 1, 78, 20, 'Abmaischen (78°)');
INSERT INTO Hopfengaben (ID, SudID, Aktiv, Name, Prozent, Zeit, erg_Menge, Alpha, Pellets, Vorderwuerze) VALUES
  (401, 0, 1, 'Spalter Select 4,8', 60, 60, 22.71, 4.8, 1, 0),
  (402, 0, 1, 'Spalter Select 4,8', 30, 20, 9.08, 4.8, 1, 0),
  (403, 0, 1, 'Spalter Select 4,8', 10, 5, 3.4, 4.8, 1, 0),
  (1101, 42, 1, 'Magnum', 18, 90, 19.6, 13.5, 1, 0),
  (1102, 42, 1, 'Perle', 23, 5, 22.5, 7.2, 1, 0),
  (1103, 42, 1, 'Mandarina Bavaria', 37, 5, 30.1, 8.5, 1, 0),
  (1104, 42, 1, 'Hallertauer Mittelfrüh', 22, 5, 18.75, 3.8, 1, 0),
  (1105, 41, 1, 'Hallertauer Perle', 88, 70, 31.3, 7.0, 1, 0),
  (1106, 41, 1, 'Hallertauer Mittelfrüh', 12, 4, 48.8, 3.8, 1, 0);
)sql";

inline constexpr const char* Aktuell = R"sql(
INSERT INTO Global VALUES (2009);
INSERT INTO Sud (ID, Sudname, Kochdauer, Nachisomerisierungszeit, Status, Erstellt)
  VALUES (1, 'Amber Ale mit Cascade', 75, 10, 0, '2021-02-13 15:12:04');
INSERT INTO Maischplan (ID, SudID, Typ, Name, TempWasser, AnteilWasser, TempMalz, AnteilMalz, TempRast, DauerRast) VALUES
  (1, 1, 0, 'Einmaischen', 71.6384712093511, 100.0, 18.0, 100.0, 65.0, 5),
  (2, 1, 1, 'Maltoserast (1. Verzuckerung)', 0.0, 0.0, 0.0, 0.0, 64.0, 50),
  (3, 1, 1, 'Verzuckerungsrast (2. Verzuckerung)', 0.0, 0.0, 0.0, 0.0, 72.0, 20),
  (4, 1, 1, 'Abmaischen', 0.0, 0.0, 0.0, 0.0, 78.0, 5);
INSERT INTO Hopfengaben (ID, SudID, Name, Prozent, Zeit, erg_Menge, Alpha, Pellets, Vorderwuerze) VALUES
  (1, 1, 'Magnum', 15.0, 60, 9.31524807741112, 14.0, 1, 3),
  (2, 1, 'Perle', 10.0, 30, 7.0, 8.0, 1, 3),
  (3, 1, 'Cascade', 25.0, 10, 18.6304961548222, 6.5, 1, 3),
  (4, 1, 'Cascade', 40.0, 0, 37.2609923096445, 6.5, 1, 5),
  (5, 1, 'Hallertauer Mittelfrüh', 10.0, 75, 10.5, 4.0, 1, 1);
)sql";

}  // namespace kbhsql

enum class Kbh { Vorlage, Sammlung, Aktuell };

// Writes the database `art` to `db`, replacing what was there; `version` is the db_Version
// of the template (the other two carry their own).
inline std::filesystem::path schreibeKbh(const std::filesystem::path& db, Kbh art, int version = 23) {
    std::filesystem::remove(db);
    std::string sql = "BEGIN;";
    switch (art) {
        case Kbh::Vorlage:
            sql += std::string(kbhsql::AltesSchema) + "INSERT INTO Global VALUES (" + std::to_string(version) +
                   ", 0);" + kbhsql::Vorlage;
            break;
        case Kbh::Sammlung: sql += std::string(kbhsql::AltesSchema) + kbhsql::Sammlung; break;
        case Kbh::Aktuell: sql += std::string(kbhsql::AktuellesSchema) + kbhsql::Aktuell; break;
    }
    fuehreSqlAus(db, sql + "COMMIT;");
    return db;
}

}  // namespace sudlino::test
