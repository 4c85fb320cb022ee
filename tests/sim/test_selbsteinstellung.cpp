// "Selbst einstellen": the relay experiment on the kettle model, and the button in the
// program as the brewer uses it (only while no brew runs, cancelled by Stop).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "core/relaisversuch.h"
#include "core/selbsteinstellung.h"
#include "sim/kessel.h"
#include "sim/simlauf.h"

using namespace simtest;

namespace sudlino {
namespace {

double zehntel(double x) { return std::round(x * 10) / 10; }

// On each preset the experiment ends by itself, keeps the relay's minimum time, and what
// it measures is the kettle's physics: the rise at full power P/C, the share that holds
// the target the loss over the power. A kettle that lags more gets a longer derivative.
TEST(Relaisversuch, MisstJedenKesselNachSeinerPhysik) {
    double vorhalt[3] = {};
    int i = 0;
    for (const char* name : {"20l-induktion", "30l-tauchsieder", "50l-2x3kw"}) {
        SCOPED_TRACE(name);
        const Kesselparameter p = *Kesselparameter::lesen(std::string("kessel=") + name);
        Kessel k(p);
        const double soll = 63;
        Relaisversuch v(soll, PidWerte{});
        int phase = 0, kuerzeste = 1 << 30, s = 0;
        bool vorher = false, einmalAus = false;
        for (; s < Relaisversuch::Hoechstdauer && !v.fertig(); ++s) {
            const bool ein = v.sekunde(zehntel(k.sensor()));
            if (ein != vorher) {
                if (einmalAus && ein) kuerzeste = std::min(kuerzeste, phase);  // an off phase ended
                if (!ein) einmalAus = true;
                phase = 0;
            }
            ++phase;
            vorher = ein;
            k.schritt(1, ein, false, true);
        }
        ASSERT_TRUE(v.ergebnis().has_value()) << s;
        EXPECT_FALSE(vorher);  // it leaves the heater off
        EXPECT_GE(kuerzeste, PidWerte{}.mindestzeit);
        const Relaisergebnis& r = *v.ergebnis();
        EXPECT_NEAR(r.anstieg, p.leistung / p.waermekapazitaet(), 0.25 * p.leistung / p.waermekapazitaet());
        const double halten = p.verlust * (soll - p.umgebung) / p.leistung;
        EXPECT_NEAR(r.halteanteil, halten, 0.35 * halten);
        EXPECT_GT(r.werte.kp, 0.5);
        EXPECT_GT(r.werte.nachstellzeit, 300);
        EXPECT_EQ(r.werte.fenster, PidWerte{}.fenster);
        vorhalt[i++] = r.werte.vorhaltezeit;
    }
    EXPECT_LT(vorhalt[0], vorhalt[2]);  // the induction pot lags least, the 50-l kettle most
}

// A heater that does not heat: it gives up after its longest time, heater off; a reading
// that is missing holds the relay and does not count.
TEST(Relaisversuch, OhneWirkungGibtEsAufUndFehlwerteZaehlenNicht) {
    Relaisversuch v(63, PidWerte{});
    EXPECT_TRUE(v.sekunde(20));
    for (int s = 0; s < 10 * Relaisversuch::Hoechstdauer; ++s) EXPECT_TRUE(v.sekunde(0, false));
    EXPECT_FALSE(v.fertig());
    for (int s = 0; s < Relaisversuch::Hoechstdauer && !v.fertig(); ++s) v.sekunde(20);
    EXPECT_TRUE(v.gescheitert());
    EXPECT_FALSE(v.ergebnis().has_value());
    EXPECT_FALSE(v.sekunde(20));
}

std::string letztesObjekt(const simtest::Ergebnis& e, std::string_view name) {
    const auto spur = spurzeilen(e);
    return spur.empty() ? "" : feld(feld(spur.back(), "Steuerelemente"), name);
}

std::string heizung(const std::string& zeile) { return feld(feld(zeile, "Aktor"), "Heizung"); }

// In the dry run: clicked with no brew running it heats to the first rest, swings, enters
// the gains on the page and ends with every output off (the run waits for it).
TEST(Selbsteinstellung, TraegtDieGefundenenWerteEin) {
    const auto e = simuliere({"--kessel", "kessel=20l-induktion", "--beobachte", "LabelPidSelbst,EditPidKp,EditPidTv",
                              "--aktion", "1:S:klick:ButtonPidSelbst"});
    ASSERT_EQ(e.code, 0) << e.fehler;
    const auto spur = spurzeilen(e);
    ASSERT_GT(spur.size(), 1000u);
    EXPECT_EQ(heizung(spur[5]), "1");
    EXPECT_EQ(heizung(spur.back()), "0");
    EXPECT_EQ(feld(feld(spur.back(), "Aktor"), "Ruehrwerk"), "0");
    // The page shows what the message says: the gains, not the factory's 150 % and 20 s.
    std::string kp = feld(letztesObjekt(e, "EditPidKp"), "Text"), tv = feld(letztesObjekt(e, "EditPidTv"), "Text");
    ASSERT_GT(kp.size(), 2u);
    kp = kp.substr(1, kp.size() - 2);
    tv = tv.substr(1, tv.size() - 2);
    EXPECT_NE(kp, "150");
    EXPECT_NE(tv, "20");
    const std::string text = letztesObjekt(e, "LabelPidSelbst");
    EXPECT_NE(text.find("Eingestellt: Verstärkung " + kp + " % je K"), std::string::npos) << text;
    EXPECT_NE(text.find("Vorhaltezeit " + tv + " s"), std::string::npos) << text;
}

// Refused while a brew runs (a clear message, nothing changes); Stop cancels a running
// experiment with the heater off, Start hands the heater to the brew.
TEST(Selbsteinstellung, NichtWaehrendEinesBrauvorgangsUndStopBrichtAb) {
    const auto waehrend = simuliere({"--kessel", "kessel=30l-tauchsieder", "--dauer", "20", "--beobachte",
                                     "LabelPidSelbst", "--aktion", "1:start", "--aktion",
                                     "5:S:klick:ButtonPidSelbst"});
    ASSERT_EQ(waehrend.code, 0) << waehrend.fehler;
    bool gemeldet = false;
    for (const auto& z : waehrend.zeilen)
        gemeldet = gemeldet || z.find("Selbst einstellen ist nur möglich, solange kein Brauvorgang läuft.") != std::string::npos;
    EXPECT_TRUE(gemeldet);
    EXPECT_EQ(letztesObjekt(waehrend, "LabelPidSelbst"), R"({"Text":"","sichtbar":true,"aktiv":true})");

    struct Fall {
        const char* aktion;
        const char* text;
        const char* heizungDanach;
        const char* zustand;
    };
    for (const Fall f : {Fall{"60:S:klick:BitBtn3", "Selbst einstellen abgebrochen: Stop.", "0", "\"Beendet\""},
                         Fall{"60:S:klick:BitBtn1", "Selbst einstellen abgebrochen: der Brauvorgang beginnt.", "1",
                              "\"Laeuft\""}}) {
        SCOPED_TRACE(f.aktion);
        const auto e = simuliere({"--kessel", "kessel=30l-tauchsieder", "--dauer", "120", "--beobachte",
                                  "LabelPidSelbst", "--aktion", "1:S:klick:ButtonPidSelbst", "--aktion", f.aktion});
        ASSERT_EQ(e.code, 0) << e.fehler;
        const auto spur = spurzeilen(e);
        ASSERT_GT(spur.size(), 100u);
        EXPECT_EQ(heizung(spur[30]), "1");
        EXPECT_EQ(heizung(spur[61]), f.heizungDanach);
        EXPECT_EQ(heizung(spur.back()), f.heizungDanach);
        EXPECT_EQ(feld(spur.back(), "Zustand"), f.zustand);
        EXPECT_NE(letztesObjekt(e, "LabelPidSelbst").find(f.text), std::string::npos);
    }
}

}  // namespace
}  // namespace sudlino
