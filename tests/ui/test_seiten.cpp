// The apply operations of the settings pages, driven by control name as the window does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "gemeinsam/steuerausgabe.h"

#include "base/simschleife.h"
#include "base/uhr.h"
#include "gemeinsam/listendialoge.h"
#include "gemeinsam/tempordner.h"
#include "ui/einstellungsfelder.h"
#include "ui/sudlino.h"
#include "gemeinsam/testzugang.h"

namespace sudlino {
namespace {

using test::Listendialoge;
using test::schreibeRoh;
using test::Tempordner;

// Fixture for the settings pages: a program on a simulated loop and clock, with recorded dialogs
// and its own temporary folder. The helpers write a setting through its field description and then
// call the program's handler, as the window would. No start is run, so tests begin with the values
// the objects are built with.
class Seiten : public ::testing::Test {
protected:
    Seiten() : uhr(schleife), s(schleife, uhr, dialoge, ordner.pfad) {}

    // As the window does it: the binding writes the value, then the owner applies it.
    void waehle(Steuer name, const std::string& eintrag) {
        // The entry is given by its visible text and turned into an index, so a renamed or missing
        // entry fails here. A failed ASSERT leaves only this helper, not the calling test.
        const auto* f = einstellungsfeld(name);
        ASSERT_NE(f, nullptr) << name;
        const auto l = angezeigteEintraege(*f);
        const auto it = std::find(l.begin(), l.end(), eintrag);
        ASSERT_NE(it, l.end()) << eintrag;
        waehleEintrag(test::teile(s).einst, *f, static_cast<int>(it - l.begin()));
        EXPECT_TRUE(s.wertGeaendert(name));
    }
    // Text fields are applied when the field is left, not on each change, hence feldVerlassen here
    // and wertGeaendert in the other two helpers. The name must belong to a field, as the pointer
    // is used unchecked.
    void tippe(Steuer name, const std::string& text) {
        setzeFeldwert(test::teile(s).einst, *einstellungsfeld(name), text);
        EXPECT_TRUE(s.feldVerlassen(name));
    }
    void kreuze(Steuer name, bool an) {
        setzeFeldwert(test::teile(s).einst, *einstellungsfeld(name), an ? "1" : "0");
        EXPECT_TRUE(s.wertGeaendert(name));
    }

