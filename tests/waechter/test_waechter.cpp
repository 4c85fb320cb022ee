// The guardian's parts without devices: the plan it switches by, its report, and its watch
// on a socket pair with a recording switch-off in place of the drivers.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "gemeinsam/tempordner.h"
#include "waechter/abschaltplan.h"
#include "waechter/notabschaltung.h"
#include "waechter/notausstart.h"
#include "waechter/waechter.h"
#include "waechter/waechterprotokoll.h"

using namespace sudlino;
namespace wp = waechterprotokoll;
namespace fs = std::filesystem;

namespace {

// Settings as a file would give them: every value through its line's rule.
void lies(Einstellungen& e, std::initializer_list<std::pair<int, const char*>> zeilen) {
    for (const auto& [z, w] : zeilen) ASSERT_TRUE(e.anwenden(z, w)) << z;
}

}  // namespace

// What the guardian rebuilds from the plan is what the program's drivers use: the
// channels, the card with its port, the parallel port's address, the plugs with their
// credentials (blanks, ";" and all), the off scripts.
TEST(Abschaltplan, DerWaechterBautDieKanaeleWieDasProgramm) {
    Einstellungen e;
    // The file protects the passwords; the plan carries them in clear.
    e.passwortSchuetzen = [](std::string_view) { return std::string("geschuetzt"); };
    e.passwortEntschluesseln = [](std::string_view w) { return std::string(w); };
    lies(e, {{EZ::USB, "1"}, {EZ::LPT, "1"}, {EZ::WLAN, "1"}, {EZ::BATCH, "1"}, {EZ::LPTPort, "632"},
             {EZ::Kartentyp, "Denkovi"}, {EZ::DeviceIndex, "2"}, {EZ::USBPort, "/dev/serial/by-id/usb-Karte 1"},
             {EZ::USBHeizung, "3"}, {EZ::Batchdateien[1], "C:\\Sudlino\\Batch\\Heizung€€€Aus.bat"},
             {EZ::IPHeizungFlag, "1"}, {EZ::IPHeizungAdresse, "192.168.1.9"}, {EZ::UserNameHeizung, "ad min"},
             {EZ::PasswordHeizung, "ge heim;1"}, {EZ::SteckdosentypHeizung, "Shelly Plus"}});
    const std::string plan = abschaltplan(e);
    EXPECT_EQ(plan.find("geschuetzt"), std::string::npos);

    Einstellungen w;
    ASSERT_TRUE(abschaltplanAnwenden(plan, w));
    for (const int z : {EZ::USB, EZ::LPT, EZ::WLAN, EZ::BATCH, EZ::LPTPort, EZ::Kartentyp, EZ::USBPort, EZ::USBHeizung,
                        EZ::IPHeizungFlag, EZ::IPHeizungAdresse, EZ::UserNameHeizung, EZ::PasswordHeizung,
                        EZ::SteckdosentypHeizung})
        EXPECT_EQ(w.wert(z), e.wert(z)) << z;
    EXPECT_EQ(w.kopie().lptAdresse, 632);
    EXPECT_EQ(w.kopie().kartentyp, "Denkovi");
    EXPECT_EQ(w.kopie().deviceIndex, 2);
    EXPECT_EQ(w.kopie().usbPort, "/dev/serial/by-id/usb-Karte 1");
    EXPECT_EQ(w.kopie().usbRelais, e.kopie().usbRelais);
    EXPECT_EQ(w.kopie().batchDateien, e.kopie().batchDateien);
    EXPECT_EQ(w.wert(EZ::PasswordHeizung), "ge heim;1");
}

TEST(Abschaltplan, NurZeilenDesPlans) {
    for (const char* plan : {"41;log.txt\n", "2\n", "x;1\n", "200;1\n", "0;1\n", "7;keine Zahl\n", "-3;1\n"}) {
        Einstellungen w;
        EXPECT_FALSE(abschaltplanAnwenden(plan, w)) << plan;
    }
    Einstellungen w;
    EXPECT_TRUE(abschaltplanAnwenden("", w));
}

