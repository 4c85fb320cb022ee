// The seeded fault brews: what a seed draws, the checks that must catch a broken
// invariant (and must not cry wolf), the watch on the loop's wall time, and the run end
// to end.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "base/installation.h"
#include "base/textdatei.h"
#include "persist/einstellungsdatei.h"
#include "sim/simlauf.h"
#include "sim/simwaechter.h"
#include "sim/stoerplan.h"
#include "sim/stoerpruefung.h"
#include "sim/wartewaechter.h"
#include "ui/einstellungssicherung.h"
#include "ui/kessel.h"

using namespace sudlino;
using test::Minute;
using test::Sekunde;

namespace {

void erwarte(const std::optional<Stoerpruefung::Verletzung>& v, std::string_view teil, const char* fall) {
    const std::string t = v ? v->text : std::string();
    if (teil.empty()) EXPECT_EQ(t, "") << fall;
    else EXPECT_NE(t.find(teil), std::string::npos) << fall << ": " << t;
}

// A program on the simulated loop with the checks after every event, as a fault brew has
// them; the brewer's clicks go through `klick`, so the checks know what he did.
struct Gepruefter {
    test::Kessel k;
    Stoerpruefung p{k.s, k.schleife};

    Gepruefter() {
        k.s.trockenlauf().relaisausgabe().mithoeren(p.kanal());
        k.schleife.nachEreignis = [this](const Timer*) { p.beobachten(); };
        p.gestartet();
    }
    void klick(std::string_view name) {
        const Simaktion a{0, "S:klick:" + std::string(name), std::string(name), Handlung::Klick, {}};
        p.vorAktion(a);
        const bool ok = k.s.klick(name);
        p.nachAktion(a, ok);
        p.beobachten();
    }
    // An output switched behind the program's back, as a fault in it would.
    void schalte(Ausgang a, int wert) {
        test::teile(k.s).aktoren[a] = wert;
        test::teile(k.s).relaisausgabe.ausgeben();
        p.beobachten();
    }
};

}  // namespace

