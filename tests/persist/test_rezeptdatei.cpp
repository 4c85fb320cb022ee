/*
 * Checks that recipes and start settings survive the way from a Rastplan to a file and back, and
 * what becomes of damaged input. A recipe has 130 lines and is read in two stages: 70 lines with
 * numbers and flags, then 60 with texts and function numbers, and stage two goes on wherever stage
 * one stopped. A start settings file is a recipe with six more lines for alarm mode, display mode,
 * three sensor flags and lead time. Most tests take the lines of a plan, change a few, write them
 * and look at the plan that RezeptLaden() fills.
 */
#include <gtest/gtest.h>
#include "gemeinsam/steuerausgabe.h"

#include "base/text8bit.h"
#include "base/textdatei.h"
#include "persist/rezeptdatei.h"
#include "gemeinsam/tempordner.h"

using namespace sudlino;
using sudlino::test::leseRoh;
using sudlino::test::schreibeRoh;
using sudlino::test::Tempordner;

namespace {
// A plan in which every field of every rest differs from its initial value.
Rastplan beispielplan() {
    Rastplan p;
    // Indexed with k % 3, so rest 1 gets Unabhaengig, whose umlaut is looked for on disk later.
    const std::string_view typen[] = {RastTyp::Ueber, RastTyp::Unabhaengig, RastTyp::Unter};
    for (int k = 1; k <= Rastplan::Anzahl; ++k) {
        Rast& r = p[k];
        r.Solltemp = std::to_string(40 + k);
        r.Solldauer = std::to_string(k * 5);
        r.RWEin = std::to_string(k);
        r.RWAus = std::to_string(100 + k);
        // Three different divisors give the flags three different patterns over the ten rests, so
        // flag blocks that were swapped on the way would be noticed.
        r.Rastwahl = k % 2 == 1;
        r.Brauerruf = k % 3 == 0;
        r.Ruehrwerk = k % 4 != 0;
        // The leading and the double space must survive the round trip, and the empty text of rest
        // 2 must still take up a line of its own.
        r.RastMelde = k == 2 ? "" : " Jodprobe  machen, dann OK " + std::to_string(k);
        r.RastName = "Eiweißrast Nr. " + std::to_string(k);
        r.RastTyp = std::string(typen[k % 3]);
        // The three function numbers run through 1 to 10, -1 to 8 and 9 to 0, all inside the
        // accepted range of -1 to 10.
        r.ZF_HA = k;
        r.ZF_RA = k - 2;  // -1 for rest 1: no entry chosen
        r.ZF_RE = 10 - k;
    }
    return p;
}

// Compares field by field rather than as a whole, so that a failure names the field and, through
// k, the rest.
void erwarteGleich(const Rastplan& a, const Rastplan& b) {
    for (int k = 1; k <= Rastplan::Anzahl; ++k) {
        EXPECT_EQ(a[k].Solltemp, b[k].Solltemp) << k;
        EXPECT_EQ(a[k].Solldauer, b[k].Solldauer) << k;
        EXPECT_EQ(a[k].RWEin, b[k].RWEin) << k;
        EXPECT_EQ(a[k].RWAus, b[k].RWAus) << k;
        EXPECT_EQ(a[k].Rastwahl, b[k].Rastwahl) << k;
        EXPECT_EQ(a[k].Brauerruf, b[k].Brauerruf) << k;
        EXPECT_EQ(a[k].Ruehrwerk, b[k].Ruehrwerk) << k;
        EXPECT_EQ(a[k].RastMelde, b[k].RastMelde) << k;
        EXPECT_EQ(a[k].RastName, b[k].RastName) << k;
        EXPECT_EQ(a[k].RastTyp, b[k].RastTyp) << k;
        EXPECT_EQ(a[k].ZF_HA, b[k].ZF_HA) << k;
        EXPECT_EQ(a[k].ZF_RA, b[k].ZF_RA) << k;
        EXPECT_EQ(a[k].ZF_RE, b[k].ZF_RE) << k;
    }
}

std::vector<std::string> zeilenVon(const Rastplan& p) { return rezeptzeilen(p); }
}  // namespace

