#include <dlfcn.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "attrappen.h"
#include "base/programmstarter.h"
#include "base/simschleife.h"
#include "base/steuerbefehle.h"
#include "core/aktoren.h"
#include "core/einstellungen.h"
#include "gemeinsam/listendialoge.h"
#include "gemeinsam/ptypaar.h"
#include "io/outputs/ausgabetreiber.h"
#include "io/outputs/icstation.h"
#include "io/outputs/iowarrior.h"
#include "io/portfeld.h"

using namespace sudlino;
using test::empfange;

namespace {

// The dispatcher with the module that makes its drivers; FTDI and parallel port are
// recording stand-ins, scripts are only noted, serial cards go over a pty pair.
struct Treiber : ::testing::Test {
    std::vector<std::string> ftdi, lpt;  // before the drivers, which still write here when they go
    SimSchleife schleife;
    Aktoren aktoren;
    Einstellungen einst;
    test::Listendialoge dialoge;
    Meldungen meldungen = test::meldungenFuer(dialoge);
    Installation inst;
    Trockenstarter starter;
    Steuerbefehle befehle;
    RelaisAusgabe ausgabe{schleife, aktoren, einst};
    test::Portfeld feld{ausgabe};
    Ausgabetreiber treiber{schleife, einst, ausgabe, meldungen, inst, starter, befehle};

    void freigeben() {
        Treiberbausatz b;
        b.ftdi = [this] { return std::make_unique<test::Aufzeichnung>(ftdi); };
        b.parallelport = [this] {
            auto p = std::make_unique<test::Port>(lpt);
            p->vorhanden = {{"/dev/parport0", 888}};
            return p;
        };
        treiber.geraeteFreigeben(b);
    }
    // A change by the brewer: the value, then the line's reaction.
    void aendern(int zeile, const std::string& wert) {
        einst.setzeWert(zeile, wert);
        einst.reagieren(zeile, Anlass::Aenderung);
    }
    std::vector<std::string> nimm(std::vector<std::string>& p) { return std::exchange(p, {}); }
};

const std::vector<std::string> ftdiAufruf(int byte) {
    return {"open 0", "baud 921600", "bitmode 255 4", "write " + std::to_string(byte), "close"};
}

}  // namespace

TEST_F(Treiber, OhneFreigabeErreichtKeinKanalEinGeraet) {
    for (const int z : {EZ::USB, EZ::LPT, EZ::BATCH}) aendern(z, "1");
    aktoren.zustand = {1, 0, 0, 0};
    ausgabe.ausgeben();
    EXPECT_TRUE(ftdi.empty());
    EXPECT_TRUE(lpt.empty());
    EXPECT_TRUE(starter.starts().empty());

    freigeben();  // the channels in use get their drivers at once
    ausgabe.ausgeben();
    EXPECT_EQ(nimm(ftdi), ftdiAufruf(0x02));  // Denkovi, heater on relay 1
    EXPECT_EQ(nimm(lpt), (std::vector<std::string>{"open /dev/parport0", "data 7 1"}));
    ASSERT_EQ(starter.starts().size(), 1u);  // the round's first file; the rest on the loop
    EXPECT_EQ(starter.starts()[0].name, "C:\\Sudlino\\Batch\\Ruehrwerk-Aus.bat");
}

