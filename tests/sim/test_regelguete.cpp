#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "sim/regelguete.h"
#include "simlauf.h"

namespace sudlino {
namespace {

struct Rastzahlen {
    int soll;
    double heizzeit, minimum, ueber, rms, ausserhalb, schaltungen;
};

std::vector<Rastzahlen> rasten(const std::string& zeile) {
    static const std::regex r(
        R"re(\{"Soll":(\d+),"Heizzeit_s":(-?\d+),"Minimum_s":(-?\d+),"Ueberschwingen_K":([\d.e-]+),"RMS_K":([\d.e-]+),"AusserhalbHalbK_s":(\d+),"Schaltungen_h":([\d.e-]+)\})re");
    std::vector<Rastzahlen> aus;
    for (std::sregex_iterator it(zeile.begin(), zeile.end(), r), ende; it != ende; ++it) {
        const auto& m = *it;
        aus.push_back({std::stoi(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4]), std::stod(m[5]),
                       std::stod(m[6]), std::stod(m[7])});
    }
    return aus;
}

// The PID mode after "Selbst einstellen" on every preset (window and minimum time for a
// mechanical relay), held to the goals at the four mash rests: overshoot ≤ 0.5 K, RMS
// ≤ 0.2 K, heating ≤ 1.15 × the minimum, ≤ 60 switchings an hour.
TEST(Regelguete, PidHaeltNachDemSelbsteinstellenDieZieleAufJedemKessel) {
    struct Grenzen {
        double ueber = 0.5, rms = 0.2, heizfaktor = 1.15, schaltungen = 60;
    } g;
    for (const char* kessel : {"30l-tauchsieder", "50l-2x3kw", "20l-induktion"}) {
        const auto e = simtest::simuliere({"--regelguete", kessel, "--modus", "PID"});
        ASSERT_EQ(e.code, 0) << e.fehler;
        ASSERT_EQ(e.zeilen.size(), 1u);
        // The line names the gains the tuning found, not the factory's.
        const std::string einst = simtest::feld(e.zeilen[0], "Einstellungen");
        EXPECT_NE(einst.find(R"("PID-Verstaerkung":")"), std::string::npos) << einst;
        EXPECT_EQ(einst.find(R"("PID-Verstaerkung":"150")"), std::string::npos) << einst;
        const auto r = rasten(e.zeilen[0]);
        ASSERT_EQ(r.size(), 5u) << e.zeilen[0];
        for (int i = 0; i < Maischrasten; ++i) {
            const Rastzahlen& x = r[static_cast<size_t>(i)];
            SCOPED_TRACE(std::string(kessel) + " " + std::to_string(x.soll) + " °C");
            EXPECT_GT(x.minimum, 0);
            EXPECT_GE(x.heizzeit, x.minimum);  // nothing heats faster than physics allows
            EXPECT_LE(x.heizzeit, g.heizfaktor * x.minimum);
            EXPECT_LE(x.ueber, g.ueber);
            EXPECT_LE(x.rms, g.rms);
            EXPECT_LE(x.schaltungen, g.schaltungen);
        }
        EXPECT_EQ(r[4].soll, 100);
        EXPECT_GT(r[4].heizzeit, 0);  // the boil is reached
    }
}

// The yardstick (on below target − 0.5 K, off at the target) on the same kettle: the
// element's stored heat overshoots it, which is what the measure is there to show.
TEST(Regelguete, ZweipunktUeberschwingtUndFalscheAufrufe) {
    const auto e = simtest::simuliere({"--regelguete", "30l-tauchsieder", "--modus", "Zweipunkt (Vergleich)"});
    ASSERT_EQ(e.code, 0) << e.fehler;
    ASSERT_EQ(e.zeilen.size(), 1u);
    EXPECT_NE(e.zeilen[0].find(R"x("Kessel":"30l-tauchsieder","Modus":"Zweipunkt (Vergleich)")x"), std::string::npos);
    const auto r = rasten(e.zeilen[0]);
    ASSERT_EQ(r.size(), 5u);
    for (int i = 0; i < Maischrasten; ++i) EXPECT_GT(r[static_cast<size_t>(i)].ueber, 0.2) << i;

    for (const std::vector<std::string>& falsch :
         {std::vector<std::string>{"--regelguete", "60l"}, {"--regelguete", "30l-tauchsieder", "--modus", "Turbo"},
          {"--regelguete", "30l-tauchsieder", "--dauer", "10"}, {"--suche"}}) {
        const auto f = simtest::simuliere(falsch);
        EXPECT_EQ(f.code, 2) << falsch.back();
        EXPECT_FALSE(f.fehler.empty()) << falsch.back();
    }
}

}  // namespace
}  // namespace sudlino