TEST(Rezeptdatei, GespeichertGeladenGespeichertIstGleich) {
    Tempordner tmp;
    const Rastplan plan = beispielplan();
    ASSERT_TRUE(RezeptSpeichern(tmp / "Pils.rzt", plan));
    const std::string bytes = leseRoh(tmp / "Pils.rzt");

    Rastplan gelesen;
    EXPECT_FALSE(RezeptLaden(tmp / "Pils.rzt", gelesen).RezeptKorrupt);
    erwarteGleich(gelesen, plan);
    ASSERT_TRUE(RezeptSpeichern(tmp / "Pils.rzt", gelesen));
    EXPECT_EQ(leseRoh(tmp / "Pils.rzt"), bytes);

    const auto z = zerlegeZeilen(bytes);
    ASSERT_EQ(z.size(), 130u);
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\r'), 130);
    // The first 20 lines alternate between target and duration, rest by rest. From index 20 on
    // each field has a block of ten lines, so index 71 is rest 2 in the block that starts at 70.
    EXPECT_EQ(z[0], "41");
    EXPECT_EQ(z[1], "5");
    EXPECT_EQ(z[20], "1");                    // RWEin of rest 1
    EXPECT_EQ(z[40], "TRUE");                 // Rastwahl of rest 1
    EXPECT_EQ(z[41], "FALSE");
    EXPECT_EQ(z[71], "");                     // empty call text of rest 2
    EXPECT_EQ(z[80], "Eiwei\xDFrast Nr. 1");  // Windows-1252 on disk
    EXPECT_EQ(z[90], "Temperaturunabh\xE4ngig");
    EXPECT_EQ(z[110], "-1");
}

TEST(Rezeptdatei, NurSiebzigZeilen) {
    Tempordner tmp;
    auto z = zeilenVon(beispielplan());
    // 20 lines of targets and durations plus five blocks of ten: exactly what stage one reads. The
    // file ends where the call texts would begin.
    z.resize(70);
    ASSERT_TRUE(schreibeZeilen(tmp / "k.rzt", z));
    // Filled beforehand, so the empty texts and zeros below must have been set by the loading.
    Rastplan p = beispielplan();
    EXPECT_FALSE(RezeptLaden(tmp / "k.rzt", p).RezeptKorrupt);
    for (int k = 1; k <= Rastplan::Anzahl; ++k) {
        EXPECT_EQ(p[k].RastMelde, "");
        // A file that ends early leaves the name empty; a missing file gives "Rast 1" and so on
        // instead.
        EXPECT_EQ(p[k].RastName, "");
        EXPECT_EQ(p[k].RastTyp, RastTyp::Ueber);
        EXPECT_EQ(p[k].ZF_HA, 0);
        EXPECT_EQ(p[k].ZF_RA, 0);
        EXPECT_EQ(p[k].ZF_RE, 0);
    }
    EXPECT_TRUE(p[1].Rastwahl);
}

TEST(Rezeptdatei, SchlechteFlagzeileBeendetStufeEins) {
    Tempordner tmp;
    auto z = zeilenVon(beispielplan());
    // The flags of Rastwahl start at index 40, so index 44 belongs to rest 5.
    z[44] = "ja";  // Rastwahl of rest 5
    ASSERT_TRUE(schreibeZeilen(tmp / "k.rzt", z));

    Rastplan p;  // all flags off, all names "Rast"
    // Set to true because the file holds FALSE for Brauerruf of rest 1 and Ruehrwerk of rest 4. If
    // they are still true after loading, their lines were not taken as flags.
    for (int k = 1; k <= Rastplan::Anzahl; ++k) p[k].Brauerruf = p[k].Ruehrwerk = true;
    EXPECT_TRUE(RezeptLaden(tmp / "k.rzt", p).RezeptKorrupt);
    EXPECT_TRUE(p[1].Rastwahl);
    EXPECT_TRUE(p[3].Rastwahl);
    EXPECT_FALSE(p[4].Rastwahl);
    // The file has TRUE for rest 7. The flag stays false because stage one ended at rest 5.
    EXPECT_FALSE(p[7].Rastwahl) << "later flags keep their values";
    EXPECT_TRUE(p[1].Brauerruf);
    EXPECT_TRUE(p[4].Ruehrwerk);
    EXPECT_EQ(p[10].Solltemp, "50");
    // Stage two reads on from line 46: the call text of rest 1 is line 46.
    EXPECT_EQ(p[1].RastMelde, z[45]);
    // Stage two starts 25 lines early, so every block moves up: names from index 55, start modes
    // from 65, function numbers from 75. Rest 5 thus takes its start mode from index 69, the
    // Ruehrwerk flag of rest 10.
    EXPECT_EQ(p[1].RastName, z[55]);
    EXPECT_EQ(p[5].RastTyp, "TRUE");            // line 70 taken unaltered as a start mode
    EXPECT_EQ(p[1].ZF_HA, 0) << "a call text is not a whole number";
}

