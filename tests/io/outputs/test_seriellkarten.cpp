/*
 * Hands relay states to the KMTronic and ICStation drivers and compares the bytes that arrive at
 * the far end of a pseudo-terminal pair. The fixture plugs the pair in before each test; a test
 * builds a Relaiswerte, names the link as its port, calls senden and then reads from karte. Time
 * for the ICStation steps comes from a simulated loop, so its half second passes only when a test
 * runs the loop. The last test puts the real dispatcher in front of the driver and watches the
 * port field instead.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "base/simschleife.h"
#include "core/aktoren.h"
#include "core/einstellungen.h"
#include "gemeinsam/ptypaar.h"
#include "gemeinsam/tempordner.h"
#include "io/outputs/icstation.h"
#include "io/outputs/kmtronic.h"
#include "werte.h"
#include "io/portfeld.h"

using namespace sudlino;
using test::empfange;
using test::relaiswerte;
namespace fs = std::filesystem;

namespace {

// Takes integers because the frames hold zero bytes, which would end a string built from a plain C
// literal, and 0xFF, which does not fit a signed char without the cast.
std::string bytes(std::initializer_list<int> b) {
    std::string s;
    for (int x : b) s.push_back(static_cast<char>(x));
    return s;
}

// A serial card at the far end of a socat cable; the driver is given `port`, a link to
// the cable's near end that the test can pull and plug in again.
struct Kabel : ::testing::Test {
    test::Tempordner t{"sudlino-karte"};
    std::unique_ptr<test::Ptypaar> kabel;
    SeriellerPort karte;
    // Built from t, so t has to stay declared above it.
    std::string port = (t / "ttyKarte").string();

    void SetUp() override { einstecken(); }
    // Also used to plug in again: the old link is removed first, since create_symlink throws if
    // the name exists. The error code overload keeps the removal quiet when there is no link yet.
    void einstecken() {
        kabel = std::make_unique<test::Ptypaar>();
        ASSERT_TRUE(kabel->bereit());
        std::error_code ec;
        fs::remove(port, ec);
        fs::create_symlink(kabel->a, port);
        ASSERT_TRUE(karte.oeffnen(kabel->b, 9600));
    }
    // Leaves the link in place, now without a living cable behind it; einstecken replaces it.
    void ziehen() {
        karte.schliessen();
        kabel.reset();
    }
};

}  // namespace

TEST_F(Kabel, KMTronicAchtBefehleRelaisAchtZuerstJeEinSchreibvorgang) {
    // Each frame is 0xFF, relay number, 0 or 1. In the first case outputs 1 and 4 are on, 1 + 8 =
    // 9 = binary 1001, so only relays 4 and 1 get a 1.
    const struct {
        const char* name;
        std::array<int, 4> zustand;
        std::array<int, 4> usb;
        std::string erwartet;
    } faelle[] = {
        {"Heizung Relais 1 und Alarm Relais 4", {1, 0, 0, 1}, {1, 2, 4, 8},
         bytes({0xFF, 8, 0, 0xFF, 7, 0, 0xFF, 6, 0, 0xFF, 5, 0, 0xFF, 4, 1, 0xFF, 3, 0, 0xFF, 2, 0, 0xFF, 1, 1})},
        {"Code 256 schaltet alle acht", {1, 0, 0, 0}, {256, 2, 4, 8},
         bytes({0xFF, 8, 1, 0xFF, 7, 1, 0xFF, 6, 1, 0xFF, 5, 1, 0xFF, 4, 1, 0xFF, 3, 1, 0xFF, 2, 1, 0xFF, 1, 1})},
        {"alles aus", {0, 0, 0, 0}, {1, 2, 4, 8},
         bytes({0xFF, 8, 0, 0xFF, 7, 0, 0xFF, 6, 0, 0xFF, 5, 0, 0xFF, 4, 0, 0xFF, 3, 0, 0xFF, 2, 0, 0xFF, 1, 0})},
    };
    for (const auto& f : faelle) {
        KMTronic km;
        std::vector<std::string> schreibvorgaenge;
        // The terminal delivers one stream of 24 bytes, so the borders between the writes can only
        // be seen through this callback.
        km.geschrieben = [&](std::string_view b) { schreibvorgaenge.emplace_back(b); };
        Relaiswerte w = relaiswerte(f.zustand, f.usb);
        w.usbPort = port;
        km.senden(w);
        EXPECT_FALSE(km.fehler()) << f.name;
        EXPECT_EQ(empfange(karte, 24), f.erwartet) << f.name;
        ASSERT_EQ(schreibvorgaenge.size(), 8u) << f.name;
        for (size_t i = 0; i < 8; ++i) EXPECT_EQ(schreibvorgaenge[i], f.erwartet.substr(i * 3, 3)) << f.name << i;
    }
}

TEST_F(Kabel, ICStationSendetDieAusSumme) {
    // The byte adds the codes of the outputs that are off: in the first case 2 + 4 + 8 = 14 =
    // 0x0E.
    const struct {
        std::array<int, 4> zustand;
        std::array<int, 4> usb;
        int byte;
    } faelle[] = {
        {{1, 0, 0, 0}, {1, 2, 4, 8}, 0x0E},  // relays 2, 3, 4 off; relay 1 on is bit 0 clear
        {{0, 0, 0, 0}, {1, 2, 4, 8}, 0x0F},
        {{1, 1, 1, 1}, {1, 2, 4, 8}, 0x00},
        {{0, 1, 1, 1}, {256, 2, 4, 8}, 0x00},  // an off code of 256 has no low bits
    };
    for (const auto& f : faelle) {
        SimSchleife s;
        ICStation ic(s);
        Relaiswerte w = relaiswerte(f.zustand, f.usb);
        w.usbPort = port;
        ic.senden(w);
        EXPECT_FALSE(ic.fehler());
        EXPECT_EQ(empfange(karte, 1), bytes({f.byte})) << f.byte;
    }
}

TEST_F(Kabel, ICStationNeuinitialisierungPWartenQAlsSchrittAufDerSchleife) {
    SimSchleife s;
    ICStation ic(s);
    ic.Neuinitialisieren(port);
    EXPECT_EQ(empfange(karte, 1), "P");
    // A state sent during the half second waits for the "Q".
    Relaiswerte w = relaiswerte({1, 0, 0, 0});
    w.usbPort = port;
    ic.senden(w);
    EXPECT_TRUE(ic.beschaeftigt());
    // 499 ms and then 1 ms pin the step to exactly 500 ms.
    s.laufe(499);
    EXPECT_EQ(empfange(karte, 1, 50), "");
    s.laufe(1);
    EXPECT_EQ(empfange(karte, 2), "Q\x0E");
    EXPECT_FALSE(ic.beschaeftigt());
    s.laufe(5000);
    EXPECT_EQ(empfange(karte, 1, 50), "");  // once only

    // The end of the program does not wait for the half second.
    ic.Neuinitialisieren(port);
    EXPECT_EQ(empfange(karte, 1), "P");
    Relaiswerte aus = relaiswerte({0, 0, 0, 0});
    aus.usbPort = port;
    ic.senden(aus);
    // With no time to wait and no loop run, the pending "Q" and the held state still go out, in
    // that order; all four off gives 1 + 2 + 4 + 8 = 0x0F.
    EXPECT_TRUE(ic.abschliessen(0));
    EXPECT_EQ(empfange(karte, 2), "Q\x0F");
    EXPECT_FALSE(ic.beschaeftigt());

    int fehler = 0;
    ic.initFehler = [&] { ++fehler; };
    ic.Neuinitialisieren((t / "fehlt").string());
    EXPECT_EQ(fehler, 1);
    EXPECT_TRUE(ic.fehler());
    EXPECT_FALSE(ic.beschaeftigt());
}

TEST_F(Kabel, FalscherPortUndGezogenesKabelGebenErrUndDerNaechsteAufrufHeilt) {
    test::schreibeRoh(t / "datei", "x");
    // A FIFO without a reader blocks an ordinary write-only open, so this case also shows that
    // senden comes back.
    ASSERT_EQ(::mkfifo((t / "fifo").c_str(), 0600), 0);
    KMTronic km;
    Relaiswerte w = relaiswerte({1, 0, 0, 0});
    for (const std::string& falsch : {t.pfad.string(), (t / "datei").string(), (t / "fifo").string(),
                                       (t / "fehlt").string(), std::string("COM"), std::string()}) {
        w.usbPort = falsch;
        km.senden(w);
        EXPECT_TRUE(km.fehler()) << falsch;
    }
    // The same driver object goes on after six failures; no reset is needed between them.
    w.usbPort = port;
    km.senden(w);
    EXPECT_FALSE(km.fehler());
    EXPECT_EQ(empfange(karte, 24).size(), 24u);

    // Unplugged in the middle of a brew, then plugged in again.
    ziehen();
    km.senden(w);
    EXPECT_TRUE(km.fehler());
    einstecken();
    km.senden(w);
    EXPECT_FALSE(km.fehler());
    EXPECT_EQ(empfange(karte, 24).size(), 24u);
}

TEST_F(Kabel, DerVerteilerZeigtErrUndNachDerHeilungWiederDenPort) {
    SimSchleife s;
    Aktoren aktoren;
    Einstellungen einst;
    RelaisAusgabe ausgabe(s, aktoren, einst);
    test::Portfeld feld(ausgabe);
    ausgabe.setzeKanal(Kanal::KMTronic, std::make_unique<KMTronic>());
    einst.setzeFlag(EZ::USB, true);
    einst.kopieAendern().kartentyp = "KMTronic";
    einst.kopieAendern().usbPort = port;
    aktoren[Ausgang::Heizung] = 1;

    ausgabe.ausgeben();
    EXPECT_EQ(feld.text, port);
    // Eight frames of three bytes: offset 21 is the last one, relay 1, which the heater's state
    // switches on.
    EXPECT_EQ(empfange(karte, 24).substr(21), bytes({0xFF, 1, 1}));
    ziehen();
    ausgabe.ausgeben();
    EXPECT_EQ(feld.text, "Err");
    // The repeat must not clear the failure while the cable is still out.
    ausgabe.USBAktualisieren();
    EXPECT_EQ(feld.text, "Err");
    einstecken();
    ausgabe.ausgeben();
    EXPECT_EQ(feld.text, port);

    // A card type that is none of the five.
    einst.kopieAendern().kartentyp = "Conrad";
    // The cable is plugged in and the KMTronic channel would work, so the failure comes from the
    // card type alone.
    ausgabe.ausgeben();
    EXPECT_EQ(feld.text, "Err");
}
