/*
 * Drives a KbhSeite as a user would and checks what it shows, which files it writes, which dialogs
 * it raises and what it puts into the rest plan. The fixture builds the page on a temporary
 * installation with recording dialogs. Tests send clicks, text and positions through the
 * Steuerbefehle or call the page directly, then read its state, the plan, the recorded imports or
 * import/file.txt. A database has to be opened before a plan can be made, and import/file.txt
 * carries the page's choices over to a page built later.
 */
#include <gtest/gtest.h>

#include "base/textdatei.h"
#include "gemeinsam/listendialoge.h"
#include "kbh/kbhseite.h"
#include "kbhdaten.h"

using namespace sudlino;
using namespace sudlino::test;

namespace {
// Holds the page together with everything it is built on. seite is declared after those objects
// and is therefore destroyed before them; keep that order when adding a member the page refers to.
struct Seite : ::testing::Test {
    Tempordner inst{"sudlino-kbh"};
    Installation installation{inst.pfad};
    Listendialoge dialoge;
    Meldungen meldungen = meldungenFuer(dialoge);
    Listendateidialoge dateien;
    Rastplan plan;
    Brauprozess bp;
    Einstellungen einst;
    Anzeige anzeige;
    std::unique_ptr<Steuerbefehle> befehle;
    std::unique_ptr<KbhSeite> seite;
    std::vector<KbhImport> importe;
    int einstellansichten = 0;

    void SetUp() override { neu(); }
    // The page as the next program start makes it.
    void neu() {
        // The old page was built on the old Steuerbefehle, so it has to go before they are
        // replaced. The installation folder, plan, settings and recorded dialogs stay as they are,
        // and so does importe, which keeps counting across a restart.
        seite.reset();
        befehle = std::make_unique<Steuerbefehle>();
        seite = std::make_unique<KbhSeite>(installation, meldungen, plan, bp, einst, anzeige, *befehle);
        seite->setzeDateidialoge(dateien);
        seite->importiert.verbinden([this](const KbhImport& i) { importe.push_back(i); });
        seite->einstellansichtZeigen.verbinden([this] { ++einstellansichten; });
    }
    // A failed ASSERT leaves just this helper; the test that called it goes on with its next line.
    void klick(Steuer s) { ASSERT_TRUE(befehle->klick(s)) << name(s); }
    // Types the text and then leaves the field, because the corrected value is expected after the
    // leaving, not after the typing.
    void eingeben(Steuer feld, const std::string& text) {
        seite->tippen(feld, text);
        ASSERT_TRUE(befehle->verlassen(feld));
    }
    const KbhSeitenzustand& z() const { return seite->zustand(); }
    // The six plan buttons and the scroll bar must be switched together. A mixture fails the test
    // here and is returned as false, so a caller expecting false still gets a failure.
    bool planknoepfeAktiv() const {
        bool alle = true, keiner = true;
        for (Steuer s : {Steuer::Button3, Steuer::Button4, Steuer::Button5, Steuer::Button6, Steuer::Button7,
                         Steuer::Button12, Steuer::ScrollBar1}) {
            alle = alle && anzeige.aktiv(s);
            keiner = keiner && !anzeige.aktiv(s);
        }
        EXPECT_TRUE(alle || keiner);
        return alle;
    }
    // The result is dereferenced unchecked, so call this once the page or the test has written the
    // file.
    std::vector<std::string> einstellungen() { return *leseZeilen(inst / "import/file.txt"); }
    std::vector<std::string> texte() { return dialoge.texte(); }
    // A database of the project beside the installation.
    std::filesystem::path datenbank(Kbh art) {
        // Indexed by the value of the enumerator: the names must stand in the order of Kbh, and a
        // new enumerator needs a name here or the access runs past the array.
        static constexpr const char* Namen[] = {"vorlage.sqlite", "kb_daten.sqlite", "kb_aktuell.sqlite"};
        return schreibeKbh(inst / Namen[static_cast<int>(art)], art);
    }
};
}  // namespace

