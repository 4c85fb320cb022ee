/*
 * Keeps one link to an MQTT broker in step with the settings, publishes state and events on it and
 * takes commands and temperatures from it. anwenden gathers the connection's data and replaces a
 * running link when something in them differs. beiZustand greets the broker on each connect, and
 * sekunde, run by the timer, sends the state and looks for new events. Incoming commands go
 * through the befehl hook, and the answer goes back on a topic of its own. praefix_, kessel_ and
 * temperaturthema_ describe the link in use and change only after the old one has been signed off.
 */
#include "fern/mqttdienst.h"

#include <array>
#include <utility>

#include <nlohmann/json.hpp>

#include "base/zahltext.h"

namespace sudlino {

namespace {
// Switches and choices apply at once; typed texts when the brewer leaves the field, so a
// host name half typed is never looked up.
constexpr std::array<int, 3> schalterzeilen{EZ::Mqtt, EZ::MqttTls, EZ::Temperaturmessung};
// KesselName is among them because the topic prefix, the default client ID and the discovery
// entries are formed with it.
constexpr std::array<int, 9> textzeilen{EZ::MqttHost,    EZ::MqttPort,   EZ::MqttBenutzer,
                                        EZ::MqttPasswort, EZ::MqttCa,     EZ::MqttPraefix,
                                        EZ::MqttTemperaturThema, EZ::MqttClientId, EZ::KesselName};
constexpr const char* Online = "online";
constexpr const char* Offline = "offline";

// Cuts spaces only, at both ends: "  ab " gives a = 2 and b = 3, so two characters from position
// 2. A text of nothing but spaces gives an empty one.
std::string ohneRand(const std::string& t) {
    const size_t a = t.find_first_not_of(' '), b = t.find_last_not_of(' ');
    return a == std::string::npos ? std::string() : t.substr(a, b - a + 1);
}
}  // namespace

Mqttdienst::Mqttdienst(Schleife& schleife, const Uhr& uhr, const Installation& inst, Einstellungen& einst,
                       const Brauprozess& bp, Warnanzeige& warnungen, Passwortschutz* schutz)
    : MqttTimer(schleife, "MqttTimer", 1000),
      einst_(einst),
      uhr_(uhr),
      bp_(bp),
      warnungen_(warnungen),
      schutz_(schutz),
      verbindung_(schleife),
      temperatur_(uhr, inst, einst) {
    MqttTimer.setzeHandler([this] { sekunde(); });
    verbindung_.zustand = [this](bool an, const std::string& grund) { beiZustand(an, grund); };
    verbindung_.eingang = [this](const MqttEingang& e) { beiEingang(e); };
    for (const int z : schalterzeilen) einst_.beiAnlass(z, {Anlass::Lesen, Anlass::Aenderung}, [this] { anwenden(); });
    for (const int z : textzeilen) einst_.beiAnlass(z, {Anlass::Lesen, Anlass::Verlassen}, [this] { anwenden(); });
}

Mqttdienst::~Mqttdienst() {
    if (verbindung_.verbunden()) verbindung_.senden(praefix_ + "/verfuegbar", Offline, true);
    verbindung_.stoppen();
}

void Mqttdienst::freigeben() {
    freigegeben_ = true;
    // The present values count as already known, so a call open at the release is not announced by
    // sekunde as new.
    rufVorher_ = bp_.Brauerrufoffen;
    zustandVorher_ = bp_.zustand;
    anwenden();
}

void Mqttdienst::anwenden() {
    // Protected at once, also where no link runs (virtual time): never saved in clear.
    const std::string passwort = passwortKlar();
    if (!freigegeben_ || !einst_.flag(EZ::Mqtt)) {
        // Switched off: the dashboard's entities go, not only their values.
        if (verbindung_.verbunden())
            for (const auto& m : mqttErkennung(praefix_, kessel_, true)) verbindung_.senden(m.thema, m.text, true);
        abmelden();
        return;
    }
    MqttRahmen r;
    r.host = ohneRand(einst_.wert(EZ::MqttHost));
    r.port = static_cast<int>(alsGanzzahl(einst_.wert(EZ::MqttPort)).value_or(-1));
    r.benutzer = einst_.wert(EZ::MqttBenutzer);
    r.passwort = passwort;
    r.tls = einst_.flag(EZ::MqttTls);
    r.ca = ohneRand(einst_.wert(EZ::MqttCa));
    const std::string kessel = einst_.wert(EZ::KesselName);
    const std::string praefix = mqttPraefix(einst_.wert(EZ::MqttPraefix), kessel);
    const std::string id = ohneRand(einst_.wert(EZ::MqttClientId));
    r.clientId = id.empty() ? "sudlino-" + mqttKennung(kessel) : id;
    r.willThema = praefix + "/verfuegbar";
    r.willText = Offline;
    r.abos = {praefix + "/befehl"};
    const std::string thema = temperatur_.thema();
    if (!thema.empty()) r.abos.push_back(thema);
    std::string mit;
    // The line breaks keep the parts apart: without them "ab" and "c" would give the same text as
    // "a" and "bc", and a change could go unnoticed.
    for (const std::string* t : std::initializer_list<const std::string*>{&r.host, &r.benutzer, &r.passwort, &r.ca, &r.clientId, &praefix, &thema})
        mit += *t + '\n';
    mit += std::to_string(r.port) + (r.tls ? "t" : "");
    if (verbindung_.laeuft() && mit == laeuftMit_) return;
    // A renamed kettle is another device: the old one's entities are removed.
    if (verbindung_.verbunden() && kessel != kessel_)
        for (const auto& m : mqttErkennung(praefix_, kessel_, true)) verbindung_.senden(m.thema, m.text, true);
    // Has to run before the members are replaced, as the farewell goes out under the old prefix.
    abmelden();
    praefix_ = praefix;
    kessel_ = kessel;
    temperaturthema_ = thema;
    std::string grund;
    // A failed start leaves laeuftMit_ empty and the timer stopped; the next occasion tries again.
    if (!verbindung_.starten(r, grund)) {
        warnungen_.melden(Warngrund, "MQTT nicht verbunden: " + grund);
        return;
    }
    laeuftMit_ = mit;
    MqttTimer.starten();
}

// A clean goodbye: "offline" at once, not after the broker's keep-alive.
void Mqttdienst::abmelden() {
    if (verbindung_.verbunden()) verbindung_.senden(praefix_ + "/verfuegbar", Offline, true);
    verbindung_.stoppen();
    verbunden_ = false;
    MqttTimer.stoppen();
    laeuftMit_.clear();
    warnungen_.aufheben(Warngrund);
}

void Mqttdienst::beiZustand(bool an, const std::string& grund) {
    verbunden_ = an;
    if (!an) {
        warnungen_.melden(Warngrund, "MQTT nicht verbunden: " + grund);
        return;
    }
    warnungen_.aufheben(Warngrund);
    // Repeated at each connect, so the broker has everything again after a break: availability,
    // the entities, their values, and last a shut-off report that came while there was no link.
    verbindung_.senden(praefix_ + "/verfuegbar", Online, true);
    for (const auto& m : mqttErkennung(praefix_, kessel_)) verbindung_.senden(m.thema, m.text, true);
    zustandSenden();
    if (!notabschaltung_.empty()) ereignis("notabschaltung", std::exchange(notabschaltung_, {}));
}

void Mqttdienst::notabschaltung(const std::string& text) {
    // Other events are dropped without a link; this one waits, and a later report replaces one
    // still waiting.
    if (verbindung_.verbunden()) ereignis("notabschaltung", text);
    else notabschaltung_ = text;
}

void Mqttdienst::beiEingang(const MqttEingang& e) {
    if (e.thema == praefix_ + "/befehl") {
        // A retained command is an old one: it is never carried out at a later connect.
        if (e.behalten) return;
        const auto gelesen = fernauftragLesen(e.text);
        Fernantwort a;
        if (const auto* grund = std::get_if<std::string>(&gelesen))
            a = {400, nlohmann::json{{"fehler", *grund}}.dump()};
        else a = befehl(std::get<Fernauftrag>(gelesen));
        // Parsed without exceptions: text that is no JSON object becomes an empty one, so the
        // status can still be added. {"ok":true} with 200 becomes {"ok":true,"status":200}.
        nlohmann::json antwort = nlohmann::json::parse(a.json, nullptr, false);
        if (!antwort.is_object()) antwort = nlohmann::json::object();
        antwort["status"] = a.status;
        verbindung_.senden(praefix_ + "/befehl/antwort", antwort.dump(), false);
        if (a.status == 200) zustandSenden();
        return;
    }
    if (!temperaturthema_.empty() && e.thema == temperaturthema_) temperatur_.nehmen(e);
}

void Mqttdienst::zustandSenden() {
    if (!verbindung_.verbunden()) return;
    MqttRast r = rast();
    if (r.endeIn) r.ende = uhr_.jetzt().plus(*r.endeIn * 60000).text("yyyy-mm-ddThh:nn:ss");
    verbindung_.senden(praefix_ + "/zustand", mqttZustand(zustand(), r), true);
}

void Mqttdienst::ereignis(std::string_view art, const std::string& text) {
    if (!verbindung_.verbunden()) return;
    const nlohmann::json j{{"art", std::string(art)}, {"text", text}, {"zeit", uhr_.jetzt().text("yyyy-mm-ddThh:nn:ss")}};
    verbindung_.senden(praefix_ + "/ereignis", j.dump(), false);
}

void Mqttdienst::sekunde() {
    // Only the change from closed to open counts: with closed, open, open over three ticks, the
    // event goes out at the second alone.
    if (bp_.Brauerrufoffen && !rufVorher_) ereignis("brauerruf", "Rast wurde beendet – der Brauer wird gerufen.");
    if (bp_.zustand == Zustand::Beendet && zustandVorher_ != Zustand::Beendet)
        ereignis("ende", "Das Programm ist zu Ende.");
    // Taken over even while the link is down, so a call that came then is not announced late.
    rufVorher_ = bp_.Brauerrufoffen;
    zustandVorher_ = bp_.zustand;
    zustandSenden();
}

// The password in clear for the broker; in the settings (and so in "Setup\Zusatz.txt")
// protected like the plug passwords when a key can be had. One typed in clear is taken
// and protected.
std::string Mqttdienst::passwortKlar() {
    const std::string& wert = einst_.wert(EZ::MqttPasswort);
    if (Passwortschutz::istGeschuetzt(wert)) {
        // Without schutz_ a protected value counts as damaged. The broker then gets an empty
        // password, and the setting stays as it is.
        const Entschluesselt e = schutz_ ? schutz_->entschluesseln(wert) : Entschluesselt{{}, true};
        if (e.beschaedigt) warnungen_.melden("MQTT-Passwort", "MQTT-Passwort nicht lesbar: bitte neu eingeben");
        else warnungen_.aufheben("MQTT-Passwort");
        return e.beschaedigt ? std::string() : e.klartext;
    }
    if (wert.empty() || !schutz_) return wert;
    const std::string geschuetzt = schutz_->schuetzen(wert);
    // The link still gets the password when protecting fails; the warning tells that it is stored
    // in clear.
    if (geschuetzt.empty()) {
        warnungen_.melden("MQTT-Passwort", "MQTT-Passwort ungeschützt gespeichert: " + schutz_->fehler());
        return wert;
    }
    warnungen_.aufheben("MQTT-Passwort");
    // Copied first, since wert may refer to the very setting that the next line overwrites.
    const std::string klar = wert;
    einst_.setzeWert(EZ::MqttPasswort, geschuetzt);
    return klar;
}

}  // namespace sudlino
