/*
 * Checks that passwords are kept as encrypted tokens, first with Passwortschutz alone, then
 * through the settings file. schuetzen turns a text into a token under a key file, which it
 * creates when needed; entschluesseln turns it back or reports damage. verbindePasswortschutz
 * attaches such an object to the settings, so that saving writes tokens and loading yields plain
 * text. Tokens differ on every encryption, yet an unchanged password must keep its token in the
 * file.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "base/feldleser.h"
#include "base/textdatei.h"
#include "persist/konfigordner.h"
#include "persist/einstellungsdatei.h"
#include "persist/passwortschutz.h"

using namespace sudlino;
using sudlino::test::leseRoh;
using sudlino::test::Tempordner;
using sudlino::test::Umgebung;

namespace {
// The mask drops the file type bits and keeps the permissions, so the result compares directly
// with an octal mode such as 0600.
unsigned modus(const std::filesystem::path& p) {
    struct stat st {};
    ::stat(p.c_str(), &st);
    return st.st_mode & 0777;
}
}  // namespace

TEST(Passwortschutz, SchluesseldateiNurFuerDenNutzer) {
    Tempordner tmp;
    // Sends the default key path into the temporary folder, so the test does not touch the key of
    // whoever runs it.
    Umgebung xdg("XDG_CONFIG_HOME", tmp.pfad.string());
    const auto datei = standardSchluesseldatei();
    EXPECT_EQ(datei, tmp.pfad / "sudlino" / "passwortschluessel");

    Passwortschutz s;
    // The key file comes into being with this first encryption, so its size and modes can be
    // checked only afterwards.
    const std::string token = s.schuetzen("1234");
    ASSERT_FALSE(token.empty()) << s.fehler();
    EXPECT_EQ(std::filesystem::file_size(datei), 32u);
    EXPECT_EQ(modus(datei), 0600u);
    EXPECT_EQ(modus(datei.parent_path()), 0700u);

    // A second program instance uses the same key and does not replace it.
    const std::string schluessel = leseRoh(datei);
    Passwortschutz zweiter;
    EXPECT_EQ(zweiter.entschluesseln(token).klartext, "1234");
    // Encrypting is what may create a key, so the second instance has to do it too before the file
    // is compared.
    zweiter.schuetzen("5678");
    EXPECT_EQ(leseRoh(datei), schluessel);
}

TEST(Passwortschutz, TokenIstEinFeldOhneKlartext) {
    Tempordner tmp;
    Passwortschutz s(tmp / "schluessel");
    for (const std::string& klar : std::vector<std::string>{"1234", "", "mit Leerzeichen;und Semikolon", "äöü€", std::string(200, 'x')}) {
        SCOPED_TRACE(klar);
        const std::string t = s.schuetzen(klar);
        ASSERT_TRUE(t.starts_with(Passwortmarke));
        // A settings line is split at semicolons, may quote its value and has its spaces recoded;
        // a token free of these characters passes through unchanged.
        EXPECT_EQ(t.find_first_of(" ;\t\r\n\""), std::string::npos);
        // The empty text is found at position 0 of any string, so the search would fail for it
        // without showing anything.
        if (klar.size() >= 3) {
            EXPECT_EQ(t.find(klar), std::string::npos);
        }
        const auto e = s.entschluesseln(t);
        EXPECT_FALSE(e.beschaedigt);
        EXPECT_EQ(e.klartext, klar);
    }
    // A nonce per value: the same text never gives the same token, so the file does not
    // show which plugs share a password.
    Passwortschutz andere(tmp / "schluessel");
    EXPECT_NE(andere.schuetzen("1234"), s.schuetzen("1234"));
    EXPECT_NE(s.schuetzen("1234"), s.schuetzen("1234"));
}

TEST(Passwortschutz, KlartextBleibtBeschaedigtWirdLeer) {
    Tempordner tmp;
    Passwortschutz s(tmp / "schluessel");
    const std::string gut = s.schuetzen("4711");
    // A value without the Passwortmarke counts as plain text and comes back as it is, which lets a
    // password typed by hand work.
    EXPECT_EQ(s.entschluesseln("4711").klartext, "4711");
    EXPECT_FALSE(s.entschluesseln("4711").beschaedigt);

    std::string gekippt = gut;
    // The last character becomes A, or B when it was A already, so the token is sure to differ
    // from the good one.
    gekippt.back() = gekippt.back() == 'A' ? 'B' : 'A';
    const std::vector<std::string> kaputt = {std::string(Passwortmarke), std::string(Passwortmarke) + "AAAA",
                                             std::string(Passwortmarke) + "!!!***", gekippt,
                                             gut.substr(0, gut.size() - 4)};
    for (const auto& w : kaputt) {
        SCOPED_TRACE(w);
        const auto e = s.entschluesseln(w);
        EXPECT_TRUE(e.beschaedigt);
        // Damage yields an empty text, not a partly decrypted one.
        EXPECT_EQ(e.klartext, "");
    }
    // Another user's key (another key file) cannot open the token.
    Passwortschutz fremd(tmp / "anderer");
    // Encrypting gives this instance a key of its own; without it the case would be the same as
    // the absent key file below.
    fremd.schuetzen("x");
    EXPECT_TRUE(fremd.entschluesseln(gut).beschaedigt);
    // No key file at all: reading does not create one.
    Passwortschutz ohne(tmp / "fehlt");
    EXPECT_TRUE(ohne.entschluesseln(gut).beschaedigt);
    EXPECT_FALSE(std::filesystem::exists(tmp / "fehlt"));
}

TEST(Passwortschutz, UnbrauchbareSchluesseldatei) {
    Tempordner tmp;
    test::schreibeRoh(tmp / "kurz", "zu kurz");
    ::chmod((tmp / "kurz").c_str(), 0644);
    Passwortschutz s(tmp / "kurz");
    // Reading with a key file of 7 bytes reports damage and does not replace the file; only the
    // encryption below does.
    EXPECT_TRUE(s.entschluesseln(std::string(Passwortmarke) + std::string(60, 'A')).beschaedigt);
    const std::string t = s.schuetzen("1234");  // replaced by a fresh key
    EXPECT_EQ(std::filesystem::file_size(tmp / "kurz"), 32u);
    EXPECT_EQ(modus(tmp / "kurz"), 0600u);
    // A new instance has to read the key from disk, which proves that the fresh key was stored and
    // not just held in memory.
    EXPECT_EQ(Passwortschutz(tmp / "kurz").entschluesseln(t).klartext, "1234");

    // A key file that others may read is narrowed to its owner.
    Passwortschutz(tmp / "offen").schuetzen("x");
    ::chmod((tmp / "offen").c_str(), 0644);
    Passwortschutz(tmp / "offen").schuetzen("y");
    EXPECT_EQ(modus(tmp / "offen"), 0600u);

    // A folder that cannot be made: nothing is protected, the reason names only the file.
    test::schreibeRoh(tmp / "datei", "");
    // "datei" is a plain file, so the folder "sub" cannot be made below it.
    Passwortschutz unmoeglich(tmp / "datei" / "sub" / "schluessel");
    // An empty result can only mean failure: even the token of an empty password starts with
    // Passwortmarke.
    EXPECT_EQ(unmoeglich.schuetzen("geheim99"), "");
    EXPECT_FALSE(unmoeglich.fehler().empty());
    EXPECT_EQ(unmoeglich.fehler().find("geheim99"), std::string::npos);
}

TEST(Passwortschutz, EinstellungsdateiOhneKlartextUndStabil) {
    Tempordner tmp;
    Passwortschutz s(tmp / "schluessel");
    Einstellungen e;
    // Connected before anything is saved; the protection must be attached before a file with
    // tokens is loaded as well.
    verbindePasswortschutz(e, s);
    e.setzeWert(EZ::PasswordHeizung, "9876");
    e.setzeWert(EZ::Passwoerter[3], "geheim wort");
    ASSERT_TRUE(EinstellungenSpeichern(tmp / "Setup.txt", e));
    const std::string erstes = leseRoh(tmp / "Setup.txt");
    EXPECT_EQ(erstes.find("9876"), std::string::npos);
    EXPECT_EQ(erstes.find("geheim"), std::string::npos);
    ASSERT_TRUE(EinstellungenSpeichern(tmp / "Setup.txt", e));
    // Encrypting again would give other bytes, so equality shows that the tokens of unchanged
    // passwords are reused.
    EXPECT_EQ(leseRoh(tmp / "Setup.txt"), erstes);
    // Two plugs with the factory password "1234" do not show that they share it.
    const auto z = zerlegeZeilen(erstes);
    EXPECT_NE(z[EZ::PasswordHeizung], z[EZ::Passwoerter[1]]);

    // A new program run (new cache) reads and rewrites the same bytes.
    Passwortschutz neu(tmp / "schluessel");
    Einstellungen gelesen;
    verbindePasswortschutz(gelesen, neu);
    ASSERT_TRUE(EinstellungenLaden(tmp / "Setup.txt", gelesen));
    EXPECT_EQ(gelesen.wert(EZ::PasswordHeizung), "9876");
    EXPECT_EQ(gelesen.wert(EZ::Passwoerter[3]), "geheim wort");
    ASSERT_TRUE(EinstellungenSpeichern(tmp / "Setup2.txt", gelesen));
    // Loading has to remember the token along with its text; otherwise this save would encrypt
    // anew and the files would differ.
    EXPECT_EQ(leseRoh(tmp / "Setup2.txt"), erstes);

    // A changed password gets a new token; the others keep theirs.
    gelesen.setzeWert(EZ::PasswordHeizung, "1111");
    ASSERT_TRUE(EinstellungenSpeichern(tmp / "Setup3.txt", gelesen));
    Einstellungen wieder;
    verbindePasswortschutz(wieder, neu);
    ASSERT_TRUE(EinstellungenLaden(tmp / "Setup3.txt", wieder));
    EXPECT_EQ(wieder.wert(EZ::PasswordHeizung), "1111");
    EXPECT_EQ(wieder.wert(EZ::Passwoerter[3]), "geheim wort");
}

TEST(Passwortschutz, KlartextUndBeschaedigtesInDerEinstellungsdatei) {
    Tempordner tmp;
    Passwortschutz s(tmp / "schluessel");
    Einstellungen e;
    verbindePasswortschutz(e, s);
    auto zeilen = einstellungszeilen(e);
    // The EZ values count lines from 1 and the vector from 0, hence the minus one; the next
    // element is the line for the stirrer.
    zeilen[EZ::PasswordHeizung - 1] = "Password-Heizung;4711";  // typed by hand
    zeilen[EZ::PasswordHeizung] = "Password-Ruehrwerk;" + std::string(Passwortmarke) + "kaputt";
    ASSERT_TRUE(schreibeZeilen(tmp / "Setup.txt", zeilen));

    ASSERT_TRUE(EinstellungenLaden(tmp / "Setup.txt", e));
    // One unreadable password costs only that password: it becomes empty and is counted, while the
    // file as a whole stays valid.
    EXPECT_FALSE(e.EinstellungenKorrupt);
    EXPECT_EQ(e.wert(EZ::PasswordHeizung), "4711");
    EXPECT_EQ(e.wert(EZ::Passwoerter[1]), "");
    // Only the stirrer's token counts; the plain text of the heating is not damage.
    EXPECT_EQ(s.beschaedigte(), 1);

    ASSERT_TRUE(EinstellungenSpeichern(tmp / "Setup.txt", e));
    const auto neu = *leseZeilen(tmp / "Setup.txt");
    // Saving has turned the typed password into a token, so plain text lasts only until the next
    // save.
    EXPECT_TRUE(Passwortschutz::istGeschuetzt(*letztesFeld(neu[EZ::PasswordHeizung - 1])));
    EXPECT_EQ(leseRoh(tmp / "Setup.txt").find("4711"), std::string::npos);
    Einstellungen wieder;
    verbindePasswortschutz(wieder, s);
    ASSERT_TRUE(EinstellungenLaden(tmp / "Setup.txt", wieder));
    EXPECT_EQ(wieder.wert(EZ::PasswordHeizung), "4711");
}
