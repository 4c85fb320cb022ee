/*
 * Starts the whole program on a scratch installation and checks start-up, the once-a-second save
 * of the settings, the end of the program and the reset to factory settings. A test first writes
 * the files below Setup and queues the dialog answers, because starten() already reads the files
 * and asks its questions. It then changes settings in memory, lets the loop run with sekunden()
 * and compares the files, the display and the dialogs shown. Tests that must hook in before the
 * files are read construct Sudlino themselves and call hochfahren() afterwards. Setup.txt is the
 * live file and Save.txt its safe copy; many tests compare both as raw content.
 */
#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>
#include "gemeinsam/steuerausgabe.h"

#include "ui/startumgebung.h"
#include "ui/einstellungsseiten.h"
#include "gemeinsam/testzugang.h"

using namespace sudlino;
using namespace sudlino::test;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {
// The same question appears when Setup.txt is missing and when it is cut short.
constexpr const char* Korruptfrage = "Einstellungen korrupt, letzter sicherer Stand wieder herstellen?";
}

using Hochfahren = Startumgebung;

// Neither Setup.txt nor Save.txt exists here. The start goes on after the question, but with
// nothing to restore from, EinstellungenKorrupt stays set and blocks saving, so that initial
// values do not end up on the disk as if they were the user's.
TEST_F(Hochfahren, ErsterStartFragtUndSpeichertDannNicht) {
    auto& p = starten();
    ASSERT_EQ(dialoge.gezeigt.size(), 1u);
    const Meldung& m = dialoge.gezeigt[0];
    EXPECT_EQ(m.text, Korruptfrage);
    EXPECT_EQ(m.art, Dialogart::Information);
    EXPECT_TRUE(m.mitAbbruch);
    EXPECT_THAT(m.beschriftungen, ElementsAre("Ja", "Nein"));
    EXPECT_EQ(m.platz.links, 20 + 350);
    EXPECT_EQ(m.platz.oben, 20 + 250);

    EXPECT_FALSE(p.startAbgebrochen());
    EXPECT_TRUE(test::teile(p).einst.EinstellungenKorrupt);
    EXPECT_EQ(test::teile(p).einst.wert(EZ::KesselName), "Kessel 1");  // initial values in force
    EXPECT_TRUE(p.trockenlauf().timer("Timer1").aktiv());
    // A change the save would normally write within a second. The title picks it up, which shows
    // that the tick runs and that the missing files are due to the block and not to a program
    // standing still.
    test::teile(p).einst.setzeWert(EZ::KesselName, "Sud 7");
    sekunden(3);
    EXPECT_FALSE(gibt("Setup/Setup.txt"));
    EXPECT_FALSE(gibt("Setup/Save.txt"));
    EXPECT_EQ(test::teile(p).titel.fenstertitel(), "Sudlino V 1.64 - Sud 7");  // the tick goes on
}

// With a complete Save.txt beside the shortened Setup.txt the restore succeeds: the safe copy
// replaces Setup.txt unchanged, its values are in force and the corrupt flag is clear, so saving
// works at once.
TEST_F(Hochfahren, GekuerzteEinstellungenWerdenAusDerSicherungGeholt) {
    einstellungenSchreiben("Setup/Save.txt", {{EZ::KesselName, "Sud 7"}});
    const std::string sicherung = roh("Setup/Save.txt");
    gekuerztSchreiben("Setup/Setup.txt", 60);

    auto& p = starten();
    EXPECT_THAT(dialoge.texte(), ElementsAre(Korruptfrage));
    EXPECT_FALSE(test::teile(p).einst.EinstellungenKorrupt);
    EXPECT_EQ(test::teile(p).einst.wert(EZ::KesselName), "Sud 7");
    EXPECT_EQ(roh("Setup/Setup.txt"), sicherung);
    EXPECT_EQ(roh("Setup/Save.txt"), sicherung);  // the copy stays as it was

    test::teile(p).einst.setzeWert(EZ::KesselName, "Sud 8");
    sekunden(1);
    // A space inside a value is stored as three euro signs, so "Sud 8" stands in the file as
    // "Sud€€€8".
    EXPECT_THAT(zeilenVon(datei("Setup/Setup.txt")), Contains("Kessel-Name;Sud€€€8"));
    EXPECT_EQ(roh("Setup/Save.txt"), sicherung);
}

