// The kettle on a real Mosquitto broker (started by the test on free loopback ports): what
// Home Assistant sees, the state every second, commands with the phone page's rights, the
// sensor's temperatures into the temperature file, TLS, a wrong password, and the broker
// killed and started again while the loop keeps its pace.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <thread>

#include "base/text8bit.h"
#include "fern/fernzugriff.h"
#include "gemeinsam/fernbasis.h"
#include "gemeinsam/mosquittobroker.h"

namespace sudlino {
namespace {

using nlohmann::json;
using Takt = std::chrono::steady_clock;

constexpr const char* Praefix = "sudlino/Kessel 1";

struct MqttTest : ::testing::Test, test::Fernbasis {
    test::Mosquittobroker broker;
    Passwortschutz schutz{ordner.pfad / "schluessel"};
    std::unique_ptr<Fernzugriff> fern;
    std::vector<std::string> geklickt;

    void SetUp() override {
        ASSERT_TRUE(broker.bereit()) << "mosquitto, mosquitto_passwd und openssl werden gebraucht\n" << broker.protokoll();
        einst.setzeWert(EZ::KesselName, "Kessel 1");
        einst.setzeWert(EZ::MqttHost, "127.0.0.1");
        einst.setzeWert(EZ::MqttPort, std::to_string(broker.port()));
        einst.setzeWert(EZ::MqttBenutzer, test::Mosquittobroker::Benutzer);
        einst.setzeWert(EZ::MqttPasswort, test::Mosquittobroker::Passwort);
        einst.setzeFlag(EZ::Mqtt, true);
        for (auto [s, name] : {std::pair{Steuer::BitBtn2, "Pause"}, {Steuer::BitBtn1, "Start"}})
            befehle.beiKlick(s, [this, name] { geklickt.push_back(name); });
        fern = std::make_unique<Fernzugriff>(schleife, uhr, inst, einst, bp, anzeige, befehle, warnungen, &schutz);
        fern->zustand = [] { return std::string(R"({"t":12,"Zustand":"Laeuft","Isttemperatur":63.5})"); };
        fern->mqtt().rast = [] { return MqttRast{"Maltoserast", 25, 90, {}}; };
    }

