/*
 * Tests the building blocks under the remote access on their own, with no server and no loop
 * running. A request body is parsed into a command, whose answer is then mapped to a dialog result
 * and whose kind to a button; separate checks decide on sender address, token and lockout, and a
 * last test draws the page address as a QR code. Times are passed in as milliseconds, so the
 * lockout tests jump through minutes without waiting. Each test builds its own objects, so their
 * order does not matter.
 */
#include <gtest/gtest.h>

#include "base/dialoge.h"
#include "fern/fernauftrag.h"
#include "fern/fernserver.h"
#include "fern/qrcode.h"
#include "fern/zugangssperre.h"

namespace sudlino {
namespace {

TEST(Fernauftrag, LiestDieBefehleUndIhreAntworten) {
    const struct {
        const char* koerper;
        // Cases without an answer leave the second member at its default, so a stray answer would
        // fail the comparison. Key order does not matter, and an unknown key such as "egal" is
        // ignored.
        Fernauftrag erwartet;
    } faelle[] = {
        {R"({"befehl":"pause"})", {Fernart::Pause}},
        {R"({"befehl":"start"})", {Fernart::Start}},
        {R"({"befehl":"stopp","egal":[1,2]})", {Fernart::Stopp}},
        {R"({"befehl":"alarm"})", {Fernart::Alarm}},
        {R"({"befehl":"brauerruf","antwort":"ok"})", {Fernart::Brauerruf, Rufantwort::Ok}},
        {R"({"antwort":"heizung","befehl":"brauerruf"})", {Fernart::Brauerruf, Rufantwort::Heizung}},
        {R"({"befehl":"brauerruf","antwort":"ruehrwerk"})", {Fernart::Brauerruf, Rufantwort::Ruehrwerk}},
        {R"({"befehl":"brauerruf","antwort":"alarm"})", {Fernart::Brauerruf, Rufantwort::Alarm}},
    };
    for (const auto& f : faelle) {
        const auto b = fernauftragLesen(f.koerper);
        // The result holds either the command or a reason as text; the assert must come first
        // because std::get throws on the wrong alternative.
        ASSERT_TRUE(std::holds_alternative<Fernauftrag>(b)) << f.koerper;
        EXPECT_EQ(std::get<Fernauftrag>(b), f.erwartet) << f.koerper;
    }
}

TEST(Fernauftrag, AllesAndereWirdMitGrundAbgelehnt) {
    // 500 nested arrays: deep nesting has to end in a reason, not in an exhausted stack.
    const std::string tief = std::string(500, '[') + std::string(500, ']');
    // The last body is a valid pause with an unknown key, which alone would be accepted; its 2000
    // characters of filler are what differs.
    for (const std::string& koerper : std::vector<std::string>{"", "pause", "[\"pause\"]", "{\"befehl\":1}", "{\"befehl\":\"Pause\"}", "{\"befehl\":\"sprung\"}",
          "{\"befehl\":\"brauerruf\"}", "{\"befehl\":\"brauerruf\",\"antwort\":\"OK\"}", "{\"befehl\":\"pause\"",
          "{\"befehl\":\"pause\"}x", tief, "{\"befehl\":\"pause\",\"x\":\"" + std::string(2000, 'a') + "\"}"}) {
        const auto b = fernauftragLesen(koerper);
        ASSERT_TRUE(std::holds_alternative<std::string>(b)) << koerper;
        EXPECT_FALSE(std::get<std::string>(b).empty());
    }
}

TEST(Fernauftrag, DieAntwortenSindDieKnoepfeDesBrauerrufdialogs) {
    // The names do not pair up by word: the answer Ok gives Ja, while Ergebnis::Ok belongs to the
    // agitator.
    EXPECT_EQ(rufergebnis(Rufantwort::Ok), Ergebnis::Ja);
    EXPECT_EQ(rufergebnis(Rufantwort::Alarm), Ergebnis::Nein);
    EXPECT_EQ(rufergebnis(Rufantwort::Ruehrwerk), Ergebnis::Ok);
    EXPECT_EQ(rufergebnis(Rufantwort::Heizung), Ergebnis::Abbruch);
    EXPECT_EQ(fernauftragseintrag(Fernart::Pause).knopf, Steuer::BitBtn2);
    EXPECT_EQ(fernauftragseintrag(Fernart::Stopp).knopf, Steuer::BitBtn3);
}

TEST(Fernserver, NurAdressenDesLokalenNetzes) {
    for (const char* ja : {"127.0.0.1", "10.1.2.3", "172.16.0.1", "172.31.255.255", "192.168.178.20", "169.254.1.1",
                           "::1", "fd00::5", "fe80::1", "::ffff:192.168.1.2"})
        EXPECT_TRUE(istLanAdresse(ja)) << ja;
    for (const char* nein : {"8.8.8.8", "172.32.0.1", "172.15.255.255", "192.169.0.1", "2001:db8::1",
                             "::ffff:8.8.8.8", "", "localhost", "192.168.1"})
        EXPECT_FALSE(istLanAdresse(nein)) << nein;
}

TEST(Fernserver, TokenNurGanzGleich) {
    EXPECT_TRUE(tokenPasst("00112233445566778899aabbccddeeff", "00112233445566778899aabbccddeeff"));
    EXPECT_FALSE(tokenPasst("00112233445566778899aabbccddeeff", "00112233445566778899aabbccddeefe"));
    EXPECT_FALSE(tokenPasst("00112233445566778899aabbccddeeff", "00112233445566778899aabbccddeef"));
    // Two empty strings are equal and still do not match, so an unset token admits nobody.
    EXPECT_FALSE(tokenPasst("", ""));
}

TEST(Zugangssperre, FuenfFalscheInEinerMinuteSperrenEineMinute) {
    Zugangssperre z;
    // Failures at 1, 11, 21 and 31 s; the fifth at 50 s is still within a minute of the first. The
    // lock then runs 60 s from that fifth one, up to but not including 110000.
    for (int i = 0; i < 4; ++i) z.fehlversuch("a", 1000 + i * 10000);
    EXPECT_FALSE(z.gesperrt("a", 41000));
    z.fehlversuch("a", 50000);
    EXPECT_TRUE(z.gesperrt("a", 50000));
    EXPECT_FALSE(z.gesperrt("b", 50000));  // another address is not affected
    EXPECT_TRUE(z.gesperrt("a", 109999));
    EXPECT_FALSE(z.gesperrt("a", 110000));
}

TEST(Zugangssperre, VersucheAusserhalbDerMinuteZaehlenNicht) {
    Zugangssperre z;
    // At 16 s apart, five failures span 64 s, so no minute holds more than four of them.
    for (int i = 0; i < 10; ++i) z.fehlversuch("a", static_cast<uint64_t>(i) * 16000);
    EXPECT_FALSE(z.gesperrt("a", 160000));
}

TEST(Zugangssperre, VieleAbsenderLassenDieListeNichtWachsen) {
    Zugangssperre z;
    // Three times as many senders as the list may hold, each failing once.
    for (size_t i = 0; i < 3 * Zugangssperre::Hoechstadressen; ++i) z.fehlversuch(std::to_string(i), i * 100);
    // The late senders are remembered after the calm early ones were forgotten.
    const uint64_t spaet = 3 * Zugangssperre::Hoechstadressen * 100;
    for (int i = 0; i < 5; ++i) z.fehlversuch("spaet", spaet);
    EXPECT_TRUE(z.gesperrt("spaet", spaet));
}

}  // namespace
}  // namespace sudlino