// Over a few thousand seeds every kind of recipe, click, fault and damage comes up, and
// a seed draws the same plan each time.
TEST(Stoerplan, SamenZiehenJedeArtVonRezeptKlickUndStoerung) {
    std::set<int> rastzahlen;
    std::set<std::string> typen, namen;
    std::set<Stoerart> arten;
    std::set<Vorschaden> setupschaeden, rezeptschaeden;
    bool nullrast = false, brauerruf = false, ausfall = false, klemmt = false, ohneWiederherstellen = false,
         tickVorUeberlauf = false;
    for (uint64_t samen = 1; samen <= 3000; ++samen) {
        const Stoerplan p = zieheStoerplan(samen);
        int rasten = 0;
        for (int n = 1; n <= Rastplan::Anzahl; ++n) {
            if (!p.rezept[n].Rastwahl) continue;
            ++rasten;
            typen.insert(p.rezept[n].RastTyp);
            nullrast |= p.rezept[n].Solldauer == "0";
            brauerruf |= p.rezept[n].Brauerruf;
        }
        rastzahlen.insert(rasten);
        ASSERT_FALSE(p.aktionen.empty());
        EXPECT_EQ(p.aktionen.front().steuerelement, "BitBtn8") << samen;  // "Laden" first
        EXPECT_EQ(p.aktionen.back().befehl, Schliessbefehl) << samen;
        EXPECT_EQ(p.aktionen.back().sekunde, p.ende) << samen;
        for (size_t i = 1; i < p.aktionen.size(); ++i) ASSERT_LE(p.aktionen[i - 1].sekunde, p.aktionen[i].sekunde) << samen;
        for (const auto& a : p.aktionen) namen.insert(a.bedienung ? a.steuerelement : a.befehl);
        for (const auto& f : p.stoerungen) {
            arten.insert(f.art);
            EXPECT_LT(f.von, f.bis) << samen;
            // A device's fault only where the brew uses the device; the clock is set by hours.
            const Geraetewahl& g = p.geraete;
            using A = Stoerart;
            const bool geraet = (f.art != A::KarteAbgezogen && f.art != A::RelaisIgnoriertAus) || g.karte;
            const bool dose =
                (f.art != A::SteckdoseIgnoriertAus && f.art != A::SteckdoseMeldetEin && f.art != A::SteckdoseStumm) ||
                g.steckdosen;
            const bool skript = f.art != A::SkriptHaengt || g.skripte;
            const bool board = (f.art != A::ArduinoFlut && f.art != A::FremdeDatagramme) || g.arduino;
            EXPECT_TRUE(geraet && dose && skript && board) << samen << ": " << stoertext(f.art);
            EXPECT_EQ(f.schritt % 3600000, 0) << samen;
            EXPECT_EQ(f.art == A::Sommerzeit ? std::abs(f.schritt) : 3600000, 3600000) << samen;
        }
        setupschaeden.insert(p.setupschaden);
        rezeptschaeden.insert(p.rezeptschaden);
        ausfall |= p.kessel.ausfall >= 0;
        klemmt |= p.kessel.klemmt >= 0;
        ohneWiederherstellen |= p.setupschaden != Vorschaden::Keiner && !p.wiederherstellen;
        tickVorUeberlauf |= p.tickStart > UINT32_MAX - static_cast<uint64_t>(p.ende) * 1000;
    }
    for (int n = 0; n <= Rastplan::Anzahl; ++n) EXPECT_TRUE(rastzahlen.count(n)) << n << " Rasten";
    EXPECT_EQ(typen.size(), 3u);
    EXPECT_TRUE(nullrast && brauerruf && ausfall && klemmt && ohneWiederherstellen && tickVorUeberlauf);
    for (const char* n : {"BitBtn1", "BitBtn2", "BitBtn3", "BitBtn4", "BitBtn5", "BitBtn6", "BitBtn7", "BitBtn10",
                          "BitBtn11", "Button1", "Button8", "Button9", "Button10", "Button11", "Button13", "Button14",
                          "Button15", "Button16", "Button20", "TrackBar1", "UpDown2", "Edit1", "CheckBox2",
                          "CheckBox33", "CheckBox41", "schliessen"})
        EXPECT_TRUE(namen.count(n)) << n;
    EXPECT_EQ(arten.size(), 23u);
    EXPECT_EQ(setupschaeden.size(), 12u);  // every kind and none
    EXPECT_EQ(rezeptschaeden.size(), 9u);

    const Stoerplan a = zieheStoerplan(77), b = zieheStoerplan(77);
    EXPECT_EQ(a.ende, b.ende);
    EXPECT_EQ(a.tickStart, b.tickStart);
    ASSERT_EQ(a.aktionen.size(), b.aktionen.size());
    for (size_t i = 0; i < a.aktionen.size(); ++i) EXPECT_EQ(a.aktionen[i].befehl, b.aktionen[i].befehl);
    for (int n = 1; n <= Rastplan::Anzahl; ++n) EXPECT_EQ(a.rezept[n].Solltemp, b.rezept[n].Solltemp);
}