// The counterpart to the restore: a complete Setup.txt is copied over Save.txt, whatever the copy
// held before, and no question is asked. The old content "alter Stand" must be gone after the
// start.
TEST_F(Hochfahren, NormalerStartErneuertDieSicherung) {
    einstellungenSchreiben("Setup/Setup.txt", {{EZ::KesselName, "Kessel 3"}});
    const std::string gefunden = roh("Setup/Setup.txt");
    schreibeRoh(datei("Setup/Save.txt"), "alter Stand\r\n");

    auto& p = starten();
    EXPECT_TRUE(dialoge.gezeigt.empty());
    EXPECT_EQ(roh("Setup/Save.txt"), gefunden);
    EXPECT_EQ(roh("Setup/Setup.txt"), gefunden);
    EXPECT_FALSE(test::teile(p).einst.EinstellungenKorrupt);
    EXPECT_EQ(test::teile(p).titel.fenstertitel(), "Sudlino V 1.64 - Kessel 3");
    EXPECT_EQ(test::teile(p).anzeige.text(Steuer::Hauptfenster), "Sudlino V 1.64 - Kessel 3");
    EXPECT_EQ(test::teile(p).anzeige.text(Steuer::Memo2), "Versionsprüfung aus");
    EXPECT_EQ(test::teile(p).titel.rezeptname(), "noname");
    EXPECT_TRUE(p.trockenlauf().timer("StartTimer").aktiv());
    EXPECT_FALSE(test::teile(p).anzeige.sichtbar(Steuer::LabelSpeicherfehler));
    // Connected after the start and still in time, since the autostart waits for StartTimer, which
    // was just seen running.
    int autostarts = 0;
    test::teile(p).programmhaken.sensorAutostart.verbinden([&] { ++autostarts; });
    // Long enough to tell a single shot from a repeating timer: one that fired every 500 ms would
    // have counted up to three by now.
    schleife.laufe(1500);
    EXPECT_EQ(autostarts, 1);  // StartTimer fires once, half a second after start-up
    EXPECT_FALSE(p.trockenlauf().timer("StartTimer").aktiv());

    // Save.txt is never changed while the program runs.
    test::teile(p).einst.setzeWert(EZ::KesselName, "Kessel 4");
    sekunden(2);
    EXPECT_EQ(roh("Setup/Save.txt"), gefunden);
    EXPECT_THAT(zeilenVon(datei("Setup/Setup.txt")), Contains("Kessel-Name;Kessel€€€4"));
}

// A program killed while writing left its temporary files in every folder it writes;
// the start takes them away, but not those of a program that still runs.
TEST_F(Hochfahren, UeberresteToterProgrammeGehenInJedemOrdner) {
    // The clean-up goes by the process number in the file name, so the test needs the number of a
    // process that has really ended. It gets one from a child that exits immediately.
    einstellungenSchreiben("Setup/Setup.txt");
    const pid_t tot = ::fork();
    // _exit ends the child without the exit handlers and buffered output it inherited from the
    // test runner, which would otherwise run or appear twice.
    if (tot == 0) ::_exit(0);
    // The wait that follows is needed as well: until the child is reaped its number still belongs
    // to a zombie process and can pass for a running one.
    ASSERT_GT(tot, 0);
    ::waitpid(tot, nullptr, 0);
    // The name is that of the target file plus a dot, the process number, a dash, another number
    // and ".neu~". For process 4711 a leftover recipe would be "Rezepte/Pils.rzt.4711-1.neu~". The
    // test's own number stands for a program that is still writing.
    const std::string fremd = "." + std::to_string(tot) + "-1.neu~", eigen = "." + std::to_string(::getpid()) + "-9.neu~";
    const std::vector<std::string> tote = {"Setup/Setup.txt" + fremd, "Temperatur/Temperatur.txt" + fremd,
                                           "Rezepte/Pils.rzt" + fremd, "import/file.txt" + fremd,
                                           "log/temp.log" + fremd};
    std::filesystem::create_directories(datei("import"));
    std::filesystem::create_directories(datei("log"));
    for (const auto& rel : tote) schreibeRoh(datei(rel), "halb");
    schreibeRoh(datei("Rezepte/Pils.rzt" + eigen), "wird geschrieben");
    starten();
    for (const auto& rel : tote) EXPECT_FALSE(gibt(rel)) << rel;
    EXPECT_TRUE(gibt("Rezepte/Pils.rzt" + eigen));
}

