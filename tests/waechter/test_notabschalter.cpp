// The guardian's switch-off with the program's own drivers against real parts (switch
// scripts, a KMTronic card at the end of a socat cable) and the recorded parallel port;
// and the program's side of it with the real guardian program.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "base/anzeige.h"
#include "base/installation.h"
#include "base/meldungen.h"
#include "base/textdatei.h"
#include "base/warnanzeige.h"
#include "gemeinsam/echtzeitschleife.h"
#include "gemeinsam/listendialoge.h"
#include "gemeinsam/ptypaar.h"
#include "gemeinsam/skripte.h"
#include "gemeinsam/tempordner.h"
#include "gemeinsam/udpplatine.h"
#include "gemeinsam/wanduhr.h"
#include "io/arduino/statustelegramm.h"
#include "io/outputs/attrappen.h"
#include "waechter/abschaltplan.h"
#include "waechter/geerbterport.h"
#include "waechter/notabschalter.h"
#include "waechter/waechteranbindung.h"

using namespace sudlino;
namespace fs = std::filesystem;

namespace {

// The settings a test fills in and a folder of its own for the switch scripts. Those note each
// call as a line in Batch/protokoll, which geschaltet reads back.
struct Notabschalter : ::testing::Test {
    test::Tempordner t;
    Einstellungen e;

    void skripte() { test::schaltskripteAnlegen(t.pfad); }
    std::vector<std::string> geschaltet() const { return zerlegeZeilen(test::leseRoh(t / "Batch" / "protokoll")); }
};

}  // namespace

TEST_F(Notabschalter, JederKanalDesPlansGehtAus) {
    skripte();
    test::Ptypaar kabel;
    ASSERT_TRUE(kabel.bereit());
    // The test holds the far end of the cable and reads there what the driver writes to kabel.a.
    SeriellerPort karte;
    ASSERT_TRUE(karte.oeffnen(kabel.b, 9600));
    for (const auto& [z, w] : std::initializer_list<std::pair<int, std::string>>{
             {EZ::BATCH, "1"}, {EZ::LPT, "1"}, {EZ::LPTPort, "632"}, {EZ::USB, "1"}, {EZ::Kartentyp, "KMTronic"},
             {EZ::USBPort, kabel.a}})
        ASSERT_TRUE(e.anwenden(z, w)) << z;
    std::vector<std::string> port;
    Treiberbausatz bausatz;
    // Only the parallel port is replaced by a recording one; scripts and card run through the
    // normal drivers. The port listed as present has to carry the address from the settings, 632.
    bausatz.parallelport = [&port] {
        auto p = std::make_unique<test::Port>(port);
        p->vorhanden = {{"/dev/parport0", 632}};
        return p;
    };
    const auto ergebnis = allesAusschalten(abschaltplan(e), t.pfad, {1, 1, 0, 1000}, bausatz);
    EXPECT_EQ(ergebnis, (std::vector<Notabschaltung::Kanal>{
                            {"Parallelport", true}, {"Schaltskripte", true}, {"Relaiskarte KMTronic", true}}));
    // The scripts are processes of their own and may write their line after the call has returned,
    // hence the wait for all four.
    EXPECT_TRUE(test::warteBis([&] { return geschaltet().size() == 4; }, 5000));
    for (const auto& z : geschaltet()) EXPECT_TRUE(z.ends_with(" Aus")) << z;
    EXPECT_NE(std::find(port.begin(), port.end(), "data 7 0"), port.end()) << testing::PrintToString(port);
    std::string aus;
    // Three bytes for each relay, from 8 down to 1: FF 08 00 first, FF 01 00 last, 24 bytes in
    // all. They are built from single characters because a zero byte would end a plain literal.
    for (int k = 8; k >= 1; --k) aus += std::string{'\xFF', static_cast<char>(k), '\x00'};
    EXPECT_EQ(test::empfange(karte, aus.size()), aus);
}

// A channel that does not take its order is tried again and named in the result.
TEST_F(Notabschalter, EinStummerKanalWirdWiederholtUndGenannt) {
    // Both channels are bound to fail: the switch scripts were not created, and the card's port is
    // a path that does not exist.
    for (const auto& [z, w] : std::initializer_list<std::pair<int, std::string>>{
             {EZ::BATCH, "1"}, {EZ::USB, "1"}, {EZ::Kartentyp, "KMTronic"}, {EZ::USBPort, (t / "keine-karte").string()}})
        ASSERT_TRUE(e.anwenden(z, w)) << z;
    const auto anfang = std::chrono::steady_clock::now();
    const auto ergebnis = allesAusschalten(abschaltplan(e), t.pfad, {1, 3, 50, 100});
    EXPECT_EQ(ergebnis, (std::vector<Notabschaltung::Kanal>{{"Schaltskripte", false}, {"Relaiskarte KMTronic", false}}));
    // Three tries with a pause of 50 ms between them make two pauses, so at least 100 ms.
    EXPECT_GE(std::chrono::steady_clock::now() - anfang, std::chrono::milliseconds(100));
}