    // Generous: a TLS handshake with a sanitised broker and client on a loaded machine is slow.
    bool warte(const std::function<bool()>& bis, int ms = 20000) { return schleife.laufeBis(bis, ms); }
    bool verbinden() {
        fern->freigeben();
        return warte([&] { return fern->mqtt().verbunden(); });
    }
    std::string rot() const { return anzeige.sichtbar(Warnanzeige::Feld) ? anzeige.text(Warnanzeige::Feld) : ""; }
    std::optional<json> antwort(test::Mithoerer& h, const std::string& befehl) {
        const size_t vorher = h.auf(std::string(Praefix) + "/befehl/antwort").size();
        h.senden(std::string(Praefix) + "/befehl", befehl);
        if (!warte([&] { return h.auf(std::string(Praefix) + "/befehl/antwort").size() > vorher; })) return std::nullopt;
        const std::string text = h.auf(std::string(Praefix) + "/befehl/antwort").back().text;
        const json j = json::parse(text, nullptr, false);
        EXPECT_TRUE(j.is_object()) << text;
        return j.is_object() ? std::optional<json>(j) : std::nullopt;
    }
};

TEST_F(MqttTest, HomeAssistantFindetDenKesselUndVerliertIhnBeimAusschalten) {
    ASSERT_TRUE(verbinden()) << rot();
    {
        // Once they are on the broker: retained, so a Home Assistant started later finds them.
        test::Mithoerer vorher(broker.port(), {"homeassistant/#"});
        ASSERT_TRUE(warte([&] { return vorher.gehoert().size() >= 10; }));
    }
    test::Mithoerer ha(broker.port(), {"homeassistant/#", std::string(Praefix) + "/#"});
    ASSERT_TRUE(ha.bereit());
    ASSERT_TRUE(warte([&] { return ha.gehoert().size() >= 12; })) << ha.gehoert().size();
    int sensoren = 0, binaere = 0;
    for (const auto& n : ha.gehoert()) {
        if (!n.thema.starts_with("homeassistant/")) continue;
        EXPECT_TRUE(n.behalten) << n.thema;
        EXPECT_TRUE(n.thema.ends_with("/config")) << n.thema;
        const json c = json::parse(n.text);
        for (const char* k : {"name", "unique_id", "state_topic", "value_template", "availability_topic"})
            EXPECT_TRUE(c.contains(k)) << n.thema << " " << k;
        EXPECT_EQ(c["state_topic"], std::string(Praefix) + "/zustand");
        EXPECT_EQ(c["device"]["name"], "Sudlino Kessel 1");
        EXPECT_EQ(c["device"]["identifiers"][0], "sudlino_kessel_1");
        if (n.thema.starts_with("homeassistant/binary_sensor/")) {
            ++binaere;
            EXPECT_EQ(c["payload_on"], "ON");
        } else {
            ++sensoren;
        }
        if (n.thema == "homeassistant/sensor/sudlino_kessel_1/temperatur/config") {
            EXPECT_EQ(c["unit_of_measurement"], "°C");
            EXPECT_EQ(c["device_class"], "temperature");
        }
        if (n.thema.ends_with("/ende/config")) {
            EXPECT_EQ(c["device_class"], "timestamp");
        }
    }
    EXPECT_EQ(sensoren, 5);
    EXPECT_EQ(binaere, 5);
    const auto online = ha.auf(std::string(Praefix) + "/verfuegbar");
    ASSERT_FALSE(online.empty());
    EXPECT_EQ(online.back().text, "online");

    // The state once a second, with the dashboard's rest.
    ha.vergessen();
    schleife.laufe(2600);
    const auto zustaende = ha.auf(std::string(Praefix) + "/zustand");
    EXPECT_GE(zustaende.size(), 2u);
    EXPECT_LE(zustaende.size(), 4u);
    ASSERT_FALSE(zustaende.empty());
    const json z = json::parse(zustaende.back().text);
    EXPECT_EQ(z["Isttemperatur"], 63.5);
    EXPECT_EQ(z["Rastname"], "Maltoserast");
    EXPECT_EQ(z["Rastrestzeit"], 25);
    EXPECT_EQ(z["Ende"], "2026-03-07T10:45:30");

    // Switched off: empty retained configs remove the entities, the kettle goes offline.
    ha.vergessen();
    einst.setzeFlag(EZ::Mqtt, false);
    einst.reagieren(EZ::Mqtt, Anlass::Aenderung);
    test::Mithoerer spaeter(broker.port(), {"homeassistant/#", std::string(Praefix) + "/verfuegbar"});
    ASSERT_TRUE(spaeter.bereit());
    schleife.laufe(300);
    for (const auto& n : spaeter.gehoert()) EXPECT_NE(n.thema.find("/verfuegbar"), std::string::npos) << n.thema;
    const auto weg = spaeter.auf(std::string(Praefix) + "/verfuegbar");
    ASSERT_EQ(weg.size(), 1u);
    EXPECT_EQ(weg[0].text, "offline");
    const auto entfernt = ha.auf("homeassistant/sensor/sudlino_kessel_1/temperatur/config");
    ASSERT_EQ(entfernt.size(), 1u);
    EXPECT_EQ(entfernt[0].text, "");
}

TEST_F(MqttTest, BefehleMitDenRechtenDesTelefonsUndInSeinemLog) {
    ASSERT_TRUE(verbinden()) << rot();
    test::Mithoerer h(broker.port(), {std::string(Praefix) + "/befehl/antwort"});
    ASSERT_TRUE(h.bereit());
    EXPECT_EQ((*antwort(h, R"({"befehl":"pause"})"))["status"], 403);
    einst.setzeFlag(EZ::FernzugriffSteuern, true);
    EXPECT_EQ((*antwort(h, R"({"befehl":"pause"})"))["status"], 200);
    EXPECT_EQ((*antwort(h, R"({"befehl":"start"})"))["status"], 403);  // a fresh start needs its own right
    const auto kaputt = antwort(h, R"({"befehl":"sprengen"})");
    EXPECT_EQ((*kaputt)["status"], 400);
    EXPECT_TRUE(kaputt->contains("fehler"));
    // A command kept by the broker is an old one: never carried out at a later connect.
    h.senden(std::string(Praefix) + "/befehl", R"({"befehl":"pause"})", true);
    einst.setzeWert(EZ::MqttClientId, "neu");
    einst.reagieren(EZ::MqttClientId, Anlass::Verlassen);
    ASSERT_TRUE(warte([&] { return fern->mqtt().verbunden(); }));
    schleife.laufe(500);
    EXPECT_EQ(geklickt, std::vector<std::string>{"Pause"});
    const std::string log = cp1252NachUtf8(test::leseRoh(inst.pfad("log\\Fernzugriff.log")));
    EXPECT_NE(log.find("07.03.2026 09:15:30 Fernbefehl: Pause von MQTT\r\n"), std::string::npos) << log;
}

TEST_F(MqttTest, EineNotabschaltungVorDemVerbindenKommtBeimVerbindenEinmal) {
    test::Mithoerer h(broker.port(), {std::string(Praefix) + "/ereignis"});
    ASSERT_TRUE(h.bereit());
    // The guardian's report is read at start, before the broker answers.
    fern->notabschaltungMelden("Sudlino wurde unerwartet beendet");
    ASSERT_TRUE(verbinden()) << rot();
    ASSERT_TRUE(warte([&] { return !h.auf(std::string(Praefix) + "/ereignis").empty(); }));
    fern->notabschaltungMelden("Sudlino stand 12 Sekunden still");
    ASSERT_TRUE(warte([&] { return h.auf(std::string(Praefix) + "/ereignis").size() >= 2; }));
    schleife.laufe(1500);
    const auto gehoert = h.auf(std::string(Praefix) + "/ereignis");
    ASSERT_EQ(gehoert.size(), 2u);
    for (const auto& [n, text] : {std::pair{0, "Sudlino wurde unerwartet beendet"}, {1, "Sudlino stand 12 Sekunden still"}}) {
        const json j = json::parse(gehoert[static_cast<size_t>(n)].text);
        EXPECT_EQ(j["art"], "notabschaltung");
        EXPECT_EQ(j["text"], text);
    }
}

TEST_F(MqttTest, SensortemperaturenLandenInDerTemperaturdatei) {
    struct Fall {
        const char* thema;
        const char* pfad;
        const char* text;
        bool behalten;
        const char* zeile;  // appended; nullptr: no reading
    };
    const Fall faelle[] = {
        {"esphome/kessel/temperatur", "", "64.25", false, "07.03.26 09:15:30;64.25"},
        {"tele/kessel/SENSOR", "DS18B20.Temperature", R"({"Time":"2026-03-07T09:15:20","DS18B20":{"Temperature":65.1}})",
         false, "07.03.26 09:15:30;65.10"},
        {"tele/kessel/SENSOR", "DS18B20.Temperature", R"({"Time":"2026-03-07T09:13:00","DS18B20":{"Temperature":65.1}})",
         false, nullptr},  // older than the sensor watch's minute
        {"tele/kessel/SENSOR", "DS18B20.Temperature", R"({"DS18B20":{"Temperature":"nan"}})", false, nullptr},
        {"esphome/kessel/temperatur", "", "unavailable", false, nullptr},
        {"esphome/kessel2/temperatur", "", "66.0", true, nullptr},  // retained at connect: stale
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.text);
        const auto datei = inst.pfad("Temperatur\\log.txt");
        std::filesystem::remove(datei);
        einst.setzeWert(EZ::MqttTemperaturThema, f.thema);
        einst.setzeWert(EZ::MqttTemperaturPfad, f.pfad);
        if (f.behalten) {
            test::Mithoerer vorher(broker.port(), {});
            vorher.senden(f.thema, f.text, true);
            schleife.laufe(200);
        }
        const int vorher = fern->mqtt().temperatur().genommen() + fern->mqtt().temperatur().verworfen();
        einst.reagieren(EZ::MqttTemperaturThema, Anlass::Verlassen);
        if (!fern->mqtt().verbunden()) {
            ASSERT_TRUE(verbinden()) << rot();
        }
        ASSERT_TRUE(warte([&] { return fern->mqtt().verbunden(); }));
        if (!f.behalten) {
            test::Mithoerer sensor(broker.port(), {});
            sensor.senden(f.thema, f.text);
            schleife.laufe(100);
        }
        ASSERT_TRUE(warte([&] {
            return fern->mqtt().temperatur().genommen() + fern->mqtt().temperatur().verworfen() > vorher;
        }));
        if (f.zeile) EXPECT_EQ(test::leseRoh(datei), std::string(f.zeile) + "\r\n");
        else EXPECT_FALSE(std::filesystem::exists(datei));
    }
}

TEST_F(MqttTest, EineFlutOderEinRiesigerWertFuelltDieSchleifeNicht) {
    einst.setzeWert(EZ::MqttTemperaturThema, "esphome/kessel/temperatur");
    ASSERT_TRUE(verbinden()) << rot();
    auto& t = fern->mqtt().temperatur();
    const auto gehoert = [&] { return t.genommen() + t.verworfen(); };
    test::Mithoerer sensor(broker.port(), {});
    ASSERT_TRUE(sensor.bereit());
    // The loop does not turn while 500 readings arrive: only a bounded number wait for it.
    for (int i = 0; i < 500; ++i) sensor.senden("esphome/kessel/temperatur", "64.25");
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    schleife.laufe(100);
    const int nachFlut = gehoert();
    EXPECT_GT(nachFlut, 0);
    EXPECT_LE(nachFlut, MqttVerbindung::Hoechstwartend);
    // A value larger than any sensor sends is not even handed on; the link goes on.
    sensor.senden("esphome/kessel/temperatur", std::string(MqttVerbindung::Hoechstgroesse + 1, '6'));
    sensor.senden("esphome/kessel/temperatur", "64.5");
    ASSERT_TRUE(warte([&] { return gehoert() > nachFlut; }));
    schleife.laufe(500);
    EXPECT_EQ(gehoert(), nachFlut + 1);
    EXPECT_TRUE(fern->mqtt().verbunden());
}

TEST_F(MqttTest, TlsMitDerGegebenenCaUndFalschesPasswortImRotenFeld) {
    einst.setzeWert(EZ::MqttPort, std::to_string(broker.tlsPort()));
    einst.setzeFlag(EZ::MqttTls, true);
    // By address: where localhost names ::1 first, the broker listens on 127.0.0.1 only.
    einst.setzeWert(EZ::MqttHost, "127.0.0.1");
    einst.setzeWert(EZ::MqttCa, broker.ca());
    ASSERT_TRUE(verbinden()) << rot();
    // The system's store does not know the test CA: no connection, and the red label says so.
    einst.setzeWert(EZ::MqttCa, "");
    einst.reagieren(EZ::MqttCa, Anlass::Verlassen);
    ASSERT_TRUE(warte([&] { return rot().starts_with("MQTT nicht verbunden: "); })) << rot();
    EXPECT_FALSE(fern->mqtt().verbunden());

    einst.setzeFlag(EZ::MqttTls, false);
    einst.setzeWert(EZ::MqttPort, std::to_string(broker.port()));
    einst.setzeWert(EZ::MqttPasswort, "falsch");
    einst.reagieren(EZ::MqttPasswort, Anlass::Verlassen);
    ASSERT_TRUE(warte([&] { return rot() == "MQTT nicht verbunden: Zugang verweigert (Benutzer oder Passwort)"; }))
        << rot();
    // The password stays protected in the settings, and is never shown.
    EXPECT_TRUE(Passwortschutz::istGeschuetzt(einst.wert(EZ::MqttPasswort)));
    EXPECT_EQ(rot().find("falsch"), std::string::npos);
}

TEST_F(MqttTest, EinBrokerDerStirbtUndWiederkommtHaeltDenTaktNicht) {
    ASSERT_TRUE(verbinden()) << rot();
    // The loop's own pace: a timer of its own must never wait for the broker.
    Timer takt(schleife, "Takt", 100);
    int64_t groessteLuecke = 0;
    auto letzte = Takt::now();
    takt.setzeHandler([&] {
        const auto jetzt = Takt::now();
        groessteLuecke = std::max<int64_t>(groessteLuecke,
                                           std::chrono::duration_cast<std::chrono::milliseconds>(jetzt - letzte).count());
        letzte = jetzt;
    });
    takt.starten();
    schleife.laufe(300);
    broker.toeten();
    const auto getoetet = Takt::now();
    ASSERT_TRUE(warte([&] { return !fern->mqtt().verbunden(); }));
    EXPECT_TRUE(rot().starts_with("MQTT nicht verbunden: ")) << rot();
    const auto weg = Takt::now();
    schleife.laufe(1500);  // a few attempts against the closed port
    ASSERT_TRUE(broker.starten());
    const auto zurueck = Takt::now();
    ASSERT_TRUE(warte([&] { return fern->mqtt().verbunden(); }, 40000));
    const auto dauer = std::chrono::duration_cast<std::chrono::milliseconds>(Takt::now() - zurueck).count();
    std::printf("Verlust bemerkt nach %lld ms, Wiederverbindung nach %lld ms, größte Lücke im Takt %lld ms\n",
                static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(weg - getoetet).count()),
                static_cast<long long>(dauer), static_cast<long long>(groessteLuecke));
    EXPECT_LT(dauer, 5000);  // the back-off after 1.5 s without a broker is 2 or 4 s
    EXPECT_EQ(rot(), "");
    // The new broker has lost everything: the retained state and configs come again.
    test::Mithoerer ha(broker.port(), {"homeassistant/sensor/sudlino_kessel_1/temperatur/config"});
    ASSERT_TRUE(warte([&] { return !ha.gehoert().empty(); }));
    EXPECT_LT(groessteLuecke, 300);
}