TEST(Rezeptdatei, Flagtexte) {
    // A number counts as set when it is not zero, so "0.5" and "-1" are true while "-0" is false.
    for (const char* an : {"TRUE", "true", "True", "1", "2", "-1", "0.5"}) EXPECT_EQ(rezeptflag(an), true) << an;
    for (const char* aus : {"FALSE", "false", "fAlSe", "0", "0.0", "-0"}) EXPECT_EQ(rezeptflag(aus), false) << aus;
    // Spaces are not trimmed and a decimal comma makes no number. nullopt marks the line as
    // unreadable, unlike a false that was really stored.
    for (const char* kein : {"ja", "", " TRUE", "TRUE ", "1,0", "wahr"}) EXPECT_EQ(rezeptflag(kein), std::nullopt) << kein;

    Tempordner tmp;
    auto z = zeilenVon(Rastplan());
    const char* texte[] = {"TRUE", "true", "True", "1", "FALSE", "0", "0.0", "false", "7", "False"};
    for (int k = 0; k < 10; ++k) z[static_cast<size_t>(40 + k)] = texte[k];
    ASSERT_TRUE(schreibeZeilen(tmp / "f.rzt", z));
    Rastplan p;
    ASSERT_FALSE(RezeptLaden(tmp / "f.rzt", p).RezeptKorrupt);
    const bool erwartet[] = {true, true, true, true, false, false, false, false, true, false};
    for (int k = 1; k <= 10; ++k) EXPECT_EQ(p[k].Rastwahl, erwartet[k - 1]) << k;
}

TEST(Rezeptdatei, Funktionszeilen) {
    Tempordner tmp;
    auto z = zeilenVon(Rastplan());
    const char* texte[] = {"-1", "0", "10", "11", "abc", "", "3", "-5", "2.0", " 4"};
    for (int k = 0; k < 10; ++k) z[static_cast<size_t>(100 + k)] = texte[k];
    ASSERT_TRUE(schreibeZeilen(tmp / "f.rzt", z));
    Rastplan p;
    ASSERT_FALSE(RezeptLaden(tmp / "f.rzt", p).RezeptKorrupt);
    // Whole numbers from -1 to 10 are kept. A whole number outside, such as 11 or -5, becomes -1,
    // no entry chosen. Text that is no plain whole number, such as "abc", "2.0" or " 4", becomes
    // 0. None of these makes the recipe corrupt.
    const int erwartet[] = {-1, 0, 10, -1, 0, 0, 3, -1, 0, 0};
    for (int k = 1; k <= 10; ++k) EXPECT_EQ(p[k].ZF_HA, erwartet[k - 1]) << texte[k - 1];
}

TEST(Rezeptdatei, FehlendeDateiSetztStufeZweiAufVorgaben) {
    Tempordner tmp;
    // Holds values other than the defaults, so the checks can tell what was kept from what was
    // reset.
    Rastplan p = beispielplan();
    EXPECT_TRUE(RezeptLaden(tmp / "fehlt.rzt", p).RezeptKorrupt);
    EXPECT_EQ(p[3].Solltemp, "43");  // stage one is skipped
    EXPECT_TRUE(p[1].Rastwahl);
    for (int k = 1; k <= Rastplan::Anzahl; ++k) {
        EXPECT_EQ(p[k].RastMelde, "");
        EXPECT_EQ(p[k].RastName, "Rast " + std::to_string(k));
        EXPECT_EQ(p[k].RastTyp, RastTyp::Ueber);
        EXPECT_EQ(p[k].ZF_RE, 0);
    }
}

