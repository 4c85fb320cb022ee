// The board's datagrams, the sender check and the bounded protocol, without sockets.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "io/arduino/absenderpruefung.h"
#include "io/arduino/arduinoprotokoll.h"
#include "io/arduino/messtelegramm.h"
#include "io/arduino/udp.h"

using namespace sudlino;

// Feeds fixed inputs to the datagram parser, the sender check, the line buffer and the address and
// port parsers, and compares the results with tables of expected values. The tests share no state,
// so each can run alone. The address parser also supplies the numeric addresses for the sender
// check, so a fault there shows up in both tests.
TEST(Messtelegramm, FormUndTemperatur) {
    struct Fall {
        std::string datagramm;
        bool gelesen;
        Fernbefehl befehl;
        std::optional<double> messwert;
    };
    const Fall faelle[] = {
        {"T63.5t", true, Fernbefehl::Keiner, 63.5},
        {"T9999s", true, Fernbefehl::Start, 9999},
        {"T-1.0p", true, Fernbefehl::Pause, -1.0},
        {"T63.5e und noch etwas", true, Fernbefehl::Ende, 63.5},  // bytes 6 … ignored
        {"T6a.5s", true, Fernbefehl::Start, std::nullopt},        // no number: the command still counts
        {"T63.5s" + std::string(59, 'x'), true, Fernbefehl::Start, std::nullopt},  // 65 bytes: no temperature
        {"T63.5t" + std::string(58, 'x'), true, Fernbefehl::Keiner, 63.5},         // 64 bytes
        {"T63.5", false, {}, {}},
        {"", false, {}, {}},
        {"X63.5t", false, {}, {}},
        {"T63.5x", false, {}, {}},
        {"t63.5t", false, {}, {}},
    };
    for (const auto& f : faelle) {
        const auto m = Messtelegramm::lesen(f.datagramm);
        ASSERT_EQ(m.has_value(), f.gelesen) << f.datagramm;
        // The assertion above has already matched presence with the table, so a rejected datagram
        // has no fields left to compare.
        if (!m) continue;
        EXPECT_EQ(m->befehl, f.befehl) << f.datagramm;
        EXPECT_EQ(m->messwert, f.messwert) << f.datagramm;
        // The raw text is the four bytes after the first, kept even when they are no number:
        // "T6a.5s" gives "6a.5".
        EXPECT_EQ(m->rohtext, f.datagramm.substr(1, 4));
    }
    EXPECT_TRUE(Messtelegramm::lesen("T9999s")->nurBefehl());
    EXPECT_FALSE(Messtelegramm::lesen("T99.9s")->nurBefehl());
}

