// The brewer call as the program runs it: the dialog's text, captions and geometry,
// the alarm while it is open, the alarm mode, the stirrer and heater overrides, and
// what the call leaves behind after "OK".
#include <gtest/gtest.h>

#include "core/brauerruf.h"
#include "ui/rufumgebung.h"
#include "gemeinsam/testzugang.h"

namespace sudlino::test {
namespace {

constexpr const char* Schluss = "- OK um Brauvorgang fortzusetzen.";

struct Textfall {
    std::string melde;
    std::string erwartet;
};

TEST(Brauerruf, DialogtextUndEndeDesRufs) {
    const Textfall faelle[] = {
        {"Jodprobe machen", std::string("Rast wurde beendet!\r\rJodprobe machen\r\r") + Schluss},
        {"", std::string("Rast wurde beendet!\r\r") + Schluss},
    };
    for (const Textfall& f : faelle) {
        Rufumgebung u;
        u.rufRast(1, 63, "1", f.melde);
        u.rast(2, 72, "30");
        test::teile(u.s).mw.Isttemperatur = 63.0;
        u.ruf.schritte = {{5 * Sekunde, Ergebnis::Ja, [&](const Brauerrufanfrage&) {
                               // the rests hold still and the alarm runs while the brewer is away
                               EXPECT_EQ(test::teile(u.s).bp.AktuelleRast, 1);
                               EXPECT_EQ(test::teile(u.s).mw.Solltemperatur, 63.0);
                               EXPECT_FALSE(u.s.trockenlauf().timer("MessageTimer").aktiv());
                               EXPECT_TRUE(u.s.trockenlauf().timer("TimerAAus").aktiv() || u.s.trockenlauf().timer("TimerAEin").aktiv());
                           }}};
        u.starten();
        u.laufe(Minute);
        EXPECT_TRUE(u.ruf.gezeigt.empty()) << "not before the rest has ended";
        u.laufe(2 * Sekunde);
        ASSERT_EQ(u.ruf.gezeigt.size(), 1u) << f.melde;
        const Brauerrufanfrage& a = u.ruf.gezeigt[0];
        EXPECT_EQ(a.text, f.erwartet);
        const std::array<std::string, 4> knoepfe = {"OK", "Alarm still", "Rührwerk Ein", "Heizung Aus"};
        EXPECT_EQ(a.beschriftungen, knoepfe);

        EXPECT_FALSE(test::teile(u.s).bp.Brauerrufoffen);
        EXPECT_EQ(test::teile(u.s).bp.Heizungszwang, 0);
        EXPECT_TRUE(u.s.trockenlauf().timer("MessageTimer").aktiv());
        EXPECT_TRUE(u.s.trockenlauf().timer("TimerRSet").aktiv());
        EXPECT_FALSE(u.s.trockenlauf().timer("TimerAEin").aktiv());
        EXPECT_FALSE(u.s.trockenlauf().timer("TimerAAus").aktiv());
        EXPECT_FALSE(u.ein(Ausgang::Alarm));
        EXPECT_EQ(test::teile(u.s).anzeige.bild(Steuer::Image6), "Graphics\\Alarm-aus.bmp");
        EXPECT_EQ(test::teile(u.s).anzeige.text(Steuer::Button1), "Alarm pulsen");
        EXPECT_EQ(u.s.trockenlauf().timer("TimerAEin").intervall(), 10000u);
        EXPECT_EQ(u.s.trockenlauf().timer("TimerAAus").intervall(), 1000u);
        u.laufe(2 * Sekunde);
        EXPECT_EQ(test::teile(u.s).bp.AktuelleRast, 2);
        EXPECT_EQ(test::teile(u.s).mw.Solltemperatur, 72.0);
        EXPECT_EQ(u.ruf.gezeigt.size(), 1u);
    }
}

TEST(Brauerruf, SchliessfeldZeigtDenDialogErneut) {
    Rufumgebung u;
    u.rufRast(1, 63, "1");
    u.rast(2, 72, "30");
    u.ruf.schritte = {{Sekunde, Ergebnis::Geschlossen}, {Sekunde, Ergebnis::Geschlossen}, {Sekunde, Ergebnis::Ja}};
    u.starten();
    u.laufe(Minute + 2 * Sekunde);
    EXPECT_EQ(u.ruf.gezeigt.size(), 3u);
    EXPECT_FALSE(test::teile(u.s).bp.Brauerrufoffen);
}

// The program ends while the call waits (a signal's ordered end): after the end every
// dialog returns at once, and the call must not show itself again and again.
TEST(Brauerruf, EndetMitDemProgrammStattSichZuWiederholen) {
    Rufumgebung u;
    u.rufRast(1, 63, "1");
    u.rast(2, 72, "30");
    u.ruf.schritte = {{Sekunde, Ergebnis::Geschlossen, [&](const Brauerrufanfrage&) { u.s.abschalten(); }}};
    for (int i = 0; i < 5; ++i) u.ruf.schritte.push_back({0, Ergebnis::Geschlossen});
    u.starten();
    u.laufe(Minute + 2 * Sekunde);
    EXPECT_EQ(u.ruf.gezeigt.size(), 1u);
    EXPECT_FALSE(u.ein(Ausgang::Alarm));
    EXPECT_FALSE(u.ein(Ausgang::Heizung));
    // No new call either.
    u.laufe(Minute);
    EXPECT_EQ(u.ruf.gezeigt.size(), 1u);
}

// Narrow below 100 characters of dialog text, wide from 100 on; characters, not bytes.
TEST(Brauerruf, GeometrieImProgramm) {
    struct Fall {
        std::string melde;
        bool breit;
    };
    // The fixed parts of the dialog text take 56 characters with the breaks around the call text.
    const Fall faelle[] = {{std::string(43, 'x'), false},
                           {std::string(44, 'x'), true},
                           {[] {  // 43 characters, 86 bytes
                                std::string t;
                                for (int i = 0; i < 43; ++i) t += "ä";
                                return t;
                            }(),
                            false}};
    for (const Fall& f : faelle) {
        Rufumgebung u;
        test::teile(u.s).fenster = {30, 40};
        test::teile(u.s).einst.setzeWert(EZ::Fensterskalierungsfaktor, "1.5");
        u.rufRast(1, 63, "1", f.melde);
        u.rast(2, 72, "30");
        u.starten();
        u.laufe(Minute + 2 * Sekunde);
        ASSERT_EQ(u.ruf.gezeigt.size(), 1u);
        const Brauerrufanfrage& a = u.ruf.gezeigt[0];
        EXPECT_EQ(zeichenanzahl(a.text), f.breit ? 100u : 99u);
        EXPECT_EQ(a.breite, f.breit ? 817 : 417);
        EXPECT_EQ(a.links, f.breit ? 130 : 270);
        EXPECT_EQ(a.oben, 290);
        EXPECT_EQ(a.textbreite, a.breite - 80);
        EXPECT_EQ(a.faktor, 1.5);
        for (int k = 1; k <= 4; ++k) {
            const Knopflage& l = a.knoepfe[static_cast<size_t>(k - 1)];
            EXPECT_EQ(l.breite, f.breit ? 190 : 90);
            EXPECT_EQ(l.links, f.breit ? k * 200 - 190 : k * 100 - 90);
        }
    }
}

TEST(Brauerrufanfrage, SkalaAufHundertstelGerundetHalbeZurGeradenZahl) {
    const struct {
        double s;
        double faktor;
    } faelle[] = {{1.0, 1.0}, {1.125, 1.12}, {1.375, 1.38}, {2.0, 2.0}};
    for (const auto& f : faelle)
        EXPECT_DOUBLE_EQ(brauerrufanfrage("x", {}, {0, 0}, f.s).faktor, f.faktor) << f.s;
}

// Sliders 1 and 5: one second on, ten off, with the sound in the on phases. "Alarm still"
// silences the rest of this call; afterwards the mode is back at pulsing.
TEST(Brauerruf, AlarmPulsenUndStillFuerEinenRuf) {
    Rufumgebung u;
    u.rufRast(1, 63, "1");
    u.rast(2, 72, "30");
    uint64_t beginn = 0;
    u.ruf.schritte = {
        {25 * Sekunde, Ergebnis::Nein,
         [&](const Brauerrufanfrage& a) {
             EXPECT_EQ(a.beschriftungen[1], "Alarm still");
             EXPECT_EQ(u.phasen(Ausgang::Alarm, beginn), (std::vector<uint64_t>{1000, 10000, 1000, 10000, 1000}));
             std::vector<uint64_t> tonphasen;
             for (size_t i = 1; i < u.ton.size(); ++i) tonphasen.push_back(u.ton[i].zeit - u.ton[i - 1].zeit);
             EXPECT_EQ(tonphasen, (std::vector<uint64_t>{1000, 10000, 1000, 10000, 1000}));
             EXPECT_TRUE(u.ton.front().ein);
         }},
        {40 * Sekunde, Ergebnis::Ja,
         [&](const Brauerrufanfrage& a) {
             EXPECT_EQ(a.beschriftungen[1], "Alarm aktiv");
             EXPECT_EQ(test::teile(u.s).anzeige.text(Steuer::Button1), "Alarm still");
             EXPECT_FALSE(u.ein(Ausgang::Alarm));
             // the dialog switches the alarm on as it opens again; it is off 1 ms later for good
             EXPECT_EQ(u.wechselVon(Ausgang::Alarm).back().zeit, u.schleife.jetzt() - 40 * Sekunde + 1);
         }},
    };
    u.starten();
    u.laufe(Minute);
    beginn = u.schleife.jetzt();
    u.laufe(2 * Sekunde);
    ASSERT_EQ(u.ruf.gezeigt.size(), 2u);
    EXPECT_EQ(test::teile(u.s).anzeige.text(Steuer::Button1), "Alarm pulsen");
    EXPECT_EQ(u.s.trockenlauf().timer("TimerAEin").intervall(), 10000u);
    EXPECT_EQ(u.s.trockenlauf().timer("TimerAAus").intervall(), 1000u);
    EXPECT_FALSE(u.ein(Ausgang::Alarm));
    EXPECT_FALSE(u.ton.back().ein);
}

// "Alarm aktiv" chosen from "Alarm still": the alarm stays on until OK.
TEST(Brauerruf, AlarmAktivBleibtAn) {
    Rufumgebung u;
    u.rufRast(1, 63, "1");
    u.rast(2, 72, "30");
    u.klickeModus(1);  // "Alarm still" before the call
    u.ruf.schritte = {{Sekunde, Ergebnis::Nein},
                      {30 * Sekunde, Ergebnis::Ja, [&](const Brauerrufanfrage&) {
                           EXPECT_TRUE(u.ein(Ausgang::Alarm));
                           EXPECT_TRUE(u.phasen(Ausgang::Alarm, u.schleife.jetzt() - 29 * Sekunde).empty());
                       }}};
    u.starten();
    u.laufe(Minute + 2 * Sekunde);
    ASSERT_EQ(u.ruf.gezeigt.size(), 2u);
    EXPECT_EQ(u.ruf.gezeigt[0].beschriftungen[1], "Alarm aktiv");
    EXPECT_EQ(u.ruf.gezeigt[1].beschriftungen[1], "Alarm pulsen");
    EXPECT_EQ(test::teile(u.s).anzeige.text(Steuer::Button1), "Alarm still");  // the mode before the call
    EXPECT_FALSE(u.ein(Ausgang::Alarm));
}

// Heater override: off, on, automatic, as the button names it; the regulator follows
// within a second, and after OK it regulates on its own again.
TEST(Brauerruf, HeizungszwangAusEinAuto) {
    Rufumgebung u;
    u.rufRast(1, 70, "1");
    u.rast(2, 70, "30");
    test::teile(u.s).mw.Isttemperatur = 50.0;  // the regulator heats
    auto schritt = [&](double ist, bool heizt, int zwang, const char* knopf) {
        return Rufschritt{3 * Sekunde, Ergebnis::Abbruch, [&u, ist, heizt, zwang, knopf](const Brauerrufanfrage& a) {
                              EXPECT_EQ(u.ein(Ausgang::Heizung), heizt) << knopf;
                              EXPECT_EQ(test::teile(u.s).bp.Heizungszwang, zwang) << knopf;
                              EXPECT_EQ(a.beschriftungen[3], knopf);
                              test::teile(u.s).mw.Isttemperatur = ist;  // for the next step
                          }};
    };
    u.ruf.schritte = {schritt(50.0, true, 0, "Heizung Aus"), schritt(80.0, false, 1, "Heizung Ein"),
                      schritt(80.0, true, 2, "Heizung Auto"), schritt(50.0, false, 0, "Heizung Aus"),
                      {3 * Sekunde, Ergebnis::Ja, [&](const Brauerrufanfrage& a) {
                           EXPECT_FALSE(u.ein(Ausgang::Heizung));
                           EXPECT_EQ(test::teile(u.s).bp.Heizungszwang, 1);
                           EXPECT_EQ(a.beschriftungen[3], "Heizung Ein");
                       }}};
    u.starten();
    u.laufe(Minute + 2 * Sekunde);
    ASSERT_EQ(u.ruf.gezeigt.size(), 5u);
    EXPECT_EQ(test::teile(u.s).bp.Heizungszwang, 0);
    u.laufe(3 * Sekunde);
    EXPECT_TRUE(u.ein(Ausgang::Heizung));
}

struct Ruehrfall {
    bool ruehrwerk;  // the rest's stirrer flag
    std::vector<std::string> knoepfe;
    std::vector<bool> laeuftDanach;  // stirrer after each press, the cycle held
};

// Each press does what the button named; with the rest's stirrer the labels cycle
// Aus → Ein → Auto → Aus, without it Ein ↔ Aus. After OK the cycle runs again.
TEST(Brauerruf, RuehrwerkKnopfDurchAlleBeschriftungen) {
    const Ruehrfall faelle[] = {
        {true, {"Rührwerk Aus", "Rührwerk Ein", "Rührwerk Auto", "Rührwerk Aus"}, {false, true}},
        {false, {"Rührwerk Ein", "Rührwerk Aus", "Rührwerk Ein"}, {true, false}},
    };
    for (const Ruehrfall& f : faelle) {
        Rufumgebung u;
        Rast& r = u.rufRast(1, 63, "1");
        r.Ruehrwerk = f.ruehrwerk;
        r.RWEin = "10";
        r.RWAus = "20";
        Rast& r2 = u.rast(2, 72, "30");
        r2.Ruehrwerk = true;
        r2.RWEin = "10";
        r2.RWAus = "20";
        for (size_t i = 0; i < f.knoepfe.size(); ++i) {
            const bool letzter = i + 1 == f.knoepfe.size();
            u.ruf.schritte.push_back(
                {45 * Sekunde, letzter ? Ergebnis::Ja : Ergebnis::Ok,
                 [&u, &f, i](const Brauerrufanfrage& a) {
                     EXPECT_EQ(a.beschriftungen[2], f.knoepfe[i]) << f.ruehrwerk << i;
                     const uint64_t ab = u.schleife.jetzt() - 44 * Sekunde;
                     if (i == 0 || i > f.laeuftDanach.size()) return;
                     // held on or off for the whole wait, the automatic cycle stopped
                     EXPECT_EQ(u.ein(Ausgang::Ruehrwerk), f.laeuftDanach[i - 1]) << f.ruehrwerk << i;
                     EXPECT_TRUE(u.phasen(Ausgang::Ruehrwerk, ab).empty()) << f.ruehrwerk << i;
                     EXPECT_FALSE(u.s.trockenlauf().timer("TimerRSet").aktiv());
                     EXPECT_FALSE(u.s.trockenlauf().timer("TimerREin").aktiv() || u.s.trockenlauf().timer("TimerRAus").aktiv());
                 }});
        }
        if (f.ruehrwerk) {
            // after "Rührwerk Auto" the cycle runs again while the dialog is still open
            u.ruf.schritte.back().pruefen = [&u](const Brauerrufanfrage& a) {
                EXPECT_EQ(a.beschriftungen[2], "Rührwerk Aus");
                EXPECT_TRUE(u.s.trockenlauf().timer("TimerRSet").aktiv());
                EXPECT_FALSE(u.phasen(Ausgang::Ruehrwerk, u.schleife.jetzt() - 44 * Sekunde).empty());
            };
        }
        u.starten();
        u.laufe(Minute + 2 * Sekunde);
        EXPECT_EQ(u.ruf.gezeigt.size(), f.knoepfe.size());
        EXPECT_TRUE(u.s.trockenlauf().timer("TimerRSet").aktiv());
        const uint64_t nachOk = u.schleife.jetzt();
        u.laufe(Minute);
        EXPECT_EQ(test::teile(u.s).bp.AktuelleRast, 2);
        EXPECT_GE(u.phasen(Ausgang::Ruehrwerk, nachOk).size(), 2u) << "cycles again after OK";
    }
}

}  // namespace
}  // namespace sudlino::test

