#include <dlfcn.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "gemeinsam/tempordner.h"
#include "io/outputs/iowarrior.h"
#include "werte.h"

using namespace sudlino;
using test::relaiswerte;

namespace {

// The stand-in kit (libiowkit.so.1 beside the test program) with one device of a
// product id, recording its calls.
struct Kit : ::testing::Test {
    test::Tempordner t;
    std::string protokollDatei = (t / "kit.txt").string();

    void SetUp() override { ::setenv("IOWKIT_PROTOKOLL", protokollDatei.c_str(), 1); }
    void TearDown() override {
        ::unsetenv("IOWKIT_PROTOKOLL");
        ::unsetenv("IOWKIT_PRODUKT");
        ::unsetenv("IOWKIT_BELEGT");
    }
    void geraet(const char* produkt) { ::setenv("IOWKIT_PRODUKT", produkt, 1); }
    std::string protokoll() {
        std::string p = test::leseRoh(protokollDatei);
        std::remove(protokollDatei.c_str());
        return p;
    }
    static bool kitGeladen() {
        void* h = dlopen("libiowkit.so.1", RTLD_NOW | RTLD_NOLOAD);
        if (h) dlclose(h);
        return h != nullptr;
    }
};

}  // namespace

TEST_F(Kit, BerichtNachProduktUndEinmalGeoeffnet) {
    const struct {
        const char* produkt;
        std::array<int, 4> zustand;
        std::string schreiben;
    } faelle[] = {
        {"0x1500", {1, 0, 0, 0}, "write 0 00 FF FF FF FE"},  // IO-Warrior40, port 3
        {"0x1501", {1, 0, 0, 0}, "write 0 00 FE FF"},        // IO-Warrior24, port 0
        {"0x1503", {1, 0, 0, 0}, "write 0 00 FF FF FF FF FF FF FE"},
        {"0x1500", {0, 0, 0, 0}, "write 0 00 FF FF FF FF"},  // all off: pins high
        {"0x1501", {1, 1, 1, 1}, "write 0 00 F0 FF"},
    };
    for (const auto& f : faelle) {
        geraet(f.produkt);
        {
            IOWarrior io;
            io.senden(relaiswerte(f.zustand));
            EXPECT_FALSE(io.fehler()) << f.produkt;
            io.senden(relaiswerte(f.zustand));
            EXPECT_TRUE(io.geraetOffen());
        }
        // The device is opened and its id read once; it stays open until the driver ends.
        EXPECT_EQ(protokoll(), "open\npid\n" + f.schreiben + "\n" + f.schreiben + "\nclose\n") << f.produkt;
    }
}

TEST_F(Kit, AmEndeGeschlossenUndEntladen) {
    geraet("0x1501");
    IOWarrior io;
    io.senden(relaiswerte({1, 0, 0, 0}));
    EXPECT_TRUE(kitGeladen());
    io.schliessen();
    EXPECT_EQ(protokoll(), "open\npid\nwrite 0 00 FE FF\nclose\n");
    EXPECT_FALSE(io.geladen());
    EXPECT_FALSE(kitGeladen());
    // A later output loads and opens again.
    io.senden(relaiswerte({0, 0, 0, 0}));
    EXPECT_EQ(protokoll(), "open\npid\nwrite 0 00 FF FF\n");
}

TEST_F(Kit, OhneGeraetOderMitFremdemGeraetWirdNichtsGeschrieben) {
    IOWarrior io;
    io.senden(relaiswerte({1, 0, 0, 0}));
    EXPECT_TRUE(io.fehler());
    EXPECT_EQ(protokoll(), "open\n");
    // Plugged in later: the next call finds it.
    geraet("0x1500");
    io.senden(relaiswerte({1, 0, 0, 0}));
    EXPECT_FALSE(io.fehler());
    EXPECT_EQ(protokoll(), "open\npid\nwrite 0 00 FF FF FF FE\n");
    io.schliessen();
    protokoll();

    geraet("0x1502");
    io.senden(relaiswerte({1, 0, 0, 0}));
    EXPECT_TRUE(io.fehler());
    EXPECT_EQ(protokoll(), "open\npid\n");
}

// Another process has the device open (a frozen program): that is told apart from no
// device, and the next output after it let go opens it.
TEST_F(Kit, EinFremdGeoeffnetesGeraetIstBelegt) {
    geraet("0x1500");
    IOWarrior io;
    ::setenv("IOWKIT_BELEGT", "1", 1);
    io.senden(relaiswerte({0, 0, 0, 0}));
    EXPECT_TRUE(io.fehler());
    EXPECT_TRUE(io.belegt());
    ::unsetenv("IOWKIT_BELEGT");
    io.senden(relaiswerte({0, 0, 0, 0}));
    EXPECT_FALSE(io.fehler());
    EXPECT_FALSE(io.belegt());
    geraet("0");
    IOWarrior ohne;
    ohne.senden(relaiswerte({0, 0, 0, 0}));
    EXPECT_TRUE(ohne.fehler());
    EXPECT_FALSE(ohne.belegt());
}

TEST_F(Kit, OhneKitNichtsUndErr) {
    geraet("0x1500");
    // A library of another name, and one that is there but is no kit.
    for (const char* name : {"libgibtesnicht.so", "libm.so.6"}) {
        IOWarrior io({name});
        io.senden(relaiswerte({1, 0, 0, 0}));
        EXPECT_TRUE(io.fehler()) << name;
        EXPECT_FALSE(io.geladen()) << name;
    }
    EXPECT_EQ(protokoll(), "");
}
