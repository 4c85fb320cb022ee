// The push service against a local ntfy stand-in (cpp-httplib on loopback) that records
// what it gets; the program's side on a loop at the wall clock's pace.
#include <gtest/gtest.h>

#include <httplib.h>

#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "fern/pushdienst.h"
#include "gemeinsam/echtzeitschleife.h"

namespace sudlino {
namespace {

// The HTTP server runs on its own thread while the test's loop drives the push service. Handler
// and anzahl() share the list under the mutex.
struct Ntfy {
    httplib::Server server;
    std::thread faden;
    int port = 0;
    // Sent as the reply to each POST; a test sets 500 to make delivery fail.
    int status = 200;
    std::mutex m;
    std::vector<std::pair<std::string, std::string>> erhalten;  // body, Authorization

    Ntfy() {
        server.Post("/", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard g(m);
            erhalten.emplace_back(req.body, req.get_header_value("Authorization"));
            res.status = status;
        });
        // Binding comes before the thread starts, so the port is known when SetUp builds the URL
        // from it.
        port = server.bind_to_any_port("127.0.0.1");
        faden = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Stopping ends listen_after_bind; without the join, destroying a running std::thread would
    // terminate the program.
    ~Ntfy() {
        server.stop();
        faden.join();
    }
    size_t anzahl() {
        std::lock_guard g(m);
        return erhalten.size();
    }
};

// Order matters: push is built from the members above it, so it comes last and is destroyed first,
// while they and the server still exist.
struct PushTest : ::testing::Test {
    test::Echtzeitschleife schleife;
    Einstellungen einst;
    Brauprozess bp;
    Anzeige anzeige;
    Warnanzeige warnungen{anzeige};
    Ntfy ntfy;
    Pushdienst push{schleife, einst, bp, warnungen};

    void SetUp() override {
        einst.setzeWert(EZ::PushURL, "http://127.0.0.1:" + std::to_string(ntfy.port) + "/");
        einst.setzeWert(EZ::PushThema, "brauerei");
        einst.setzeWert(EZ::PushToken, "tk_geheim");
        push.freigeben();
    }
};

TEST_F(PushTest, BrauerrufUndEndeJeEinmal) {
    bp.zustand = Zustand::Laeuft;
    // Timers fire only inside laufe and laufeBis, so without this run the service would never see
    // the process running with no call open.
    schleife.laufe(1100);
    bp.Brauerrufoffen = true;
    // Returns as soon as the message is in, or after 3 s; a timeout shows up in the count checked
    // below.
    schleife.laufeBis([&] { return ntfy.anzahl() == 1; }, 3000);
    schleife.laufe(2100);  // still open: no second message
    bp.Brauerrufoffen = false;
    bp.zustand = Zustand::Beendet;
    schleife.laufeBis([&] { return ntfy.anzahl() == 2; }, 3000);
    // Leaves time for a surplus message to arrive before counting.
    schleife.laufe(1100);
    // Aborts on a wrong count, since both entries are indexed below.
    ASSERT_EQ(ntfy.anzahl(), 2u);
    const auto ruf = nlohmann::json::parse(ntfy.erhalten[0].first);
    EXPECT_EQ(ruf["topic"], "brauerei");
    EXPECT_EQ(ruf["title"], "Brauerruf");
    EXPECT_EQ(ruf["priority"], 5);
    EXPECT_EQ(ruf["tags"][0], "bell");
    EXPECT_EQ(ntfy.erhalten[0].second, "Bearer tk_geheim");
    EXPECT_EQ(nlohmann::json::parse(ntfy.erhalten[1].first)["title"], "Brauvorgang beendet");
    EXPECT_FALSE(warnungen.gemeldet("Push"));
}

TEST_F(PushTest, NichtZugestelltWirdWiederholtUndDannGemeldet) {
    ntfy.status = 500;
    // True means only that the message was taken on; the server answers 500 to it.
    EXPECT_TRUE(push.senden({"Test", "x", 3, ""}));
    // The limit grows with the number of attempts and their spacing, plus 3 s of slack.
    schleife.laufeBis([&] { return warnungen.gemeldet("Push"); },
                      static_cast<int>(Pushdienst::Versuche * Pushdienst::Wiederholabstand + 3000));
    // The warning comes after the last attempt, not after the first failure.
    EXPECT_EQ(ntfy.anzahl(), static_cast<size_t>(Pushdienst::Versuche));
    EXPECT_TRUE(warnungen.gemeldet("Push"));
    // The next one that arrives clears the label.
    ntfy.status = 200;
    push.senden({"Test", "y", 3, ""});
    schleife.laufeBis([&] { return !warnungen.gemeldet("Push"); }, 3000);
    EXPECT_FALSE(warnungen.gemeldet("Push"));
}

TEST_F(PushTest, OhneServerOderThemaNichts) {
    einst.setzeWert(EZ::PushThema, "");
    EXPECT_FALSE(push.senden({"Test", "x", 3, ""}));
    // Gives a message sent by mistake the chance to reach the server before the count.
    schleife.laufe(200);
    EXPECT_EQ(ntfy.anzahl(), 0u);
}

}  // namespace
}  // namespace sudlino