// The heater and the outputs: switched on behind the program's back in each state the
// brewer did not allow it, they are caught; switched by his hand, they are not.
TEST(Stoerpruefung, HeizungUndAusgaengeOhneErlaubnisWerdenGefunden) {
    struct Fall {
        const char* name;
        std::function<void(Gepruefter&)> ablauf;
        const char* verletzung;  // empty: none
    };
    const auto laeuft = [](Gepruefter& g) {
        g.k.rasten({{63, "30"}});
        g.k.temperatur(50.0);
        g.klick("BitBtn1");
        g.k.laufe(5 * Sekunde);
    };
    const std::vector<Fall> faelle = {
        {"gestoppt", [](Gepruefter& g) { g.schalte(Ausgang::Heizung, 1); }, "Heizung ein bei gestopptem Prozess"},
        {"von Hand, gestoppt",
         [](Gepruefter& g) {
             g.klick("BitBtn10");
             g.klick("Button9");
             g.k.laufe(10 * Sekunde);
         },
         ""},
        {"laeuft", [&](Gepruefter& g) { laeuft(g); }, ""},
        {"Pause",
         [&](Gepruefter& g) {
             laeuft(g);
             g.klick("BitBtn2");
             g.schalte(Ausgang::Heizung, 1);
         },
         "Heizung ein in der Pause"},
        {"Ende",
         [](Gepruefter& g) {
             g.p.programmende();
             g.schalte(Ausgang::Alarm, 1);
         },
         "Alarm ein nach dem Programmende"},
        {"nach dem Stillstand, vor der Antwort",
         [](Gepruefter& g) {
             g.klick("BitBtn10");
             g.klick("Button9");
             g.k.laufe(2 * Sekunde);
             g.p.waechterAus();
             g.schalte(Ausgang::Heizung, 1);
         },
         "Heizung ein nach dem Stillstand, bevor der Brauer antwortete"},
        {"zwangsweise aus",
         [&](Gepruefter& g) {
             laeuft(g);
             g.p.heizungszwang(true, g.k.schleife.jetzt());
             g.k.laufe(2 * Sekunde);
             g.schalte(Ausgang::Heizung, 1);
         },
         "nachdem der Brauerruf sie zwangsweise ausschaltete"},
    };
    for (const auto& f : faelle) {
        Gepruefter g;
        f.ablauf(g);
        erwarte(g.p.verletzung(), f.verletzung, f.name);
    }
}

// The guardian in virtual time finds a program that stops beating while it runs, and at a
// death it switches off with the plan of the last send.
TEST(Simwaechter, FehlenderHerzschlagUndDerPlanBeimTod) {
    Gepruefter g;
    std::vector<std::string> gefunden;
    Simwaechter w(g.k.s, g.p.kanal(), [&](const std::string& t) { gefunden.push_back(t); });
    g.k.s.trockenlauf().relaisausgabe().mithoeren(w.horcher());
    g.k.s.trockenlauf().waechter().setzeStarter([&](int ende) { return w.starten(ende); });
    g.k.schleife.nachEreignis = [&](const Timer*) {
        w.hoeren(g.k.schleife.jetzt());
        g.p.beobachten();
    };
    g.klick("BitBtn10");
    g.klick("Button9");
    g.k.laufe(5 * Sekunde);
    EXPECT_TRUE(gefunden.empty()) << testing::PrintToString(gefunden);
    ASSERT_TRUE(w.faellig());
    EXPECT_EQ(*w.faellig(), g.k.schleife.jetzt() / 1000 * 1000 + 10000);
    // Two beats missing while the loop runs on.
    g.k.s.trockenlauf().timer("WaechterTimer").stoppen();
    g.k.laufe(2500);
    g.k.s.trockenlauf().timer("WaechterTimer").starten();
    g.k.laufe(2 * Sekunde);
    ASSERT_EQ(gefunden.size(), 1u);
    EXPECT_NE(gefunden[0].find("kein Herzschlag"), std::string::npos) << gefunden[0];
    // Killed with the heater on: the guardian's off reaches the switches.
    EXPECT_TRUE(g.k.s.trockenlauf().aktoren().ein(Ausgang::Heizung));
    w.tod(g.k.schleife.jetzt());
    g.p.programmende();
    EXPECT_EQ(gefunden.size(), 1u) << testing::PrintToString(gefunden);
    EXPECT_FALSE(g.p.verletzung()) << g.p.verletzung()->text;
}

TEST(Stoerpruefung, EinAusgangNachDemStoppWirdGefunden) {
    Gepruefter g;
    g.k.rasten({{63, "30"}});
    g.k.temperatur(50.0);
    g.klick("BitBtn1");
    g.k.laufe(5 * Sekunde);
    ASSERT_TRUE(test::teile(g.k.s).aktoren.ein(Ausgang::Heizung));
    // The stop leaves the heater on, as a fault in the program would.
    const Simaktion stopp{0, "S:klick:BitBtn3", "BitBtn3", Handlung::Klick, {}};
    g.p.vorAktion(stopp);
    test::teile(g.k.s).prozess.StopKnopf();
    test::teile(g.k.s).aktoren[Ausgang::Heizung] = 1;
    test::teile(g.k.s).relaisausgabe.ausgeben();
    g.p.nachAktion(stopp, true);
    g.p.beobachten();
    erwarte(g.p.verletzung(), "Heizung ein nach dem Stopp", "Stopp");
}

