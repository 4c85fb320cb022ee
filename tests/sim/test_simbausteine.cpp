// The pieces of the dry run: JSON text, temperature script, answer rules, options.
#include <gtest/gtest.h>

#include <cmath>

#include "sim/jsonzeile.h"
#include "sim/kessel.h"
#include "sim/simoptionen.h"
#include "sim/skriptdialoge.h"
#include "sim/temperaturskript.h"

using namespace sudlino;

TEST(Json, TexteWerdenMaskiertUtf8BleibtStehen) {
    // The carriage return must come out as the two characters \r, since a raw control character
    // inside a string would not be valid JSON.
    EXPECT_EQ(jsonText("Brauvorgang wurde beendet \r- mit OK fortsetzen!"),
              "\"Brauvorgang wurde beendet \\r- mit OK fortsetzen!\"");
    EXPECT_EQ(jsonText("a\"b\\c\nd\te\x01\x1f"), "\"a\\\"b\\\\c\\nd\\te\\u0001\\u001f\"");
    EXPECT_EQ(jsonText("Kühlung 20°C €"), "\"Kühlung 20°C €\"");
    // -3.25 is exact in binary and so a true tie, which goes to the even digit: -3.2, not -3.3.
    EXPECT_EQ(jsonZahl1(-3.25), "-3.2");
    // JSON has no NaN, so a value that is not a number is written as null.
    EXPECT_EQ(jsonZahl1(std::nan("")), "null");
    // Too large for the fixed form: the size survives, still a JSON number.
    EXPECT_EQ(jsonZahl1(1e70), "1e+70");
    EXPECT_EQ(jsonZahl1(-1e70), "-1e+70");
    // The string starts with content because the writer must append to what is there and not clear
    // it.
    std::string zeile = "vorher\n";
    JsonZeile z(zeile);
    // The list sets brackets and commas itself; the callback only appends one element and gets its
    // index from 0, so i == 2 makes the third entry true.
    z.ganzzahl("t", 3).liste("L", 3, [](std::string& o, int i) { jsonFlagAnhaengen(o, i == 2); }).text("s", "x");
    // The closing brace comes from this call, and no newline follows it, as the comparison below
    // shows.
    z.schliessen();
    EXPECT_EQ(zeile, "vorher\n{\"t\":3,\"L\":[false,true,false],\"s\":\"x\"}");
}

// A setting may hold any bytes (--setze, a hand-edited file); the line must stay JSON.
TEST(Json, KaputtesUtf8WirdErsatzzeichen) {
    const std::pair<const char*, const char*> faelle[] = {
        {"Kessel\xff", "Kessel\\ufffd"},              // no lead byte
        {"A\xc3", "A\\ufffd"},                       // cut off
        {"\x80x", "\\ufffdx"},                       // stray continuation byte
        {"\xc0\xaf", "\\ufffd\\ufffd"},              // overlong "/"
        {"\xed\xa0\x80", "\\ufffd\\ufffd\\ufffd"},     // surrogate
        {"\xf4\x90\x80\x80", "\\ufffd\\ufffd\\ufffd\\ufffd"},  // past U+10FFFF
        {"\xf0\x9f\x8d\xba \xe2\x82\xac \xc3\xbc\x7f", "\xf0\x9f\x8d\xba \xe2\x82\xac \xc3\xbc\x7f"},
    };
    for (const auto& [roh, erwartet] : faelle) EXPECT_EQ(jsonText(roh), "\"" + std::string(erwartet) + "\"") << roh;
}

TEST(Temperaturskript, LinearZwischenPunktenKonstantDavorUndDanach) {
    // The points are joined by straight lines, and outside them the nearest end point holds.
    // Second 13 lies 3/10 of the way from 20 to 30, so 23.0; second 25 lies halfway from 30 down
    // to 25, so 27.5.
    const Temperaturskript s({{10, 20.0}, {20, 30.0}, {30, 25.0}});
    const std::pair<int64_t, const char*> faelle[] = {{0, "20.0"},  {10, "20.0"}, {13, "23.0"},  {20, "30.0"},
                                                      {25, "27.5"}, {30, "25.0"}, {1000, "25.0"}};
    for (const auto& [sekunde, text] : faelle) EXPECT_EQ(s.text(sekunde), text) << sekunde;
    // A script without points still delivers a reading, 20.0 at any second asked here.
    EXPECT_EQ(Temperaturskript().text(7), "20.0");
}