// A usable Save.txt is there, yet declining must leave both files as they are: the start is
// abandoned, Timer1 does not run, and three seconds of loop time bring no save.
TEST_F(Hochfahren, NeinBeendetOhneEtwasZuSchreiben) {
    einstellungenSchreiben("Setup/Save.txt", {{EZ::KesselName, "Sud 7"}});
    gekuerztSchreiben("Setup/Setup.txt", 124);
    const std::string setup = roh("Setup/Setup.txt"), save = roh("Setup/Save.txt");
    // Abbruch is the button captioned "Nein" in this dialog. The answer has to be queued before
    // starten(), which shows the question while it runs.
    dialoge.antworten = {Ergebnis::Abbruch};

    auto& p = starten();
    EXPECT_TRUE(p.startAbgebrochen());
    EXPECT_TRUE(test::teile(p).einst.EinstellungenKorrupt);
    EXPECT_FALSE(p.trockenlauf().timer("Timer1").aktiv());
    sekunden(3);
    EXPECT_EQ(roh("Setup/Setup.txt"), setup);
    EXPECT_EQ(roh("Setup/Save.txt"), save);
}

TEST_F(Hochfahren, SchliessboxStelltWiederHerWieJa) {
    einstellungenSchreiben("Setup/Save.txt", {{EZ::KesselName, "Sud 7"}});
    gekuerztSchreiben("Setup/Setup.txt", 10);
    // Closing the box is a result of its own, different from Abbruch, and takes the restoring
    // branch.
    dialoge.antworten = {Ergebnis::Geschlossen};
    auto& p = starten();
    EXPECT_FALSE(p.startAbgebrochen());
    EXPECT_EQ(test::teile(p).einst.wert(EZ::KesselName), "Sud 7");
}

TEST_F(Hochfahren, UmleitungInZeileEinsGiltAbDemKopieren) {
    Tempordner anderswo;
    std::filesystem::create_directories(anderswo / "Setup");
    std::filesystem::create_directories(anderswo / "Temperatur");
    Einstellungen dort;
    dort.setzeWert(EZ::KesselName, "Anderswo");
    ASSERT_TRUE(EinstellungenSpeichern(anderswo / "Setup/Setup.txt", dort));
    // Read before the start, so that the safe copy can be compared with what was found and not
    // with something the program wrote later.
    const std::string dortGefunden = leseRoh(anderswo / "Setup/Setup.txt");

    einstellungenSchreiben("Setup/Setup.txt");
    auto zeilen = *leseZeilen(datei("Setup/Setup.txt"));
    // Just the first line is exchanged. The others stay, so the local file is still complete and
    // the start does not ask about corrupt settings.
    zeilen[0] = "Installationsverzeichnis;" + anderswo.pfad.string() + "/";
    ASSERT_TRUE(schreibeZeilen(datei("Setup/Setup.txt"), zeilen));
    const std::string hier = roh("Setup/Setup.txt");

    auto& p = starten();
    EXPECT_TRUE(dialoge.gezeigt.empty());
    EXPECT_EQ(test::teile(p).einst.wert(EZ::KesselName), "Anderswo");
    EXPECT_EQ(leseRoh(anderswo / "Setup/Save.txt"), dortGefunden);
    EXPECT_FALSE(gibt("Setup/Save.txt"));
    test::teile(p).einst.setzeWert(EZ::KesselName, "Anderswo 2");
    sekunden(1);
    EXPECT_THAT(zeilenVon(anderswo / "Setup/Setup.txt"), Contains("Kessel-Name;Anderswo€€€2"));
    EXPECT_EQ(roh("Setup/Setup.txt"), hier);  // keeps redirecting later starts
}

// Readings left over from an earlier run must not count as current. The log is cut down to the
// start line, and the temperature is 21.0 instead of the last old reading of 56.0.
TEST_F(Hochfahren, TemperaturdateiBeginntNeu) {
    einstellungenSchreiben("Setup/Setup.txt");
    ASSERT_TRUE(schreibeZeilen(datei("Temperatur/log.txt"), {"05.03.26 10:00:00;1;55.0", "05.03.26 10:00:01;1;56.0"}));
    auto& p = starten();
    EXPECT_EQ(*leseZeilen(datei("Temperatur/log.txt")), std::vector<std::string>{Temperatureingang::Startzeile});
    EXPECT_DOUBLE_EQ(test::teile(p).mw.Isttemperatur, 21.0);
    EXPECT_DOUBLE_EQ(test::teile(p).mw.Gradient, 0.0);
    // The history holds the same 21.0 throughout, in keeping with the gradient of 0; a leftover
    // 55.0 or 56.0 would make the first gradients meaningless.
    for (double t : test::teile(p).temperatur.Temperaturverlauf()) EXPECT_DOUBLE_EQ(t, 21.0);
}