// Protected as soon as it is given, also where no link runs (virtual time, MQTT off), so it
// never reaches "Setup\Zusatz.txt" in clear; the stored text stays as it is from then on.
TEST(MqttPasswort, GeschuetztSobaldEsGegebenIst) {
    test::Fernbasis b;
    Passwortschutz schutz(b.ordner.pfad / "schluessel");
    Mqttdienst mqtt(b.schleife, b.uhr, b.inst, b.einst, b.bp, b.warnungen, &schutz);
    ASSERT_TRUE(b.einst.anwenden(EZ::MqttPasswort, "hopfen;malz"));  // as --setze gives it
    const std::string gespeichert = b.einst.wert(EZ::MqttPasswort);
    EXPECT_TRUE(Passwortschutz::istGeschuetzt(gespeichert)) << gespeichert;
    EXPECT_EQ(schutz.entschluesseln(gespeichert).klartext, "hopfen;malz");
    b.einst.reagieren(EZ::MqttHost, Anlass::Verlassen);
    EXPECT_EQ(b.einst.wert(EZ::MqttPasswort), gespeichert);
    // One that cannot be opened any more is told, without any of it.
    ASSERT_TRUE(b.einst.anwenden(EZ::MqttPasswort, std::string(Passwortmarke) + "kaputt"));
    EXPECT_TRUE(b.warnungen.gemeldet("MQTT-Passwort"));
}

}  // namespace
}  // namespace sudlino