// A card another process holds open (a frozen program's) is named as held, not as silent.
TEST_F(Notabschalter, EineGehalteneKarteHeisstBelegt) {
    for (const auto& [z, w] : std::initializer_list<std::pair<int, std::string>>{{EZ::USB, "1"}, {EZ::Kartentyp, "SainSmart"}})
        ASSERT_TRUE(e.anwenden(z, w)) << z;
    for (const bool gehalten : {true, false}) {
        std::vector<std::string> p;
        Treiberbausatz bausatz;
        // gehalten is captured by value and p by reference: the factory is called later, inside
        // allesAusschalten, and p is still in scope then.
        bausatz.ftdi = [&p, gehalten] {
            auto f = std::make_unique<test::Aufzeichnung>(p);
            f->haeltAnderer = gehalten;
            return f;
        };
        // A held card gives {false, true}: not off, and marked as held. A free one gives {true,
        // false}.
        EXPECT_EQ(allesAusschalten(abschaltplan(e), t.pfad, {1, 1, 0, 100}, bausatz),
                  (std::vector<Notabschaltung::Kanal>{{"Relaiskarte SainSmart", !gehalten, gehalten}}));
    }
}

// The board keeps the last telegram's outputs: it gets one with every output off and the
// process ended, over UDP or its serial cable; a board that cannot be reached is named.
TEST_F(Notabschalter, DasArduinoBoardBekommtAllesAus) {
    test::Ptypaar kabel;
    ASSERT_TRUE(kabel.bereit());
    // The far end of the serial cable, opened at the board's speed to receive the telegram.
    SeriellerPort board;
    ASSERT_TRUE(board.oeffnen(kabel.b, 19200));
    const uint16_t port = test::freierPort();
    test::Platine platine("127.0.0.1", port);
    struct Fall {
        const char* art;
        std::string usbPort, adresse;
        Notabschaltung::Kanal erwartet;
    };
    // The two USB cases differ only in the port, one real and one missing, and the two network
    // cases only in the address. So each way is seen once succeeding and once failing, with the
    // same channel name.
    const Fall faelle[] = {{"LAN / WLAN", "COM4", "127.0.0.1", {"Arduino (UDP)", true}},
                           {"USB", kabel.a, "127.0.0.1", {"Arduino (USB)", true}},
                           {"USB", (t / "kein-board").string(), "127.0.0.1", {"Arduino (USB)", false}},
                           {"LAN / WLAN", "COM4", "kein.board", {"Arduino (UDP)", false}}};
    for (const auto& f : faelle) {
        // Hides the fixture's settings on purpose: each case begins with fresh ones and takes
        // nothing over from the case before.
        Einstellungen e;
        for (const auto& [z, w] : std::initializer_list<std::pair<int, std::string>>{
                 {EZ::Arduino, "1"}, {EZ::ArduinoSensorTyp, "DS18B20"}, {EZ::ArduinoPortTyp, f.art},
                 {EZ::ArduinoUSBPort, f.usbPort}, {EZ::ArduinoIP, f.adresse}, {EZ::ArduinoUDPOut, std::to_string(port)}})
            ASSERT_TRUE(e.anwenden(z, w)) << z;
        EXPECT_EQ(allesAusschalten(abschaltplan(e), t.pfad, {1, 1, 0, 100}), std::vector<Notabschaltung::Kanal>{f.erwartet})
            << f.art << " " << f.usbPort;
        // Where the board could not be reached there is no telegram to wait for.
        if (!f.erwartet.aus) continue;
        // The serial line has no message borders, so exactly Statuslaenge bytes are read; over UDP
        // the telegram arrives as one datagram.
        const std::string telegramm =
            std::string(f.art) == "USB" ? test::empfange(board, Statuslaenge) : platine.empfange();
        const auto w = statusLesen(telegramm);
        ASSERT_TRUE(w) << f.art;
        // An empty array of bool is four times false, so every output is off.
        EXPECT_EQ(w->ausgaenge, (std::array<bool, 4>{})) << f.art;
        EXPECT_EQ(w->zustand, Zustand::Beendet);
        EXPECT_EQ(w->sensortyp, Sensortyp::DS18B20);
    }
}

namespace {


// The program's side on the wall clock, with its red label.
struct Anbindung : ::testing::Test {
    test::Tempordner t;
    test::Echtzeitschleife schleife;
    test::Wanduhr uhr;
    Einstellungen e;
    Installation inst{t.pfad};
    Anzeige anzeige;
    Warnanzeige warnungen{anzeige};
    test::Listendialoge dialoge;
    Meldungen meldungen{dialoge, [] { return Fensterlage{}; }, [] { return std::string("1"); }};
    Waechteranbindung w{schleife, uhr, e, inst, warnungen, meldungen};

    bool rot() const { return warnungen.gemeldet(WaechterNichtBereit); }
    // Runs the loop until f holds or the time in real milliseconds is over, and tells whether f
    // was met.
    bool laufeBis(const std::function<bool()>& f, int ms = 5000) { return schleife.laufeBis(f, ms); }
};

}  // namespace