TEST(Temperaturskript, TexteGeltenAbIhrerSekunde) {
    // Texts are steps: each holds until the next one and nothing is interpolated, so second 4
    // still reads 85.0. Before the first entry the default 20.0 applies. An empty text is an entry
    // of its own and must come out empty at second 5, not fall back to 85.0 or to the default.
    const Temperaturskript s(std::vector<Temperaturtext>{{3, "85.0"}, {5, ""}, {8, "abc"}});
    const std::pair<int64_t, const char*> faelle[] = {{0, "20.0"}, {3, "85.0"}, {4, "85.0"}, {5, ""}, {9, "abc"}};
    for (const auto& [sekunde, text] : faelle) EXPECT_EQ(s.text(sekunde), text) << sekunde;
}

TEST(Temperaturskript, ZeileMitVirtuellerUhrzeitUndCrLf) {
    // The 600 milliseconds are cut off, not rounded up to second 05.
    EXPECT_EQ(temperaturzeile({2026, 3, 7, 9, 5, 4, 600}, "63.4"), "07.03.26 09:05:04;63.4\r\n");
    // The degree sign is two bytes in UTF-8 here but the single byte 0xb0 in the line, so the text
    // is converted to a one-byte character set on the way out.
    EXPECT_EQ(temperaturzeile({2026, 1, 1, 0, 0, 0, 0}, "°"), "01.01.26 00:00:00;\xb0\r\n");
}

TEST(Temperaturskript, DateizeilenGleicheSekundeLetzteGilt) {
    std::string fehler;
    // The lines need not be in time order and empty ones are skipped. Only the first semicolon
    // separates second and text, so "7;a;b" gives the text "a;b".
    const auto texte = leseTemperaturtexte({"5;30.0", "", "0;20.0", "5;31.0", "7;a;b"}, fehler);
    ASSERT_TRUE(texte);
    const Temperaturskript s(*texte);
    EXPECT_EQ(s.text(1), "20.0");
    EXPECT_EQ(s.text(5), "31.0");
    EXPECT_EQ(s.text(7), "a;b");
}

// Records what the scripted dialogs report instead of acting on it: gezeigt holds the kind of
// dialog and the answer code, gewartet the seconds asked for. The wait callback returns at once,
// so no test really waits. Both callbacks capture this, so the dialogs must not outlive the
// fixture.
struct Dialogfixture : ::testing::Test {
    std::vector<std::pair<std::string, int>> gezeigt;
    std::vector<int64_t> gewartet;
    Skriptdialoge dialoge(std::vector<Simantwort> regeln) {
        return Skriptdialoge(
            std::move(regeln),
            [this](std::string_view art, const std::string&, int a, const std::array<std::string, 4>*) {
                gezeigt.emplace_back(art, a);
            },
            [this](int64_t s) { gewartet.push_back(s); });
    }
};

TEST_F(Dialogfixture, ErsteTeilzeichenketteGiltSonstSofortOk) {
    // A rule is text, answer code and seconds to wait. The first message contains both "korrupt"
    // and "Rezept", and the order of the rules decides, so the answer is 3.
    auto d = dialoge({{"korrupt", 3, 0}, {"Rezept", 6, 30}});
    Meldung m;
    m.text = "Rezept korrupt, Sandardrezept wird geladen";
    EXPECT_EQ(d.zeige(m), 3);
    m.text = "Rezept wurde überschrieben!";
    EXPECT_EQ(d.zeige(m), 6);
    // The form changes the kind that is recorded, from "Rueckfrage" to "Hinweis". No rule matches
    // this text, so OK is the answer without a wait.
    m.form = Meldung::Form::Hinweis;
    m.text = "Unerlaubte Eingabe!";
    EXPECT_EQ(d.zeige(m), Ergebnis::Ok);
    EXPECT_EQ(gezeigt,
              (std::vector<std::pair<std::string, int>>{{"Rueckfrage", 3}, {"Rueckfrage", 6}, {"Hinweis", 1}}));
    // Only the second message waits; a rule with 0 seconds does not call the wait callback at all.
    EXPECT_EQ(gewartet, std::vector<int64_t>{30});
}

// The brewer call repeats until "OK" (Ja); each rule answers once per call.
TEST_F(Dialogfixture, BrauerrufRegelnEinmalJeRufDannBestaetigt) {
    // The text below matches both rules. The first showing uses rule one, the second rule two, and
    // the third finds none left and confirms with Ja. That ends the call and makes the rules
    // usable again, so the fourth showing starts over with rule one. The recorded waits of 10
    // belong to showings one and four.
    auto d = dialoge({{"Rast wurde beendet", Ergebnis::Abbruch, 10}, {"beendet", Ergebnis::Nein, 0}});
    Brauerrufanfrage a;
    a.text = "Rast wurde beendet!\r\r- OK um Brauvorgang fortzusetzen.";
    EXPECT_EQ(d.zeige(a), Ergebnis::Abbruch);
    EXPECT_EQ(d.zeige(a), Ergebnis::Nein);
    EXPECT_EQ(d.zeige(a), Ergebnis::Ja);
    EXPECT_EQ(d.zeige(a), Ergebnis::Abbruch);  // a new call
    EXPECT_EQ(gezeigt.front().first, "Brauerruf");
    EXPECT_EQ(gewartet, (std::vector<int64_t>{10, 10}));
}

