/*
 * Checks the status telegram in both directions: built from a set of values, read back from one
 * string, and picked out of a serial byte stream. One helper fills in the values, another spells
 * the expected bytes by hand, so the encoder is not measured against itself. The read-back and
 * stream tests take their input from the encoder, and so rely on the layout that the byte-for-byte
 * table pins down.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "io/arduino/statustelegramm.h"

using namespace sudlino;

namespace {

Statuswerte werte(std::array<bool, 4> aus, Zustand z, Sensortyp t, double soll, double ist,
                  std::vector<int> funktionen = {}) {
    Statuswerte w;
    w.ausgaenge = aus;
    w.zustand = z;
    w.sensortyp = t;
    w.Solltemperatur = soll;
    w.Isttemperatur = ist;
    // Functions are numbered from 1 but stored from 0: function 10 sets index 9, and a 0 in the
    // list would become a huge index.
    for (int k : funktionen) w.zusatzfunktionen[static_cast<size_t>(k - 1)] = true;
    return w;
}

// Eight leading bytes and eleven fixed characters make the 19 of a telegram. push_back keeps zero
// bytes, where a plain C string would end.
std::string bytes(std::vector<int> kopf) {
    std::string s;
    for (int b : kopf) s.push_back(static_cast<char>(b));
    return s + "----------c";
}

}  // namespace

TEST(Statustelegramm, ByteFuerByte) {
    constexpr bool E = true, A = false;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Fall {
        const char* was;
        Statuswerte w;
        std::string erwartet;
    };
    // In the first row outputs 1 and 4 give 0x01 + 0x08 = 0x09, sensor 0x90 and state 0x01 share
    // the third byte, and 62.5 travels in tenths as 625 = 0x0271, high byte first. Function 1 is
    // the top bit of the seventh byte and 8 its lowest; 9 and 10 are 0x02 and 0x01 in the eighth.
    // 6600.0 gives 66000 = 0x101D0, of which 0x01 0xD0 remain.
    const Fall faelle[] = {
        {"Heizung und Alarm, läuft, NTC, 63 / 62.5, Funktionen 1 und 10",
         werte({E, A, A, E}, Zustand::Laeuft, Sensortyp::NTC10000, 63, 62.5, {1, 10}),
         bytes({0x43, 0x09, 0x91, 0x3F, 0x02, 0x71, 0x80, 0x01})},
        {"-1.0 °C: nur das niedrige Byte im Zweierkomplement",
         werte({A, A, A, A}, Zustand::Beendet, Sensortyp::NTC10000, 0, -1.0),
         bytes({0x43, 0x00, 0x94, 0x00, 0x00, 0xF6, 0x00, 0x00})},
        {"Display, pausiert, Rührwerk und drittes Relais",
         werte({A, E, E, A}, Zustand::Pausiert, Sensortyp::Display, 72, 21.0),
         bytes({0x43, 0x06, 0x32, 0x48, 0x00, 0xD2, 0x00, 0x00})},
        {"DS18B20; Soll und Ist runden Hälften zur geraden Zahl",
         werte({A, A, A, A}, Zustand::Laeuft, Sensortyp::DS18B20, 62.5, 0.25),
         bytes({0x43, 0x00, 0x51, 0x3E, 0x00, 0x02, 0x00, 0x00})},
        {"freier Sensortext zählt als NTC; 63.5 rundet auf 64",
         werte({A, A, A, A}, Zustand::Laeuft, Sensortyp::Sonstiger, 63.5, 100.0, {2, 3, 4, 5, 6, 7, 8, 9}),
         bytes({0x43, 0x00, 0x91, 0x40, 0x03, 0xE8, 0x7F, 0x02})},
        {"Soll über 255 und Ist über 6553.5 °C: nur die niedrigen acht Bits",
         werte({A, A, A, A}, Zustand::Laeuft, Sensortyp::NTC10000, 300, 6600.0),
         bytes({0x43, 0x00, 0x91, 0x2C, 0x01, 0xD0, 0x00, 0x00})},
        {"kein Messwert (NaN) und unendlich: 0 statt Überlauf",
         werte({A, A, A, A}, Zustand::Laeuft, Sensortyp::NTC10000, nan, -std::numeric_limits<double>::infinity()),
         bytes({0x43, 0x00, 0x91, 0x00, 0x00, 0x00, 0x00, 0x00})},
    };
    for (const auto& f : faelle) {
        const std::string t = Statustelegramm(f.w);
        ASSERT_EQ(t.size(), Statuslaenge) << f.was;
        EXPECT_EQ(t, f.erwartet) << f.was;
    }
}

TEST(Statustelegramm, DieGegenseiteLiestEsZurueck) {
    const auto w = werte({true, false, true, false}, Zustand::Pausiert, Sensortyp::DS18B20, 66, 65.4, {3, 9});
    const auto r = statusLesen(Statustelegramm(w));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->ausgaenge, w.ausgaenge);
    EXPECT_EQ(r->zustand, Zustand::Pausiert);
    EXPECT_EQ(r->sensortyp, Sensortyp::DS18B20);
    EXPECT_DOUBLE_EQ(r->Solltemperatur, 66);
    // 65.4 survives because it is a whole number of tenths, 654; a finer value would come back
    // rounded.
    EXPECT_DOUBLE_EQ(r->Isttemperatur, 65.4);
    EXPECT_EQ(r->zusatzfunktionen, w.zusatzfunktionen);

    std::string kaputt = Statustelegramm(w);
    // The start letter, the byte of sensor and state, and the closing letter: a wrong value in one
    // of them must reject the whole telegram.
    for (size_t i : {0, 2, 18}) {
        std::string t = kaputt;
        t[i] = 'x';
        EXPECT_FALSE(statusLesen(t)) << i;
    }
    EXPECT_FALSE(statusLesen(kaputt.substr(0, 18)));
}

TEST(Statustelegramm, ImSeriellenStromOhneZeilenende) {
    const std::string a = Statustelegramm(werte({true, false, false, false}, Zustand::Laeuft, Sensortyp::NTC10000, 63, 20));
    const std::string b = Statustelegramm(werte({false, false, false, false}, Zustand::Beendet, Sensortyp::NTC10000, 0, 20));
    // Noise with a stray "C" before, the second frame split across two reads.
    const std::string strom = "xxC--" + a + b;
    Statusleser l;
    // 30 bytes are 5 of noise, the first frame of 19 and 6 of the second. The reader has to keep
    // those 6 until the rest arrives.
    l.hinzufuegen(strom.substr(0, 30));
    const auto erstes = l.naechstes();
    ASSERT_TRUE(erstes);
    EXPECT_TRUE(erstes->ausgaenge[0]);
    EXPECT_FALSE(l.naechstes());
    l.hinzufuegen(strom.substr(30));
    const auto zweites = l.naechstes();
    ASSERT_TRUE(zweites);
    EXPECT_EQ(zweites->zustand, Zustand::Beendet);
    EXPECT_FALSE(l.naechstes());
    // The stray "C" counts as noise too: the 19th byte from there is a dash inside the first
    // frame, not the closing "c".
    EXPECT_EQ(l.uebersprungen(), 5u);
}