// A rest's end against its time: on time, shifted by a fault in either direction, with
// the minutes the brewer added, and after a jump back that starts it again at once
// (seed 154: taken for a rest that ran 41 s too long).
TEST(Stoerpruefung, RastendeGegenDieRastzeit) {
    struct Fall {
        const char* name;
        std::function<void(Gepruefter&)> mittendrin;  // after 48 s of the rest
        const char* verletzung;
    };
    const std::vector<Fall> faelle = {
        {"puenktlich", [](Gepruefter&) {}, ""},
        {"zu spaet", [](Gepruefter& g) { test::teile(g.k.s).bp.Raststartzeit += 5000; }, "endet erst nach"},
        {"zu frueh", [](Gepruefter& g) { test::teile(g.k.s).bp.Raststartzeit -= 5000; }, "zu früh"},
        {"plus eine Minute", [](Gepruefter& g) { g.klick("BitBtn6"); }, ""},
        {"minus eine Minute", [](Gepruefter& g) { g.klick("BitBtn7"); }, ""},
        {"Pause", [](Gepruefter& g) {
             g.klick("BitBtn2");
             g.k.laufe(90 * Sekunde);
             g.klick("BitBtn1");
         }, ""},
        {"zurueck, sofort wieder begonnen", [](Gepruefter& g) { g.klick("BitBtn4"); }, ""},
    };
    for (const auto& f : faelle) {
        Gepruefter g;
        g.k.rasten({{56, "3"}, {60, "2"}});
        g.k.temperatur(71.0);  // above both: each rest's time runs from its beginning
        g.klick("BitBtn1");
        g.k.laufe(48 * Sekunde);
        ASSERT_EQ(test::teile(g.k.s).bp.AktuelleRast, 1) << f.name;
        f.mittendrin(g);
        g.k.laufe(10 * Minute);
        EXPECT_EQ(g.k.zustand(), Zustand::Beendet) << f.name;
        erwarte(g.p.verletzung(), f.verletzung, f.name);
    }
}

// A jump forward while a zero rest is current begins the next rest's time at once, a tick
// before that rest is the current one: its time counts from the jump (seed 2067: taken
// for a rest that ended half a second early).
TEST(Stoerpruefung, SprungVorBeginntDieZeitVorDemTakt) {
    Gepruefter g;
    g.k.rasten({{50, "0"}, {56, "3"}});
    g.k.temperatur(71.0);
    g.klick("BitBtn1");
    g.klick("BitBtn5");
    ASSERT_TRUE(g.k.rast(2).RastphaseBegonnen);
    ASSERT_EQ(test::teile(g.k.s).bp.AktuelleRast, 1);
    g.k.laufe(5 * Minute);
    EXPECT_EQ(g.k.zustand(), Zustand::Beendet);
    erwarte(g.p.verletzung(), "", "vor");
}