// Positions count from 0 while Edit89 counts from 1: twelve brews give a maximum and a position of
// 11, shown as "12 / 12".
TEST_F(Seite, ZwoelfSudeZeigenDenLetztenUndDerFilterKlemmtDiePosition) {
    EXPECT_FALSE(planknoepfeAktiv());
    const auto db = kopie(inst, Kbh::Sammlung, zwoelfSude());
    seite->datenbankOeffnen(db);
    EXPECT_EQ(z().Edit89, "12 / 12");
    EXPECT_EQ(z().ebID, "52");
    EXPECT_EQ(z().ebName, "Sud 52");
    EXPECT_EQ(z().ScrollBar1Max, 11);
    EXPECT_EQ(z().ScrollBar1Position, 11);
    EXPECT_TRUE(planknoepfeAktiv());

    // Position 11 does not exist among three brews, so it is pulled back to the last one, position
    // 2, which is brew 50.
    ASSERT_TRUE(befehle->position(Steuer::ComboBox43, 1));  // "ungebraut": 43, 47, 50
    EXPECT_EQ(seite->filter(), Sudfilter::Ungebraut);
    EXPECT_EQ(z().Edit89, "3 / 3");
    EXPECT_EQ(z().ebID, "50");
    EXPECT_EQ(seite->Sudposition(), 2);

    ASSERT_TRUE(befehle->position(Steuer::ScrollBar1, 0));
    EXPECT_EQ(z().Edit89, "1 / 3");
    EXPECT_EQ(z().ebName, "Neuer Sud");
    // With a filter every line of the mash plan belongs to the brew shown.
    EXPECT_EQ(z().memMaisch.front(), "Einmaischen - 62°C - 0 min.");
    // Brew 43 has no rests, so the line after mashing in has to be blank.
    EXPECT_EQ(z().memMaisch[1], "");

    befehle->position(Steuer::ScrollBar1, 1);
    befehle->position(Steuer::ComboBox43, 2);  // "gebraut"; the position survives the change
    // Twelve brews less the three unbrewed ones leave nine, and position 1 among them is brew 42.
    EXPECT_EQ(z().Edit89, "2 / 9");
    EXPECT_EQ(z().ebName, "Frühlingsbock");
    EXPECT_EQ(z().memMaisch[1], "Eiweißrast - 52°C - 15 min.");
    EXPECT_TRUE(texte().empty());
    befehle->position(Steuer::ComboBox43, 5);  // no such item: the filter stays
    EXPECT_EQ(seite->filter(), Sudfilter::Gebraut);
}

// An empty selection must clear the page without losing the position: position 1 is chosen, no
// brew passes the filter, and going back to all three brews shows "2 / 3" again.
TEST_F(Seite, FilterOhneSudLeertDieSeite) {
    seite->datenbankOeffnen(kopie(inst, Kbh::Sammlung, "UPDATE Sud SET BierWurdeVerbraucht = 0;"));
    seite->scrollen(1);
    seite->filterWaehlen(Sudfilter::Verbraucht);
    EXPECT_EQ(z().Edit89, "0 / 0");
    EXPECT_EQ(z().ebID, "");
    EXPECT_TRUE(z().memMaisch.empty());
    EXPECT_FALSE(planknoepfeAktiv());
    seite->filterWaehlen(Sudfilter::Alle);
    EXPECT_EQ(z().Edit89, "2 / 3");
}

