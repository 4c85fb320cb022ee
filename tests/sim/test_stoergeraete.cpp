// The devices of the fault brews and their invariants: a sound program passes every
// fault, and a program that hides one (Edit51 kept from "Err", a script round that never
// comes, a stranger obeyed) is caught.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "sim/stoergeraete.h"
#include "ui/kessel.h"

using namespace sudlino;
using test::Sekunde;

namespace {

struct Geraeteprobe {
    test::Kessel k;
    std::optional<Stoergeraete> g;
    std::optional<std::string> verletzung;
    std::function<void()> fehlerImProgramm = [] {};

    Geraeteprobe(Geraetewahl wahl, const std::vector<std::pair<int, std::string>>& einstellungen) {
        g.emplace(k.s, k.schleife, wahl);
        for (const auto& [zeile, wert] : einstellungen) EXPECT_TRUE(k.s.einstellungEingeben(zeile, wert)) << zeile;
        k.s.trockenlauf().timer("Timer1").starten();
        k.schleife.nachEreignis = [this](const Timer*) {
            fehlerImProgramm();
            if (!verletzung) verletzung = g->pruefen();
        };
    }
    void heizung(int an) {
        test::teile(k.s).aktoren[Ausgang::Heizung] = an;
        test::teile(k.s).relaisausgabe.ausgeben();
    }
    const std::string& edit51() const { return k.s.trockenlauf().anzeige().text(Steuer::Edit51); }
};

struct Geraetefall {
    const char* name;
    Geraetewahl wahl;
    std::vector<std::pair<int, std::string>> einstellungen;
    Geraetestoerungen stoerung;
};

const std::vector<Geraetefall>& geraetefaelle() {
    static const std::vector<Geraetefall> f = {
        {"Karte abgezogen", {.karte = true}, {{EZ::USB, "1"}, {EZ::Kartentyp, "KMTronic"}}, {.karteAbgezogen = true}},
        {"Steckdose bleibt an", {.steckdosen = true}, {{EZ::WLAN, "1"}, {EZ::IPHeizungFlag, "1"}},
         {.steckdoseIgnoriertAus = true}},
        {"Steckdose meldet an", {.steckdosen = true}, {{EZ::WLAN, "1"}, {EZ::IPHeizungFlag, "1"}},
         {.steckdoseMeldetEin = true}},
        {"Steckdosen stumm", {.steckdosen = true}, {{EZ::WLAN, "1"}, {EZ::IPHeizungFlag, "1"}}, {.steckdoseStumm = true}},
    };
    return f;
}

}  // namespace

// The heater on, then off under the fault: "Err" comes, and goes once the device takes
// its state again.
TEST(Stoergeraete, GeraetDasDenZustandNichtNimmtZeigtErr) {
    for (const auto& fall : geraetefaelle()) {
        Geraeteprobe p(fall.wahl, fall.einstellungen);
        p.heizung(1);
        p.k.laufe(3 * Sekunde);
        p.g->stoerungen(fall.stoerung);
        p.heizung(0);
        p.k.laufe(4 * Sekunde);
        EXPECT_EQ(p.edit51(), "Err") << fall.name;
        p.g->stoerungen({});
        p.k.laufe(4 * Sekunde);
        EXPECT_NE(p.edit51(), "Err") << fall.name;
        EXPECT_FALSE(p.verletzung) << fall.name << ": " << *p.verletzung;
    }
}

TEST(Stoergeraete, VerborgenesErrWirdGefunden) {
    for (const auto& fall : geraetefaelle()) {
        Geraeteprobe p(fall.wahl, fall.einstellungen);
        p.fehlerImProgramm = [&p] { p.k.s.trockenlauf().anzeige().setzeText(Steuer::Edit51, "0"); };
        p.heizung(1);
        p.k.laufe(Sekunde);
        p.g->stoerungen(fall.stoerung);
        p.heizung(0);
        p.k.laufe(4 * Sekunde);
        ASSERT_TRUE(p.verletzung) << fall.name;
        EXPECT_NE(p.verletzung->find("statt \"Err\""), std::string::npos) << *p.verletzung;
    }
}

// A heater's on script hangs; the heater goes off: its off script follows all the same.
TEST(Stoergeraete, HaengendesSkriptHaeltDasAusSkriptNichtAuf) {
    Geraeteprobe p({.skripte = true}, {{EZ::BATCH, "1"}});
    p.heizung(1);
    p.k.laufe(2 * Sekunde);
    p.g->stoerungen({.skriptHaengt = true});
    p.k.laufe(2 * Sekunde);
    p.heizung(0);
    p.k.laufe(5 * Sekunde);
    EXPECT_FALSE(p.verletzung) << *p.verletzung;
}

// The board at its own address: a stranger's start, pause, end and temperatures change
// nothing, a flood leaves the temperature it carries. Were the stranger the address the
// settings name, his start would count, and the check says so.
TEST(Stoergeraete, FremderUndFlutAmArduino) {
    for (const bool kaputt : {false, true}) {
        Geraeteprobe p({.arduino = true},
                       {{EZ::Temperaturmessung, "ARDUINO"},
                        {EZ::ArduinoIP, kaputt ? Stoergeraete::Fremder : Stoergeraete::Board}});
        p.k.rasten({{50, "10"}});
        p.g->stoerungen({.arduinoFlut = !kaputt, .fremdeDatagramme = true});
        for (int64_t s = 0; s < 6 && !p.verletzung; ++s) {
            p.g->sekunde(s, "63.5");
            if (!p.verletzung) p.verletzung = p.g->pruefen();
            p.k.laufe(Sekunde);
        }
        if (kaputt) {
            ASSERT_TRUE(p.verletzung);
            EXPECT_NE(p.verletzung->find("eines Fremden"), std::string::npos) << *p.verletzung;
        } else {
            EXPECT_FALSE(p.verletzung) << *p.verletzung;
            EXPECT_EQ(p.k.s.trockenlauf().temperatureingang().ArduinoTemperatur(), "63.5");
            EXPECT_EQ(p.k.zustand(), Zustand::Beendet);
            // Memo1 shows the link's protocol to the dry run as to the window.
            EXPECT_NE(p.k.s.trockenlauf().steuerwerte().text(Steuer::Memo1).value_or("").find("UDP-IN - "), std::string::npos);
        }
    }
}
