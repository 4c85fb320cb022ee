// The extra settings in the program: "Setup\Zusatz.txt" saved once a second with its safe
// copy and covered by the restore question, the auto-off time checked on its field, and a
// plug that cannot confirm its own auto-off named in the red label.
#include <gmock/gmock.h>

#include "gemeinsam/testzugang.h"
#include "persist/zusatzdatei.h"
#include "ui/startumgebung.h"

using namespace sudlino;
using namespace sudlino::test;
using ::testing::ElementsAre;

namespace {

constexpr const char* Korruptfrage = "Einstellungen korrupt, letzter sicherer Stand wieder herstellen?";

struct Zusatzeinstellungen : Startumgebung {
    void zusatzSchreiben(std::string_view rel, std::string_view pumpe) {
        Einstellungen e;
        e.setzeWert(EZ::Steckdosentypen[2], std::string(pumpe));
        ASSERT_TRUE(schreibeZeilen(datei(rel), zusatzzeilen(e)));
    }
    // The brewer picks a kind on the page.
    static void waehle(Sudlino& p, Steuer s, int zeile, const char* wert) {
        test::teile(p).einst.setzeWert(zeile, wert);
        p.wertGeaendert(s);
    }
};

}  // namespace

// An installation from before: no Zusatz.txt and no copy of it, so no question; the first
// save writes it, the next start takes its safe copy.
TEST_F(Zusatzeinstellungen, ErsterStartSchreibtDieDateiUndDerNaechsteSichertSie) {
    einstellungenSchreiben("Setup/Setup.txt");
    auto& p = starten();
    EXPECT_TRUE(dialoge.gezeigt.empty());
    waehle(p, Steuer::ComboBoxSteckdose1, EZ::SteckdosentypHeizung, "Shelly Plus");
    sekunden(1);
    EXPECT_THAT(zeilenVon(datei("Setup/Zusatz.txt")), ::testing::Contains("Steckdosentyp-Heizung;Shelly Plus"));
    EXPECT_EQ(zeilenVon(datei("Setup/Setup.txt")).size(), 125u);  // the 125 lines stay as they were
    EXPECT_FALSE(gibt("Setup/Zusatz_Save.txt"));

    s.reset();
    auto& q = starten();
    EXPECT_TRUE(dialoge.gezeigt.empty());
    EXPECT_EQ(test::teile(q).einst.wert(EZ::SteckdosentypHeizung), "Shelly Plus");
    EXPECT_EQ(roh("Setup/Zusatz_Save.txt"), roh("Setup/Zusatz.txt"));
}

// A damaged Zusatz.txt, or one that is gone while its copy is there: the restore question;
// "Ja" takes the copy, "Nein" ends the program without writing anything.
TEST_F(Zusatzeinstellungen, BeschaedigteDateiWirdAusDerSicherungGeholt) {
    const struct {
        const char* name;
        std::string inhalt;  // empty: no file
    } faelle[] = {{"beschädigt", "Steckdosentyp-Pumpe;Tasm"}, {"verschwunden", ""}};
    for (const auto& f : faelle) {
        einstellungenSchreiben("Setup/Setup.txt");
        zusatzSchreiben("Setup/Zusatz_Save.txt", "Tasmota");
        std::filesystem::remove(datei("Setup/Zusatz.txt"));
        if (!f.inhalt.empty()) schreibeRoh(datei("Setup/Zusatz.txt"), f.inhalt);
        dialoge.gezeigt.clear();
        auto& p = starten();
        EXPECT_THAT(dialoge.texte(), ElementsAre(Korruptfrage)) << f.name;
        EXPECT_EQ(test::teile(p).einst.wert(EZ::Steckdosentypen[2]), "Tasmota") << f.name;
        EXPECT_EQ(roh("Setup/Zusatz.txt"), roh("Setup/Zusatz_Save.txt")) << f.name;
        waehle(p, Steuer::ComboBoxSteckdose3, EZ::Steckdosentypen[2], "Shelly");
        sekunden(1);
        EXPECT_THAT(zeilenVon(datei("Setup/Zusatz.txt")), ::testing::Contains("Steckdosentyp-Pumpe;Shelly")) << f.name;
        s.reset();
    }

    einstellungenSchreiben("Setup/Setup.txt");
    schreibeRoh(datei("Setup/Zusatz.txt"), "Steckdosentyp-Pumpe;Tasm");
    dialoge.antworten = {Ergebnis::Abbruch};
    auto& p = starten();
    EXPECT_TRUE(p.startAbgebrochen());
    EXPECT_EQ(roh("Setup/Zusatz.txt"), "Steckdosentyp-Pumpe;Tasm");
}