TEST_F(Treiber, EinKanalDerAusDerVerwendungGehtBekommtErstAllesAus) {
    freigeben();
    aendern(EZ::USB, "1");
    aendern(EZ::LPT, "1");
    aktoren.zustand = {1, 1, 0, 0};
    ausgabe.ausgeben();
    EXPECT_EQ(nimm(ftdi), ftdiAufruf(0x0A));
    EXPECT_EQ(nimm(lpt), (std::vector<std::string>{"open /dev/parport0", "data 7 3"}));

    // Another card type: the Denkovi driver switches its relays off, the new one takes over.
    einst.setzeWert(EZ::USBHeizung, "5");
    aendern(EZ::Kartentyp, "SainSmart");
    EXPECT_EQ(nimm(ftdi), ftdiAufruf(0x00));
    EXPECT_EQ(einst.wert(EZ::USBHeizung), "1");  // the relay choices back to 1 … 4
    ausgabe.ausgeben();
    EXPECT_EQ(nimm(ftdi), ftdiAufruf(0x03));
    EXPECT_EQ(nimm(lpt), std::vector<std::string>{"data 7 3"});

    // The parallel port out of use: all off, then the port is let go; nothing after that.
    aendern(EZ::LPT, "0");
    EXPECT_EQ(nimm(lpt), (std::vector<std::string>{"data 7 0", "close 7"}));
    ausgabe.ausgeben();
    EXPECT_TRUE(lpt.empty());
    EXPECT_EQ(nimm(ftdi), ftdiAufruf(0x03));

    // A driver that never sent (made and replaced within one reading) goes without a word.
    aendern(EZ::USB, "0");
    nimm(ftdi);
    einst.anwenden(EZ::USB, "1");
    einst.anwenden(EZ::Kartentyp, "Denkovi");
    EXPECT_TRUE(ftdi.empty());
}

TEST_F(Treiber, EinKartentypDerKeinerDerFuenfIstGibtErr) {
    freigeben();
    einst.anwenden(EZ::USB, "1");
    einst.anwenden(EZ::Kartentyp, "Conrad");  // as a settings file may hold it
    ausgabe.ausgeben();
    EXPECT_EQ(feld.text, "Err");
    EXPECT_TRUE(ftdi.empty());
    EXPECT_EQ(einst.dateiwert(EZ::Kartentyp), "Conrad");  // written back as found
}

TEST_F(Treiber, ICStationWirdBeimWechselBeimLesenUndPerKnopfNeuInitialisiert) {
    test::Ptypaar kabel;
    ASSERT_TRUE(kabel.bereit());
    SeriellerPort karte;
    ASSERT_TRUE(karte.oeffnen(kabel.b, 9600));
    freigeben();
    aendern(EZ::USB, "1");
    aendern(EZ::USBPort, kabel.a);
    einst.arbeitskopienAuffrischen();

    aendern(EZ::Kartentyp, "ICStation");
    ASSERT_NE(treiber.icstation(), nullptr);
    EXPECT_EQ(empfange(karte, 1), "P");
    ausgabe.ausgeben();  // waits for the "Q"
    schleife.laufe(ICStation::Initpause - 1);
    EXPECT_EQ(empfange(karte, 1, 50), "");
    schleife.laufe(1);
    EXPECT_EQ(empfange(karte, 2), "Q\x0F");  // then the state that waited: all four off

    befehle.klick(Steuer::Button21);
    EXPECT_EQ(empfange(karte, 1), "P");
    schleife.laufe(ICStation::Initpause);
    EXPECT_EQ(empfange(karte, 1), "Q");

    // Read from a file: only once the reading is over (the port comes later in the file).
    einst.anwenden(EZ::Kartentyp, "ICStation");
    EXPECT_EQ(empfange(karte, 1, 50), "");
    schleife.laufe(1);
    EXPECT_EQ(empfange(karte, 1), "P");
    schleife.laufe(ICStation::Initpause);
    EXPECT_EQ(empfange(karte, 1), "Q");

    // A port that is not there: "Err".
    aendern(EZ::USBPort, "/dev/nicht-da");
    einst.arbeitskopienAuffrischen();
    befehle.klick(Steuer::Button21);
    EXPECT_EQ(feld.text, "Err");
}

TEST_F(Treiber, DasIoWarriorWirdAmEndeGeschlossen) {
    freigeben();
    aendern(EZ::USB, "1");
    aendern(EZ::Kartentyp, "IO-Warrior-Basis");
    ausgabe.ausgeben();
    ASSERT_NE(treiber.iowarrior(), nullptr);
    EXPECT_TRUE(treiber.iowarrior()->geladen());  // the stand-in kit beside the test program
    treiber.IOWarriorSchliessen();
    EXPECT_FALSE(treiber.iowarrior()->geladen());
    void* h = dlopen("libiowkit.so.1", RTLD_NOW | RTLD_NOLOAD);
    EXPECT_EQ(h, nullptr);
    if (h) dlclose(h);
}
