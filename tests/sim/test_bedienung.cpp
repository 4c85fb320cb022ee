// The dry run works every control by name: clicks, typing and choices as the window
// passes them on, watched controls in every state line, file dialogs from a list; other
// windows and pseudo-names once they register.
#include <gtest/gtest.h>

#include <filesystem>
#include <tuple>
#include <limits>

#include "base/simschleife.h"
#include "base/uhr.h"
#include "gemeinsam/listendialoge.h"
#include "gemeinsam/tempordner.h"
#include "persist/rezeptdatei.h"
#include "sim/jsonzeile.h"
#include "sim/simfenster.h"
#include "sim/simlauf.h"
#include "sim/skriptdialoge.h"
#include "sim/spur.h"

using namespace simtest;
namespace fs = std::filesystem;

namespace {

int64_t t(const std::string& zeile) { return std::stoll(feld(zeile, "t")); }

// The watched object of a control in the state line of second s.
std::string beobachtet(const Ergebnis& e, int64_t s, std::string_view name) {
    // The control is looked up inside the Steuerelemente object, so a field of the same name
    // elsewhere in the line cannot match. The result is empty when second s has no state line or
    // the control was not watched.
    for (const auto& z : spurzeilen(e))
        if (t(z) == s) return feld(feld(z, "Steuerelemente"), name);
    return {};
}

// A field whose value is an empty text still counts, because feld returns its two quotes.
std::vector<std::string> zeilenMit(const Ergebnis& e, std::string_view feldname) {
    std::vector<std::string> z;
    for (const auto& l : e.zeilen)
        if (!feld(l, feldname).empty()) z.push_back(l);
    return z;
}

// Each rest is named after its first number, so a test can tell where it has moved: after an
// insertion at the top, Rast1name stands in row 2.
fs::path dreiRasten(const Ordner& o) {
    return rezept(o, {{45, 20}, {62, 30}, {72, 20}}, [](sudlino::Rastplan& p) {
        for (int n = 1; n <= 3; ++n) p[n].RastName = "Rast" + std::to_string(n) + "name";
    });
}

// Follows one recipe through insertion, typing, deletion, start modes and the add-on functions.
// Actions of the same second depend on their order: in second 3 the deletion moves Rast2name up
// into row 2, and the click on Rastwahl2 then clears the check mark of that rest. In second 4 the
// choice brings Uhr.bmp before the click turns rest 3 back to Feuer.bmp.
TEST(SimBedienung, BearbeitetDieRasttabelleWieImFenster) {
    Ordner o;
    const auto e = simuliere(
        {"--rezept", dreiRasten(o).string(), "--setze", "Arduino-Zusatzfunktionen=1", "--dauer", "6",
         "--beobachte", "Rastname1,Rastname2,Solltempwahl1,Solldauerwahl1,Rastwahl2,RastTypBtn2,RastTypBtn3,ZF_HA1,Panel14,Gauge1",
         "--aktion", "1:S:klick:PlusBtn1",                           // a new rest 1, the others one down
         "--aktion", "2:S:text:Solltempwahl1=0042",                  // plain form, no notice
         "--aktion", "2:S:text:Solldauerwahl1=10000",                // replaced, with the notice
         "--aktion", "3:S:klick:XBtn2",                              // asks, then rest 2 (the old 1) goes
         "--aktion", "3:S:klick:Rastwahl2",                          // toggles the check box
         "--aktion", "4:S:wahl:ComboBox31=Temperaturunabhängig",    // every start mode
         "--aktion", "4:S:klick:RastTypBtn3",                        // then one rest's own
         "--aktion", "5:S:klick:BitBtn65",                           // opens the add-on functions
         "--aktion", "5:S:wahl:ZF_HA1=Funktion 3"});
    ASSERT_EQ(e.code, 0) << e.fehler;
    // An action in the middle of second s shows in the state line of s + 1.
    const std::tuple<int64_t, const char*, const char*> soll[] = {
        {0, "Rastname1", R"({"Text":"Rast1name","sichtbar":true,"aktiv":true})"},
        {0, "Gauge1", R"({"sichtbar":true,"aktiv":true,"Wert":0})"},
        {2, "Rastname1", R"({"Text":"neue Rast","sichtbar":true,"aktiv":true})"},
        {2, "Rastname2", R"({"Text":"Rast1name","sichtbar":true,"aktiv":true})"},
        {2, "Solltempwahl1", R"({"Text":"20","sichtbar":true,"aktiv":true})"},
        {3, "Solltempwahl1", R"({"Text":"42","sichtbar":true,"aktiv":true})"},
        {3, "Solldauerwahl1", R"({"Text":"60","sichtbar":true,"aktiv":true})"},
        {3, "Rastwahl2", R"({"Text":"Rast 2","sichtbar":true,"aktiv":true,"Haken":true})"},
        {4, "Rastname2", R"({"Text":"Rast2name","sichtbar":true,"aktiv":true})"},
        {4, "Rastwahl2", R"({"Text":"Rast 2","sichtbar":true,"aktiv":true,"Haken":false})"},
        {4, "RastTypBtn2", R"({"Text":"","sichtbar":true,"aktiv":true,"Bild":"Graphics\\Feuer.bmp"})"},
        {5, "RastTypBtn2", R"({"Text":"","sichtbar":true,"aktiv":true,"Bild":"Graphics\\Uhr.bmp"})"},
        {5, "RastTypBtn3", R"({"Text":"","sichtbar":true,"aktiv":true,"Bild":"Graphics\\Feuer.bmp"})"},
        {5, "ZF_HA1", R"({"Text":"keine Funktion","sichtbar":false,"aktiv":true})"},
        {6, "ZF_HA1", R"({"Text":"Funktion 3","sichtbar":true,"aktiv":true})"},
        {6, "Panel14", R"({"sichtbar":true,"aktiv":true})"},
    };
    // The raw text is compared, so the order of the fields counts too.
    for (const auto& [s, name, objekt] : soll) EXPECT_EQ(beobachtet(e, s, name), objekt) << s << " " << name;

    const auto dialoge = zeilenMit(e, "Dialog");
    // 0042 becomes 42 without a dialog, while 10000 brings the notice and becomes 60. No --antwort
    // is given for the question, and the deletion still goes through, as row 2 shows in second 4.
    ASSERT_EQ(dialoge.size(), 2u);
    EXPECT_EQ(t(dialoge[0]), 2);
    EXPECT_EQ(feld(dialoge[0], "Text"), "\"Unerlaubte Eingabe!\"");
    EXPECT_EQ(feld(dialoge[0], "Dialog"), "\"Hinweis\"");
    EXPECT_EQ(t(dialoge[1]), 3);
    EXPECT_EQ(feld(dialoge[1], "Text"), "\"Rast wirklich löschen?\"");
    // A refused action writes a line with the field Aktion, so an empty list means that all the
    // actions were carried out.
    EXPECT_TRUE(zeilenMit(e, "Aktion").empty());
}

// The independent start mode of every rest, then one click on rest 3: its picture cycles on.
TEST(SimBedienung, RaststartStandardUndEinzelnerTyp) {
    const auto e = simuliere({"--dauer", "2", "--beobachte", "RastTypBtn1,RastTypBtn3", "--aktion",
                              "0:S:wahl:ComboBox31=Temperaturunabhängig", "--aktion", "1:S:klick:RastTypBtn3"});
    ASSERT_EQ(e.code, 0) << e.fehler;
    EXPECT_NE(beobachtet(e, 1, "RastTypBtn1").find("Uhr.bmp"), std::string::npos);
    EXPECT_NE(beobachtet(e, 1, "RastTypBtn3").find("Uhr.bmp"), std::string::npos);
    // From Uhr.bmp the next picture is Feuer.bmp. Rest 1 keeps Uhr.bmp in the same state line, so
    // the click leaves it alone.
    EXPECT_NE(beobachtet(e, 2, "RastTypBtn3").find("Feuer.bmp"), std::string::npos);
    EXPECT_NE(beobachtet(e, 2, "RastTypBtn1").find("Uhr.bmp"), std::string::npos);
}

// What the brewer cannot reach is not worked: a line says why, and nothing changes.
TEST(SimBedienung, UnerreichbaresWirdNichtBedient) {
    Ordner o;
    const auto datei = rezept(o, {{50, 1}, {60, 1}}, [](sudlino::Rastplan& p) {
        p[1].Brauerruf = true;
        p[1].RastMelde = "Jod-Probe";
    });
    // The same typing is tried twice: in second 5, with the process running, it is refused, and in
    // second 7, after BitBtn2 has paused it, it goes through. BitBtn1 starts the process in second
    // 1 and resumes it in second 8.
    const auto e = simuliere({"--rezept", datei.string(), "--temperatur", "0:20,60:70", "--brauer", "30:ok",
                              "--beobachte", "Solltempwahl1,PlusBtn1", "--aktion", "0:S:klick:Button30",
                              "--aktion", "1:S:klick:BitBtn1", "--aktion", "5:S:klick:PlusBtn1", "--aktion",
                              "5:S:text:Solltempwahl1=55", "--aktion", "6:S:klick:BitBtn2", "--aktion",
                              "7:S:text:Solltempwahl1=55", "--aktion", "8:S:klick:BitBtn1", "--aktion",
                              "115:S:klick:BitBtn2"});
    ASSERT_EQ(e.code, 0) << e.fehler;
    const auto fehler = zeilenMit(e, "Aktion");
    // Eight actions go in and four are refused; the accepted ones in seconds 1, 6, 7 and 8 leave
    // no such line.
    ASSERT_EQ(fehler.size(), 4u) << e.zeilen.size();
    const std::pair<int64_t, const char*> soll[] = {
        {0, R"({"t":0,"Aktion":"klick","Steuerelement":"Button30","Fehler":"Button30 ist verborgen"})"},
        {5, R"({"t":5,"Aktion":"klick","Steuerelement":"PlusBtn1","Fehler":"Panel15 ist verborgen"})"},
        {5, R"({"t":5,"Aktion":"text","Steuerelement":"Solltempwahl1","Fehler":"Panel11 ist gesperrt"})"},
        {115, R"({"t":115,"Aktion":"klick","Steuerelement":"BitBtn2","Fehler":"ein Dialog ist offen"})"},
    };
    for (size_t i = 0; i < std::size(soll); ++i) EXPECT_EQ(fehler[i], soll[i].second);
    // The paused process leaves the fields of the coming rests to the brewer.
    EXPECT_EQ(beobachtet(e, 5, "Solltempwahl1"), R"({"Text":"50","sichtbar":true,"aktiv":false})");
    // The state lines show the effect of the panels: the hidden Panel15 makes PlusBtn1 invisible
    // but leaves it aktiv, while the locked Panel11 leaves Solltempwahl1 visible and turns its
    // aktiv to false.
    EXPECT_EQ(beobachtet(e, 5, "PlusBtn1"), R"({"Text":"","sichtbar":false,"aktiv":true})");
    EXPECT_EQ(beobachtet(e, 8, "Solltempwahl1"), R"({"Text":"55","sichtbar":true,"aktiv":true})");
    const auto ruf = zeilenMit(e, "Knoepfe");
    ASSERT_EQ(ruf.size(), 1u);
    // Ties the refusal in second 115 to this call. --brauer has it answered after 30 seconds, so
    // it must appear between seconds 86 and 114 to be open still at 115.
    EXPECT_LT(t(ruf[0]), 115);
    EXPECT_GT(t(ruf[0]) + 30, 115);
}

// The path list is used up in order: the save in second 1 takes the first entry, the first click
// on BitBtn8 the second, and the next click finds none left and counts as cancelled.
TEST(SimBedienung, DateidialogeNehmenDiePfadeDerReiheNach) {
    Ordner o;
    const fs::path ziel = o.pfad() / "Eigen.rzt";
    const auto e = simuliere({"--rezept", dreiRasten(o).string(), "--dauer", "4", "--datei", ziel.string(),
                              "--datei", ziel.string(), "--beobachte", "Solltempwahl1", "--aktion",
                              "1:S:klick:BitBtn9", "--aktion", "2:S:text:Solltempwahl1=77", "--aktion",
                              "3:S:klick:BitBtn8", "--aktion", "3:S:klick:BitBtn8"});
    ASSERT_EQ(e.code, 0) << e.fehler;
    sudlino::Rastplan gespeichert;
    ASSERT_FALSE(sudlino::RezeptLaden(ziel, gespeichert).RezeptKorrupt);
    // The file was saved in second 1, before 77 was typed in second 2, so it still holds 45. That
    // makes the later load visible.
    EXPECT_EQ(gespeichert[1].Solltemp, "45");

    const auto dialoge = zeilenMit(e, "Dateidialog");
    ASSERT_EQ(dialoge.size(), 3u);
    const std::string filter = R"("Filter":"Rezept-Datei|*.rzt|Alle Dateien|*.*","Ordner":"Rezepte")";
    EXPECT_EQ(dialoge[0], R"({"t":1,"Dateidialog":"speichern",)" + filter + R"(,"Datei":)" +
                              sudlino::jsonText(ziel.string()) + "}");
    EXPECT_EQ(dialoge[1], R"({"t":3,"Dateidialog":"oeffnen",)" + filter + R"(,"Datei":)" +
                              sudlino::jsonText(ziel.string()) + "}");
    EXPECT_EQ(dialoge[2], R"({"t":3,"Dateidialog":"oeffnen",)" + filter + R"(,"Datei":null})");
    EXPECT_EQ(beobachtet(e, 3, "Solltempwahl1"), R"({"Text":"77","sichtbar":true,"aktiv":true})");
    // The load in second 3 brings back 45 in place of 77, and the cancelled dialog after it
    // changes nothing.
    EXPECT_EQ(beobachtet(e, 4, "Solltempwahl1"), R"({"Text":"45","sichtbar":true,"aktiv":true})");
}

// The caller gets the path joined to the current directory, but the report gets the entry as it
// was given, a.rzt. The call after the last entry returns nullopt and is reported too.
TEST(Skriptdateidialoge, RelativZumAktuellenVerzeichnisDannAbgebrochen) {
    std::vector<std::optional<std::string>> gemeldet;
    sudlino::Skriptdateidialoge d({"a.rzt"}, [&](const sudlino::Dateianfrage&, const std::optional<std::string>& x) {
        gemeldet.push_back(x);
    });
    EXPECT_EQ(d.zeige({}), fs::current_path() / "a.rzt");
    EXPECT_EQ(d.zeige({}), std::nullopt);
    EXPECT_EQ(gemeldet, (std::vector<std::optional<std::string>>{"a.rzt", std::nullopt}));
}

// A window of its own and a pseudo-name, registered as a later module does it.
struct Probefenster : sudlino::Bedienfenster {
    bool kennt(std::string_view n) const override { return n == "BitBtn1" || n == "Edit1"; }
    std::optional<std::string> unpassend(sudlino::Handlung h, std::string_view n) const override {
        // Compares two truth values: a click fits BitBtn1, other actions fit Edit1. A click on
        // Edit1 gives true != false and so a reason; a text for Edit1 gives false != false and
        // passes.
        if ((h == sudlino::Handlung::Klick) != (n == "BitBtn1")) return "passt nicht";
        return std::nullopt;
    }
    std::optional<std::string> ausfuehren(sudlino::Handlung, std::string_view n, const std::string& w) override {
        // Records name and value for the test to read back; the nullopt below means that the
        // action succeeded.
        getan += std::string(n) + "=" + w + ";";
        return std::nullopt;
    }
    void beobachten(std::string_view n, sudlino::Zustandsschreiber& aus) const override {
        aus.text("Text", std::string(n) == "Edit1" ? "10" : "Start");
        aus.flag("sichtbar", true);
    }
    std::string getan;
};

TEST(SimBedienung, AndereFensterUndPseudonamen) {
    using namespace sudlino;
    test::Tempordner ordner;
    SimSchleife schleife;
    SimUhr uhr(schleife);
    test::Listendialoge dialoge;
    Sudlino s(schleife, uhr, dialoge, ordner.pfad);
    Simfenster haupt(s);
    Probefenster timer;
    s.trockenlauf().bedienung().fensterEintragen("Probe", timer);
    s.trockenlauf().bedienung().beobachtungEintragen("Probeansicht", [](Zustandsschreiber& aus) {
        aus.ganzzahl("Zeilen", 3);
        aus.ganzzahlen("Einschaltzeiten", {5, 0, 12, 0, 1});
        aus.zahlen("Bereich", {0.5, 1e21});
        aus.zahl("Unendlich", std::numeric_limits<double>::infinity());
    });

    std::string fehler;
    // Names are resolved in the constructor, so windows and pseudo-names must be registered before
    // it runs. Names without a prefix are looked up in haupt.
    const Steuerbeobachtung b({"Probeansicht", "Probe.Edit1", "Rastwahl1"}, s.trockenlauf().bedienung(), haupt, fehler);
    ASSERT_TRUE(fehler.empty()) << fehler;
    std::string aus;
    b.anhaengen(aus);
    // The objects come in the order asked for. Infinity has no JSON number and becomes null.
    EXPECT_EQ(aus, R"({"Probeansicht":{"Zeilen":3,"Einschaltzeiten":[5,0,12,0,1],"Bereich":[0.5,1e+21],"Unendlich":null},)"
                   R"("Probe.Edit1":{"Text":"10","sichtbar":true},)"
                   R"("Rastwahl1":{"Text":"Rast 1","sichtbar":true,"aktiv":true,"Haken":false}})");

    // Four ways to miss: an unknown control in a known window, an unknown window, an unregistered
    // pseudo-name, and an empty window name before a known control.
    for (const char* unbekannt : {"Probe.Edit2", "Keinfenster.Edit1", "Probeansicht2", ".Rastwahl1"}) {
        std::string f;
        const Steuerbeobachtung x({unbekannt}, s.trockenlauf().bedienung(), haupt, f);
        EXPECT_TRUE(x.leer()) << unbekannt;
        EXPECT_NE(f.find(unbekannt), std::string::npos) << f;
    }

    const auto z = s.trockenlauf().bedienung().ziel("Probe.BitBtn1", haupt);
    ASSERT_TRUE(z);
    EXPECT_EQ(z->fenster, &timer);
    // False means that the optional is empty, so there was no error.
    EXPECT_FALSE(z->fenster->ausfuehren(Handlung::Klick, z->steuer, ""));
    // The window receives the control's name without the prefix Probe.
    EXPECT_EQ(timer.getan, "BitBtn1=;");
    // Both windows have a BitBtn1; without a prefix the main window gets it.
    EXPECT_EQ(s.trockenlauf().bedienung().ziel("BitBtn1", haupt)->fenster, &haupt);
    EXPECT_THROW(s.trockenlauf().bedienung().fensterEintragen("Probe", timer), std::logic_error);
    // A window name may not hold a dot, which separates window and control in names such as
    // Probe.BitBtn1.
    EXPECT_THROW(s.trockenlauf().bedienung().fensterEintragen("Probe.2", timer), std::logic_error);
    // The log viewer has its name already.
    EXPECT_THROW(s.trockenlauf().bedienung().beobachtungEintragen("Logansicht", [](Zustandsschreiber&) {}), std::logic_error);
}

}  // namespace