    // The order of these members matters: the program takes the folder, loop, clock and dialogs in
    // its constructor, so they must be built before it and destroyed after it.
    Tempordner ordner{"sudlino-seiten"};
    SimSchleife schleife;
    SimUhr uhr;
    Listendialoge dialoge;
    Sudlino s;
};

TEST_F(Seiten, FensterskalierungSetztDieGroesseUndWeistUnerlaubtesZurueck) {
    int meldungen = 0;
    test::teile(s).seiten.fenstergroesse.geaendert = [&] { ++meldungen; };
    tippe(Steuer::Edit95, "1.6");
    // The reference size is 985 × 663: 985 · 1.6 = 1576 and 663 · 1.6 = 1060.8, rounded to 1061.
    // The contents factor is relative to the size before, here the reference size.
    EXPECT_EQ(test::teile(s).seiten.fenstergroesse.breite, 1576);
    EXPECT_EQ(test::teile(s).seiten.fenstergroesse.hoehe, 1061);
    EXPECT_DOUBLE_EQ(test::teile(s).seiten.fenstergroesse.inhaltsfaktor, 1.6);
    EXPECT_EQ(dialoge.anzahl("Unerlaubte Eingabe!"), 0);
    EXPECT_EQ(meldungen, 1);

    // Back to 1 from 1576: the contents scale by round(985/1576·100)/100.
    tippe(Steuer::Edit95, "1.0");
    // The quotient is exactly 62.5 percent, and the expected value takes the half down to 62.
    // std::round would give 0.63, so the choice of rounding function matters here.
    EXPECT_DOUBLE_EQ(test::teile(s).seiten.fenstergroesse.inhaltsfaktor, 0.62);
    EXPECT_EQ(test::teile(s).seiten.fenstergroesse.breite, 985);

    // One value above the range, one below it, one that is no number and one with a decimal comma;
    // each must fall back to "1.0" with one message.
    for (const char* falsch : {"1.65", "0.5", "abc", "1,2"}) {
        // The window is enlarged again before each case, so a width of 985 afterwards proves the
        // fallback and is not left over from the case before.
        tippe(Steuer::Edit95, "1.6");
        dialoge.gezeigt.clear();
        tippe(Steuer::Edit95, falsch);
        EXPECT_EQ(test::teile(s).einst.wert(EZ::Fensterskalierungsfaktor), "1.0") << falsch;
        EXPECT_EQ(dialoge.anzahl("Unerlaubte Eingabe!"), 1) << falsch;
        EXPECT_EQ(test::teile(s).seiten.fenstergroesse.breite, 985) << falsch;
        EXPECT_EQ(test::teile(s).seiten.fenstergroesse.hoehe, 663) << falsch;
    }
    ASSERT_FALSE(dialoge.gezeigt.empty());
    // The message is placed relative to the window's corner at 20, 20, so it moves along with the
    // window.
    EXPECT_EQ(dialoge.gezeigt.back().platz.links, 20 + 350);
    EXPECT_EQ(dialoge.gezeigt.back().platz.oben, 20 + 250);

    // The bounds themselves are allowed.
    tippe(Steuer::Edit95, "0.6");
    // 985 · 0.6 = 591 exactly, and 663 · 0.6 = 397.8 is rounded to 398.
    EXPECT_EQ(test::teile(s).seiten.fenstergroesse.breite, 591);
    EXPECT_EQ(test::teile(s).seiten.fenstergroesse.hoehe, 398);
}

// At 1.6 the window (1576 × 1061) does not fit 1920 × 1040 beside a panel: 1.5 does.
TEST_F(Seiten, FensterskalierungPasstSichDemBildschirmAn) {
    auto& seiten = test::teile(s).seiten;
    // Each case gives the screen, the chosen scale and the scale that takes effect. On 1366 × 728
    // even 1.1 would need a height of 663 · 1.1 = 729, one pixel too many, so 1.0 remains.
    const struct {
        int breite, hoehe;
        const char* skala;
        double wirksam;
    } faelle[] = {
        {1920, 1040, "1.6", 1.5}, {1920, 1200, "1.6", 1.6}, {1366, 728, "1.3", 1.0},
        {800, 600, "1.0", 1.0},  // below the reference size the window stays as it is
        {0, 0, "1.6", 1.6},      // screen not known
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::to_string(f.breite) + "x" + std::to_string(f.hoehe) + " " + f.skala);
        // The setting is only stored here; the size is worked out by the call to bildschirmSetzen
        // that follows, so the order counts.
        test::teile(s).einst.setzeWert(EZ::Fensterskalierungsfaktor, f.skala);
        seiten.bildschirmSetzen(f.breite, f.hoehe);
        EXPECT_DOUBLE_EQ(seiten.wirksameSkala(), f.wirksam);
        EXPECT_EQ(seiten.fenstergroesse.breite, static_cast<int>(std::lround(985 * f.wirksam)));
        // Cases at 1.0 are left out because the window is never shrunk to fit: on 800 × 600 it
        // keeps 985 × 663 and is larger than the screen.
        if (f.breite > 0 && f.wirksam > 1.0) {
            EXPECT_LE(seiten.fenstergroesse.hoehe, f.hoehe);
        }
        // The setting stays the brewer's choice, for a larger screen.
        EXPECT_EQ(test::teile(s).einst.wert(EZ::Fensterskalierungsfaktor), f.skala);
    }
}

TEST_F(Seiten, FensterskalierungLaeuftBeimLesenDerEinstellungen) {
    // A value read from the file comes in through anwenden and passes the same check as a typed
    // one: 985 · 1.2 = 1182.
    ASSERT_TRUE(test::teile(s).einst.anwenden(EZ::Fensterskalierungsfaktor, "1.2"));
    EXPECT_EQ(test::teile(s).seiten.fenstergroesse.breite, 1182);
    // The call still reports success for a refused value: the line was handled, by storing "1.0"
    // and showing the message.
    ASSERT_TRUE(test::teile(s).einst.anwenden(EZ::Fensterskalierungsfaktor, "2.0"));
    EXPECT_EQ(test::teile(s).einst.wert(EZ::Fensterskalierungsfaktor), "1.0");
    EXPECT_EQ(dialoge.anzahl("Unerlaubte Eingabe!"), 1);
}

TEST_F(Seiten, FensterfarbeNachEintrag) {
    const std::pair<const char*, Farbe> faelle[] = {
        {"rot", Farbe::rgb(255, 140, 140)},  {"grün", Farbe::rgb(192, 220, 192)},
        {"blau", Farbe::rgb(166, 202, 240)}, {"weiß", Farbe::hervorhebung()},
        {"grau", Farbe::schaltflaeche()},
    };
    for (const auto& [eintrag, farbe] : faelle) {
        waehle(Steuer::ComboBox54, eintrag);
        EXPECT_EQ(test::teile(s).anzeige.zustand(Steuer::Hauptfenster).farbe, farbe) << eintrag;
    }
    waehle(Steuer::ComboBox54, "rot");
    // Index -1 means that no entry is chosen. Red is set beforehand so that the change to the
    // button face colour is visible.
    waehleEintrag(test::teile(s).einst, *einstellungsfeld(Steuer::ComboBox54), -1);
    s.wertGeaendert("ComboBox54");
    EXPECT_EQ(test::teile(s).anzeige.zustand(Steuer::Hauptfenster).farbe, Farbe::schaltflaeche());
}

TEST_F(Seiten, FenstertitelMitKesselUndRezept) {
    setzeFeldwert(test::teile(s).einst, *einstellungsfeld(Steuer::Edit1), "Sud 2");
    test::teile(s).titel.setzeRezeptname("Pils");
    // Applying the kettle name rebuilds the whole title, so this call also brings in the recipe
    // name set just above.
    s.wertGeaendert("Edit1");
    EXPECT_EQ(test::teile(s).anzeige.text(Steuer::Hauptfenster), "Sudlino V 1.64 - Sud 2 - Pils");
    test::teile(s).titel.setzeRezeptname("noname");
    s.wertGeaendert("Edit1");
    EXPECT_EQ(test::teile(s).anzeige.text(Steuer::Hauptfenster), "Sudlino V 1.64 - Sud 2");
}

// The fields keep the factory's Windows paths; the hint names the file that runs here.
TEST_F(Seiten, BatchfelderNennenDieDateiDieWirklichLaeuft) {
    // A lambda and not a stored string, because the hint is rebuilt each time the field is left.
    const auto hinweis = [&] { return test::teile(s).anzeige.zustand(Steuer::Edit54).hinweis; };
    const std::string werk = "C:\\Sudlino\\Batch\\Heizung-Ein.bat";
    std::filesystem::create_directories(ordner / "Batch");
    // Only the shell script is created, not the batch file, so the Windows path in the field has
    // to lead to the script of the same name in the program's own folder.
    schreibeRoh(ordner / "Batch" / "Heizung-Ein.sh", "#!/bin/sh\n");
    tippe(Steuer::Edit54, werk);
    // The setting keeps the path exactly as typed; only the hint shows the translated one.
    EXPECT_EQ(test::teile(s).einst.wert(EZ::BatchHeizungEin), werk);
    EXPECT_TRUE(hinweis().starts_with("Pfad und Datei-Name der verwendeten Batch-Datei")) << hinweis();
    EXPECT_TRUE(hinweis().ends_with("\r\nAusgeführt wird: " + (ordner / "Batch" / "Heizung-Ein.sh").string()))
        << hinweis();
    // A relative path is taken from the program's folder and its backslash becomes a separator.
    // The file was not created, yet the hint still names it.
    tippe(Steuer::Edit54, "Batch\\eigen.sh");
    EXPECT_TRUE(hinweis().ends_with("Ausgeführt wird: " + (ordner / "Batch" / "eigen.sh").string())) << hinweis();
}

TEST_F(Seiten, RelaisverwendungBenenntDenDrittenAusgang) {
    const auto* f = einstellungsfeld(Steuer::ComboBox28);
    EXPECT_EQ(angezeigteEintraege(*f),
              (std::vector<std::string>{"Heizung, Rührwerk, Kühlung, Alarm", "Heizung, Rührwerk, Pumpe, Alarm"}));
    EXPECT_EQ(angezeigterIndex(test::teile(s).einst, *f), 0);
    // The entry shown lists all four outputs, but only the third one's name is stored, so the
    // index has to be found again from "Pumpe".
    waehle(Steuer::ComboBox28, "Heizung, Rührwerk, Pumpe, Alarm");
    EXPECT_EQ(test::teile(s).einst.wert(EZ::Relais4), "Pumpe");
    EXPECT_EQ(test::teile(s).einst.kopie().relais4, "Pumpe");
    EXPECT_EQ(test::teile(s).anzeige.text(Steuer::Button10), "Pumpe Ein");
    EXPECT_EQ(test::teile(s).anzeige.bild(Steuer::Image4), "Graphics\\Pumpe-Aus.bmp");
    const auto& anzeige = test::teile(s).anzeige;
    // Each place that names the third output must change together. The chart series name is padded
    // with spaces to 12 characters, for both names.
    for (const auto& [steuer, text] : std::map<Steuer, std::string>{{Steuer::Label69, "Pumpe Ein:"},
                                                                   {Steuer::Label70, "Pumpe Aus:"},
                                                                   {Steuer::Label78, "Pumpe Relais:"},
                                                                   {Steuer::Label83, "Pumpe Relais:"},
                                                                   {Steuer::CheckBox48, "Pumpe"},
                                                                   {Steuer::Series5, "Pumpe       "}})
        EXPECT_EQ(anzeige.text(steuer), text) << steuer;
    EXPECT_EQ(angezeigterIndex(test::teile(s).einst, *f), 1);

    // Back to cooling while the output is on by hand: picture and button follow its state.
    ASSERT_TRUE(s.klick(Steuer::Button10));
    waehle(Steuer::ComboBox28, "Heizung, Rührwerk, Kühlung, Alarm");
    // Button and picture read opposite on purpose: the button names what the next click does, the
    // picture shows the present state.
    EXPECT_EQ(anzeige.text(Steuer::Button10), "Kühlung Aus");
    EXPECT_EQ(anzeige.bild(Steuer::Image4), "Graphics\\Kühlung-Ein.bmp");
    EXPECT_EQ(anzeige.text(Steuer::Series5), "Kühlung     ");
}

TEST_F(Seiten, RaststartStandardZeigtTexteUndHaeltZahlen) {
    const auto* f = einstellungsfeld(Steuer::ComboBox31);
    EXPECT_EQ(angezeigteEintraege(*f), (std::vector<std::string>{"Bei Rasttemperaturüberschreitung",
                                                                 "Temperaturunabhängig",
                                                                 "Bei Rasttemperaturunterschreitung"}));
    // Stored number and place in the list differ: "1" is shown first and "0" second. Code that
    // stored the index would swap these two modes.
    const std::pair<const char*, int> faelle[] = {{"1", 0}, {"0", 1}, {"2", 2}};
    for (const auto& [wert, index] : faelle) {
        test::teile(s).einst.setzeWert(EZ::RastbeginnStandard, wert);
        EXPECT_EQ(angezeigterIndex(test::teile(s).einst, *f), index);
        // Choosing the entry just shown must write back the same number, which checks the mapping
        // in both directions.
        waehleEintrag(test::teile(s).einst, *f, index);
        EXPECT_EQ(test::teile(s).einst.wert(EZ::RastbeginnStandard), wert);
    }
}

TEST_F(Seiten, ZeiteinheitenSetzenDieLabels) {
    waehle(Steuer::ComboBox30, "Stunden");
    // These labels belong to the rest times; the stirrer has a unit of its own, so Label37 below
    // must not follow.
    for (const Steuer l : {Steuer::Label4, Steuer::Label6, Steuer::Label22, Steuer::Label26, Steuer::Label35, Steuer::Label60})
        EXPECT_EQ(test::teile(s).anzeige.text(l), "std.") << l;
    // A change of the unit also leaves the totals button at the text for the single rest.
    EXPECT_EQ(test::teile(s).anzeige.text(Steuer::Button31), "Gesamtrast");
    EXPECT_NE(test::teile(s).anzeige.text(Steuer::Label37), "std.");
    waehle(Steuer::ComboBox30, "Minuten");
    EXPECT_EQ(test::teile(s).anzeige.text(Steuer::Label12), "min.");

    const std::pair<const char*, const char*> ruehr[] = {{"Stunden", "std."}, {"Minuten", "min."}, {"Sekunden", "sek."}};
    for (const auto& [wahl, einheit] : ruehr) {
        waehle(Steuer::ComboBox32, wahl);
        for (const Steuer l : {Steuer::Label37, Steuer::Label46, Steuer::Label125}) EXPECT_EQ(test::teile(s).anzeige.text(l), einheit) << l;
    }
    // The reverse direction: after three changes of the stirrer unit the rest labels still show
    // the minutes chosen earlier.
    EXPECT_EQ(test::teile(s).anzeige.text(Steuer::Label4), "min.");
}

TEST_F(Seiten, HysteresenErreichenDieArbeitskopien) {
    waehle(Steuer::ComboBox26, "0.5");
    waehle(Steuer::ComboBox29, "1.5");
    // The control code reads numbers from this working copy and not the setting's text, so
    // applying a field has to convert and copy the value.
    EXPECT_DOUBLE_EQ(test::teile(s).einst.kopie().heizungshysterese, 0.5);
    EXPECT_DOUBLE_EQ(test::teile(s).einst.kopie().kuehlungshysterese, 1.5);
}

TEST_F(Seiten, RuehrwerkoptionenSchliessenSichAus) {
    kreuze(Steuer::CheckBox42, true);
    // Switching one option on clears the other, so both can be off but not both on. The last one
    // chosen wins.
    kreuze(Steuer::CheckBox43, true);
    EXPECT_FALSE(test::teile(s).einst.flag(EZ::RuehrwerkKoppeln));
    EXPECT_TRUE(test::teile(s).einst.flag(EZ::RuehrwerkDurchgehend));
    kreuze(Steuer::CheckBox42, true);
    EXPECT_FALSE(test::teile(s).einst.flag(EZ::RuehrwerkDurchgehend));
    // Switching off changes nothing else.
    kreuze(Steuer::CheckBox42, false);
    EXPECT_FALSE(test::teile(s).einst.flag(EZ::RuehrwerkDurchgehend));
    // Durchgehend is switched on and off again to show that switching off does not bring the other
    // option back.
    kreuze(Steuer::CheckBox43, true);
    kreuze(Steuer::CheckBox43, false);
    EXPECT_FALSE(test::teile(s).einst.flag(EZ::RuehrwerkKoppeln));
}

TEST_F(Seiten, ZusatzfunktionenUndFunktionspanel) {
    kreuze(Steuer::CheckBox31, true);
    EXPECT_TRUE(test::teile(s).anzeige.sichtbar(Steuer::BitBtn65));
    s.klick("BitBtn65");
    EXPECT_TRUE(test::teile(s).anzeige.sichtbar(Steuer::Panel14));
    // Opening the panel swaps the two buttons: the one that opens it disappears and the one that
    // closes it appears.
    EXPECT_FALSE(test::teile(s).anzeige.sichtbar(Steuer::BitBtn65));
    EXPECT_TRUE(test::teile(s).anzeige.sichtbar(Steuer::BitBtn66));
    // Switching the add-on functions off leaves an open panel open.
    kreuze(Steuer::CheckBox31, false);
    EXPECT_TRUE(test::teile(s).anzeige.sichtbar(Steuer::Panel14));
    s.klick("BitBtn66");
    EXPECT_FALSE(test::teile(s).anzeige.sichtbar(Steuer::Panel14));
    EXPECT_FALSE(test::teile(s).anzeige.sichtbar(Steuer::BitBtn66));
    // Closing brings the open button back even though the add-on functions were switched off
    // meanwhile; it goes only when the flag is applied again below.
    EXPECT_TRUE(test::teile(s).anzeige.sichtbar(Steuer::BitBtn65));
    // Reading the flag shows or hides the open button as well.
    ASSERT_TRUE(test::teile(s).einst.anwenden(EZ::ArduinoZusatzfunktionen, "0"));
    EXPECT_FALSE(test::teile(s).anzeige.sichtbar(Steuer::BitBtn65));
}

TEST_F(Seiten, PulsstufenBleibenSteigend) {
    // One entry typed into a stage's field, the value that must be stored and the number of
    // messages expected.
    struct Fall {
        Steuer feld;
        const char* eingabe;
        const char* ergebnis;
        int hinweise;
    };
    const Fall faelle[] = {
        {Steuer::Edit83, "75", "35", 1},   // above its upper neighbour 70: midpoint of 0 and 70
        {Steuer::Edit83, "65", "65", 0},   // between 0 and 70
        {Steuer::Edit83, "abc", "35", 1},  // "fail" becomes the midpoint without a second notice
        {Steuer::Edit83, "", "0", 0},      // empty counts as 0
        {Steuer::Edit83, "100", "35", 1},  // outside 0 … 99
        {Steuer::Edit84, "55", "70", 1},   // below its lower neighbour 60: midpoint of 60 and 80
        {Steuer::Edit86, "99", "99", 0},   // the top stage is framed by 100
        {Steuer::Edit86, "79", "90", 1},   // midpoint of 80 and 100
        {Steuer::Edit85, "85", "85", 0},
    };
    for (const auto& f : faelle) {
        // All four stages go back to 60, 70, 80 and 90 before each case, because the limits and
        // the midpoint depend on the neighbours and one result would shift the next case.
        for (int k = 0; k < 4; ++k) test::teile(s).einst.setzeWert(EZ::Pulstemperaturen[k], std::to_string(60 + 10 * k));
        dialoge.gezeigt.clear();
        tippe(f.feld, f.eingabe);
        // The field description leads from the control to its settings line, so the table needs to
        // name only the control.
        EXPECT_EQ(test::teile(s).einst.wert(einstellungsfeld(f.feld)->zeile), f.ergebnis) << f.feld << " " << f.eingabe;
        EXPECT_EQ(dialoge.anzahl("Unerlaubte Eingabe!"), f.hinweise) << f.feld << " " << f.eingabe;
    }
}

TEST_F(Seiten, ExpertenseiteWarnt) {
    // An ordinary page is opened first to show that the warning belongs to the expert page and not
    // to every page change.
    s.seitenwechsel("Optik");
    EXPECT_TRUE(dialoge.gezeigt.empty());
    s.seitenwechsel("Erweiterte Parameter");
    ASSERT_EQ(dialoge.gezeigt.size(), 1u);
    const Meldung& m = dialoge.gezeigt.front();
    EXPECT_EQ(m.text, "    Im normalen Maischeprozeß sind hier keine Änderungen erforderlich!!!    ");
    EXPECT_EQ(m.platz.links, 20 + 30);
    EXPECT_EQ(m.platz.oben, 20 + 90);
}

TEST_F(Seiten, FunktionsnamenErreichenAlleDreissigListen) {
    // Three rests get chosen functions, one in each kind of list, including the last entry 10, to
    // show that renaming leaves the stored numbers alone.
    test::teile(s).plan[2].ZF_RA = 3;
    test::teile(s).plan[7].ZF_RE = 3;
    test::teile(s).plan[1].ZF_HA = 10;
    test::teile(s).fenster = {100, 40};
    test::teile(s).einst.setzeWert(EZ::Fensterskalierungsfaktor, "1.2");
    int gemeldet = 0;
    test::teile(s).seiten.funktionsdialog.geaendert = [&] { ++gemeldet; };

    s.klick("BitBtn67");
    const auto& d = test::teile(s).seiten.funktionsdialog;
    EXPECT_TRUE(d.sichtbar);
    // The main window is disabled while the dialog is open, which makes the dialog modal; both
    // ways of closing it must enable the window again.
    EXPECT_FALSE(test::teile(s).anzeige.aktiv(Steuer::Hauptfenster));
    // The dialog opens 250 to the right of and 150 below the window's corner: 100 + 250 = 350 and
    // 40 + 150 = 190. Its size follows the scale, 500 × 250 at 1.0 becoming 600 × 300 at 1.2.
    EXPECT_EQ(d.links, 350);
    EXPECT_EQ(d.oben, 190);
    EXPECT_EQ(d.breite, 600);
    EXPECT_EQ(d.hoehe, 300);
    EXPECT_DOUBLE_EQ(d.inhaltsfaktor, 1.2);
    EXPECT_EQ(d.felder[2], "Funktion 3");

    // A copy is edited, since d only gives a read-only view of the dialog; the new names take
    // effect when they are handed to FunktionsdialogOk.
    auto felder = d.felder;
    felder[2] = "Pumpe Läuterbottich";
    test::teile(s).seiten.FunktionsdialogOk(felder);
    EXPECT_FALSE(d.sichtbar);
    EXPECT_TRUE(test::teile(s).anzeige.aktiv(Steuer::Hauptfenster));
    // One call for opening and one for closing.
    EXPECT_EQ(gemeldet, 2);
    const auto liste = zusatzfunktionsliste(test::teile(s).einst);
    // Ten functions plus "keine Funktion" at entry 0, so field index 2 appears as entry 3.
    ASSERT_EQ(liste.size(), 11u);
    EXPECT_EQ(liste[0], "keine Funktion");
    EXPECT_EQ(liste[3], "Pumpe Läuterbottich");
    EXPECT_EQ(liste[4], "Funktion 4");
    // The file is written from these lines; the rests keep their entry numbers.
    EXPECT_EQ(test::teile(s).einst.dateiwert(EZ::Funktionsbeschreibungen[2]), "Pumpe€€€Läuterbottich");
    EXPECT_EQ(test::teile(s).plan[2].ZF_RA, 3);
    EXPECT_EQ(test::teile(s).plan[7].ZF_RE, 3);
    EXPECT_EQ(test::teile(s).plan[1].ZF_HA, 10);

    // Shown again at the new size: the contents scale relative to it; Abort changes nothing.
    s.klick("BitBtn67");
    // The dialog already has the size for 1.2 from the first time, so scaling its contents by 1.2
    // again would enlarge them twice.
    EXPECT_DOUBLE_EQ(d.inhaltsfaktor, 1.0);
    auto verworfen = d.felder;
    test::teile(s).seiten.FunktionsdialogSchliessen();
    EXPECT_EQ(zusatzfunktionsliste(test::teile(s).einst)[3], "Pumpe Läuterbottich");
    EXPECT_TRUE(test::teile(s).anzeige.aktiv(Steuer::Hauptfenster));
    EXPECT_EQ(verworfen[2], "Pumpe Läuterbottich");
}

// Every line but 1 (fixed) and 67 … 76 (entries of the function lists) has exactly one
// control, of the kind its value needs; so has every extra setting.
TEST(Einstellungsfelder, JedeZeileMitSteuerelementHatEinFeld) {
    std::map<int, int> felder;
    // Fields are counted per settings line. A line without a field reads as 0 through operator[],
    // so missing and doubled fields both show up below.
    for (const auto& f : einstellungsfelder()) ++felder[f.zeile];
    int mitFeld = 0;
    std::vector<Einstellungszeile> alle = einstellungstabelle();
    alle.insert(alle.end(), zusatztabelle().begin(), zusatztabelle().end());
    for (const auto& z : alle) {
        // The fixed line and the ten function names are edited elsewhere or not at all, so they
        // must have no field of their own.
        const bool eigenes = z.zeile != EZ::Installationsverzeichnis &&
                             std::ranges::find(EZ::Funktionsbeschreibungen, z.zeile) == EZ::Funktionsbeschreibungen.end();
        EXPECT_EQ(felder[z.zeile], eigenes ? 1 : 0) << z.zeile;
        if (!eigenes) continue;
        const auto it = std::find_if(einstellungsfelder().begin(), einstellungsfelder().end(),
                                     [&](const Einstellungsfeld& f) { return f.zeile == z.zeile; });
        ASSERT_NE(it, einstellungsfelder().end()) << z.zeile;
        const Einstellungsfeld* f = &*it;
        // The pointers are compared, not the contents: a lookup by name must return this very
        // element, which would fail if two fields shared a name.
        EXPECT_EQ(einstellungsfeld(f->name), f);
        ++mitFeld;
        // Kinds follow the table.
        switch (z.art) {
            case Einstellungsart::FlagFrueh:
            case Einstellungsart::Flag: EXPECT_EQ(f->art, Feldart::Kaestchen) << z.zeile; break;
            case Einstellungsart::Auswahl: EXPECT_EQ(f->art, Feldart::Auswahl) << z.zeile; break;
            case Einstellungsart::EditierbareAuswahl: EXPECT_EQ(f->art, Feldart::EditierbareAuswahl) << z.zeile; break;
            // The broker's password is a text line (kept protected by its module) shown masked.
            case Einstellungsart::Text:
                EXPECT_EQ(f->art, z.zeile == EZ::MqttPasswort ? Feldart::Passwortfeld : Feldart::Feld) << z.zeile;
                break;
            case Einstellungsart::Passwort: EXPECT_EQ(f->art, Feldart::Passwortfeld) << z.zeile; break;
            case Einstellungsart::Position: EXPECT_EQ(f->art, Feldart::Schieber) << z.zeile; break;
            // A fixed value never has a control, so reaching this case means the table and the
            // exception above disagree.
            case Einstellungsart::Fest: ADD_FAILURE() << z.zeile; break;
        }
        // Every initial choice is one of the entries shown.
        if (f->art == Feldart::Auswahl && !z.initial.empty()) {
            // A fresh settings object holds the initial values, and an index of -1 would mean that
            // the list opens with nothing selected.
            Einstellungen e;
            EXPECT_GE(angezeigterIndex(e, *f), 0) << z.zeile;
        }
    }
    // 114 of the 125 lines, 5 plug settings, the heartbeat, 7 of the PID mode, 9 of remote access, 11 of MQTT
    EXPECT_EQ(mitFeld, 147);
    // With one field for each of these 147 lines, the equal size proves that no field points to a
    // line outside the two tables.
    EXPECT_EQ(einstellungsfelder().size(), 147u);
    EXPECT_TRUE(istZusatzfunktionsliste(Steuer::ZF_RE10));
    EXPECT_TRUE(istZusatzfunktionsliste(Steuer::ZF_HA1));
    EXPECT_FALSE(istZusatzfunktionsliste(Steuer::Edit21));
}

}  // namespace
}  // namespace sudlino