// Rest time and stirring time have separate units, and each has its own group of labels: "Stunden"
// gives "std.", "Minuten" gives "min." and "Sekunden" gives "sek.". The start applies both units;
// after the later changes the test calls the applying functions itself.
TEST_F(Hochfahren, ZeiteinheitenBeschriftenDieFelder) {
    einstellungenSchreiben("Setup/Setup.txt", {{EZ::Rastzeiteinheit, "Stunden"}, {EZ::Ruehrzeiteinheit, "Minuten"}});
    auto& p = starten();
    for (const Steuer n : {Steuer::Label4, Steuer::Label12, Steuer::Label22, Steuer::Label26, Steuer::Label35, Steuer::Label60})
        EXPECT_EQ(test::teile(p).anzeige.text(n), "std.") << n;
    for (const Steuer n : {Steuer::Label37, Steuer::Label46, Steuer::Label125}) EXPECT_EQ(test::teile(p).anzeige.text(n), "min.") << n;
    // The caption of Button31 goes together with what is visible: "Gesamtrast" here with Edit53
    // shown and Panel5 hidden, "ETA" in the next test with Panel5 shown and Gauge11 hidden.
    EXPECT_EQ(test::teile(p).anzeige.text(Steuer::Button31), "Gesamtrast");
    EXPECT_TRUE(test::teile(p).anzeige.sichtbar(Steuer::Edit53));
    EXPECT_FALSE(test::teile(p).anzeige.sichtbar(Steuer::Panel5));

    test::teile(p).einst.setzeWert(EZ::Ruehrzeiteinheit, "Sekunden");
    test::teile(p).seiten.RuehrzeiteinheitAnwenden();
    EXPECT_EQ(test::teile(p).anzeige.text(Steuer::Label40), "sek.");
    test::teile(p).einst.setzeWert(EZ::Rastzeiteinheit, "Minuten");
    test::teile(p).seiten.RastzeiteinheitAnwenden();
    EXPECT_EQ(test::teile(p).anzeige.text(Steuer::Label30), "min.");
}

// settings.txt brings back the rest plan, two button captions, the sensor start choice and the
// lead time. It is not a recipe file, so the recipe name remains "noname" although the plan is
// filled.
TEST_F(Hochfahren, StarteinstellungenWerdenGeladenOhneRezeptnamen) {
    einstellungenSchreiben("Setup/Setup.txt");
    Rastplan plan;
    plan[1].RastName = "Einmaischen";
    ASSERT_TRUE(StarteinstellungenSpeichern(datei("Setup/settings.txt"), plan, "Alarm still", "ETA", 2, "25"));
    auto& p = starten();
    EXPECT_EQ(test::teile(p).plan[1].RastName, "Einmaischen");
    EXPECT_EQ(test::teile(p).anzeige.text(Steuer::Button1), "Alarm still");
    EXPECT_EQ(test::teile(p).anzeige.text(Steuer::Button31), "ETA");
    EXPECT_TRUE(test::teile(p).anzeige.sichtbar(Steuer::Panel5));
    EXPECT_FALSE(test::teile(p).anzeige.sichtbar(Steuer::Gauge11));
    EXPECT_EQ(test::teile(p).rezeptbefehle.Sensorstartwahl, 2);
    EXPECT_EQ(test::teile(p).rezeptbefehle.Vorlaufzeit, "25");
    EXPECT_EQ(test::teile(p).titel.rezeptname(), "noname");
}

TEST_F(Hochfahren, VersionspruefungNurMitZeile113) {
    einstellungenSchreiben("Setup/Setup.txt", {{EZ::Versionspruefung, "1"}});
    // Built by hand instead of through starten(), because the start itself fetches the version
    // list and the replacement for the fetch must be in place before hochfahren().
    s = std::make_unique<Sudlino>(schleife, uhr, dialoge, tmp.pfad);
    std::vector<std::string> urls;
    test::teile(*s).programmhaken.versionsabruf = [&](const std::string& url) {
        urls.push_back(url);
        // The versions come one per line and out of order. None is above 1.64, the number the
        // program shows in its title, so the result is "Version aktuell".
        return HttpAntwort{true, 200, "V 1.63\nV 1.62\nV 1.64\nV 1.60\n"};
    };
    s->hochfahren();
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_THAT(urls[0], ::testing::EndsWith("/Help/version.html"));
    EXPECT_THAT(test::teile(*s).anzeige.text(Steuer::Memo2), HasSubstr("Version aktuell"));
}

