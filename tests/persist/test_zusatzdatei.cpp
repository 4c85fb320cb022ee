/*
 * Checks the file of extra settings, which holds lines of key and value, unlike the settings file
 * with its fixed line numbers. zusatzzeilen produces the lines, and ZusatzLaden applies them to an
 * Einstellungen and answers read, absent or damaged. Damage also sets ZusatzKorrupt, while an
 * absent file does not. Keys the program does not know are kept in fremdeZusatzwerte and written
 * back at the end.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "base/textdatei.h"
#include "gemeinsam/tempordner.h"
#include "persist/zusatzdatei.h"

using namespace sudlino;

namespace {

// googletest builds a new fixture for each test, so each starts with an empty folder and no file.
// t has to stay before pfad, which is initialised from it.
struct Zusatz : ::testing::Test {
    test::Tempordner t;
    std::filesystem::path pfad = t / "Zusatz.txt";
};

}  // namespace

// Every extra setting by its key, CR LF and Windows-1252; keys of a later version come
// back as they were; a file read and written again is the same file.
TEST_F(Zusatz, SchreibenUndLesenMitFremdenSchluesseln) {
    Einstellungen e;
    e.setzeWert(EZ::SteckdosentypHeizung, "Shelly Plus");
    e.setzeWert(EZ::Steckdosentypen[3], "Tasmota");
    e.setzeWert(EZ::Selbstabschaltung, "45");
    // The value holds a space and a semicolon, and both must reach the file unquoted and uncoded.
    e.fremdeZusatzwerte = {{"Später-Schlüssel", "ä b;c"}};
    ASSERT_TRUE(schreibeZeilen(pfad, zusatzzeilen(e)));
    // Compares the whole file, so the order of the keys and the default values are fixed here too;
    // a new extra setting has to be added to this text.
    EXPECT_EQ(test::leseRoh(pfad),
              "Steckdosentyp-Heizung;Shelly Plus\r\nSteckdosentyp-Ruehrwerk;Edimax\r\nSteckdosentyp-Pumpe;Edimax\r\n"
              "Steckdosentyp-Alarm;Tasmota\r\nSteckdosen-Selbstabschaltung;45\r\nNotabschaltung-Herzschlag;10\r\n"
              "PID-Regler;0\r\nPID-Verstaerkung;150\r\nPID-Nachstellzeit;1500\r\nPID-Vorhaltezeit;20\r\n"
              "PID-Sollwertgewichtung;100\r\nPID-Fenster;15\r\nPID-Mindestschaltzeit;15\r\nFernzugriff;0\r\nFernzugriff-Port;8017\r\n"
              "Fernzugriff-Adresse;\r\nFernzugriff-Token;\r\nFernzugriff-Steuern;0\r\nFernzugriff-Start;0\r\n"
              "Push-URL;\r\nPush-Thema;\r\nPush-Token;\r\nMQTT;0\r\nMQTT-Host;\r\nMQTT-Port;1883\r\nMQTT-Benutzer;\r\n"
              "MQTT-Passwort;\r\nMQTT-TLS;0\r\nMQTT-CA;\r\nMQTT-Praefix;\r\nMQTT-Temperatur-Thema;\r\n"
              "MQTT-Temperatur-Pfad;\r\nMQTT-Client-ID;\r\nSp\xE4ter-Schl\xFCssel;\xE4 b;c\r\n");

    Einstellungen gelesen;
    EXPECT_EQ(ZusatzLaden(pfad, gelesen), Zusatzstand::Gelesen);
    EXPECT_FALSE(gelesen.ZusatzKorrupt);
    EXPECT_EQ(gelesen.wert(EZ::SteckdosentypHeizung), "Shelly Plus");
    EXPECT_EQ(gelesen.wert(EZ::Steckdosentypen[3]), "Tasmota");
    EXPECT_EQ(gelesen.wert(EZ::Selbstabschaltung), "45");
    // The lines include the unknown key at the end, so this also shows that it was read back
    // whole.
    EXPECT_EQ(zusatzzeilen(gelesen), zusatzzeilen(e));

    // Keys it does not hold keep their values; blank lines and LF alone are read too.
    test::schreibeRoh(pfad, "Steckdosentyp-Pumpe;Shelly\n\nSteckdosentyp-Pumpe;Tasmota\n");
    EXPECT_EQ(ZusatzLaden(pfad, gelesen), Zusatzstand::Gelesen);
    // The key stands twice in the file, and the later line wins: Shelly is replaced by Tasmota.
    EXPECT_EQ(gelesen.wert(EZ::Steckdosentypen[2]), "Tasmota");
    EXPECT_EQ(gelesen.wert(EZ::SteckdosentypHeizung), "Shelly Plus");
    // Unknown keys follow the file last read: this one has none, so the list is emptied, while
    // known settings not in the file stay.
    EXPECT_TRUE(gelesen.fremdeZusatzwerte.empty());
}

TEST_F(Zusatz, FehlendeUndBeschaedigteDateien) {
    Einstellungen e;
    EXPECT_EQ(ZusatzLaden(pfad, e), Zusatzstand::Fehlt);
    EXPECT_FALSE(e.ZusatzKorrupt);

    // An empty file counts as damaged, not as absent. List entries are compared with case, so
    // "tasmota" fails, and a cut-off "Shel" is noticed because it equals no entry. The NUL text
    // needs its length of 31, 30 characters and the NUL, or the string would end before it; a
    // reader stopping there would take 3 for the number.
    const struct {
        const char* name;
        std::string inhalt;
    } faelle[] = {
        {"leer", ""},
        {"ohne Semikolon", "Steckdosentyp-Heizung;Tasmota\r\nSteckdosentyp-Pumpe\r\n"},
        {"ohne Schlüssel", ";Tasmota\r\n"},
        {"kein Eintrag der Liste", "Steckdosentyp-Heizung;Tasmota\r\nSteckdosentyp-Pumpe;tasmota\r\n"},
        {"abgeschnitten", "Steckdosentyp-Heizung;Tasmota\r\nSteckdosentyp-Pumpe;Shel"},
        {"keine Zahl", "Steckdosen-Selbstabschaltung;abc\r\n"},
        {"NUL", std::string("Steckdosen-Selbstabschaltung;3\0", 31) + "0\r\n"},
        {"Schalter weder 0 noch 1", "Fernzugriff;ja\r\n"},
        {"Port keine Zahl", "Fernzugriff-Port;80x\r\n"},
    };
    for (const auto& f : faelle) {
        // A new object for each case, so that neither the flag nor a value is left over from the
        // one before.
        Einstellungen g;
        test::schreibeRoh(pfad, f.inhalt);
        EXPECT_EQ(ZusatzLaden(pfad, g), Zusatzstand::Beschaedigt) << f.name;
        EXPECT_TRUE(g.ZusatzKorrupt) << f.name;
    }
    // What came before the damage stays applied.
    Einstellungen g;
    test::schreibeRoh(pfad, "Steckdosentyp-Heizung;Tasmota\r\nSteckdosentyp-Pumpe;Shel");
    ZusatzLaden(pfad, g);
    EXPECT_EQ(g.wert(EZ::SteckdosentypHeizung), "Tasmota");
    // A folder, and a file too large to be one of ours.
    std::filesystem::remove(pfad);
    std::filesystem::create_directory(pfad);
    // Something does exist at the path but cannot be read as a file, so the answer is damaged and
    // not absent.
    EXPECT_EQ(ZusatzLaden(pfad, g), Zusatzstand::Beschaedigt);
    std::filesystem::remove(pfad);
    test::schreibeRoh(pfad, std::string(Zusatzgrenze + 1, 'x'));
    EXPECT_EQ(ZusatzLaden(pfad, g), Zusatzstand::Beschaedigt);
}

namespace sudlino {
namespace {
// Addresses, the token and the push texts are taken as they are; the port must count.
TEST_F(Zusatz, FernzugriffUndPushAlsFreierText) {
    // The push address contains a semicolon and the token a space. The value is everything after
    // the first semicolon of the line, so both come back uncut, and so do the colons of the
    // network address.
    test::schreibeRoh(pfad, "Fernzugriff;1\r\nFernzugriff-Port;8018\r\nFernzugriff-Adresse;fd00::1\r\n"
                            "Push-URL;https://ntfy.example/pfad?x=1;2\r\nPush-Token;tk_ab cd\r\n");
    Einstellungen g;
    ASSERT_EQ(ZusatzLaden(pfad, g), Zusatzstand::Gelesen);
    EXPECT_TRUE(g.flag(EZ::Fernzugriff));
    EXPECT_EQ(g.wert(EZ::FernzugriffPort), "8018");
    EXPECT_EQ(g.wert(EZ::FernzugriffAdresse), "fd00::1");
    EXPECT_EQ(g.wert(EZ::PushURL), "https://ntfy.example/pfad?x=1;2");
    EXPECT_EQ(g.wert(EZ::PushToken), "tk_ab cd");
}
}  // namespace
}  // namespace sudlino