TEST_F(Seite, ImportInDasLaufendeProgramm) {
    seite->datenbankOeffnen(datenbank(Kbh::Sammlung));
    seite->filterWaehlen(Sudfilter::Unverbraucht);  // 42, 43: the plans are those of the brew shown
    seite->scrollen(0);
    plan[3].ZF_HA = 4;  // from the recipe before: the import sets every function to none
    // A button, the kind of plan it imports, the file it leaves in the import folder and the
    // golden file that must match it byte for byte.
    struct Fall {
        Steuer knopf;
        Planart art;
        const char* datei;
        const char* golden;
    };
    const Fall faelle[] = {{Steuer::Button3, Planart::Maischen, "temp.rzt", "eigen_sammlung_42_maische.rzt"},
                           {Steuer::Button6, Planart::Kochen, "temp2.rzt", "eigen_sammlung_42_kochen.rzt"},
                           {Steuer::Button12, Planart::Gesamt, "temp3.rzt", "eigen_sammlung_42_gesamt.rzt"}};
    // The combined plan has to stay the last case, because the checks after the loop read the
    // rests it leaves in plan.
    for (const auto& f : faelle) {
        klick(f.knopf);
        ASSERT_FALSE(importe.empty());
        const KbhImport& i = importe.back();
        EXPECT_EQ(i.art, f.art);
        EXPECT_EQ(i.Sudname, "Frühlingsbock");
        // "Import" and "import" are one folder.
        EXPECT_EQ(i.datei, inst / "import" / f.datei);
        EXPECT_EQ(leseRoh(i.datei), leseRoh(golden(f.golden))) << f.datei;
    }
    EXPECT_EQ(importe.size(), 3u);
    EXPECT_EQ(einstellansichten, 3);
    EXPECT_EQ(plan[1].RastName, "Einmaischen");
    // plan counts rests from 1. Mashing in and the four rests of brew 42 take rests 1 to 5, so the
    // boil begins at rest 6, and the three additions of the same minute share the call of rest 7.
    EXPECT_EQ(plan[6].RastName, "Hopfengabe");
    EXPECT_EQ(plan[7].RastMelde, "22.5 g Perle - 30.1 g Mandarina Bavaria - 18.75 g Hallertauer Mittelfrüh");
    EXPECT_EQ(plan[3].ZF_HA, 0);
    EXPECT_EQ(Importtitelzusatz(Planart::Kochen, "Frühlingsbock"), " - Kochen - Frühlingsbock");

    // Under a running process the rests stay, whoever clicks.
    bp.zustand = Zustand::Laeuft;
    // A marker that an import would replace with "Einmaischen". The click itself is still
    // accepted; what must not happen is a change to the plan or another importiert signal.
    plan[1].RastName = "laeuft";
    klick(Steuer::Button3);
    EXPECT_EQ(plan[1].RastName, "laeuft");
    EXPECT_EQ(importe.size(), 3u);
}

TEST_F(Seite, ExportMitDateidialog) {
    seite->datenbankOeffnen(datenbank(Kbh::Vorlage));
    const auto ziel = inst / "rezepte" / "Vorlagesud-Kochen.rzt";
    std::filesystem::create_directories(ziel.parent_path());
    // One answer for each dialog, in order: a name without its extension, which must still lead to
    // the .rzt file; the full name of that same file; and no answer, which stands for a cancel.
    dateien.antworten = {inst / "rezepte" / "Vorlagesud-Kochen", ziel, std::nullopt};

    klick(Steuer::Button5);
    ASSERT_EQ(dateien.anfragen.size(), 1u);
    const Dateianfrage& a = dateien.anfragen[0];
    EXPECT_TRUE(a.speichern);
    EXPECT_EQ(a.filter, "*.rzt|*.rzt");
    EXPECT_EQ(a.vorschlag, "Vorlagesud-Kochen.rzt");
    EXPECT_EQ(a.ordner, inst / "rezepte");  // the recipe folder, whatever its letter case
    EXPECT_EQ(leseRoh(ziel), leseRoh(golden("eigen_vorlage_kochen.rzt")));
    EXPECT_TRUE(texte().empty());
    // The folder of the chosen file is remembered both in the page and in the second line of
    // import/file.txt.
    EXPECT_EQ(seite->Exportordner(), (inst / "rezepte").string());
    EXPECT_EQ(einstellungen()[1], (inst / "rezepte").string());

    klick(Steuer::Button5);  // the same file again
    ASSERT_EQ(texte(), std::vector<std::string>{"Rezept wurde überschrieben!"});
    EXPECT_EQ(dialoge.gezeigt[0].platz.links, 20 + 50);
    EXPECT_EQ(dialoge.gezeigt[0].platz.oben, 20 + 50);
    EXPECT_EQ(dateien.anfragen[1].ordner, inst / "rezepte");

    // Cancelled: nothing is written and the folder stays.
    const auto vorher = einstellungen();
    klick(Steuer::Button7);
    EXPECT_EQ(dateien.anfragen[2].vorschlag, "Vorlagesud-Gesamt.rzt");
    EXPECT_FALSE(vorhanden(inst / "rezepte" / "Vorlagesud-Gesamt.rzt"));
    EXPECT_EQ(einstellungen(), vorher);
    EXPECT_TRUE(importe.empty());
}

