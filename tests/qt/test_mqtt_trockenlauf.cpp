// The real-time dry run with its devices on a real broker, headless: it brews on the
// temperatures of a Tasmota-style sensor, reports its state, takes a command with the
// right, and a SIGKILL leaves its last will ("offline") on the broker.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "gemeinsam/mosquittobroker.h"
#include "gemeinsam/skripte.h"
#include "gemeinsam/tempordner.h"
#include "persist/rezeptdatei.h"

namespace sudlino {
namespace {

// Three clients share the broker: one records what the program publishes, one plays the sensor and
// one sends the command. Each stage polls until its effect shows up there, and a failed ASSERT
// ends the test because later stages build on it.
TEST(MqttTrockenlauf, BrautAufDenWertenDesSensorsUndHinterlaesstDenLetztenWillen) {
    test::Mosquittobroker broker;
    ASSERT_TRUE(broker.bereit());
    test::Tempordner ordner{"sudlino-mqtt-sim"};
    Rastplan plan;
    plan[1].Rastwahl = true;
    plan[1].Solltemp = "70";
    plan[1].Solldauer = "30";
    plan[1].RastTyp = std::string(RastTyp::Unabhaengig);
    const auto rezept = ordner.pfad / "Sud.rzt";
    ASSERT_TRUE(RezeptSpeichern(rezept, plan));
    const std::string praefix = "brauerei/kessel";
    // "/#" matches every topic below the prefix, so command and answer messages arrive here too.
    // The sensor's topic lies outside the prefix and does not.
    test::Mithoerer ha(broker.port(), {praefix + "/#"});
    ASSERT_TRUE(ha.bereit());

    const std::vector<std::string> argumente = {
        SUDLINO_SIM, "--echtzeit", "--geraete", "--dauer", "120", "--rezept", rezept.string(),
        "--setze", "MQTT=1", "--setze", "MQTT-Host=127.0.0.1", "--setze", "MQTT-Port=" + std::to_string(broker.port()),
        "--setze", std::string("MQTT-Benutzer=") + test::Mosquittobroker::Benutzer,
        "--setze", std::string("MQTT-Passwort=") + test::Mosquittobroker::Passwort,
        "--setze", "MQTT-Praefix=" + praefix, "--setze", "MQTT-Temperatur-Thema=tele/kessel/SENSOR",
        "--setze", "MQTT-Temperatur-Pfad=DS18B20.Temperature", "--setze", "Fernzugriff-Steuern=1",
        "--setze", "Fernzugriff-Start=1"};
    // The pointers borrow the strings in argumente, which must stay alive and unchanged until the
    // spawn. The list has to end in a null pointer.
    std::vector<char*> argv;
    for (const auto& a : argumente) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    // Both files are opened in the child as its stdout and stderr; the error text is printed if
    // the program never reports "online".
    posix_spawn_file_actions_addopen(&fa, 1, (ordner.pfad / "spur.jsonl").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&fa, 2, (ordner.pfad / "fehler.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t sim = -1;
    ASSERT_EQ(::posix_spawn(&sim, SUDLINO_SIM, &fa, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&fa);
    // Gives the newest text on a topic below the prefix, or an empty string as long as nothing has
    // arrived, so it can be polled from the start.
    auto zuletzt = [&](const std::string& thema) {
        const auto n = ha.auf(praefix + "/" + thema);
        return n.empty() ? std::string() : n.back().text;
    };
    ASSERT_TRUE(test::warteBis([&] { return zuletzt("verfuegbar") == "online"; }, 20000))
        << test::leseRoh(ordner.pfad / "fehler.txt");

    // The sensor reports twice a second; the brew's temperature follows it.
    test::Mithoerer sensor(broker.port(), {});
    const auto messen = [&] {
        sensor.senden("tele/kessel/SENSOR", R"({"DS18B20":{"Id":"0316","Temperature":58.5},"TempUnit":"C"})");
    };
    // Each turn publishes again before it looks. Parsing without exceptions turns a still empty
    // state into a non-object, which just means another turn. 58.5 has an exact binary form, so ==
    // holds.
    ASSERT_TRUE(test::warteBis([&] {
        messen();
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        const auto z = nlohmann::json::parse(zuletzt("zustand"), nullptr, false);
        return z.is_object() && z.value("Isttemperatur", 0.0) == 58.5;
    }, 20000)) << zuletzt("zustand");

    // The start from the home-automation server, with the phone's rights.
    test::Mithoerer befehl(broker.port(), {praefix + "/befehl/antwort"});
    // The subscription has to stand before the command goes out, or a quick answer could be
    // missed.
    ASSERT_TRUE(befehl.bereit());
    befehl.senden(praefix + "/befehl", R"({"befehl":"start"})");
    ASSERT_TRUE(test::warteBis([&] { return !befehl.auf(praefix + "/befehl/antwort").empty(); }, 10000));
    const auto antwort = nlohmann::json::parse(befehl.auf(praefix + "/befehl/antwort").back().text);
    EXPECT_EQ(antwort["status"], 200) << antwort.dump();
    // The readings continue while the state is awaited. The search expects compact JSON, with no
    // space after the colon.
    EXPECT_TRUE(test::warteBis([&] {
        messen();
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        return zuletzt("zustand").find("\"Zustand\":\"Laeuft\"") != std::string::npos;
    }, 10000)) << zuletzt("zustand");

    // Killed: the broker tells everyone at once that the kettle is gone.
    ::kill(sim, SIGKILL);
    ::waitpid(sim, nullptr, 0);
    // The clock starts once waitpid has confirmed the death. The wait allows 5 s, but the will
    // must arrive in under 3 s.
    const auto getoetet = std::chrono::steady_clock::now();
    ASSERT_TRUE(test::warteBis([&] { return zuletzt("verfuegbar") == "offline"; }, 5000));
    EXPECT_LT(std::chrono::steady_clock::now() - getoetet, std::chrono::seconds(3));
    const auto wille = ha.auf(praefix + "/verfuegbar");
    EXPECT_EQ(wille.back().thema, praefix + "/verfuegbar");
}

}  // namespace
}  // namespace sudlino
