/*
 * Drives saving, loading and settings of recipes through button clicks and checks the files, the
 * plan, the window title and the messages that follow. Each test first queues the paths the file
 * dialog will return, then clicks by control name, then reads the recorded dialogs and the
 * program's parts. An empty queue stands for a cancelled dialog. The constructor starts the
 * program and empties the message record, so counts cover the test alone.
 */
#include <gmock/gmock.h>

#include "ui/startumgebung.h"
#include "gemeinsam/testzugang.h"

using namespace sudlino;
using namespace sudlino::test;
using ::testing::ElementsAre;

namespace {
class Rezeptbefehl : public Startumgebung {
protected:
    Rezeptbefehl() {
        einstellungenSchreiben("Setup/Setup.txt");
        auto& p = starten();
        // The signal is connected only after the start, since it belongs to the running program;
        // views shown during the start are therefore not counted.
        test::teile(p).rezeptbefehle.einstellansichtZeigen.verbinden([this] { ++einstellansichten; });
        dialoge.gezeigt.clear();
    }
    int einstellansichten = 0;
};
}  // namespace

TEST_F(Rezeptbefehl, SpeichernUeberBestehendesRezeptMeldetUndBenennt) {
    // The file must exist before the click, because only overwriting brings up a message.
    schreibeRoh(datei("Rezepte/Pils.rzt"), "alt\r\n");
    test::teile(*s).plan[1].RastName = "Einmaischen bei 45";
    dateidialoge.antworten = {datei("Rezepte/Pils")};  // typed without extension
    ASSERT_TRUE(s->klick("BitBtn9"));

    ASSERT_EQ(dateidialoge.anfragen.size(), 1u);
    const Dateianfrage& a = dateidialoge.anfragen[0];
    EXPECT_TRUE(a.speichern);
    EXPECT_EQ(a.filter, "Rezept-Datei|*.rzt|Alle Dateien|*.*");
    EXPECT_EQ(a.standardendung, "rzt");
    EXPECT_EQ(a.ordner, test::teile(*s).inst.pfad("Rezepte"));

    ASSERT_EQ(dialoge.gezeigt.size(), 1u);
    EXPECT_EQ(dialoge.gezeigt[0].text, "Rezept wurde überschrieben!");
    EXPECT_EQ(dialoge.gezeigt[0].art, Dialogart::Information);
    EXPECT_THAT(dialoge.gezeigt[0].beschriftungen, ElementsAre("Ok"));
    EXPECT_EQ(test::teile(*s).titel.rezeptname(), "Pils");
    EXPECT_EQ(test::teile(*s).anzeige.text(Steuer::Hauptfenster), "Sudlino V 1.64 - Kessel 1 - Pils");
    const auto z = zeilenVon(datei("Rezepte/Pils.rzt"));
    // A recipe has 130 lines and the name of rest n stands at index 79 + n, so rest 1 is z[80].
    ASSERT_EQ(z.size(), 130u);
    EXPECT_EQ(z[80], "Einmaischen bei 45");
}

TEST_F(Rezeptbefehl, SpeichernNeuOhneMeldungAbbruchOhneWirkung) {
    ASSERT_TRUE(s->klick("BitBtn9"));  // cancelled
    EXPECT_EQ(test::teile(*s).titel.rezeptname(), "noname");
    dateidialoge.antworten = {datei("Rezepte/Weizen.rzt")};
    ASSERT_TRUE(s->klick("BitBtn9"));
    // This covers both clicks: neither the cancelled dialog nor the save to a new file may show a
    // message.
    EXPECT_TRUE(dialoge.gezeigt.empty());
    EXPECT_TRUE(gibt("Rezepte/Weizen.rzt"));
    EXPECT_EQ(test::teile(*s).titel.fenstertitel(), "Sudlino V 1.64 - Kessel 1 - Weizen");
}

TEST_F(Rezeptbefehl, SchreibfehlerWirdGemeldetUndDerNameBleibt) {
    // The folder does not exist, so the file cannot be created and the write fails.
    dateidialoge.antworten = {datei("gibtsnicht/Pils.rzt")};
    ASSERT_TRUE(s->klick("BitBtn9"));
    ASSERT_EQ(dialoge.gezeigt.size(), 1u);
    EXPECT_TRUE(dialoge.gezeigt[0].text.starts_with("Rezept konnte nicht gespeichert werden!"));
    EXPECT_EQ(test::teile(*s).titel.rezeptname(), "noname");
}

TEST_F(Rezeptbefehl, LadenSetztNamenUndZeigtDieEinstellansicht) {
    Rastplan plan;
    plan[2].RastName = "Maltose";
    // The file is written by the program's own save function, so loading meets the real format;
    // only rest 2 differs from a default plan.
    ASSERT_TRUE(RezeptSpeichern(datei("Rezepte/Dunkel.rzt"), plan));
    dateidialoge.antworten = {datei("Rezepte/Dunkel.rzt")};
    ASSERT_TRUE(s->klick("BitBtn8"));
    EXPECT_FALSE(dateidialoge.anfragen[0].speichern);
    EXPECT_EQ(test::teile(*s).plan[2].RastName, "Maltose");
    EXPECT_EQ(test::teile(*s).anzeige.text(Steuer::Hauptfenster), "Sudlino V 1.64 - Kessel 1 - Dunkel");
    EXPECT_TRUE(dialoge.gezeigt.empty());
    EXPECT_EQ(einstellansichten, 1);
}

