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
    e.setzeWert(EZ::Funktionsbeschreibung1 + 2, "Pumpe Läuterbottich");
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
    // The kettle name "A;B" is written as it stands.
    e.setzeWert(EZ::KesselName, "A;B");
    EXPECT_EQ(einstellungszeilen(e)[122], "Kessel-Name;A;B");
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
        {EZ::USBHeizung + 3, "USB-Alarm;9", [](const Arbeitskopien& k) { return double(k.usbRelais[3]); }, 9},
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