TEST(Rezeptdatei, Utf8DateiLaedtOhneAbsturz) {
    Tempordner tmp;
    auto z = zeilenVon(Rastplan());
    z[90] = "Temperaturunabh\xC3\xA4ngig";
    z[81] = "\xF0\x9F\x8D\xBA \xFF\x81\xC3";  // not Windows-1252 text, nor valid UTF-8
    std::string roh;
    for (auto& zeile : z) roh += zeile + "\r\n";  // as UTF-8, not converted
    // Written raw, because schreibeZeilen() would convert the text to Windows-1252 and the file
    // would no longer be UTF-8.
    schreibeRoh(tmp / "u.rzt", roh);
    Rastplan p;
    EXPECT_FALSE(RezeptLaden(tmp / "u.rzt", p).RezeptKorrupt);
    // Windows-1252 reads the bytes C3 and A4 as two characters, U+00C3 and U+00A4. In memory each
    // takes two bytes of UTF-8, giving C3 83 C2 A4.
    EXPECT_EQ(p[1].RastTyp, "Temperaturunabh\xC3\x83\xC2\xA4ngig");  // read as Windows-1252
    ASSERT_TRUE(RezeptSpeichern(tmp / "u.rzt", p));
    // This includes the bytes 81 and 8D, to which Windows-1252 assigns no character; dropping or
    // replacing them would change the file.
    EXPECT_EQ(leseRoh(tmp / "u.rzt"), roh) << "the bytes survive a load and a save";
    Rastplan q;
    RezeptLaden(tmp / "u.rzt", q);
    erwarteGleich(q, p);
}

TEST(Rezeptdatei, ZeilenumbruchImTextVerschiebtNichts) {
    Tempordner tmp;
    Rastplan p = beispielplan();
    // Written as it stands, the break would add a line and push every later field down by one.
    p[1].RastName = "zwei\r\nZeilen";
    ASSERT_TRUE(RezeptSpeichern(tmp / "z.rzt", p));
    Rastplan q;
    EXPECT_FALSE(RezeptLaden(tmp / "z.rzt", q).RezeptKorrupt);
    // CR and LF each become one space, hence two. The name of rest 2 is on the following line and
    // would be the first to show a shift.
    EXPECT_EQ(q[1].RastName, "zwei  Zeilen");
    EXPECT_EQ(q[10].ZF_RE, 0);
    EXPECT_EQ(q[2].RastName, p[2].RastName);
}

// The numbers of a recipe are bounded as in the editor: a target of 999999 °C would have
// the kettle boil for hours with no supervision to stop it. A number outside gets the
// editor's replacement, and the recipe counts as corrupt.
TEST(Rezeptdatei, ZahlenGeltenNurInIhremBereich) {
    struct Fall {
        size_t zeile;  // 0-based
        const char* text;
        // A pointer to the member to be checked lets one loop cover targets, durations and stirrer
        // times.
        std::string Rast::*feld;
        int rast;
        const char* erwartet;
        bool korrupt;
    };
    // Targets are at even and durations at odd indexes below 20, so index 4 is the target of rest
    // 3. A target may reach 110 and is otherwise replaced by 20; a duration or stirrer time may
    // reach 9999 and is otherwise replaced by 60. "63.5" and "1e3" are no whole numbers and are
    // replaced too. An empty line gives "0" and "0042" gives "42", both without marking the recipe
    // as corrupt.
    const Fall faelle[] = {
        {0, "999999", &Rast::Solltemp, 1, "20", true},
        {2, "111", &Rast::Solltemp, 2, "20", true},
        {4, "110", &Rast::Solltemp, 3, "110", false},
        {6, "-1", &Rast::Solltemp, 4, "20", true},
        {8, "0042", &Rast::Solltemp, 5, "42", false},
        {10, "63.5", &Rast::Solltemp, 6, "20", true},
        {12, "", &Rast::Solltemp, 7, "0", false},
        {1, "10000", &Rast::Solldauer, 1, "60", true},
        {3, "9999", &Rast::Solldauer, 2, "9999", false},
        {5, "1e3", &Rast::Solldauer, 3, "60", true},
        {20, "99999", &Rast::RWEin, 1, "60", true},
        {30, "abc", &Rast::RWAus, 1, "60", true},
        {31, "0", &Rast::RWAus, 2, "0", false},
    };
    Tempordner tmp;
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.text);
        auto z = zeilenVon(beispielplan());
        z[f.zeile] = f.text;
        ASSERT_TRUE(schreibeZeilen(tmp / "z.rzt", z));
        Rastplan p;
        EXPECT_EQ(RezeptLaden(tmp / "z.rzt", p).RezeptKorrupt, f.korrupt);
        EXPECT_EQ(p[f.rast].*f.feld, f.erwartet);
        EXPECT_TRUE(p[10].Rastwahl == beispielplan()[10].Rastwahl) << "the reading goes on";
        // Checked as a number as well, and in every case: even when another field was damaged, the
        // target stays within its limit.
        EXPECT_LE(p[f.rast].solltempZahl(), 110);
    }
}