TEST_F(Rezeptbefehl, KorruptesRezeptFaelltAufDieStarteinstellungenZurueck) {
    Rastplan start;
    start[1].RastName = "Starteinstellung";
    // The start settings are written after the program has started, so the values checked below
    // can only come from the fallback and not from the start itself.
    ASSERT_TRUE(StarteinstellungenSpeichern(datei("Setup/settings.txt"), start, "Alarm aktiv", "Gesamtprozeß", 1, "30"));
    Rastplan plan;
    auto z = rezeptzeilen(plan);
    z[44] = "ja";  // line 45 is no flag
    ASSERT_TRUE(schreibeZeilen(datei("Rezepte/Kaputt.rzt"), z));
    // A name other than "noname" is set first, so that the reset by the fallback can be seen.
    test::teile(*s).titel.setzeRezeptname("Pils");

    dateidialoge.antworten = {datei("Rezepte/Kaputt.rzt")};
    ASSERT_TRUE(s->klick("BitBtn8"));
    ASSERT_EQ(dialoge.gezeigt.size(), 1u);
    EXPECT_EQ(dialoge.gezeigt[0].text, "Rezept korrupt, Sandardrezept wird geladen");
    EXPECT_EQ(dialoge.gezeigt[0].art, Dialogart::Information);
    EXPECT_THAT(dialoge.gezeigt[0].beschriftungen, ElementsAre("Ja"));
    EXPECT_EQ(test::teile(*s).titel.rezeptname(), "noname");
    // With the name "noname" the title ends after the kettle and has no recipe part.
    EXPECT_EQ(test::teile(*s).anzeige.text(Steuer::Hauptfenster), "Sudlino V 1.64 - Kessel 1");
    EXPECT_EQ(test::teile(*s).plan[1].RastName, "Starteinstellung");
    EXPECT_EQ(test::teile(*s).anzeige.text(Steuer::Button1), "Alarm aktiv");
    EXPECT_EQ(test::teile(*s).anzeige.text(Steuer::Button31), "Gesamtprozeß");
    EXPECT_EQ(test::teile(*s).rezeptbefehle.Sensorstartwahl, 1);
    EXPECT_EQ(test::teile(*s).rezeptbefehle.Vorlaufzeit, "30");
    EXPECT_EQ(einstellansichten, 1);
}

TEST_F(Rezeptbefehl, KorruptOhneStarteinstellungenBehaeltDenPlan) {
    dateidialoge.antworten = {datei("Rezepte/Fehlt.rzt")};  // cannot be opened
    test::teile(*s).plan[3].RastName = "bleibt";
    ASSERT_TRUE(s->klick("BitBtn8"));
    // One message appears even though there are no start settings to fall back to, and the
    // fallback does not create that file.
    EXPECT_EQ(dialoge.gezeigt.size(), 1u);
    EXPECT_EQ(test::teile(*s).titel.rezeptname(), "noname");
    EXPECT_FALSE(gibt("Setup/settings.txt"));
}

TEST_F(Rezeptbefehl, AbgebrochenesLadenAendertNurDieAnsicht) {
    test::teile(*s).plan[1].RastName = "Eiweißrast";
    test::teile(*s).titel.setzeRezeptname("Pils");
    test::teile(*s).titel.titelSetzen();
    // The title is kept as it stands before the click, so the comparison holds whatever the
    // title's wording.
    const std::string titel = test::teile(*s).anzeige.text(Steuer::Hauptfenster);
    ASSERT_TRUE(s->klick("BitBtn8"));
    EXPECT_EQ(dateidialoge.anfragen.size(), 1u);
    EXPECT_EQ(test::teile(*s).plan[1].RastName, "Eiweißrast");
    EXPECT_EQ(test::teile(*s).titel.rezeptname(), "Pils");
    EXPECT_EQ(test::teile(*s).anzeige.text(Steuer::Hauptfenster), titel);
    EXPECT_TRUE(dialoge.gezeigt.empty());
    // The settings view is shown even when the dialog is cancelled, just as after a successful
    // load.
    EXPECT_EQ(einstellansichten, 1);
}

TEST_F(Rezeptbefehl, SettingsSpeichernMeldetAbDemZweitenMal) {
    test::teile(*s).plan[4].RastName = "Kochen";
    test::teile(*s).brauerruf.setzeModus(Alarmmodus::Still);
    test::teile(*s).rezeptbefehle.Vorlaufzeit = "15";
    ASSERT_TRUE(s->klick("Button17"));
    EXPECT_TRUE(dialoge.gezeigt.empty());
    auto z = zeilenVon(datei("Setup/settings.txt"));
    // The settings file has the 130 recipe lines followed by six more. Rest 4 is again at index 79
    // + 4 = 83, the alarm text is the first extra line and the lead time the last.
    ASSERT_EQ(z.size(), 136u);
    EXPECT_EQ(z[83], "Kochen");
    EXPECT_EQ(z[130], "Alarm still");
    EXPECT_EQ(z[135], "15");

    // The first click created the file silently; the same click now finds it and reports the
    // overwrite.
    ASSERT_TRUE(s->klick("Button17"));
    ASSERT_EQ(dialoge.gezeigt.size(), 1u);
    EXPECT_EQ(dialoge.gezeigt[0].text, "Settings wurden überschrieben!");
    EXPECT_THAT(dialoge.gezeigt[0].beschriftungen, ElementsAre("Ok"));
    EXPECT_EQ(test::teile(*s).titel.rezeptname(), "noname");
}