TEST(Notabschaltung, BerichtUndHinweis) {
    test::Tempordner t;
    Notabschaltung n{"03.01.2027 00:41:05", "03.01.2027 00:41:06", "Programm ohne Abmeldung beendet (getötet)",
                     {{"Schaltskripte", true}, {"Relaiskarte KMTronic", false}, {"Relaiskarte IO-Warrior-Basis", false, true}}};
    const fs::path datei = t / "Setup" / "Notabschaltung.txt";
    fs::create_directories(datei.parent_path());
    ASSERT_TRUE(notabschaltungSchreiben(datei, n));
    EXPECT_NE(test::leseRoh(datei).find("get\xF6tet)\r\n"), std::string::npos);  // Windows-1252, CR LF
    EXPECT_EQ(notabschaltungLesen(datei), n);
    EXPECT_EQ(notabschaltungstext(n),
              "Sudlino wurde am 03.01.2027 00:41:05 unerwartet beendet; alle Ausgänge wurden um 00:41:06 "
              "ausgeschaltet.\rKeine Antwort von: Relaiskarte KMTronic – bitte prüfen!\rNicht ausgeschaltet, noch "
              "von einem Programm geöffnet: Relaiskarte IO-Warrior-Basis – bitte prüfen!");
    // A card held open says so in its line, not a bare "no answer".
    EXPECT_NE(test::leseRoh(datei).find("Kanal;Relaiskarte IO-Warrior-Basis;belegt (noch von einem Programm ge\xF6"
                                        "ffnet \x96 die Karte l\xE4sst sich nicht zweimal \xF6" "ffnen)\r\n"),
              std::string::npos)
        << test::leseRoh(datei);
    n.kanaele[1].aus = true;
    n.kanaele.pop_back();
    EXPECT_EQ(notabschaltungstext(n).find("Keine Antwort"), std::string::npos);
    EXPECT_EQ(notabschaltungstext(n).find("Nicht ausgeschaltet"), std::string::npos);
    // Without both times it is no report of ours.
    EXPECT_FALSE(notabschaltungAusZeilen({"Ende;03.01.2027 00:41:05", "Kanal;x;aus"}));
    EXPECT_FALSE(notabschaltungAusZeilen({"Ende;03.01.2027 00:41:05", "Ausgeschaltet;03.01.2027 00:41:06",
                                          std::string("Grund;a\0b", 10)}));
    EXPECT_FALSE(notabschaltungLesen(t / "fehlt.txt"));
}

// The switcher's answer, and a switcher that is not there: one channel that did not answer.
TEST(Notausstart, AntwortUndFehlenderSchalter) {
    const std::vector<Notabschaltung::Kanal> k = {
        {"Schaltskripte", true}, {"Relaiskarte KMTronic", false}, {"Relaiskarte Denkovi", false, true}};
    std::string ausgabe;
    for (const auto& x : k) ausgabe += notausZeile(x) + "\n";
    EXPECT_EQ(notausZeilenLesen(ausgabe), k);
    test::Tempordner t;
    EXPECT_EQ(notausStarten(t / "sudlino-notaus", t.pfad, "5;1\n"),
              (std::vector<Notabschaltung::Kanal>{{"sudlino-notaus", false}}));
}

namespace {

// The guardian on one end of a pair, the test as the program on the other.
struct Wache : ::testing::Test {
    test::Tempordner t;
    int programm = -1;
    std::mutex m;
    std::vector<std::string> ausgeschaltet;  // the plans switched off
    std::vector<Notabschaltung::Kanal> antwort = {{"Schaltskripte", true}};  // what each switch-off answers
    bool portErreicht = false;
    std::future<int> ende;

    void SetUp() override {
        int paar[2];
        ASSERT_EQ(::socketpair(AF_UNIX, SOCK_SEQPACKET, 0, paar), 0);
        programm = paar[0];
        fs::create_directories(t / "Setup");
        Waechterumgebung u;
        u.fd = paar[1];
        u.installation = t.pfad;
        u.ausschalten = [this](const std::string& plan, int parallelport) {
            std::lock_guard<std::mutex> l(m);
            ausgeschaltet.push_back(plan);
            // What the port descriptor reaches, as a switch-off would write to it.
            if (parallelport >= 0) portErreicht = ::write(parallelport, "0", 1) == 1;
            return antwort;
        };
        u.jetzt = [] { return 1767398400LL; };
        ende = std::async(std::launch::async, [u, fd = paar[1]] {
            const int r = Waechter(u).laufen();
            ::close(fd);
            return r;
        });
        EXPECT_EQ(empfange(5000), std::string(1, wp::Bereit));
    }
    void TearDown() override {
        if (programm >= 0) ::close(programm);
        if (ende.valid()) ende.wait();
    }
    void sende(char art, const std::string& inhalt = {}) {
        const std::string n = std::string(1, art) + inhalt;
        ASSERT_EQ(::send(programm, n.data(), n.size(), MSG_NOSIGNAL), static_cast<ssize_t>(n.size()));
    }
    std::string empfange(int ms) {
        pollfd p{programm, POLLIN, 0};
        if (::poll(&p, 1, ms) != 1) return {};
        char b[64];
        const auto n = ::recv(programm, b, sizeof b, 0);
        return n > 0 ? std::string(b, static_cast<size_t>(n)) : std::string();
    }
    int endeAbwarten() {
        EXPECT_EQ(ende.wait_for(std::chrono::seconds(10)), std::future_status::ready);
        return ende.get();
    }
    std::vector<std::string> plaene() {
        std::lock_guard<std::mutex> l(m);
        return ausgeschaltet;
    }
    std::optional<Notabschaltung> bericht() { return notabschaltungLesen(t / "Setup" / "Notabschaltung.txt"); }
};

}  // namespace