TEST(Absenderpruefung, NurDieKonfiguriertePlatine) {
    // Dereferences the parse result unchecked, so pass only valid literals; the invalid targets in
    // the table go through ipv4Adresse directly.
    const auto ip = [](const char* t) { return *ipv4Adresse(t); };
    const std::vector<Netz> lokal = {
        {ip("127.0.0.1"), ip("255.0.0.0"), false},
        {ip("10.1.2.3"), ip("255.255.0.0"), true},
    };
    struct Fall {
        const char* ziel;
        const char* absender;
        Absenderpruefung::Urteil urteil;
    };
    constexpr auto E = Absenderpruefung::Urteil::Erlaubt, K = Absenderpruefung::Urteil::Kandidat,
                   F = Absenderpruefung::Urteil::Fremd;
    const Fall faelle[] = {
        {"127.0.0.1", "127.0.0.1", E},
        {"127.0.0.1", "127.0.0.2", F},
        {"192.168.178.40", "192.168.178.41", F},
        // Broadcast without an interface of its own: the /24 it ends.
        {"192.168.178.255", "192.168.178.1", K},
        {"192.168.178.255", "192.168.178.254", K},
        {"192.168.178.255", "192.168.178.0", F},
        {"192.168.178.255", "192.168.178.255", F},
        {"192.168.178.255", "192.168.179.7", F},
        // The broadcast address of a local /16: its prefix.
        {"10.1.255.255", "10.1.7.9", K},
        {"10.1.255.255", "10.2.0.1", F},
        // Everyone on this machine's networks.
        {"255.255.255.255", "10.1.200.1", K},
        {"255.255.255.255", "127.0.0.5", K},
        {"255.255.255.255", "192.168.1.1", F},
        // No IPv4 address: nobody.
        {"arduino.local", "127.0.0.1", F},
        {"", "127.0.0.1", F},
    };
    for (const auto& f : faelle) {
        // A fresh object for each row, so that a host bound in one case cannot decide the next.
        Absenderpruefung p;
        p.setzeZiel(ipv4Adresse(f.ziel), lokal);
        EXPECT_EQ(p.pruefe(ip(f.absender)), f.urteil) << f.ziel << " von " << f.absender;
        if (f.urteil != K) continue;
        // Found: that host alone speaks for the board, until the target is set again.
        p.binden(ip(f.absender));
        EXPECT_TRUE(p.erlaubt(ip(f.absender))) << f.ziel;
        EXPECT_EQ(p.pruefe(ip(f.absender) ^ 3u), F) << f.ziel;
        // Setting even the same target again drops the binding, and the neighbour is a candidate
        // once more.
        p.setzeZiel(ipv4Adresse(f.ziel), lokal);
        EXPECT_EQ(p.pruefe(ip(f.absender) ^ 3u), K) << f.ziel;
    }
    // This machine has at least its loopback network.
    bool loopback = false;
    for (const Netz& n : lokaleNetze()) loopback |= n.enthaeltHost(ip("127.0.0.1"));
    EXPECT_TRUE(loopback);
}

TEST(Arduinoprotokoll, HaeltNurDieLetztenZehntausendZeilen) {
    Arduinoprotokoll p;
    // Five lines more than the buffer holds, so "Zeile 1" to "Zeile 5" fall out at the front.
    for (int i = 1; i <= 10005; ++i) p.hinzufuegen("Zeile " + std::to_string(i));
    EXPECT_EQ(p.zeilen().size(), Arduinoprotokoll::Hoechstzeilen);
    EXPECT_EQ(p.gesamt(), 10005u);
    EXPECT_EQ(p.zeilen().front(), "Zeile 6");
    EXPECT_EQ(p.zeilen().back(), "Zeile 10005");
    // Indexes count from zero over all lines ever added and do not shift when old ones drop out:
    // "Zeile 6" stays at 5, and 10005 is one past the end.
    EXPECT_EQ(p.zeile(4), nullptr);  // line 5 is gone
    ASSERT_NE(p.zeile(5), nullptr);
    EXPECT_EQ(*p.zeile(5), "Zeile 6");
    EXPECT_EQ(p.zeile(10005), nullptr);

    Arduinoprotokoll kurz;
    kurz.hinzufuegen("");
    kurz.hinzufuegen("b");
    // Newlines stand only between lines; the empty first line still counts, hence the leading one.
    EXPECT_EQ(kurz.text(), "\nb");
}

TEST(Udp, AdressenUndPorts) {
    // The first octet lands in the highest byte: 192 is C0, 168 is A8, 178 is B2, 255 is FF.
    EXPECT_EQ(ipv4Adresse("192.168.178.255"), 0xC0A8B2FFu);
    EXPECT_EQ(ipv4Text(0xC0A8B2FFu), "192.168.178.255");
    for (const char* kein : {"", "192.168.178", "192.168.178.256", "1.2.3.4.5", " 1.2.3.4", "localhost", "::1"})
        EXPECT_FALSE(ipv4Adresse(kein)) << kein;
    EXPECT_EQ(udpPort("5001"), 5001);
    EXPECT_EQ(udpPort("65535"), 65535);
    // Zero is refused although it fits 16 bits, and the last entry exceeds even 64 bits, so
    // overflow must not wrap into a valid port.
    for (const char* kein : {"", "0", "65536", "-1", "50a", "5001.0", "99999999999999999999"})
        EXPECT_FALSE(udpPort(kein)) << kein;
}
