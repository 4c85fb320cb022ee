// Whole runs through the kettle model: regulation, manual control, the brewer call
// and the supervision warnings, checked second by second on the trace.
#include <gtest/gtest.h>

#include <algorithm>

#include "sim/jsonzeile.h"
#include "sim/simlauf.h"

using namespace simtest;

namespace {

int64_t t(const std::string& z) { return std::stoll(feld(z, "t")); }

// An output's state from the line's "Aktor" object.
int aktor(const std::string& z, std::string_view name) { return std::stoi(feld(feld(z, "Aktor"), name)); }

const std::string& zeileBei(const std::vector<std::string>& spur, int64_t s) {
    const auto it = std::find_if(spur.begin(), spur.end(), [&](auto& z) { return t(z) == s; });
    if (it == spur.end()) throw std::runtime_error("keine Zeile für Sekunde " + std::to_string(s));
    return *it;
}

std::vector<std::string> dialoge(const Ergebnis& e, std::string_view textteil) {
    std::vector<std::string> d;
    for (const auto& z : e.zeilen)
        if (!feld(z, "Dialog").empty() && feld(z, "Text").find(textteil) != std::string::npos) d.push_back(z);
    return d;
}

const std::string Handfrei = "[false,false,false,false]";

}  // namespace

// Mash and boil from a cold kettle in one run.
TEST(Regelung, MaischenUndKochenDurchDasKesselmodell) {
    Ordner o;
    const auto datei = rezept(o, {{57, 10}, {63, 30}, {72, 20}, {78, 0}, {99, 60}},
                              [](sudlino::Rastplan& p) { p[1].RastName = "Einmaischen"; });
    const auto e = simuliere({"--rezept", datei.string(), "--kessel", "start=20", "--setze",
                              "Dauerheizen zum Kochen=1", "--aktion", "0:start"});
    ASSERT_EQ(e.code, 0) << e.fehler;
    const auto spur = spurzeilen(e);
    ASSERT_GT(spur.size(), 7200u);
    EXPECT_EQ(feld(spur.back(), "Zustand"), "\"Beendet\"");

    std::vector<std::string> rasten;
    bool gelaufen = false, gestoppt = false;
    int dauerheizen = 0;
    for (const auto& z : spur) {
        const auto rast = feld(z, "AktuelleRast");
        if (rasten.empty() || rasten.back() != rast) rasten.push_back(rast);
        const bool laeuft = feld(z, "Zustand") == "\"Laeuft\"";
        gelaufen = gelaufen || laeuft;
        gestoppt = gestoppt || (gelaufen && feld(z, "Zustand") == "\"Beendet\"");
        const bool heizt = aktor(z, "Heizung") != 0, kuehlt = aktor(z, "Pumpe") != 0;
        if (feld(z, "Handsteuerung") == Handfrei) {
            EXPECT_FALSE(heizt && kuehlt) << z;
        }
        if (gestoppt) {
            for (const char* a : {"Heizung", "Ruehrwerk", "Pumpe", "Alarm"}) EXPECT_EQ(aktor(z, a), 0) << a << z;
        }
        if (laeuft && rast == "5" && heizt) {
            ++dauerheizen;
            EXPECT_EQ(feld(z, "Image2"), "\"Graphics\\\\Feuer-dauerein.bmp\"") << z;
        }
    }
    EXPECT_TRUE(gestoppt);
    EXPECT_EQ(rasten, (std::vector<std::string>{"0", "1", "2", "3", "4", "5", "0"}));
    // The boil rest heats throughout: 60 minutes and the heating up to it.
    EXPECT_GT(dauerheizen, 3600);
}