TEST_F(Anbindung, EinToterWaechterWirdGemeldetUndErsetzt) {
    w.setzeProgramm(SUDLINO_WAECHTER);
    // Starts the guardian. It reports ready only later and through the loop, so the test has to
    // let the loop run before it asks.
    w.vorAusgabe();
    ASSERT_TRUE(laufeBis([&] { return w.bereit(); })) << "der Wächter meldet sich";
    EXPECT_FALSE(rot());
    const pid_t erster = w.pid();
    // SIGKILL cannot be caught, so the guardian goes without any goodbye and its end has to be
    // noticed from this side.
    ASSERT_EQ(::kill(erster, SIGKILL), 0);
    ASSERT_TRUE(laufeBis([&] { return rot(); }));
    EXPECT_EQ(anzeige.text(Warnanzeige::Feld), WaechterNichtBereit);
    // Ready alone is not enough: the different process number shows that a new guardian has taken
    // over.
    ASSERT_TRUE(laufeBis([&] { return w.bereit() && w.pid() != erster; }));
    EXPECT_FALSE(rot());
    // The goodbye: the guardian ends quietly, and nothing more is started.
    const pid_t zweiter = w.pid();
    w.abschied();
    int status = -1;
    // The guardian is a child of this process, so waitpid can collect it. WNOHANG keeps each look
    // from blocking, and status tells a normal exit with 0 from an end by a signal.
    EXPECT_TRUE(test::warteBis([&] { return ::waitpid(zweiter, &status, WNOHANG) == zweiter; }, 5000));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    // After the goodbye the same call that started the first guardian must start no third one; the
    // process number stays that of the second.
    w.vorAusgabe();
    schleife.laufeBis(nullptr, 1500);
    EXPECT_EQ(w.pid(), zweiter);
    EXPECT_FALSE(fs::exists(t / "Setup" / "Notabschaltung.txt"));
}

TEST_F(Anbindung, OhneWaechterprogrammDerRoteHinweis) {
    w.setzeProgramm(t / "fehlt" / "sudlino-waechter");
    w.vorAusgabe();
    // The loop has not run at all: a program that cannot be started is shown within the call
    // itself.
    EXPECT_TRUE(rot());
}

TEST_F(Anbindung, HerzschlaggrenzeVonZweiBisSechshundertSekunden) {
    // 2 and 600 are the outermost values taken. "5 s" is refused as a whole and not read as 5, and
    // everything refused becomes 10.
    const std::pair<const char*, const char*> faelle[] = {{"2", "2"},   {"600", "600"}, {"1", "10"},
                                                          {"601", "10"}, {"", "10"},     {"5 s", "10"}};
    for (const auto& [eingabe, wert] : faelle) {
        e.setzeWert(EZ::Herzschlaggrenze, eingabe);
        dialoge.gezeigt.clear();
        // The check belongs to leaving the field and returns true even when it has replaced the
        // entry.
        EXPECT_TRUE(e.reagieren(EZ::Herzschlaggrenze, Anlass::Verlassen));
        EXPECT_EQ(e.wert(EZ::Herzschlaggrenze), wert) << eingabe;
        EXPECT_EQ(dialoge.texte(), std::string(wert) == eingabe ? std::vector<std::string>{}
                                                                : std::vector<std::string>{"Unerlaubte Eingabe!"})
            << eingabe;
    }
}

// The inherited port: every open is the claimed descriptor, writes go to it, nothing is
// released (the claim stays where it is).
TEST(GeerbterParallelport, OeffnetDenGeerbtenUndGibtNichtsFrei) {
    std::vector<std::string> protokoll;
    // A pipe plays the claimed port: its writing end is a real descriptor that the test can
    // recognise again.
    int rohr[2];
    ASSERT_EQ(::pipe(rohr), 0);
    auto system = std::make_unique<test::Port>(protokoll);
    system->vorhanden = {{"/dev/parport0", 888}};
    auto port = geerbterParallelport(rohr[1], std::move(system));
    LPTAusgabe lpt(std::move(port));
    Relaiswerte w;
    w.lptAdresse = 888;
    lpt.senden(w);
    EXPECT_FALSE(lpt.fehler());
    ASSERT_GE(lpt.descriptor(), 0);
    struct stat a {}, b {};
    ASSERT_EQ(::fstat(lpt.descriptor(), &a), 0);
    ASSERT_EQ(::fstat(rohr[1], &b), 0);
    // The driver may hold a duplicate with another number, so the test compares what the
    // descriptors point to: the same inode means the same pipe.
    EXPECT_EQ(a.st_ino, b.st_ino);
    const int fd = lpt.descriptor();
    // The one data write is the whole record, so the system port underneath saw no open, claim or
    // release. The value is 0 because the relay states were left at their defaults.
    EXPECT_EQ(protokoll, (std::vector<std::string>{"data " + std::to_string(fd) + " 0"}));
    ::close(rohr[0]);
    ::close(rohr[1]);
}