// An answer from the phone during the brewer's wait ends the wait and is the answer;
// outside a brewer call there is nothing to close.
TEST_F(Dialogfixture, BrauerrufVomTelefonBeendetDasWarten) {
    // The wait callback needs the dialogs object, which does not exist yet when the callback is
    // built; the pointer is set after construction and before the first showing.
    Skriptdialoge* d = nullptr;
    int beendet = 0;
    Skriptdialoge dialoge(
        {}, [this](std::string_view art, const std::string&, int a, const std::array<std::string, 4>*) {
            gezeigt.emplace_back(art, a);
        },
        [&](int64_t s) {
            // This stands in for the phone: it closes the call while the script is still waiting
            // its 600 s, so Abbruch must win over the scripted "ok".
            gewartet.push_back(s);
            EXPECT_TRUE(d->schliessen(Ergebnis::Abbruch));
        },
        std::vector<Brauerschritt>{{600, "ok", 6}});
    d = &dialoge;
    // Counts how often the running wait is told to end. The refused call on the next line must not
    // count, or the total below would be 2.
    dialoge.wartenBeenden = [&] { ++beendet; };
    EXPECT_FALSE(dialoge.schliessen(Ergebnis::Ja));
    Brauerrufanfrage a;
    a.text = "Rast wurde beendet!";
    EXPECT_EQ(dialoge.zeige(a), Ergebnis::Abbruch);
    EXPECT_EQ(beendet, 1);
    // The trace must carry the answer that was really given, not the 6 from the script.
    EXPECT_EQ(gezeigt.back(), (std::pair<std::string, int>{"Brauerruf", Ergebnis::Abbruch}));
    EXPECT_FALSE(dialoge.schliessen(Ergebnis::Ja));
}

// The brewer script takes one step per showing, then confirms; other dialogs keep the rules.
TEST_F(Dialogfixture, BrauerskriptJeErscheinenEinSchrittDannOk) {
    // The rule "Rast" would also match the brewer call, but with a brewer script present it serves
    // only the other dialogs. The script goes by showings and not by text: step one gives 7
    // (Nein), step two 3 (Abbruch), and after that each showing is confirmed.
    Skriptdialoge d(
        {{"Rast", Ergebnis::Abbruch, 5}},
        [this](std::string_view art, const std::string&, int a, const std::array<std::string, 4>* k) {
            // The captions pointer is null for dialogs that have none, so it is tested before use;
            // the second caption is added to the kind to show that the captions arrive.
            gezeigt.emplace_back(std::string(art) + (k ? ":" + (*k)[1] : ""), a);
        },
        [this](int64_t s) { gewartet.push_back(s); }, std::vector<Brauerschritt>{{30, "alarm", 7}, {0, "heizung", 3}});
    Brauerrufanfrage a;
    a.text = "Rast wurde beendet!";
    a.beschriftungen = {"OK", "Alarm still", "Rührwerk Ein", "Heizung Aus"};
    EXPECT_EQ(d.zeige(a), Ergebnis::Nein);
    EXPECT_EQ(d.zeige(a), Ergebnis::Abbruch);
    EXPECT_EQ(d.zeige(a), Ergebnis::Ja);
    EXPECT_EQ(d.zeige(a), Ergebnis::Ja);
    Meldung m;
    m.text = "Rast fehlt";
    EXPECT_EQ(d.zeige(m), Ergebnis::Abbruch);
    EXPECT_EQ(gezeigt.front(), (std::pair<std::string, int>{"Brauerruf:Alarm still", 7}));
    EXPECT_EQ(gezeigt.back(), (std::pair<std::string, int>{"Rueckfrage", 3}));
    // The 30 is from the "alarm" step and the 5 from the rule; the step with 0 seconds and the
    // confirmations do not wait.
    EXPECT_EQ(gewartet, (std::vector<int64_t>{30, 5}));
}