// The once-a-second save and its failure.

TEST_F(Hochfahren, AenderungIstEineSekundeSpaeterAufDerPlatte) {
    einstellungenSchreiben("Setup/Setup.txt");
    auto& p = starten();
    test::teile(p).einst.setzeWert(EZ::SchalthystereseHeizung, "1.5");
    sekunden(1);
    // The space in the name before the semicolon stays a space; the replacement by euro signs seen
    // in other tests concerns the value behind it.
    EXPECT_THAT(zeilenVon(datei("Setup/Setup.txt")), Contains("Schalthysterese Heizung;1.5"));
}

// An unchanged file stays as written; a change, or a file that someone else replaced
// or removed, is written again within a second.
TEST_F(Hochfahren, UnveraenderteDateiBleibtUndFremdeAenderungWirdUeberschrieben) {
    einstellungenSchreiben("Setup/Setup.txt");
    auto& p = starten();
    // Lets the first save pass before the state is taken, so that the comparison covers later
    // saves alone.
    sekunden(1);
    const auto stand = dateistand(datei("Setup/Setup.txt"));
    ASSERT_TRUE(stand);
    sekunden(3);
    EXPECT_EQ(dateistand(datei("Setup/Setup.txt")), stand);

    const std::string geschrieben = roh("Setup/Setup.txt");
    // The settings in memory do not change in this step or the next, so the rewriting must come
    // from noticing the state of the disk. The result has to equal the earlier content exactly.
    schreibeRoh(datei("Setup/Setup.txt"), "von Hand\r\n");
    sekunden(1);
    EXPECT_EQ(roh("Setup/Setup.txt"), geschrieben);

    std::filesystem::remove(datei("Setup/Setup.txt"));
    sekunden(1);
    EXPECT_EQ(roh("Setup/Setup.txt"), geschrieben);

    test::teile(p).einst.setzeWert(EZ::KesselName, "Sud 9");
    sekunden(1);
    EXPECT_THAT(zeilenVon(datei("Setup/Setup.txt")), Contains("Kessel-Name;Sud€€€9"));
}

// Where nobody else writes (the dry run's scratch installation) the disk is looked at
// only every n-th save; a change of the settings is still on the disk a second later.
TEST_F(Hochfahren, SeltenerePruefungSiehtFremdeAenderungErstBeimNtenMal) {
    einstellungenSchreiben("Setup/Setup.txt");
    auto& p = starten();
    // With a distance of 5 the saves in between trust what was last written and skip the look at
    // the disk, unless the settings themselves have changed.
    test::teile(p).einstellungssicherung.pruefabstand = 5;
    // A change is on the disk a second later, and the count of saves starts there.
    test::teile(p).einst.setzeWert(EZ::KesselName, "Sud 9");
    sekunden(1);
    const std::string geschrieben = roh("Setup/Setup.txt");
    EXPECT_THAT(zeilenVon(datei("Setup/Setup.txt")), Contains("Kessel-Name;Sud€€€9"));

    schreibeRoh(datei("Setup/Setup.txt"), "von Hand\r\n");
    // Saves one to four after the change do not look, so the foreign text survives them; the fifth
    // looks and puts the settings back.
    sekunden(4);
    EXPECT_EQ(roh("Setup/Setup.txt"), "von Hand\r\n");
    sekunden(1);
    EXPECT_EQ(roh("Setup/Setup.txt"), geschrieben);
}

// The USB and batch update timers follow their channel flags. The flags are set in memory and the
// timers looked at after the next save round.
TEST_F(Hochfahren, AktualisierungstimerFolgenDenKanaelen) {
    einstellungenSchreiben("Setup/Setup.txt");
    auto& p = starten();
    EXPECT_FALSE(p.trockenlauf().timer("USB_Update_Tmr").aktiv());
    EXPECT_FALSE(p.trockenlauf().timer("Batch_Update_Tmr").aktiv());
    test::teile(p).einst.setzeFlag(EZ::USB, true);
    sekunden(1);
    EXPECT_TRUE(p.trockenlauf().timer("USB_Update_Tmr").aktiv());
    EXPECT_FALSE(p.trockenlauf().timer("Batch_Update_Tmr").aktiv());
    // Both flags change within the same second, so a single round has to stop one timer and start
    // the other.
    test::teile(p).einst.setzeFlag(EZ::USB, false);
    test::teile(p).einst.setzeFlag(EZ::BATCH, true);
    sekunden(1);
    EXPECT_FALSE(p.trockenlauf().timer("USB_Update_Tmr").aktiv());
    EXPECT_TRUE(p.trockenlauf().timer("Batch_Update_Tmr").aktiv());
}

