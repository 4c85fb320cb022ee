/*
 * Checks the FTDI relay card driver against a recording library by comparing the exact list of
 * calls that a send makes. A send is a complete transaction: open, baud rate, bit mode, one byte,
 * close. The driver takes ownership of the recorder, but the recorder writes into a vector that
 * the test owns, so the calls stay readable after the hand-over. The last case runs on the real
 * library instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "io/outputs/ftdikarte.h"
#include "attrappen.h"
#include "werte.h"

using namespace sudlino;
using test::Aufzeichnung;
using test::relaiswerte;

TEST(FtdiKarte, AufrufreiheUndDasEineByte) {
    const struct {
        const char* name;
        std::array<int, 4> usb;  // as the dispatcher maps relay 1 … 4
        std::array<int, 4> zustand;
        // The codes of the relays that are on, combined and cut to eight bits: all four on a
        // Denkovi give 2 + 8 + 32 + 128 = 170 = 0xAA, while 256 + 2 = 258 = 0x102 leaves 0x02.
        int byte;
    } faelle[] = {
        {"Denkovi Heizung Relais 1", {2, 8, 32, 128}, {1, 0, 0, 0}, 0x02},
        {"SainSmart Heizung Relais 1", {1, 2, 4, 8}, {1, 0, 0, 0}, 0x01},
        {"Denkovi alle", {2, 8, 32, 128}, {1, 1, 1, 1}, 0xAA},
        {"Code 256: die unteren acht Bit", {256, 2, 4, 8}, {1, 1, 0, 0}, 0x02},
    };
    for (const auto& f : faelle) {
        std::vector<std::string> p;
        FtdiKarte karte(std::make_unique<Aufzeichnung>(p));
        Relaiswerte w = relaiswerte(f.zustand, f.usb);
        w.deviceIndex = 3;
        karte.senden(w);
        EXPECT_FALSE(karte.fehler()) << f.name;
        EXPECT_EQ(p, (std::vector<std::string>{"open 3", "baud 921600", "bitmode 255 4",
                                               "write " + std::to_string(f.byte), "close"}))
            << f.name;
    }
}

TEST(FtdiKarte, DerErsteFehlschlagEndetMitErrUndDerNaechsteAufrufSchliesstErst) {
    // Failing at open leaves nothing open; failing later leaves the device open.
    const struct {
        int scheitertBei;
        std::vector<std::string> danach;  // the next call
    } faelle[] = {
        {1, {"open 0", "baud 921600", "bitmode 255 4", "write 1", "close"}},
        {2, {"close", "open 0", "baud 921600", "bitmode 255 4", "write 1", "close"}},
        {3, {"close", "open 0", "baud 921600", "bitmode 255 4", "write 1", "close"}},
        {4, {"close", "open 0", "baud 921600", "bitmode 255 4", "write 1", "close"}},
        {5, {"close", "open 0", "baud 921600", "bitmode 255 4", "write 1", "close"}},
    };
    for (const auto& f : faelle) {
        std::vector<std::string> p;
        auto ftdi = std::make_unique<Aufzeichnung>(p);
        // The recorder counts its calls across both sends, so the chosen call fails once and the
        // second send meets no failure.
        ftdi->scheitertBei = f.scheitertBei;
        FtdiKarte karte(std::move(ftdi));
        const Relaiswerte w = relaiswerte({1, 0, 0, 0});
        karte.senden(w);
        EXPECT_TRUE(karte.fehler()) << f.scheitertBei;
        // As many calls as the failing one's number: the send stops there, and the close that is
        // still due waits for the next send.
        EXPECT_EQ(p.size(), static_cast<size_t>(f.scheitertBei));
        p.clear();
        karte.senden(w);
        EXPECT_FALSE(karte.fehler()) << f.scheitertBei;
        EXPECT_EQ(p, f.danach) << f.scheitertBei;
    }
}

TEST(FtdiKarte, OhneKarteAmRechnerErr) {
    // The real library: there is no FTDI device on this machine.
    FtdiKarte karte(libftdi());
    karte.senden(relaiswerte({1, 0, 0, 0}));
    EXPECT_TRUE(karte.fehler());
    karte.senden(relaiswerte({0, 0, 0, 0}));
    EXPECT_TRUE(karte.fehler());
    // Missing is not held by another process.
    EXPECT_FALSE(karte.belegt());
}