TEST_F(Wache, NachDemAbschiedEndetSieStill) {
    sende(wp::Plan, "5;1\n");
    sende(wp::Herzschlag);
    sende(wp::Abschied);
    ::close(std::exchange(programm, -1));
    EXPECT_EQ(endeAbwarten(), 0);
    EXPECT_TRUE(plaene().empty());
    EXPECT_FALSE(bericht());
}

// Killed, crashed: the last plan is switched off and the report written.
TEST_F(Wache, OhneAbschiedSchaltetSieDenLetztenPlanAus) {
    sende(wp::Plan, "5;1\n");
    sende(wp::Plan, "4;1\n5;1\n");
    ::close(std::exchange(programm, -1));
    EXPECT_EQ(endeAbwarten(), 0);
    EXPECT_EQ(plaene(), std::vector<std::string>{"4;1\n5;1\n"});
    const auto b = bericht();
    ASSERT_TRUE(b);
    EXPECT_EQ(b->ende, zeitstempel(1767398400LL));
    EXPECT_NE(b->grund.find("ohne Abmeldung"), std::string::npos);
    EXPECT_EQ(b->kanaele, (std::vector<Notabschaltung::Kanal>{{"Schaltskripte", true}}));
}

// The program's claimed parallel port travels with SCM_RIGHTS and reaches the switch-off,
// also after the program (and its copy) are gone.
TEST_F(Wache, DerParallelportKommtMitUndReichtBisZumAusschalten) {
    int rohr[2];
    ASSERT_EQ(::pipe(rohr), 0);
    sende(wp::Plan, "3;1\n");
    ASSERT_TRUE(wp::sendeMitDescriptor(programm, std::string(1, wp::Parallelport), rohr[1]));
    ::close(rohr[1]);
    ::close(std::exchange(programm, -1));
    EXPECT_EQ(endeAbwarten(), 0);
    EXPECT_TRUE(portErreicht);
    char b = 0;
    EXPECT_EQ(::read(rohr[0], &b, 1), 1);
    EXPECT_EQ(b, '0');
    ::close(rohr[0]);
}

TEST_F(Wache, EinAbsturzNenntSeinSignal) {
    sende(wp::Plan, "5;1\n");
    sende(wp::Absturz, std::string(1, static_cast<char>(SIGSEGV)));
    EXPECT_EQ(endeAbwarten(), 0);
    ASSERT_TRUE(bericht());
    EXPECT_NE(bericht()->grund.find("Signal 11"), std::string::npos) << bericht()->grund;
}

TEST_F(Wache, OhnePlanGibtEsNichtsAuszuschalten) {
    ::close(std::exchange(programm, -1));
    EXPECT_EQ(endeAbwarten(), 0);
    EXPECT_TRUE(plaene().empty());
    EXPECT_FALSE(bericht());
}

// No beat within the limit: the word first, then the off, once, and the report of it (a
// card the frozen program holds open named as such); a beat again and she watches on, the
// report taken back.
TEST_F(Wache, EinStillstandSchaltetAusUndSagtEs) {
    {
        std::lock_guard<std::mutex> l(m);
        antwort = {{"Schaltskripte", true}, {"Relaiskarte IO-Warrior-Basis", false, true}};
    }
    sende(wp::Plan, "5;1\n");
    sende(wp::Grenze, "1");
    sende(wp::Herzschlag);
    const auto vorher = std::chrono::steady_clock::now();
    EXPECT_EQ(empfange(5000), std::string(1, wp::Stillstand));
    EXPECT_GE(std::chrono::steady_clock::now() - vorher, std::chrono::milliseconds(900));
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    EXPECT_EQ(plaene().size(), 1u);
    const auto b = bericht();
    ASSERT_TRUE(b);
    EXPECT_NE(b->grund.find("stand still"), std::string::npos) << b->grund;
    EXPECT_EQ(b->kanaele, antwort);
    sende(wp::Herzschlag);
    EXPECT_EQ(empfange(300), "");
    EXPECT_FALSE(bericht());
    sende(wp::Abschied);
    EXPECT_EQ(endeAbwarten(), 0);
    EXPECT_EQ(plaene().size(), 1u);
    EXPECT_FALSE(bericht());
}