// A NUL byte is a damaged file; it never reaches the rest table.
TEST(Rezeptdatei, NulImTextIstBeschaedigt) {
    Tempordner tmp;
    std::string roh;
    for (auto& zeile : zeilenVon(beispielplan())) roh += utf8NachCp1252(zeile) + "\r\n";
    // The search text also fits "Nr. 10", but rest 1 comes first in the file. It is written in
    // Windows-1252 bytes, as the contents of roh are.
    const auto p81 = roh.find("Eiwei\xDF" "rast Nr. 1");
    ASSERT_NE(p81, std::string::npos);
    // Puts the NUL behind "Eiwei", inside the name, so the number of lines stays the same.
    roh.insert(p81 + 5, 1, '\0');
    schreibeRoh(tmp / "n.rzt", roh);
    Rastplan p;
    EXPECT_TRUE(RezeptLaden(tmp / "n.rzt", p).RezeptKorrupt);
    EXPECT_EQ(p[1].RastName.find('\0'), std::string::npos);
    // The damage stays with its own line: the name on the next one is still read.
    EXPECT_EQ(p[2].RastName, beispielplan()[2].RastName);
}

// A file larger than a recipe can be is not read: a notice can tell the brewer why.
TEST(Rezeptdatei, ZuGrosseDateiWirdNichtGelesen) {
    Tempordner tmp;
    auto z = zeilenVon(beispielplan());
    // This single line takes the file over Rezeptgrenze, however short the 130 lines before it
    // are.
    z.push_back(std::string(Rezeptgrenze, 'x'));
    ASSERT_TRUE(schreibeZeilen(tmp / "g.rzt", z));
    Rastplan p;
    const auto e = RezeptLaden(tmp / "g.rzt", p);
    EXPECT_TRUE(e.RezeptKorrupt);
    EXPECT_EQ(e.lesefehler.art, Lesefehler::Art::ZuGross);
    // The initial value of a fresh plan; the file holds "41" for this rest.
    EXPECT_EQ(p[1].Solltemp, "20");  // nothing taken from it
    const auto s = StarteinstellungenLaden(tmp / "g.rzt", p);
    EXPECT_EQ(s.lesefehler.art, Lesefehler::Art::ZuGross);
}

TEST(Rezeptdatei, Rezeptname) {
    // Both kinds of slash end a folder name, so paths from Windows work on Linux too. Only the
    // last extension is cut off, which leaves "Pils.v2" whole.
    EXPECT_EQ(Rezeptname("Rezepte\\Pils.rzt"), "Pils");
    EXPECT_EQ(Rezeptname("/home/brauer/Rezepte/Pils.v2.rzt"), "Pils.v2");
    EXPECT_EQ(Rezeptname("Weizen"), "Weizen");
    EXPECT_EQ(Rezeptname("C:\\Sudlino\\Rezepte\\Märzen Spezial.rzt"), "Märzen Spezial");
}

