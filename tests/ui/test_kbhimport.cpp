// A KBH plan imported in the whole program: the file dialogs of the program reach the
// page, the import names the recipe "temp", the title says what was imported, and the
// rest types show their pictures.
#include <gtest/gtest.h>

#include "gemeinsam/kbhdatenbanken.h"
#include "gemeinsam/testzugang.h"
#include "ui/startumgebung.h"

using namespace sudlino;
using namespace sudlino::test;

namespace {
class KbhImportImProgramm : public Startumgebung {
protected:
    KbhImportImProgramm() {
        einstellungenSchreiben("Setup/Setup.txt", {{EZ::KesselName, "Kessel 2"}});
        starten();
        dialoge.gezeigt.clear();
    }
};
}  // namespace

TEST_F(KbhImportImProgramm, KochplanWirdDasRezeptTemp) {
    Tempordner tmp;
    dateidialoge.antworten = {schreibeKbh(tmp / "vorlage.sqlite", Kbh::Vorlage)};
    ASSERT_TRUE(s->klick("btnOpen"));
    ASSERT_EQ(dateidialoge.anfragen.size(), 1u);
    EXPECT_EQ(dateidialoge.anfragen[0].titel, "KBH Datenbank laden");

    ASSERT_TRUE(s->klick("Button6"));
    EXPECT_TRUE(dialoge.gezeigt.empty());
    EXPECT_EQ(test::teile(*s).titel.rezeptname(), "temp");
    EXPECT_EQ(test::teile(*s).titel.fenstertitel(), "Sudlino V 1.64 - Kessel 2 - Kochen - Vorlagesud");
    EXPECT_EQ(test::teile(*s).anzeige.text(Steuer::Hauptfenster), test::teile(*s).titel.fenstertitel());
    // Rest 1 first-wort hops (at once), rest 2 the boil (from the boil temperature).
    EXPECT_EQ(s->trockenlauf().anzeige().bild(Steuer::RastTypBtn1), "Graphics\\Uhr.bmp");
    EXPECT_EQ(s->trockenlauf().anzeige().bild(Steuer::RastTypBtn2), "Graphics\\Feuer.bmp");
    EXPECT_EQ(s->trockenlauf().rastplan()[1].RastMelde, "28.4 g Hallertauer Tradition");
    EXPECT_EQ(s->trockenlauf().rastplan()[2].RastMelde, "17.35 g Saazer");

    // A new kettle name keeps what was imported; the next recipe takes its own name.
    test::teile(*s).einst.setzeWert(EZ::KesselName, "Kessel 3");
    s->wertGeaendert(Steuer::Edit1);
    EXPECT_EQ(test::teile(*s).titel.fenstertitel(), "Sudlino V 1.64 - Kessel 3 - Kochen - Vorlagesud");
    dateidialoge.antworten = {datei("import/temp2.rzt")};  // "Import" and "import" are one folder
    ASSERT_TRUE(s->klick("BitBtn8"));
    EXPECT_EQ(test::teile(*s).titel.fenstertitel(), "Sudlino V 1.64 - Kessel 3 - temp2");
}

// The page confirms the import under its buttons, and the brew's log is named after it.
TEST_F(KbhImportImProgramm, ImportWirdBestaetigtUndDasLogTraegtDenSudnamen) {
    Tempordner tmp;
    dateidialoge.antworten = {schreibeKbh(tmp / "vorlage.sqlite", Kbh::Vorlage)};
    ASSERT_TRUE(s->klick("btnOpen"));
    ASSERT_TRUE(s->klick("Button3"));
    EXPECT_EQ(s->trockenlauf().anzeige().text(Steuer::lblImport),
              "Maischen-Plan von „Vorlagesud“ als Rastprogramm geladen (Import\\temp.rzt)");
    ASSERT_TRUE(s->klick("BitBtn1"));
    ASSERT_EQ(s->trockenlauf().prozesszustand().zustand, Zustand::Laeuft);
    const std::string log = test::teile(*s).braulog.pfad().filename().string();
    EXPECT_TRUE(log.starts_with("log_Vorlagesud_") && log.ends_with(".log")) << log;
    // The log page names the file it draws.
    sekunden(3);  // a few lines in the log
    ASSERT_TRUE(s->klick("Button18"));
    EXPECT_EQ(s->trockenlauf().anzeige().text(Steuer::lblLogdatei), "Datei: log\\" + log) << s->trockenlauf().anzeige().text(Steuer::lblLogdatei);
}