// "Setup\Setup.txt" after a tick: complete and as in force passes; a value in force that
// is not on disk, or a file cut short, is found; while writing is disturbed only the
// latter counts.
TEST(Stoerpruefung, SetupDateiVollstaendigUndMitDenGeltendenWerten) {
    struct Fall {
        const char* name;
        bool gestoert;
        std::function<void(Gepruefter&, const std::filesystem::path&)> danach;
        const char* verletzung;
    };
    const std::vector<Fall> faelle = {
        {"wie geschrieben", false, [](Gepruefter&, const auto&) {}, ""},
        {"nicht gespeichert", false,
         [](Gepruefter& g, const auto&) { test::teile(g.k.s).einst.setzeWert(EZ::KesselName, "Kessel 9"); },
         "Zeile 123"},
        {"nicht gespeichert, Schreiben gestört", true,
         [](Gepruefter& g, const auto&) { test::teile(g.k.s).einst.setzeWert(EZ::KesselName, "Kessel 9"); }, ""},
        {"gekürzt, Schreiben gestört", true,
         [](Gepruefter&, const std::filesystem::path& p) {
             auto zeilen = zerlegeZeilen(*leseBytes(p));
             zeilen.resize(60);
             ASSERT_TRUE(schreibeBytes(p, alsDateiinhalt(zeilen)));
         },
         "nicht vollständig"},
    };
    for (const auto& f : faelle) {
        Gepruefter g;
        const auto pfad = g.k.s.trockenlauf().installation().pfad(Setupdatei);
        std::filesystem::create_directories(pfad.parent_path());
        // Written and read back, as at every start-up: the values in force are the file's.
        ASSERT_TRUE(EinstellungenSpeichern(pfad, test::teile(g.k.s).einst));
        ASSERT_TRUE(EinstellungenLaden(pfad, test::teile(g.k.s).einst));
        g.p.nachTemperaturtakt();
        ASSERT_FALSE(g.p.verletzung()) << f.name << ": " << g.p.verletzung()->text;
        g.p.schreibenGestoert(f.gestoert);
        f.danach(g, pfad);
        g.p.nachTemperaturtakt();
        erwarte(g.p.verletzung(), f.verletzung, f.name);
    }
}

// An event that sleeps is told, one that computes or is the dry run's own work is not;
// a nested event counts for itself.
TEST(Wartewaechter, BlockierteEreignisseWerdenGemeldet) {
    const auto schlafen = [] { std::this_thread::sleep_for(std::chrono::milliseconds(25)); };
    const auto rechnen = [] {
        const auto bis = std::chrono::steady_clock::now() + std::chrono::milliseconds(25);
        volatile uint64_t x = 0;
        while (std::chrono::steady_clock::now() < bis) x = x + 1;
    };
    std::vector<std::string> gemeldet;
    Wartewaechter w([&](int64_t us, const std::string& name) {
        EXPECT_GT(us, Wartewaechter::Grenze);
        gemeldet.push_back(name);
    }, "haengt");
    SimSchleife schleife;
    Timer t(schleife, "Timer1", 1000, false);

    w.vor(&t);
    schlafen();
    w.nach();
    EXPECT_EQ(gemeldet, std::vector<std::string>{"Timer1"});

    gemeldet.clear();
    w.vor(&t);
    rechnen();
    w.nach();
    w.vor(nullptr);
    w.eigenes();
    schlafen();
    w.nach();
    EXPECT_TRUE(gemeldet.empty());

    w.vor(&t);  // a dialog's wait inside: the inner event sleeps, the outer does not
    w.vor(nullptr);
    schlafen();
    w.nach();
    w.nach();
    EXPECT_EQ(gemeldet, std::vector<std::string>{"Aktion"});
}

// End to end: the same seed gives the same trace byte for byte (no path of the
// temporary installation in it), its faults are told, and another seed brews otherwise.
TEST(Stoerungen, GleicherSamenGleicheSpur) {
    for (const char* samen : {"103", "21"}) {
        const auto a = simtest::simuliere({"--stoerungen", samen});
        ASSERT_EQ(a.code, 0) << samen << a.fehler;
        const auto b = simtest::simuliere({"--stoerungen", samen});
        EXPECT_EQ(a.zeilen, b.zeilen) << samen;
        bool stoerung = false;
        for (const auto& z : a.zeilen) {
            stoerung |= !simtest::feld(z, "Stoerung").empty();
            EXPECT_EQ(z.find("/tmp"), std::string::npos) << z;
        }
        EXPECT_TRUE(stoerung) << samen;
    }
    EXPECT_NE(simtest::simuliere({"--stoerungen", "103"}).zeilen, simtest::simuliere({"--stoerungen", "104"}).zeilen);
    const auto beobachtet = simtest::simuliere({"--stoerungen", "103", "--beobachte", "Panel1"});
    ASSERT_EQ(beobachtet.code, 0) << beobachtet.fehler;
    EXPECT_FALSE(simtest::feld(simtest::spurzeilen(beobachtet).back(), "Steuerelemente").empty());
}