// 0, 4, 601, "abc" and nothing give the replacement value with the notice; 5 … 600 are
// taken. "Zurücksetzen" brings the kinds and the time back.
TEST_F(Zusatzeinstellungen, SelbstabschaltungNurVonFuenfBisSechshundertSekunden) {
    einstellungenSchreiben("Setup/Setup.txt");
    auto& p = starten();
    auto& einst = test::teile(p).einst;
    const std::pair<const char*, const char*> faelle[] = {
        {"0", "30"}, {"4", "30"}, {"601", "30"}, {"abc", "30"}, {"", "30"}, {"5", "5"}, {"600", "600"}, {"45", "45"}};
    for (const auto& [eingabe, wert] : faelle) {
        dialoge.gezeigt.clear();
        einst.setzeWert(EZ::Selbstabschaltung, eingabe);
        EXPECT_TRUE(p.feldVerlassen(Steuer::EditSelbstabschaltung));
        EXPECT_EQ(einst.wert(EZ::Selbstabschaltung), wert) << eingabe;
        EXPECT_EQ(test::teile(p).treiber.selbstabschaltung(), std::stoi(wert)) << eingabe;
        EXPECT_EQ(dialoge.texte(), std::string(wert) == eingabe ? std::vector<std::string>{}
                                                                 : std::vector<std::string>{"Unerlaubte Eingabe!"})
            << eingabe;
    }
    // While typed, the time in force is the one last taken.
    einst.setzeWert(EZ::Selbstabschaltung, "1");
    p.wertGeaendert(Steuer::EditSelbstabschaltung);
    EXPECT_EQ(test::teile(p).treiber.selbstabschaltung(), 45);

    waehle(p, Steuer::ComboBoxSteckdose2, EZ::Steckdosentypen[1], "Tasmota");
    dialoge.antworten = {Ergebnis::Ok};
    EXPECT_TRUE(p.klick(Steuer::Button2));
    EXPECT_EQ(einst.wert(EZ::Steckdosentypen[1]), "Edimax");
    EXPECT_EQ(einst.wert(EZ::Selbstabschaltung), "30");
    EXPECT_EQ(test::teile(p).treiber.selbstabschaltung(), 30);
}

// A plug with a timer that cannot be reached (its address is none) is named in the red
// label, by the name its output has, and the label goes when the plug leaves use.
TEST_F(Zusatzeinstellungen, UnbestaetigteSelbstabschaltungImRotenFeld) {
    einstellungenSchreiben("Setup/Setup.txt", {{EZ::WLAN, "1"},
                                               {EZ::IPHeizungFlag, "1"},
                                               {EZ::IPFlags[2], "1"},
                                               {EZ::IPHeizungAdresse, "192.168.178.56:99999"},
                                               {EZ::IPAdressen[2], "192.168.178.56/x?"}});
    zusatzSchreiben("Setup/Zusatz.txt", "Shelly");
    auto& p = starten(Geraete::Echt);
    auto& a = test::teile(p).anzeige;
    // Edimax on the heater has no timer to confirm: only "Err".
    sekunden(1);
    EXPECT_EQ(a.text(Steuer::Edit51), "Err");
    EXPECT_EQ(a.text(Warnanzeige::Feld), "Steckdose Kühlung: Selbstabschaltung nicht bestätigt");
    waehle(p, Steuer::ComboBoxSteckdose1, EZ::SteckdosentypHeizung, "Tasmota");
    sekunden(2);
    EXPECT_EQ(a.text(Warnanzeige::Feld),
              "Steckdose Kühlung: Selbstabschaltung nicht bestätigt\nSteckdose Heizung: Selbstabschaltung nicht bestätigt");
    EXPECT_TRUE(a.sichtbar(Warnanzeige::Feld));
    test::teile(p).einst.setzeFlag(EZ::IPFlags[2], false);
    sekunden(1);
    EXPECT_EQ(a.text(Warnanzeige::Feld), "Steckdose Heizung: Selbstabschaltung nicht bestätigt");
    // WLAN control off: every plug's notice goes.
    test::teile(p).einst.setzeFlag(EZ::WLAN, false);
    p.wertGeaendert(Steuer::WLAN);
    EXPECT_FALSE(a.sichtbar(Warnanzeige::Feld));
    EXPECT_TRUE(p.beenden());
}
