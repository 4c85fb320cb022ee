#include <gtest/gtest.h>
#include "gemeinsam/steuerausgabe.h"

#include "base/text8bit.h"
#include "base/textdatei.h"
#include "persist/einstellungsdatei.h"
#include "gemeinsam/tempordner.h"

using namespace sudlino;
using sudlino::test::leseRoh;
using sudlino::test::schreibeRoh;
using sudlino::test::Tempordner;

namespace {
// The lines a fresh program writes.
std::vector<std::string> standardzeilen() { return einstellungszeilen(Einstellungen()); }

void schreibe(const std::filesystem::path& p, const std::vector<std::string>& zeilen) {
    ASSERT_TRUE(schreibeZeilen(p, zeilen));
}
}  // namespace

TEST(Einstellungsdatei, GeschriebenGelesenGeschriebenIstGleich) {
    Tempordner tmp;
    Einstellungen e;
    e.setzeWert(EZ::KesselName, "Sud 7");
    e.setzeWert(EZ::LPTPort, "1000");  // a typed port address
    e.setzeWert(EZ::Funktionsbeschreibungen[2], "Pumpe Läuterbottich");
    e.setzeWert(EZ::DeviceIndex, "3");
    e.setzeWert(EZ::USBPort, "COM2");
    e.setzeWert(EZ::Fensterfarbe, "weiß");
    e.setzeFlag(EZ::WLAN, true);
    e.setzeWert(EZ::AlarmPauseDauer, "8");
    ASSERT_TRUE(EinstellungenSpeichern(tmp / "Setup.txt", e));
    const std::string erstes = leseRoh(tmp / "Setup.txt");

    Einstellungen gelesen;
    ASSERT_TRUE(EinstellungenLaden(tmp / "Setup.txt", gelesen));
    EXPECT_FALSE(gelesen.EinstellungenKorrupt);
    for (int n = 1; n <= 125; ++n) EXPECT_EQ(gelesen.wert(n), e.wert(n)) << n;
    EXPECT_EQ(gelesen.kopie().lptAdresse, 1000);
    ASSERT_TRUE(EinstellungenSpeichern(tmp / "Setup.txt", gelesen));
    EXPECT_EQ(leseRoh(tmp / "Setup.txt"), erstes);

    // On disk: Windows-1252, CR LF, exactly 125 lines, spaces of coded texts as 0x80 × 3.
    const auto zeilen = zerlegeZeilen(erstes);
    ASSERT_EQ(zeilen.size(), 125u);
    EXPECT_EQ(std::count(erstes.begin(), erstes.end(), '\n'), 125);
    EXPECT_EQ(std::count(erstes.begin(), erstes.end(), '\r'), 125);
    EXPECT_EQ(zeilen[0], "Installationsverzeichnis;Standard");
    EXPECT_EQ(zeilen[1], "Steuerung \xFC" "ber \"USB\";0");
    EXPECT_EQ(zeilen[3], "Steuerung \xFC" "ber \"WLAN\";1");
    EXPECT_EQ(zeilen[6], "LPT-Port;1000");
    EXPECT_EQ(zeilen[68], "Funktionsbeschreibung 3;Pumpe\x80\x80\x80L\xE4uterbottich");
    EXPECT_EQ(zeilen[111], "Fensterfarbe;wei\xDF");
    EXPECT_EQ(zeilen[122], "Kessel-Name;Sud\x80\x80\x80" "7");
    EXPECT_EQ(zeilen[124], "AlarmPauseDauer;8");
}