TEST_F(Hochfahren, ArduinoAdresseFolgtJederSicherung) {
    einstellungenSchreiben("Setup/Setup.txt");
    auto& p = starten();
    int angewandt = 0;
    test::teile(p).einstellungssicherung.arduinoAdresseAnwenden = [&] { ++angewandt; };
    sekunden(2);
    EXPECT_EQ(angewandt, 0);
    // From here three save rounds pass, but the settings changed once. A count of 3 therefore ties
    // the call to the round and not to an actual write; the two rounds before it, with the Arduino
    // off, count nothing.
    test::teile(p).einst.setzeFlag(EZ::Arduino, true);
    sekunden(3);
    EXPECT_EQ(angewandt, 3);  // also when the file on disk is already as it would be written
}

// A complete Setup.txt whose safe copy cannot be written stays as it is: the restore
// would otherwise replace it by the older copy (or leave none on a full disk).
TEST_F(Hochfahren, MisslungeneSicherungLaesstDieEinstellungenStehen) {
    einstellungenSchreiben("Setup/Setup.txt", {{EZ::KesselName, "Kessel 3"}});
    const std::string gefunden = roh("Setup/Setup.txt");
    // A folder with something in it stands where the safe copy belongs. Without the subfolder it
    // would be empty and could be removed or replaced more easily.
    std::filesystem::create_directories(datei("Setup/Save.txt/belegt"));  // no file can take its place

    auto& p = starten();
    EXPECT_TRUE(dialoge.gezeigt.empty());
    EXPECT_FALSE(test::teile(p).einst.EinstellungenKorrupt);
    EXPECT_EQ(test::teile(p).einst.wert(EZ::KesselName), "Kessel 3");
    EXPECT_EQ(roh("Setup/Setup.txt"), gefunden);
    // The failed copy does not block saving either: the next change still reaches Setup.txt.
    test::teile(p).einst.setzeWert(EZ::KesselName, "Kessel 4");
    sekunden(1);
    EXPECT_THAT(zeilenVon(datei("Setup/Setup.txt")), Contains("Kessel-Name;Kessel€€€4"));
}

TEST_F(Hochfahren, SchreibfehlerWirdEinmalGemeldetUndVerschwindet) {
    einstellungenSchreiben("Setup/Setup.txt");
    auto& p = starten();
    // Counts changes to the error field, so that a message set again every second would be noticed
    // even if its text stayed the same.
    int aenderungen = 0;
    test::teile(p).anzeige.geaendert.verbinden([&](Steuer name, const Steuerzustand&) {
        if (name == Einstellungssicherung::Fehlerfeld) ++aenderungen;
    });

    // Setup becomes a plain file: nothing can be written below it.
    std::filesystem::remove_all(datei("Setup"));
    schreibeRoh(datei("Setup"), "kein Ordner");
    sekunden(1);
    EXPECT_TRUE(test::teile(p).anzeige.sichtbar(Steuer::LabelSpeicherfehler));
    EXPECT_THAT(test::teile(p).anzeige.text(Steuer::LabelSpeicherfehler), HasSubstr("Einstellungen können nicht gespeichert werden"));
    EXPECT_EQ(test::teile(p).anzeige.zustand(Steuer::LabelSpeicherfehler).farbe, Farbe::rgb(255, 0, 0));
    // The first failure may touch the field several times, for its text, colour and visibility.
    // The count is therefore remembered and compared later instead of being expected to be 1.
    const int nachErstemFehler = aenderungen;
    EXPECT_GT(nachErstemFehler, 0);

    // The tick goes on (temperature, title) and tells nobody again.
    ASSERT_TRUE(schreibeZeilen(datei("Temperatur/log.txt"), {"05.03.26 10:00:00;1;48.5"}));
    test::teile(p).einst.setzeWert(EZ::KesselName, "Sud 9");
    sekunden(5);
    EXPECT_DOUBLE_EQ(test::teile(p).mw.Isttemperatur, 48.5);
    // rfind with position 0 tests for a beginning. Stopping at "48" leaves open how the rest of
    // 48.5 is written.
    EXPECT_EQ(test::teile(p).anzeige.text(Steuer::Taskleiste).rfind("Sud 9 - 48", 0), 0u);
    EXPECT_EQ(aenderungen, nachErstemFehler);
    EXPECT_TRUE(dialoge.gezeigt.empty());

    // Once the folder is back, the next round recovers by itself: the message goes and "Sud 9",
    // set while nothing could be written, is saved without another change.
    std::filesystem::remove(datei("Setup"));
    std::filesystem::create_directories(datei("Setup"));
    sekunden(1);
    EXPECT_FALSE(test::teile(p).anzeige.sichtbar(Steuer::LabelSpeicherfehler));
    EXPECT_THAT(zeilenVon(datei("Setup/Setup.txt")), Contains("Kessel-Name;Sud€€€9"));
}