namespace sudlino {
namespace {
// Size 17 + 4·version, and the three finder patterns (7×7 ring with a 3×3 core).
TEST(Qrcode, DieSeitenadresseAlsQrCode) {
    const Qrmatrix m = qrcode("http://192.168.178.20:8017/?token=0123456789abcdef0123456789abcdef");
    ASSERT_FALSE(m.empty());
    const size_t n = m.size();
    EXPECT_EQ((n - 17) % 4, 0u);
    EXPECT_GE(n, 33u);  // 66 bytes need version 4 at level M
    // The fourth corner, bottom right, has no finder pattern. The matrix is indexed row first.
    for (const auto& [x0, y0] : {std::pair<size_t, size_t>{0, 0}, {n - 7, 0}, {0, n - 7}})
        for (size_t y = 0; y < 7; ++y)
            for (size_t x = 0; x < 7; ++x) {
                const bool ring = x == 0 || y == 0 || x == 6 || y == 6;
                const bool kern = x >= 2 && x <= 4 && y >= 2 && y <= 4;
                EXPECT_EQ(m[y0 + y][x0 + x], ring || kern) << x0 << "," << y0 << " " << x << "," << y;
            }
    // 8000 characters exceed the largest QR version, which is reported by an empty matrix.
    EXPECT_TRUE(qrcode(std::string(8000, 'x')).empty());
}
}  // namespace
}  // namespace sudlino