TEST_F(Seite, EinstellungenDerSeite) {
    // Without "import\file.txt" a refresh leaves the page empty.
    klick(Steuer::TabSheetKBH);
    EXPECT_EQ(z().Edit90, "");
    EXPECT_FALSE(vorhanden(inst / "import"));

    const auto vorlage = datenbank(Kbh::Vorlage);
    seite->datenbankOeffnen(vorlage);
    klick(Steuer::CheckBox44);
    // Leaving a field normalises its text: "0042" loses its leading zeros and an empty field
    // becomes "0". Neither counts as a wrong entry, so no notice appears.
    eingeben(Steuer::Edit91, "0042");
    eingeben(Steuer::Edit92, "");
    EXPECT_EQ(z().Edit91, "42");
    EXPECT_EQ(z().Edit92, "0");
    EXPECT_TRUE(texte().empty());
    // The lines are the database, the export folder, CheckBox44, CheckBox51, Edit91 and Edit92.
    // The folder is empty because nothing has been exported yet.
    const std::vector<std::string> erwartet = {vorlage.string(), "", "TRUE", "FALSE", "42", "0"};
    EXPECT_EQ(einstellungen(), erwartet);

    // A wrong entry is replaced by 60, not by the value before it, which was "0" in the first
    // round. Each one raises its own notice, hence three.
    for (const char* falsch : {"abc", "10000", "-1"}) {
        eingeben(Steuer::Edit92, falsch);
        EXPECT_EQ(z().Edit92, "60") << falsch;
    }
    EXPECT_EQ(dialoge.anzahl("Unerlaubte Eingabe!"), 3);
    EXPECT_EQ(dialoge.gezeigt[0].form, Meldung::Form::Hinweis);
    EXPECT_EQ(einstellungen()[5], "60");

    // The next program start has the options at once, for the rest editor too.
    neu();
    // No click or refresh has reached the new page yet, so it must have the options from its
    // construction.
    const Einfuegevorgaben v = seite->einfuegevorgaben();
    EXPECT_TRUE(v.Ruehrwerk);
    EXPECT_EQ(v.RWEin, "42");
    EXPECT_EQ(v.RWAus, "60");

    // A database that is gone: the page looks for "import\no.sqlite" and says nothing,
    // and the path it remembers stays for when the file is back.
    schreibeZeilen(inst / "import/file.txt", {"/nirgends/kbh.sqlite", "", "TRUE", "TRUE", "zehn", "5"});
    // The three notices from above are still recorded, so silence is checked as an unchanged
    // count.
    const size_t meldungenVorher = dialoge.gezeigt.size();
    klick(Steuer::TabSheetKBH);
    EXPECT_EQ(z().Edit90, (inst / "import" / "no.sqlite").string());
    EXPECT_TRUE(z().CheckBox51);
    EXPECT_EQ(z().Edit91, "9999");  // not a number in the file: the default
    EXPECT_EQ(z().Edit92, "5");
    EXPECT_FALSE(planknoepfeAktiv());
    EXPECT_EQ(dialoge.gezeigt.size(), meldungenVorher);
    // Changing an option writes the settings again. The first line must then hold the remembered
    // path, not the substitute that Edit90 shows at this moment.
    klick(Steuer::CheckBox51);
    EXPECT_EQ(einstellungen()[0], "/nirgends/kbh.sqlite");
    EXPECT_EQ(einstellungen()[3], "FALSE");
}