TEST(Kessel, AusfallUndKlemmendesRelaisAbIhrerSekunde) {
    const Kessel ausfall(*Kesselparameter::lesen("ausfall=100"));
    // With both faults set, the stuck relay wins once its second is reached: at 20 the heater is
    // dead although the relay is on, at 50 it heats although the relay is off.
    const Kessel klemmt(*Kesselparameter::lesen("klemmt=50,ausfall=10"));
    const Kessel heil;
    struct Fall {
        const Kessel& k;
        double sekunde;
        bool relais, heizt;
    };
    // Each fault counts from its own second on, inclusive: ausfall=100 still heats at 99 and no
    // longer at 100. The kettle without faults follows the relay even at second 1e6.
    const Fall faelle[] = {
        {heil, 1e6, true, true},      {heil, 0, false, false},     {ausfall, 99, true, true},
        {ausfall, 100, true, false},  {klemmt, 20, true, false},   {klemmt, 50, false, true},
        {klemmt, 49, false, false},
    };
    for (const auto& f : faelle) EXPECT_EQ(f.k.heizwirkung(f.sekunde, f.relais), f.heizt) << f.sekunde;
    std::string fehler;
    // A negative second is refused with an empty result, and the message must name the key so the
    // user can find it.
    EXPECT_FALSE(Kesselparameter::lesen("ausfall=-1", &fehler));
    EXPECT_NE(fehler.find("ausfall"), std::string::npos);
}

// A tiny kettle or a huge loss: the water moves towards its
// equilibrium without passing it, and never falls below the surroundings.
TEST(Kessel, StarkerVerlustSchwingtNichtUeber) {
    struct Fall {
        const char* parameter;
        bool heizung;
        double gleichgewicht;
    };
    // The equilibrium is the surroundings at 20 plus power over loss: 35000 / 10000 = 3.5, so 23.5
    // in the heated case. The losses are extreme on purpose: a litre of water holds about 4.2 kJ
    // per K, so a plain one-second step at 100000 W per K would move some 24 times the distance to
    // 20 and swing ever wider.
    const Fall faelle[] = {
        {"liter=1,verlust=100000,start=80,verzoegerung=0", false, 20},
        {"liter=0.001,start=90,verzoegerung=0", false, 20},
        {"liter=1,verlust=10000,leistung=35000,verzoegerung=0", true, 23.5},
    };
    for (const auto& f : faelle) {
        Kessel k(*Kesselparameter::lesen(f.parameter));
        const double start = k.wasser();
        for (int s = 0; s < 600; ++s) {
            // Comparing with the previous second checks that the water never turns back; the 1e-9
            // allows for rounding at the equilibrium only.
            const double vorher = k.wasser();
            k.schritt(1.0, f.heizung, false);
            const bool aufwaerts = f.gleichgewicht > start;
            ASSERT_TRUE(aufwaerts ? k.wasser() >= vorher && k.wasser() <= f.gleichgewicht + 1e-9
                                  : k.wasser() <= vorher && k.wasser() >= f.gleichgewicht - 1e-9)
                << f.parameter << " s=" << s << " " << k.wasser();
        }
        EXPECT_NEAR(k.wasser(), f.gleichgewicht, 1e-6) << f.parameter;
    }
}

TEST(SimOptionen, KesselBrauerUndStummerFuehler) {
    std::string fehler;
    // Each brewer step is the seconds to wait and then the button by name, which the parser turns
    // into the dialog's answer code: alarm 7, ok 6, ruehrwerk 1, heizung 3.
    const auto o = leseSimoptionen({"--kessel", "liter=50,klemmt=7", "--brauer", "30:alarm,10:ok,0:ruehrwerk,5:heizung",
                                    "--sensor-stumm", "90"},
                                   fehler);
    ASSERT_TRUE(o) << fehler;
    ASSERT_TRUE(o->kessel);
    EXPECT_EQ(o->kessel->liter, 50);
    EXPECT_EQ(o->kessel->klemmt, 7);
    // Keys not named in the option keep their defaults.
    EXPECT_EQ(o->kessel->leistung, 3500);
    EXPECT_EQ(o->sensorStumm, 90);
    ASSERT_TRUE(o->brauer);
    std::vector<std::pair<int64_t, int>> schritte;
    for (const auto& b : *o->brauer) schritte.emplace_back(b.warten, b.code);
    EXPECT_EQ(schritte, (std::vector<std::pair<int64_t, int>>{{30, 7}, {10, 6}, {0, 1}, {5, 3}}));
    // Without the option there is no brewer script at all, which differs from an empty one.
    EXPECT_FALSE(leseSimoptionen({}, fehler)->brauer);
}

