/*
 * Checks SeriellerPort without hardware: the two ends of a Ptypaar stand in for a cable, so what
 * one port writes the other must read. The remaining tests cover the mapping of port names to
 * device paths, the loss of the far end during use, and paths or baud rates that must be refused
 * with a reason.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "gemeinsam/ptypaar.h"
#include "gemeinsam/tempordner.h"
#include "io/seriell/seriellerport.h"

using namespace sudlino;

namespace {

// Reads from `p` until `n` bytes came or a second passed.
std::string empfange(SeriellerPort& p, size_t n) {
    std::string s;
    const auto ende = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (s.size() < n && std::chrono::steady_clock::now() < ende) {
        // Bytes may come in pieces, so the loop relies on lesen adding to s; true with nothing new
        // means wait and try again.
        if (!p.lesen(s)) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return s;
}

}  // namespace

TEST(SeriellerPort, Portnamen) {
    EXPECT_EQ(SeriellerPort::geraetepfad("COM1"), "/dev/ttyS0");
    // The number drops by one, COM10 giving ttyS9, so COM0 has no counterpart and yields an empty
    // path.
    EXPECT_EQ(SeriellerPort::geraetepfad("COM10"), "/dev/ttyS9");
    EXPECT_EQ(SeriellerPort::geraetepfad("/dev/ttyUSB0"), "/dev/ttyUSB0");
    for (const char* kein : {"", "COM", "COM0", "COMx", "ttyUSB0", "LPT1"})
        EXPECT_EQ(SeriellerPort::geraetepfad(kein), "") << kein;
}

TEST(SeriellerPort, BytesUeberDasKabelInBeideRichtungen) {
    test::Ptypaar kabel;
    ASSERT_TRUE(kabel.bereit());
    SeriellerPort programm, geraet;
    ASSERT_TRUE(programm.oeffnen(kabel.a, 9600));
    ASSERT_TRUE(geraet.oeffnen(kabel.b, 9600));
    // The explicit length 6 is needed because the fourth byte is NUL, where a plain C string would
    // end.
    const std::string bytes("\xFF\x08\x01\x00\r\n", 6);
    ASSERT_TRUE(programm.schreiben(bytes));
    EXPECT_EQ(empfange(geraet, bytes.size()), bytes);
    ASSERT_TRUE(geraet.schreiben("#s\r"));
    EXPECT_EQ(empfange(programm, 3), "#s\r");
    // Nothing waiting is no error and returns at once.
    std::string leer;
    EXPECT_TRUE(programm.lesen(leer));
    EXPECT_EQ(leer, "");
}

TEST(SeriellerPort, EinGezogenesKabelSchliesstDenPort) {
    test::Ptypaar kabel;
    ASSERT_TRUE(kabel.bereit());
    SeriellerPort p;
    ASSERT_TRUE(p.oeffnen(kabel.a, 19200));
    kabel.trennen();
    std::string s, fehler;
    bool ok = true;
    for (int i = 0; i < 100 && ok; ++i) {
        // Either call may notice the loss first; after a failed read the write is skipped, so
        // fehler keeps the read's reason.
        ok = p.lesen(s, 4096, &fehler) && p.schreiben("x", 50, &fehler);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_FALSE(ok);
    EXPECT_FALSE(p.offen());
    EXPECT_FALSE(fehler.empty());
}

TEST(SeriellerPort, NurZeichengeraeteWerdenGeoeffnet) {
    test::Tempordner t;
    test::schreibeRoh(t / "datei", "x");
    ASSERT_EQ(::mkfifo((t / "fifo").c_str(), 0600), 0);
    for (const auto& pfad : {t.pfad, t / "datei", t / "fifo", t / "fehlt"}) {
        SeriellerPort p;
        std::string fehler;
        EXPECT_FALSE(p.oeffnen(pfad.string(), 9600, &fehler)) << pfad;
        EXPECT_FALSE(p.offen());
        EXPECT_FALSE(fehler.empty());
    }
    SeriellerPort p;
    std::string fehler;
    EXPECT_FALSE(p.oeffnen("/dev/null", 12345, &fehler));
}