// A broken database: the reason, nothing written anywhere, and the page goes on working.
TEST_F(Seite, KaputteDatenbankSchreibtNichts) {
    seite->datenbankOeffnen(datenbank(Kbh::Vorlage));
    const auto einstVorher = einstellungen();
    const auto db = inst / "kaputt.sqlite";
    const std::string ganz = leseRoh(datenbank(Kbh::Sammlung));
    // Half of the file still begins with a valid SQLite header, so it is recognised as a database
    // and fails because the rest is absent.
    schreibeRoh(db, ganz.substr(0, ganz.size() / 2));
    plan[1].RastName = "vorher";

    seite->datenbankOeffnen(db);
    ASSERT_EQ(dialoge.gezeigt.size(), 1u);
    EXPECT_EQ(dialoge.gezeigt[0].art, Dialogart::Warnung);
    EXPECT_NE(texte()[0].find("beschädigt"), std::string::npos) << texte()[0];
    EXPECT_NE(texte()[0].find(db.string()), std::string::npos);
    EXPECT_FALSE(planknoepfeAktiv());
    EXPECT_EQ(z().ebName, "");
    // Called directly, past the inactive buttons: the page itself has to refuse, and the export
    // must do so before it asks for a file name.
    seite->importieren(Planart::Gesamt);
    seite->exportieren(Planart::Maischen);
    EXPECT_TRUE(importe.empty());
    EXPECT_TRUE(dateien.anfragen.empty());
    EXPECT_EQ(plan[1].RastName, "vorher");
    EXPECT_FALSE(vorhanden(inst / "import" / "temp3.rzt"));
    EXPECT_EQ(einstellungen(), einstVorher);

    // A name typed into the open dialog that names no file: told, and not remembered.
    dateien.antworten = {inst / "gibtsnicht.sqlite"};
    klick(Steuer::btnOpen);
    EXPECT_NE(texte().back().find("Die Datei gibt es nicht."), std::string::npos);
    EXPECT_EQ(einstellungen(), einstVorher);

    // The next refresh returns to the database that could be read.
    seite->seiteAktualisieren();
    EXPECT_EQ(z().ebName, "Vorlagesud");
}

// A block without entry: its notice at every show, and the plan is written with the rest.
TEST_F(Seite, KeinEintragProBlock) {
    seite->datenbankOeffnen(kopie(inst, Kbh::Vorlage,
                                  "UPDATE Rasten SET RastDauer = NULL WHERE ID = 3;"
                                  "UPDATE Sud SET Nachisomerisierungszeit = 'x';"));
    // Two blocks are broken, the rests and the post-isomerisation, so one show gives two notices.
    // The import below repeats both, which makes four.
    EXPECT_EQ(dialoge.anzahl("Kein Eintrag in DB vorhanden."), 2);
    EXPECT_EQ(dialoge.gezeigt[0].art, Dialogart::Information);
    EXPECT_EQ(z().memMaisch[2], "Maltoserast - 64°C - 40 min.");
    EXPECT_EQ(z().memMaisch[3], "");
    klick(Steuer::Button3);
    EXPECT_EQ(dialoge.anzahl("Kein Eintrag in DB vorhanden."), 4);
    ASSERT_EQ(importe.size(), 1u);
    EXPECT_EQ(plan[3].RastName, "Maltoserast");
    // Reading ends at the broken row, so the rows behind it are lost too. Maltoserast thereby
    // becomes the last rest and carries the message that ends the mash.
    EXPECT_EQ(plan[3].RastMelde, "Maischeprozess beendet - Abmaischen");
    EXPECT_FALSE(plan[4].Rastwahl);
}

TEST_F(Seite, KochtemperaturDerEinstellungenUndOeffnenDialog) {
    einst.setzeWert(EZ::Kochtemperatur, "104");
    EXPECT_EQ(seite->planoptionen().Kochtemperatur, 104);
    const auto aktuell = datenbank(Kbh::Aktuell);
    dateien.antworten = {aktuell};
    // This position lies beyond the single brew of the database opened next, so it must end up as
    // 0.
    seite->scrollen(5);
    klick(Steuer::btnOpen);
    ASSERT_EQ(dateien.anfragen.size(), 1u);
    EXPECT_FALSE(dateien.anfragen[0].speichern);
    EXPECT_EQ(dateien.anfragen[0].standardendung, "SQLite");
    EXPECT_EQ(seite->Sudposition(), 0);
    EXPECT_EQ(z().ebName, "Amber Ale mit Cascade");
    EXPECT_EQ(z().Edit90, aktuell.string());
    klick(Steuer::Button6);
    ASSERT_EQ(importe.size(), 1u);
    // The boil plan here is the first-wort hops, additions at minutes 15, 45 and 65, the remaining
    // 10 of 75 minutes as rest 5, and the post-isomerisation as rest 6.
    EXPECT_EQ(plan[1].Solltemp, "104");  // the first-wort hops
    EXPECT_EQ(plan[5].Solltemp, "104");  // the rest of the boil
    EXPECT_EQ(plan[6].Solltemp, "78");   // the post-isomerisation keeps its own
}