// The end of the program.

TEST_F(Hochfahren, EndeSchaltetAusUndSchliesstDieBegleitfenster) {
    einstellungenSchreiben("Setup/Setup.txt", {{EZ::USB, "1"}, {EZ::Kartentyp, "IO-Warrior-Basis"}});
    auto& p = starten();
    std::vector<std::string> geschlossen;
    std::vector<std::string> ablauf;
    test::teile(p).programmhaken.fensterSchliessen = [&](const std::string& t) { geschlossen.push_back(t); };
    // Notes the outputs at the moment the device is closed, which proves the order: all four must
    // already be 0, since nothing can be switched through a closed device.
    test::teile(p).programmhaken.iowarriorSchliessen.verbinden([&] {
        ablauf.push_back(test::teile(p).aktoren.zustand == std::array<int, 4>{} ? "aus, dann zu" : "noch an");
    });
    test::teile(p).aktoren.zustand.fill(1);

    // One queued answer, used up by the first beenden(). Declining leaves the outputs on and
    // closes nothing; the second call gets the default answer and ends the program.
    dialoge.antworten = {Ergebnis::Abbruch};
    EXPECT_FALSE(p.beenden());
    EXPECT_EQ(test::teile(p).aktoren.zustand[0], 1);
    EXPECT_TRUE(geschlossen.empty());
    EXPECT_TRUE(ablauf.empty());

    EXPECT_TRUE(p.beenden());
    EXPECT_EQ(dialoge.gezeigt.back().text, "Programm wirklich beenden?");
    EXPECT_EQ(std::vector<std::string>(geschlossen), std::vector<std::string>(Schliessliste.begin(), Schliessliste.end()));
    // The two spaces after the colon belong to the window title and have to be kept, as the
    // comparison is exact.
    EXPECT_EQ(geschlossen[0], "Administrator:  Digitemp_variabel");
    EXPECT_THAT(ablauf, ElementsAre("aus, dann zu"));
}

// USB is on as in the test before, but with another card type, so the closing of the IO-Warrior
// must not be called.
TEST_F(Hochfahren, EndeOhneIoWarriorLaesstDasGeraet) {
    einstellungenSchreiben("Setup/Setup.txt", {{EZ::USB, "1"}, {EZ::Kartentyp, "Denkovi"}});
    auto& p = starten();
    int zu = 0;
    test::teile(p).programmhaken.iowarriorSchliessen.verbinden([&] { ++zu; });
    EXPECT_TRUE(p.beenden());
    EXPECT_EQ(zu, 0);
}

// Zurücksetzen.