TEST(Starteinstellungen, RundgangUndDateiform) {
    Tempordner tmp;
    const Rastplan plan = beispielplan();
    ASSERT_TRUE(StarteinstellungenSpeichern(tmp / "settings.txt", plan, "Alarm still", "Gesamtkühlzeit", 2, "25"));
    const auto z = zerlegeZeilen(leseRoh(tmp / "settings.txt"));
    ASSERT_EQ(z.size(), 136u);
    EXPECT_EQ(z[130], "Alarm still");
    EXPECT_EQ(z[131], "Gesamtk\xFChlzeit");
    // Sensor 2 is stored as three flags of which the second is set. The number itself is not in
    // the file.
    EXPECT_EQ(z[132], "FALSE");
    EXPECT_EQ(z[133], "TRUE");
    EXPECT_EQ(z[134], "FALSE");
    EXPECT_EQ(z[135], "25");

    Rastplan p;
    const auto e = StarteinstellungenLaden(tmp / "settings.txt", p);
    EXPECT_FALSE(e.RezeptKorrupt);
    erwarteGleich(p, plan);
    EXPECT_EQ(e.werte.Alarmmodus, "Alarm still");
    EXPECT_EQ(e.werte.Anzeigemodus, "Gesamtkühlzeit");
    EXPECT_EQ(e.werte.Sensorstartwahl, 2);
    EXPECT_EQ(e.werte.Vorlaufzeit, "25");
}

TEST(Starteinstellungen, FehlendeOderUnbrauchbareZeilenBehaltenVorgaben) {
    // What must remain wherever a line is missing or unusable.
    const Starteinstellungen vorgaben{"Alarm aktiv", "ETA", 1, "30"};
    struct Fall {
        const char* was;
        std::vector<std::string> anhang;
        Starteinstellungen erwartet;
    };
    // Each extra line is judged by itself. With "ja" as the first sensor flag the default sensor 1
    // stays, but the lead time "5" after it is taken. TRUE, false, 1 sets sensors 1 and 3, and the
    // later one wins. Three readable FALSE lines mean sensor 0, not the default. Unknown mode
    // texts and lead times such as "abc" or "100" keep the default.
    const Fall faelle[] = {
        {"keine Zusatzzeilen", {}, vorgaben},
        {"nur 131", {"Alarm still"}, {"Alarm still", "ETA", 1, "30"}},
        {"Sensorzeile kein Flag", {"Alarm pulsen", "Gesamtrast", "ja", "FALSE", "FALSE", "5"},
         {"Alarm pulsen", "Gesamtrast", 1, "5"}},
        {"spaetere Zeile gewinnt", {"Alarm pulsen", "Gesamtrast", "TRUE", "false", "1", "0"},
         {"Alarm pulsen", "Gesamtrast", 3, "0"}},
        {"keine Sensorwahl", {"Alarm pulsen", "Gesamtprozeß", "FALSE", "FALSE", "FALSE", "10"},
         {"Alarm pulsen", "Gesamtprozeß", 0, "10"}},
        {"unbekannte Texte", {"Alarm laut", "", "FALSE", "TRUE", "FALSE", "abc"}, {"Alarm aktiv", "ETA", 2, "30"}},
        {"Vorlaufzeit zu gross", {"Alarm still", "ETA", "FALSE", "FALSE", "FALSE", "100"},
         {"Alarm still", "ETA", 0, "30"}},
    };
    for (const auto& f : faelle) {
        Tempordner tmp;
        auto z = zeilenVon(beispielplan());
        z.insert(z.end(), f.anhang.begin(), f.anhang.end());
        ASSERT_TRUE(schreibeZeilen(tmp / "settings.txt", z));
        Rastplan p;
        const auto e = StarteinstellungenLaden(tmp / "settings.txt", p, vorgaben);
        // Missing or unusable extra lines do not count as damage as long as the recipe before them
        // is sound.
        EXPECT_FALSE(e.RezeptKorrupt) << f.was;
        EXPECT_EQ(e.werte.Alarmmodus, f.erwartet.Alarmmodus) << f.was;
        EXPECT_EQ(e.werte.Anzeigemodus, f.erwartet.Anzeigemodus) << f.was;
        EXPECT_EQ(e.werte.Sensorstartwahl, f.erwartet.Sensorstartwahl) << f.was;
        EXPECT_EQ(e.werte.Vorlaufzeit, f.erwartet.Vorlaufzeit) << f.was;
    }
    Tempordner tmp;
    Rastplan p;
    // With no file at all the recipe counts as corrupt, yet the defaults passed in still come back
    // for use.
    const auto e = StarteinstellungenLaden(tmp / "fehlt.txt", p, vorgaben);
    EXPECT_TRUE(e.RezeptKorrupt);
    EXPECT_EQ(e.werte.Alarmmodus, "Alarm aktiv");
}
