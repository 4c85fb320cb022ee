#pragma once
// The kettle on a home-automation broker (MQTT), after "Setup\Zusatz.txt"'s "MQTT…" lines:
//   PREFIX/zustand     the trace's state line as JSON, retained, once a second and at
//                      once after a command
//   PREFIX/ereignis    brewer call, warnings, the end (not retained)
//   PREFIX/verfuegbar  "online", and "offline" as the last will and at a clean end
//   PREFIX/befehl      commands in the phone page's JSON, with its rights and its log;
//                      the answer on PREFIX/befehl/antwort
// and Home Assistant's discovery configs, removed when MQTT is switched off. A broker
// that cannot be had is told in the red label ("MQTT nicht verbunden: …") while the link
// tries again; nothing of it ever waits in the loop. Runs only once the owner allows it
// (the real program, the real-time dry run), never in virtual time.
#include <functional>
#include <string>

#include "base/installation.h"
#include "base/schleife.h"
#include "base/uhr.h"
#include "base/warnanzeige.h"
#include "core/brauprozess.h"
#include "core/einstellungen.h"
#include "fern/fernauftrag.h"
#include "fern/fernserver.h"
#include "fern/mqttnachricht.h"
#include "fern/mqtttemperatur.h"
#include "fern/mqttverbindung.h"
#include "persist/passwortschutz.h"

namespace sudlino {

class Mqttdienst {
public:
    static constexpr std::string_view Warngrund = "MQTT";

    Mqttdienst(Schleife& schleife, const Uhr& uhr, const Installation& inst, Einstellungen& einst,
               const Brauprozess& bp, Warnanzeige& warnungen, Passwortschutz* schutz);
    ~Mqttdienst();
    Mqttdienst(const Mqttdienst&) = delete;
    Mqttdienst& operator=(const Mqttdienst&) = delete;

    // Wired by the owner: the state line, the command as the phone's (rights, click, log),
    // the current rest for the dashboard.
    std::function<std::string()> zustand = [] { return std::string("{}"); };
    std::function<Fernantwort(const Fernauftrag&)> befehl = [](const Fernauftrag&) { return Fernantwort{409, "{}"}; };
    std::function<MqttRast()> rast = [] { return MqttRast{}; };

    // Publishes the state once a second and watches the process for the events.
    Timer MqttTimer;

    void freigeben();
    // The settings' state applied: the link started, moved or stopped.
    void anwenden();
    // An event for PREFIX/ereignis ({"art":…,"text":…}); nothing while not connected.
    void ereignis(std::string_view art, const std::string& text);
    // The state at once (after a command).
    void zustandSenden();
    // An emergency shut-off: sent at once, or at the next connect when the link is down
    // (the report of the guardian comes at start, before the broker answers).
    void notabschaltung(const std::string& text);

    // As the loop last learnt it.
    bool verbunden() const { return verbunden_; }
    const std::string& praefix() const { return praefix_; }
    Mqtttemperatur& temperatur() { return temperatur_; }

private:
    void beiZustand(bool an, const std::string& grund);
    void beiEingang(const MqttEingang& e);
    void sekunde();
    void abmelden();
    std::string passwortKlar();

    Einstellungen& einst_;
    const Uhr& uhr_;
    const Brauprozess& bp_;
    Warnanzeige& warnungen_;
    Passwortschutz* schutz_;
    MqttVerbindung verbindung_;
    Mqtttemperatur temperatur_;
    bool freigegeben_ = false;
    bool verbunden_ = false;
    std::string laeuftMit_;
    std::string praefix_, kessel_, temperaturthema_;
    bool rufVorher_ = false;
    std::string notabschaltung_;
    Zustand zustandVorher_ = Zustand::Beendet;
};

}  // namespace sudlino