namespace sudlino::test {
namespace {
// The phone answers while the dialog is open: the dialog closes with that button, as if
// pressed at the PC (here "Heizung" first, which shows the dialog again, then "OK"); the
// brew goes on. The phone shows the dialog's own text and captions meanwhile. Without a
// call open the phone's answer is refused.
TEST(Brauerruf, VomTelefonBeantwortetSchliesstDenDialog) {
    Rufumgebung u;
    auto& einst = test::teile(u.s).einst;
    einst.setzeFlag(EZ::FernzugriffSteuern, true);
    u.rufRast(1, 63, "1", "Hopfen 20 g");
    u.rast(2, 72, "30");
    test::teile(u.s).mw.Isttemperatur = 63.0;
    std::vector<std::string> telefon;
    const auto antwort = [&u, &telefon](Rufantwort a) {
        return [&u, &telefon, a](const Brauerrufanfrage&) {
            const Brauerrufanfrage* ruf = u.s.trockenlauf().fernzugriff().brauerruf();
            telefon.push_back(ruf ? brauerrufJson(*ruf) : "kein Ruf");
            EXPECT_EQ(u.s.trockenlauf().fernzugriff().ausfuehren({Fernart::Brauerruf, a}, "192.168.1.9").status, 200);
        };
    };
    u.ruf.schritte = {{5 * Sekunde, Ergebnis::Nein, antwort(Rufantwort::Heizung)},
                      {5 * Sekunde, Ergebnis::Nein, antwort(Rufantwort::Ok)}};
    EXPECT_EQ(u.s.trockenlauf().fernzugriff().ausfuehren({Fernart::Brauerruf, Rufantwort::Ok}, "192.168.1.9").status, 409);
    u.starten();
    u.laufe(Minute + 12 * Sekunde);
    ASSERT_EQ(u.ruf.gezeigt.size(), 2u);
    EXPECT_EQ(u.ruf.gezeigt[1].beschriftungen[3], "Heizung Ein");  // the heater button was pressed
    const std::string text = R"("text":"Rast wurde beendet!\n\nHopfen 20 g\n\n- OK um Brauvorgang fortzusetzen.")";
    EXPECT_EQ(telefon, (std::vector<std::string>{
                           R"({"knoepfe":["OK","Alarm still","Rührwerk Ein","Heizung Aus"],)" + text + "}",
                           R"({"knoepfe":["OK","Alarm still","Rührwerk Ein","Heizung Ein"],)" + text + "}"}));
    EXPECT_EQ(u.s.trockenlauf().fernzugriff().brauerruf(), nullptr);
    EXPECT_FALSE(test::teile(u.s).bp.Brauerrufoffen);
    EXPECT_EQ(test::teile(u.s).bp.AktuelleRast, 2);
    const std::string log = leseRoh(u.ordner.pfad / "log" / "Fernzugriff.log");
    EXPECT_NE(log.find("Fernbefehl: Brauerruf heizung von 192.168.1.9"), std::string::npos) << log;
    EXPECT_NE(log.find("Fernbefehl: Brauerruf ok von 192.168.1.9"), std::string::npos) << log;
}
}  // namespace
}  // namespace sudlino::test