TEST(Einstellungsdatei, BruchstellenDesLesens) {
    struct Fall {
        const char* was;
        int zeile;           // line replaced (0: none)
        const char* inhalt;  // its new text
        size_t zeilenzahl;   // lines kept in the file
        bool korrupt;
    };
    const Fall faelle[] = {
        {"124 Zeilen", 0, "", 124, true},
        {"Komma in 27", 27, "Taktungstemperatur;2,5", 125, true},
        {"Zeile ohne Wert", 50, "", 125, true},
        {"leerer Relaiswert", 16, "USB-Ruehrwerk;", 125, true},
        {"Position keine Zahl", 125, "AlarmPauseDauer;viel", 125, true},
        {"Puls Stufe 1 ohne Auswahl", 28, "Einschaltpuls Stufe 1;500", 125, true},
        {"vollstaendig", 0, "", 125, false},
    };
    for (const auto& f : faelle) {
        Tempordner tmp;
        auto z = standardzeilen();
        z[6] = "LPT-Port;632";                   // line 7, before every break
        z[27] = "Einschaltpuls Stufe 1;9";       // line 28
        z[123] = "AlarmPulsDauer;4";             // line 124
        if (f.zeile) z[static_cast<size_t>(f.zeile - 1)] = f.inhalt;
        z.resize(f.zeilenzahl);
        schreibe(tmp / "s.txt", z);

        Einstellungen e;
        EXPECT_EQ(EinstellungenLaden(tmp / "s.txt", e), !f.korrupt) << f.was;
        EXPECT_EQ(e.EinstellungenKorrupt, f.korrupt) << f.was;
        EXPECT_EQ(e.kopie().lptAdresse, 632) << f.was;  // applied before the break
        if (f.zeile == 27) {
            EXPECT_EQ(e.wert(28), "5") << "line 28 is not reached";
            EXPECT_EQ(e.position(124), 1);
        }
        if (f.zeilenzahl == 124) {
            EXPECT_EQ(e.position(124), 4) << "lines 1 … 124 are applied";
        }
    }
}

TEST(Einstellungsdatei, LesenImEinzelnen) {
    Tempordner tmp;
    auto z = standardzeilen();
    z[0] = "Installationsverzeichnis;D:\\Kessel\\";
    z[1] = "Steuerung über \"USB\";ja";
    z[56] = "Log-Datei schreiben;ja";
    z[122] = "Kessel-Name;A;B";
    z[15] = "USB-Ruehrwerk;Code";
    z[38] = "Schalthysterese Heizung;1.5";
    z[47] = "Rastbegin temperaturabhängig;7";
    z.push_back("Zeile 126;was auch immer");
    schreibe(tmp / "s.txt", z);

    Einstellungen e;
    ASSERT_TRUE(EinstellungenLaden(tmp / "s.txt", e));
    EXPECT_EQ(e.wert(1), "D:\\Kessel\\");
    EXPECT_TRUE(e.flag(EZ::USB));
    EXPECT_FALSE(e.flag(EZ::LogDateiSchreiben));
    EXPECT_EQ(e.wert(EZ::KesselName), "B");
    EXPECT_EQ(e.kopie().usbRelais[1], 19);
    EXPECT_DOUBLE_EQ(e.kopie().heizungshysterese, 1.5);
    EXPECT_DOUBLE_EQ(e.kopie().ueberschwingungsdaempfung, 1.0);
    EXPECT_EQ(e.kopie().raststartStandard, 0);
    // The kettle name "A;B" is written quoted, so that it reads back whole.
    e.setzeWert(EZ::KesselName, "A;B");
    EXPECT_EQ(einstellungszeilen(e)[122], "Kessel-Name;\"A;B\"");
    schreibe(tmp / "s.txt", einstellungszeilen(e));
    Einstellungen wieder;
    ASSERT_TRUE(EinstellungenLaden(tmp / "s.txt", wieder));
    EXPECT_EQ(wieder.wert(EZ::KesselName), "A;B");
}

TEST(Einstellungsdatei, FehlendeDateiUndNurLf) {
    Tempordner tmp;
    Einstellungen e;
    EXPECT_FALSE(EinstellungenLaden(tmp / "fehlt.txt", e));
    EXPECT_TRUE(e.EinstellungenKorrupt);

    std::string lf;
    auto z = standardzeilen();
    z[122] = "Kessel-Name;Kessel€€€2";
    for (const auto& zeile : z) lf += utf8NachCp1252(zeile) + "\n";
    schreibeRoh(tmp / "lf.txt", lf);
    ASSERT_TRUE(EinstellungenLaden(tmp / "lf.txt", e));  // a good reading clears the flag
    EXPECT_FALSE(e.EinstellungenKorrupt);
    EXPECT_EQ(e.wert(EZ::KesselName), "Kessel 2");
}

