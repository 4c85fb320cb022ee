#pragma once
// The link to an MQTT broker (libmosquitto), on a thread of its own: it connects,
// keeps the connection alive, reconnects after a loss with a growing pause (1 s, 2 s,
// 4 s … 30 s) and hands what it learns to the loop (Schleife::spaeter), never the other
// way round: the loop only queues messages, which costs it no wait on the network.
// A broker that accepts the socket but does not answer within Verbindungsfrist counts
// as not reachable; one that stops answering is noticed by the keep-alive.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/schleife.h"

namespace sudlino {

struct MqttRahmen {
    std::string host;
    int port = 1883;
    std::string benutzer, passwort;  // empty user: no login
    bool tls = false;
    std::string ca;  // CA file; empty: the system's CA store
    std::string clientId;
    std::string willThema, willText;  // the last will, retained
    std::vector<std::string> abos;    // subscribed at every connect, QoS 1
};

struct MqttEingang {
    std::string thema, text;
    bool behalten = false;  // a retained message the broker kept from before
};

class MqttVerbindung {
public:
    static constexpr int Verbindungsfrist = 10000;  // ms for the broker's answer
    static constexpr int KeepAlive = 10;            // s
    static constexpr int ErstePause = 1000, LetztePause = 30000;  // ms between attempts
    // Messages on their way at most; beyond that a slow broker gets no more states.
    static constexpr int Hoechstunterwegs = 100;
    // A flood from the broker cannot fill the loop: a message larger than this, or one
    // coming while this many still wait for the loop, is dropped on the thread.
    static constexpr size_t Hoechstgroesse = 64 * 1024;
    static constexpr int Hoechstwartend = 64;

    explicit MqttVerbindung(Schleife& schleife);
    ~MqttVerbindung();
    MqttVerbindung(const MqttVerbindung&) = delete;
    MqttVerbindung& operator=(const MqttVerbindung&) = delete;

    // Run on the loop's thread. `verbunden`: connected, or not with the reason (also at
    // every failed attempt); `eingang`: a message on a subscribed topic.
    std::function<void(bool verbunden, const std::string& grund)> zustand = [](bool, const std::string&) {};
    std::function<void(const MqttEingang&)> eingang = [](const MqttEingang&) {};

    // Starts the thread (a running one is stopped first); false with the reason when the
    // settings cannot work at all (no host, the library refuses the TLS settings).
    bool starten(const MqttRahmen& rahmen, std::string& fehler);
    // Sends what is queued, leaves the broker cleanly (no last will) and ends the thread;
    // waits at most Abschiedsfrist.
    static constexpr int Abschiedsfrist = 1000;
    void stoppen();
    bool laeuft() const;

    // Queues a message, QoS 1. False when not connected or too many are on their way.
    bool senden(const std::string& thema, const std::string& text, bool behalten);
    bool verbunden() const;

private:
    struct Innen;
    std::shared_ptr<Innen> innen_;
    Schleife& schleife_;
    uint64_t nummer_ = 0;  // the link in use; a stopped one's late reports are dropped
    std::shared_ptr<bool> lebt_ = std::make_shared<bool>(true);
    std::shared_ptr<std::atomic<int>> wartend_ = std::make_shared<std::atomic<int>>(0);
};

}  // namespace sudlino
