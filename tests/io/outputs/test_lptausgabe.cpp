/*
 * Drives the parallel-port driver over a fake port that logs its calls as text, so the tests
 * compare whole sequences: which device is opened, which byte goes out, when the handle is closed.
 * Switches on the fake refuse opening, writing or direct access, and fehler() tells how the driver
 * took it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "io/outputs/lptausgabe.h"
#include "attrappen.h"
#include "werte.h"

using namespace sudlino;
using test::Port;

namespace {

Relaiswerte lpt(int adresse, int summe) {
    Relaiswerte w;
    w.lptAdresse = adresse;
    w.LPTSumme = summe;
    return w;
}

struct LPT : ::testing::Test {
    std::vector<std::string> p;
    Port* port = nullptr;
    std::unique_ptr<LPTAusgabe> lpt_;
    void SetUp() override {
        auto q = std::make_unique<Port>(p);
        // The driver takes ownership, so this plain pointer must not be used once lpt_ has been
        // reset.
        port = q.get();
        port->vorhanden = {{"/dev/parport0", 632}, {"/dev/parport1", 888}};
        lpt_ = std::make_unique<LPTAusgabe>(std::move(q));
    }
};

}  // namespace

TEST_F(LPT, PpdevMitDerBasisadresseUndDieUnterenAchtBit) {
    lpt_->senden(lpt(888, 3));
    lpt_->senden(lpt(888, 256));  // a code of 256 is the byte 0
    lpt_->senden(lpt(888, 260));
    EXPECT_FALSE(lpt_->fehler());
    EXPECT_EQ(p, (std::vector<std::string>{"open /dev/parport1", "data 7 3", "data 7 0", "data 7 4"}));
    // Another address takes another device; the driver's end releases it.
    p.clear();
    lpt_->senden(lpt(632, 1));
    lpt_.reset();
    EXPECT_EQ(p, (std::vector<std::string>{"close 7", "open /dev/parport0", "data 7 1", "close 7"}));
}

TEST_F(LPT, OhnePpdevDirektWoErlaubtSonstErr) {
    port->direktErlaubt = true;
    // 956 belongs to neither listed device, so the driver asks for direct access, once, and then
    // writes both bytes.
    lpt_->senden(lpt(956, 5));
    lpt_->senden(lpt(956, 6));
    EXPECT_FALSE(lpt_->fehler());
    EXPECT_EQ(p, (std::vector<std::string>{"ioperm 956", "outb 956 5", "outb 956 6"}));

    // ppdev refused (permissions) and no direct access: told, and tried again next time.
    port->direktErlaubt = false;
    port->oeffnenGeht = false;
    // 888 comes twice because a refusal must be reported on the repeat too; 70000 and -1 lie
    // outside the 16-bit port range.
    for (int adresse : {888, 888, 70000, -1}) {
        p.clear();
        lpt_->senden(lpt(adresse, 1));
        EXPECT_TRUE(lpt_->fehler()) << adresse;
    }
    port->oeffnenGeht = true;
    p.clear();
    lpt_->senden(lpt(888, 1));
    EXPECT_FALSE(lpt_->fehler());
    EXPECT_EQ(p, (std::vector<std::string>{"open /dev/parport1", "data 7 1"}));
}

TEST_F(LPT, EinWeggefallenerPortWirdNeuGesucht) {
    lpt_->senden(lpt(888, 1));
    port->schreibenGeht = false;
    // The failed write closes the handle at once. The 2 is not repeated; the next send opens the
    // device afresh.
    lpt_->senden(lpt(888, 2));
    EXPECT_TRUE(lpt_->fehler());
    port->schreibenGeht = true;
    lpt_->senden(lpt(888, 3));
    EXPECT_FALSE(lpt_->fehler());
    EXPECT_EQ(p, (std::vector<std::string>{"open /dev/parport1", "data 7 1", "data 7 2", "close 7",
                                           "open /dev/parport1", "data 7 3"}));
}