TEST_F(Hochfahren, ZuruecksetzenFragtUndNimmtDieWerkseinstellungen) {
    auto& p = starten();  // first start: corrupt, no saving
    ASSERT_TRUE(test::teile(p).einst.EinstellungenKorrupt);
    test::teile(p).einst.setzeWert(EZ::KesselName, "Sud 5");
    int seitenwechsel = 0;
    // Both page hooks share one counter: 2 after the confirmed reset means one call for the main
    // page and one for the settings page, 0 after declining means neither.
    test::teile(p).programmhaken.hauptseiteGewechselt.verbinden([&] { ++seitenwechsel; });
    test::teile(p).programmhaken.einstellseiteGewechselt = [&] { ++seitenwechsel; };

    dialoge.gezeigt.clear();
    dialoge.antworten = {Ergebnis::Abbruch};
    ASSERT_TRUE(p.klick("Button2"));
    ASSERT_EQ(dialoge.gezeigt.size(), 1u);
    EXPECT_EQ(dialoge.gezeigt[0].text, "Einstellungen auf Standardeinstellungen zurücksetzen?");
    EXPECT_EQ(dialoge.gezeigt[0].art, Dialogart::Warnung);
    EXPECT_THAT(dialoge.gezeigt[0].beschriftungen, ElementsAre("Ok", "Abbruch"));
    EXPECT_EQ(test::teile(p).einst.wert(EZ::KesselName), "Sud 5");
    EXPECT_EQ(seitenwechsel, 0);

    // The queued Abbruch is used up, so this click gets the default answer, which confirms.
    ASSERT_TRUE(p.klick("Button2"));
    EXPECT_EQ(test::teile(p).einst.wert(EZ::KesselName), "Kessel 1");
    EXPECT_FALSE(test::teile(p).einst.EinstellungenKorrupt);
    EXPECT_EQ(seitenwechsel, 2);
    sekunden(1);
    EXPECT_EQ(roh("Setup/Setup.txt"), roh("Setup/Standard_Setup.txt"));  // saving resumed
    EXPECT_FALSE(gibt("Setup/Save.txt"));
}

// The reset runs the page change of the settings pages with the page in front.
TEST_F(Hochfahren, ZuruecksetzenAufDerExpertenseiteWarntErneut) {
    einstellungenSchreiben("Setup/Setup.txt");
    auto& p = starten();
    for (const char* seite : {"Optik", "Erweiterte Parameter"}) {
        SCOPED_TRACE(seite);
        // The text of PageControl2 names the page in front. On "Optik" the reset shows its own
        // question alone; on "Erweiterte Parameter" the warning of that page follows as a second
        // dialog.
        test::teile(p).anzeige.setzeText(Steuer::PageControl2, seite);
        dialoge.gezeigt.clear();
        ASSERT_TRUE(p.klick("Button2"));
        const bool experte = std::string_view(seite) == "Erweiterte Parameter";
        ASSERT_EQ(dialoge.gezeigt.size(), experte ? 2u : 1u);
        if (!experte) continue;
        const Meldung& m = dialoge.gezeigt[1];
        EXPECT_EQ(m.text, "    Im normalen Maischeprozeß sind hier keine Änderungen erforderlich!!!    ");
        EXPECT_EQ(m.platz.links, 20 + 30);
        EXPECT_EQ(m.platz.oben, 20 + 90);
    }
}

// After a complete reading the link type, the DigiTemp interval and the window colour
// are applied in this order; an incomplete one applies none of them.
TEST_F(Hochfahren, NachVollstaendigemLesenFolgenVerbindungTaktUndFarbe) {
    einstellungenSchreiben("Setup/Setup.txt", {{EZ::Fensterfarbe, "blau"}});
    // The observers have to be registered before the first reading, hence no starten() here.
    s = std::make_unique<Sudlino>(schleife, uhr, dialoge, tmp.pfad);
    std::vector<std::string> folge;
    auto& einst = test::teile(*s).einst;
    einst.beiAnlass(EZ::ArduinoPortTyp, {Anlass::Gelesen}, [&] { folge.push_back("ComboBox38"); });
    std::vector<bool> schonBlau;
    einst.beiAnlass(EZ::DigitempTakt, {Anlass::Gelesen}, [&] {
        folge.push_back("ComboBox41");
        // The window colour is looked at from within the interval step, to see whether the colour
        // has been applied by then.
        schonBlau.push_back(test::teile(*s).anzeige.zustand(Steuer::Hauptfenster).farbe == Farbe::rgb(166, 202, 240));
    });
    s->hochfahren();  // reads the file twice: once before and once after the safe copy
    EXPECT_EQ(folge, (std::vector<std::string>{"ComboBox38", "ComboBox41", "ComboBox38", "ComboBox41"}));
    // In the first reading the interval comes before the colour, so the window is not blue yet. In
    // the second it is still blue from the first.
    EXPECT_EQ(schonBlau, (std::vector<bool>{false, true}));
    EXPECT_EQ(test::teile(*s).anzeige.zustand(Steuer::Hauptfenster).farbe, Farbe::rgb(166, 202, 240));

    folge.clear();
    // The reset reads this file. Shortened, it counts as incomplete, so although the question is
    // confirmed, neither observer may be called.
    gekuerztSchreiben("Setup/Standard_Setup.txt", 80);
    dialoge.antworten = {Ergebnis::Ok};
    ASSERT_TRUE(s->klick("Button2"));
    EXPECT_TRUE(folge.empty());
}