// The brewer takes the heater by hand while the regulator runs, and gives it back.
TEST(Regelung, HandsteuerungBleibtBisAutomatik) {
    Ordner o;
    const auto datei = rezept(o, {{57, 10}, {63, 10}});
    // At 60 °C above the first rest's 57 °C: the regulator would keep the heater off.
    const auto e = simuliere({"--rezept", datei.string(), "--kessel", "start=60", "--aktion", "0:start", "--aktion",
                              "60:manuell", "--aktion", "61:hand-heizung", "--aktion", "62:ein-heizung", "--aktion",
                              "300:automatik", "--dauer", "420"});
    ASSERT_EQ(e.code, 0) << e.fehler;
    const auto spur = spurzeilen(e);
    // A click in the middle of second S shows in the line of S + 1.
    EXPECT_EQ(aktor(zeileBei(spur, 61), "Heizung"), 0);
    EXPECT_EQ(feld(zeileBei(spur, 61), "Handsteuerung"), Handfrei);
    EXPECT_EQ(feld(zeileBei(spur, 62), "Handsteuerung"), "[true,false,false,false]");
    EXPECT_EQ(aktor(zeileBei(spur, 62), "Heizung"), 0);
    for (int64_t s = 63; s <= 300; ++s) {
        const auto& z = zeileBei(spur, s);
        ASSERT_NE(aktor(z, "Heizung"), 0) << s;
        ASSERT_EQ(feld(z, "Handsteuerung"), "[true,false,false,false]") << s;
        ASSERT_EQ(feld(z, "AktuelleRast"), "1") << s;
    }
    // Four minutes of heating by hand took the kettle well above the target.
    EXPECT_GT(std::stod(feld(zeileBei(spur, 300), "Isttemperatur")), 63.0);
    for (int64_t s = 301; s <= 420; ++s) {
        const auto& z = zeileBei(spur, s);
        EXPECT_EQ(aktor(z, "Heizung"), 0) << s;
        EXPECT_EQ(feld(z, "Handsteuerung"), Handfrei) << s;
    }
}

// "30:alarm,10:ok": the brewer switches the alarm mode after 30 s, confirms 10 s later.
TEST(Brauerruf, BrauerSkriptHaeltDasProgrammUndStelltDenAlarmmodusWiederHer) {
    Ordner o;
    const auto datei = rezept(o, {{50, 1}, {60, 1}}, [](sudlino::Rastplan& p) {
        p[1].Brauerruf = true;
        p[1].RastMelde = "Jod-Probe";
    });
    const auto e = simuliere({"--rezept", datei.string(), "--temperatur", "0:20,60:70", "--aktion", "0:start",
                              "--brauer", "30:alarm,10:ok"});
    ASSERT_EQ(e.code, 0) << e.fehler;
    const auto rufe = dialoge(e, "Jod-Probe");
    ASSERT_EQ(rufe.size(), 2u);
    EXPECT_EQ(feld(rufe[0], "Dialog"), "\"Brauerruf\"");
    EXPECT_EQ(feld(rufe[0], "Antwort"), "7");
    EXPECT_EQ(feld(rufe[1], "Antwort"), "6");
    const int64_t t0 = t(rufe[0]);
    EXPECT_EQ(t(rufe[1]), t0 + 30);
    EXPECT_EQ(feld(rufe[0], "Knoepfe").substr(0, 5), "[\"OK\"");
    const std::string knoepfe = feld(rufe[0], "Knoepfe");
    EXPECT_EQ(std::count(knoepfe.begin(), knoepfe.end(), ','), 3) << knoepfe;

    const auto spur = spurzeilen(e);
    const std::string vorher = feld(zeileBei(spur, t0 - 1), "Alarmmodus");
    for (int64_t s = t0 + 1; s <= t0 + 40; ++s) {
        EXPECT_EQ(feld(zeileBei(spur, s), "Brauerrufoffen"), "true") << s;
        EXPECT_EQ(feld(zeileBei(spur, s), "AktuelleRast"), "1") << s;
    }
    // The mode chosen in the dialog holds for this call only.
    EXPECT_NE(feld(zeileBei(spur, t0 + 35), "Alarmmodus"), vorher);
    EXPECT_EQ(feld(zeileBei(spur, t0 + 42), "Alarmmodus"), vorher);
    EXPECT_EQ(feld(zeileBei(spur, t0 + 42), "Brauerrufoffen"), "false");
    EXPECT_EQ(feld(zeileBei(spur, t0 + 42), "AktuelleRast"), "2");
}