// Values that equal no list entry must not make the next start-up fail: the working copy
// in force is written and read back.
TEST(Einstellungsdatei, WertOhneListeneintragUeberlebtSpeichern) {
    struct Fall {
        int zeile;
        const char* text;
        double (*kopie)(const Arbeitskopien&);
        double erwartet;
    };
    const Fall faelle[] = {
        {EZ::DeviceIndex, "Device-Index;7", [](const Arbeitskopien& k) { return double(k.deviceIndex); }, 7},
        {EZ::Taktungstemperatur, "Taktungstemperatur;2.55", [](const Arbeitskopien& k) { return k.taktungstemperatur; }, 2.55},
        {EZ::Ueberschwingungsdaempfung, "Überschwingungsdämpfung;4.0",
         [](const Arbeitskopien& k) { return k.ueberschwingungsdaempfung; }, 4.0},
        {EZ::SchalthystereseHeizung, "Schalthysterese Heizung;3.5", [](const Arbeitskopien& k) { return k.heizungshysterese; }, 3.5},
        {EZ::Aufheizrate, "Aufheizrate pro Minute;0.25", [](const Arbeitskopien& k) { return k.aufheizrate; }, 0.25},
        {EZ::SchalthystereseKuehlung, "Schalthysterese Kühlung;9", [](const Arbeitskopien& k) { return k.kuehlungshysterese; }, 9.0},
        {EZ::Abkuehlrate, "Abkühlrate pro Minute;5.5", [](const Arbeitskopien& k) { return k.abkuehlrate; }, 5.5},
        {EZ::USBRelais[3], "USB-Alarm;9", [](const Arbeitskopien& k) { return double(k.usbRelais[3]); }, 9},
    };
    Tempordner tmp;
    auto z = standardzeilen();
    for (const auto& f : faelle) z[static_cast<size_t>(f.zeile - 1)] = f.text;
    schreibe(tmp / "s.txt", z);

    Einstellungen e;
    ASSERT_TRUE(EinstellungenLaden(tmp / "s.txt", e));
    ASSERT_TRUE(EinstellungenSpeichern(tmp / "s.txt", e));
    Einstellungen neu;
    ASSERT_TRUE(EinstellungenLaden(tmp / "s.txt", neu));
    for (const auto& f : faelle) EXPECT_DOUBLE_EQ(f.kopie(neu.kopie()), f.erwartet) << f.text;

    // A port address typed wrong keeps the one in force on disk.
    neu.setzeWert(EZ::LPTPort, "10o0");
    ASSERT_TRUE(EinstellungenSpeichern(tmp / "s.txt", neu));
    Einstellungen danach;
    ASSERT_TRUE(EinstellungenLaden(tmp / "s.txt", danach));
    EXPECT_EQ(danach.wert(EZ::LPTPort), "888");
}

TEST(Einstellungsdatei, SchreibfehlerWirdGemeldet) {
    Tempordner tmp;
    Einstellungen e;
    std::string fehler;
    EXPECT_FALSE(EinstellungenSpeichern(tmp / "fehlt" / "Setup.txt", e, &fehler));
    EXPECT_FALSE(fehler.empty());
}

// Whatever a line of a file holds: when the file reads without failure, it is written so
// that it reads again, with the same values in force (a list left without a selection
// may come back with the entry of its working copy). Every line, values that no list
// holds ("ü" as a relay was saved empty, and every later start asked "korrupt"). The
// files are written without the atomic replace, which would only make this slow.
TEST(Einstellungsdatei, JedeGeleseneZeileBleibtSchreibbar) {
    // Quoted values too: a relay ";" was written bare and made every later start ask.
    const std::vector<std::string> werte = {"ü",       "abc",      "999999",   "-1",        "2.55",      "0042",
                                            "",        "€€€x€€€",  "\";\"",  "\";",      "\"a b\"", "\"\"\"\"",
                                            "\" ; \""};
    Tempordner tmp;
    const auto standard = standardzeilen();
    int gelesen = 0;
    for (int n = 1; n <= Einstellungszeilen; ++n) {
        for (const auto& w : werte) {
            SCOPED_TRACE("Zeile " + std::to_string(n) + " = " + w);
            auto z = standard;
            z[static_cast<size_t>(n - 1)] = std::string(einstellungszeile(n).schluessel) + ";" + w;
            schreibeRoh(tmp / "vorher.txt", alsDateiinhalt(z));
            Einstellungen e;
            if (!EinstellungenLaden(tmp / "vorher.txt", e)) continue;  // the restore question, not this
            ++gelesen;
            schreibeRoh(tmp / "nachher.txt", alsDateiinhalt(einstellungszeilen(e)));
            Einstellungen wieder;
            ASSERT_TRUE(EinstellungenLaden(tmp / "nachher.txt", wieder));
            EXPECT_TRUE(wieder.kopie() == e.kopie());
            for (int m = 2; m <= Einstellungszeilen; ++m) {
                if (e.wert(m).empty()) continue;
                EXPECT_EQ(wieder.wert(m), e.wert(m)) << "Zeile " << m;
            }
            EXPECT_EQ(einstellungszeilen(wieder), einstellungszeilen(e));
        }
    }
    EXPECT_GT(gelesen, 850);  // most values are readable in most lines
}