namespace sudlino {
namespace {

// "Raststart Standard": chosen on the page or read from line 48, it sets every rest's
// start mode with its picture and brings the totals back to "Gesamtrast".
TEST_F(Seiten, RaststartStandardSetztAlleRasten) {
    // The button is set to the other text first, so that the return to "Gesamtrast" is visible.
    test::teile(s).anzeige.setzeText(Steuer::Button31, "Gesamtprozeß");
    waehle(Steuer::ComboBox31, "Bei Rasttemperaturunterschreitung");
    // Rests are numbered from 1 up to and including Anzahl.
    for (int n = 1; n <= Rastplan::Anzahl; ++n) {
        EXPECT_EQ(test::teile(s).plan[n].RastTyp, RastTyp::Unter) << n;
        EXPECT_EQ(test::teile(s).anzeige.bild(zeile(Reihe::RastTypBtn, n)), "Graphics\\Eis.bmp");
    }
    EXPECT_EQ(test::teile(s).anzeige.text(Steuer::Button31), "Gesamtrast");

    // These values take the path of the settings file. An unknown number such as "7" is treated
    // like "0", so a damaged line still gives a usable start mode.
    const std::pair<const char*, std::string_view> gelesen[] = {
        {"1", RastTyp::Ueber}, {"0", RastTyp::Unabhaengig}, {"7", RastTyp::Unabhaengig}};
    for (const auto& [wert, typ] : gelesen) {
        ASSERT_TRUE(test::teile(s).einst.anwenden(EZ::RastbeginnStandard, wert));
        EXPECT_EQ(test::teile(s).plan[4].RastTyp, typ) << wert;
    }
    // The last value applied was "7", so the clock picture shows that the fallback reaches the
    // display as well as the plan.
    EXPECT_EQ(test::teile(s).anzeige.bild(Steuer::RastTypBtn4), "Graphics\\Uhr.bmp");
}

}  // namespace
}  // namespace sudlino