// The heater fails at second 600 while the kettle, losing heat fast, still needs it.
TEST(Ueberwachung, AusgefalleneHeizungWirdGemeldetAbbruchSchaltetAb) {
    Ordner o;
    const auto datei = rezept(o, {{63, 30}});
    const std::vector<std::string> lauf = {"--rezept",     datei.string(), "--kessel", "start=30,verlust=100,ausfall=600",
                                           "--aktion",     "0:start",      "--dauer",  "1800"};
    const auto text = "Heizung scheint ausgefallen zu sein!";

    const auto bestaetigt = simuliere(lauf);
    ASSERT_EQ(bestaetigt.code, 0) << bestaetigt.fehler;
    const auto warnungen = dialoge(bestaetigt, text);
    ASSERT_GE(warnungen.size(), 2u);  // the fault persists, so "Ok" brings the warning again
    EXPECT_GT(t(warnungen[0]), 600);
    EXPECT_EQ(feld(warnungen[0], "Text"), sudlino::jsonText(text));
    EXPECT_EQ(feld(warnungen[0], "Dialog"), "\"Rueckfrage\"");

    auto mitAbbruch = lauf;
    mitAbbruch.insert(mitAbbruch.end(), {"--antwort", "ausgefallen=3"});
    const auto abgeschaltet = simuliere(mitAbbruch);
    ASSERT_EQ(abgeschaltet.code, 0) << abgeschaltet.fehler;
    const auto einmal = dialoge(abgeschaltet, text);
    ASSERT_EQ(einmal.size(), 1u);
    EXPECT_EQ(t(einmal[0]), t(warnungen[0]));
    EXPECT_EQ(feld(einmal[0], "Antwort"), "3");
}

TEST(Ueberwachung, StummerFuehlerWirdInnerhalbZweierMinutenGemeldet) {
    Ordner o;
    const auto datei = rezept(o, {{63, 30}});
    const auto text = "Seit min. 1 Minute kein neuer Temperaturmesswert!";
    const std::vector<std::string> lauf = {"--rezept", datei.string(), "--kessel", "start=20",
                                           "--aktion", "0:start",      "--dauer",  "200"};
    EXPECT_TRUE(dialoge(simuliere(lauf), text).empty());

    auto stumm = lauf;
    stumm.insert(stumm.end(), {"--sensor-stumm", "30"});
    const auto e = simuliere(stumm);
    ASSERT_EQ(e.code, 0) << e.fehler;
    const auto warnung = dialoge(e, text);
    ASSERT_FALSE(warnung.empty());  // and again each minute while the sensor stays silent
    EXPECT_GT(t(warnung[0]), 30);
    EXPECT_LE(t(warnung[0]), 30 + 130);
}

// A stuck relay: the kettle keeps heating after the regulator has switched off.
TEST(Ueberwachung, KlemmendesRelaisWirdAlsDurchgehendesHeizenGemeldet) {
    Ordner o;
    const auto datei = rezept(o, {{40, 30}});
    const auto e = simuliere({"--rezept", datei.string(), "--kessel", "start=45,klemmt=60", "--aktion", "0:start",
                              "--dauer", "600"});
    ASSERT_EQ(e.code, 0) << e.fehler;
    const auto warnung = dialoge(e, "Heizung scheint durchgehend zu heizen!");
    ASSERT_FALSE(warnung.empty());
    EXPECT_GT(t(warnung[0]), 60);
    // Above its target the regulator never switched the heater on.
    for (const auto& z : spurzeilen(e)) ASSERT_EQ(aktor(z, "Heizung"), 0) << z;
}