// A NUL byte cuts a value silently (a password would be empty for the session): such a
// line counts as damaged, and the reading stops there as for any other.
TEST(Einstellungsdatei, NulInEinerZeileIstBeschaedigt) {
    Tempordner tmp;
    for (const int zeile : {EZ::KesselName, EZ::PasswordHeizung, 125}) {
        SCOPED_TRACE(zeile);
        std::string inhalt;
        auto z = standardzeilen();
        z[EZ::Pulstemperatur1 - 1] = "Pulstemperatur Stufe 1;61";
        for (int n = 1; n <= Einstellungszeilen; ++n) {
            std::string bytes = utf8NachCp1252(z[static_cast<size_t>(n - 1)]);
            if (n == zeile) bytes.insert(bytes.size() - 1, 1, '\0');
            inhalt += bytes + "\r\n";
        }
        schreibeRoh(tmp / "s.txt", inhalt);
        Einstellungen e;
        EXPECT_FALSE(EinstellungenLaden(tmp / "s.txt", e));
        EXPECT_TRUE(e.EinstellungenKorrupt);
        EXPECT_EQ(e.wert(EZ::Pulstemperatur1), "61");  // applied before the damaged line
    }
}

// Line 1 moves the installation only when the whole file was read: a damaged file (a
// binary one, a UTF-16 one) must not send the restore of the safe copy elsewhere.
TEST(Einstellungsdatei, ZeileEinsGiltErstNachDerGanzenDatei) {
    Tempordner tmp;
    Einstellungen e;
    std::vector<std::string> verlegt;
    e.beiAnlass(EZ::Installationsverzeichnis, {Anlass::Lesen},
                [&] { verlegt.push_back(e.wert(EZ::Installationsverzeichnis)); });
    auto z = standardzeilen();
    z[0] = "Installationsverzeichnis;D:\\Kessel\\";
    auto kurz = z;
    kurz.resize(80);
    schreibe(tmp / "kurz.txt", kurz);
    EXPECT_FALSE(EinstellungenLaden(tmp / "kurz.txt", e));
    schreibeRoh(tmp / "binaer.txt", "\x89PNG;anderswo\r\n\x1a\n\0\0\0\rIHDR");
    EXPECT_FALSE(EinstellungenLaden(tmp / "binaer.txt", e));
    EXPECT_TRUE(verlegt.empty());

    schreibe(tmp / "ganz.txt", z);
    ASSERT_TRUE(EinstellungenLaden(tmp / "ganz.txt", e));
    EXPECT_EQ(verlegt, std::vector<std::string>{"D:\\Kessel\\"});
}

// A file larger than a settings file can be is not read at all.
TEST(Einstellungsdatei, ZuGrosseDateiWirdAbgelehnt) {
    Tempordner tmp;
    auto z = standardzeilen();
    z[EZ::KesselName - 1] = "Kessel-Name;Riese";
    z.push_back(std::string(Einstellungsgrenze, 'x'));  // lines beyond 125 are ignored, but not this
    schreibe(tmp / "s.txt", z);
    Einstellungen e;
    Lesefehler f;
    EXPECT_FALSE(EinstellungenLaden(tmp / "s.txt", e, &f));
    EXPECT_EQ(f.art, Lesefehler::Art::ZuGross);
    EXPECT_NE(f.grund.find("zu groß"), std::string::npos) << f.grund;
    EXPECT_EQ(e.wert(EZ::KesselName), "Kessel 1");
}