TEST(SimOptionen, BefehleFuerHandbetriebUndAlarm) {
    // The three alarm commands are easily mixed up: "alarm", "hand-alarm" and "ein-alarm" go to
    // three different buttons.
    const std::pair<const char*, const char*> faelle[] = {
        {"manuell", "BitBtn10"},      {"automatik", "BitBtn11"},    {"hand-heizung", "Button13"},
        {"hand-ruehrwerk", "Button14"}, {"hand-pumpe", "Button15"},   {"hand-alarm", "Button16"},
        {"ein-heizung", "Button9"},   {"ein-ruehrwerk", "Button8"}, {"ein-pumpe", "Button10"},
        {"ein-alarm", "Button11"},    {"alarm", "Button1"},
    };
    for (const auto& [befehl, steuerelement] : faelle) EXPECT_EQ(steuerelementFuer(befehl), steuerelement) << befehl;
}

TEST(SimOptionen, WerteUndSchreibweisen) {
    std::string fehler;
    // Options take their value as the next argument or after an equals sign. The answer is split
    // at the last equals sign, so "a=b=3@30" is text "a=b", code 3, wait 30; the setting is split
    // at the first, so its value may contain more of them.
    const auto o = leseSimoptionen(
        {"--aktion", "12:plus1", "--aktion=0:simulation", "--antwort", "a=b=3@30", "--setze", "Kessel-Name=x=y",
         "--dauer", "0", "--tick-start", "4294967295", "--start-datum", "24.12.2026 23:59:30"},
        fehler);
    ASSERT_TRUE(o) << fehler;
    ASSERT_EQ(o->aktionen.size(), 2u);
    EXPECT_EQ(o->aktionen[0].sekunde, 12);
    // The short command is already resolved to its control's name when the options are read.
    EXPECT_EQ(o->aktionen[0].steuerelement, "BitBtn6");
    EXPECT_EQ(o->aktionen[1].steuerelement, "Button20");
    ASSERT_EQ(o->antworten.size(), 1u);
    EXPECT_EQ(o->antworten[0].text, "a=b");
    EXPECT_EQ(o->antworten[0].code, 3);
    EXPECT_EQ(o->antworten[0].warten, 30);
    EXPECT_EQ(o->einstellungen[0].schluessel, "Kessel-Name");
    EXPECT_EQ(o->einstellungen[0].wert, "x=y");
    EXPECT_EQ(o->dauer, 0);
    // This is the largest unsigned 32-bit value; it must be read without overflow or a change of
    // sign.
    EXPECT_EQ(o->tickStart, 4294967295u);
    EXPECT_EQ(o->startDatum, (DatumZeit{2026, 12, 24, 23, 59, 30, 0}));
}

TEST(SimOptionen, BedienungNachNamen) {
    std::string fehler;
    // After the "S" come the kind of action, the control's name and, from the first equals sign
    // on, the value, which may hold further equals signs and colons. "Solltempwahl2=" is a valid
    // entry of an empty text.
    const auto o = leseSimoptionen({"--aktion", "3:S:klick:Timer.BitBtn1", "--aktion", "4:S:text:RastMeldeWahl1=a=b:c",
                                    "--aktion", "4:S:text:Solltempwahl2=", "--aktion", "5:S:wahl:ZF_HA1=Funktion 3",
                                    "--beobachte", "Rastwahl1,Logansicht", "--beobachte=Timer.BitBtn1", "--datei",
                                    "a.rzt", "--datei=b.rzt"},
                                   fehler);
    ASSERT_TRUE(o) << fehler;
    struct Soll {
        Handlung h;
        const char* name;
        const char* wert;
    };
    const Soll soll[] = {{Handlung::Klick, "Timer.BitBtn1", ""},
                         {Handlung::Text, "RastMeldeWahl1", "a=b:c"},
                         {Handlung::Text, "Solltempwahl2", ""},
                         {Handlung::Wahl, "ZF_HA1", "Funktion 3"}};
    // The sizes must agree before the loop, which indexes the actions by the length of the
    // expected table.
    ASSERT_EQ(o->aktionen.size(), std::size(soll));
    for (size_t i = 0; i < std::size(soll); ++i) {
        EXPECT_EQ(o->aktionen[i].bedienung, soll[i].h) << i;
        EXPECT_EQ(o->aktionen[i].steuerelement, soll[i].name) << i;
        EXPECT_EQ(o->aktionen[i].wert, soll[i].wert) << i;
    }
    // Repeating the option adds to the list, and one value may name several controls separated by
    // commas.
    EXPECT_EQ(o->beobachte, (std::vector<std::string>{"Rastwahl1", "Logansicht", "Timer.BitBtn1"}));
    // The files keep the order of the command line.
    EXPECT_EQ(o->dateien, (std::vector<std::string>{"a.rzt", "b.rzt"}));
}
