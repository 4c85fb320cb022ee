/*
 * Runs one libmosquitto client per link on a detached thread and carries its news to the loop.
 * starten sets up the client completely before the thread begins; lauf then connects, serves and
 * pauses in turn until halt is set. The library's callbacks run on that thread and pass state
 * changes and messages on through melden and weiter, which post them to the loop. Each post
 * carries the link's number, so whatever a stopped link still delivers is dropped. In the other
 * direction senden queues from the loop's side under the shared mutex.
 */
#include "fern/mqttverbindung.h"

#include <mosquitto.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>

#include "base/systemfehler.h"

namespace sudlino {

namespace {
using Takt = std::chrono::steady_clock;

// Initialises the library once per process, however many links are started.
std::once_flag bibliothekBereit;

// nr is an errno value and counts only for MOSQ_ERR_ERRNO; the other results have a text of their
// own.
std::string fehlertext(int rc, int nr) {
    switch (rc) {
        case MOSQ_ERR_ERRNO: return systemfehlertext(nr);
        case MOSQ_ERR_EAI: return "Rechner nicht gefunden";
        case MOSQ_ERR_CONN_LOST: return "Verbindung verloren";
        case MOSQ_ERR_KEEPALIVE: return "der Broker antwortet nicht mehr";
        case MOSQ_ERR_TLS: return "TLS-Verbindung gescheitert (Zertifikat?)";
        case MOSQ_ERR_PROTOCOL: return "der Broker spricht kein MQTT";
        case MOSQ_ERR_NO_CONN: return "keine Verbindung";
        default: return mosquitto_strerror(rc);
    }
}

// These are the return codes of the broker's CONNACK, a different set from the library's MOSQ_ERR
// values that fehlertext takes.
std::string ablehnungstext(int rc) {
    switch (rc) {
        case 1: return "der Broker lehnt die Protokollversion ab";
        case 2: return "der Broker lehnt die Client-ID ab";
        case 3: return "der Broker ist nicht bereit";
        case 4:
        case 5: return "Zugang verweigert (Benutzer oder Passwort)";
        default: return mosquitto_connack_string(rc);
    }
}
}  // namespace

// Shared by the loop's side and the thread: the thread may outlive a stop that timed
// out, and then frees the client itself.
struct MqttVerbindung::Innen {
    mosquitto* m = nullptr;
    MqttRahmen rahmen;
    std::mutex mutex;  // connect, disconnect and publish do not interleave
    std::condition_variable wecker;
    std::atomic<bool> halt{false};
    std::atomic<bool> verbunden{false};
    // Messages published but not yet confirmed: senden counts up, beiVersand counts down.
    std::atomic<int> unterwegs{0};
    std::string grund;  // why the attempt failed, set on the thread
    // Fulfilled when lauf has returned. The thread is detached and cannot be joined, so stoppen
    // waits on this future instead.
    std::promise<void> beendet;
    std::future<void> ende;
    std::function<void(bool, std::string)> melden;
    std::function<void(MqttEingang)> weiter;

    ~Innen() {
        if (m) mosquitto_destroy(m);
    }

    // True when the pause ran its full length, false when a stop cut it short.
    bool warten(int ms) {
        std::unique_lock<std::mutex> l(mutex);
        return !wecker.wait_for(l, std::chrono::milliseconds(ms), [this] { return halt.load(); });
    }

    // One round is one attempt to connect plus the life of that connection. A stop leaves the loop
    // before verbunden is cleared if the connection still stands, because abschied says goodbye
    // only while the flag is set.
    void lauf() {
        int pause = ErstePause;
        while (!halt) {
            grund.clear();
            int rc;
            {
                std::lock_guard<std::mutex> l(mutex);
                rc = mosquitto_connect_async(m, rahmen.host.c_str(), rahmen.port, KeepAlive);
            }
            if (rc != MOSQ_ERR_SUCCESS) grund = fehlertext(rc, errno);
            else rc = bedienen();
            if (halt) break;
            // Clearing the flag makes senden refuse from here on; the old value tells whether this
            // was a loss or a failed attempt.
            const bool war = verbunden.exchange(false);
            // A reason set by the connect callback or the time limit is more exact than the
            // library's result and is kept.
            if (grund.empty()) grund = fehlertext(rc, errno);
            {
                std::lock_guard<std::mutex> l(mutex);
                mosquitto_disconnect(m);
            }
            if (halt) break;
            melden(false, grund);
            // A connection that stood starts the pauses afresh.
            if (war) pause = ErstePause;
            if (!warten(pause)) break;
            // Failed attempts in a row wait 1, 2, 4, 8, 16 and then 30 s each time.
            pause = std::min(pause * 2, LetztePause);
        }
        abschied();
    }

    // Drives the connection until it fails; gives the library's result.
    int bedienen() {
        const auto beginn = Takt::now();
        for (;;) {
            // The 100 ms limit lets the thread look at halt regularly even when the network is
            // quiet.
            const int rc = mosquitto_loop(m, 100, 1);
            if (halt || rc != MOSQ_ERR_SUCCESS) return rc;
            // Applies only until the connection stands; after that the library's keep-alive finds
            // a silent broker.
            if (!verbunden && grund.empty() && Takt::now() - beginn > std::chrono::milliseconds(Verbindungsfrist)) {
                grund = "der Broker antwortet nicht";
                return MOSQ_ERR_NO_CONN;
            }
            if (!grund.empty()) return MOSQ_ERR_NO_CONN;  // refused in the connect callback
        }
    }

    // What is queued goes out, then the clean goodbye.
    void abschied() {
        if (!verbunden) return;
        // Both loops below share this one deadline, so a slow delivery leaves less time for the
        // disconnect.
        const auto ende = Takt::now() + std::chrono::milliseconds(Abschiedsfrist);
        while (unterwegs > 0 && Takt::now() < ende && mosquitto_loop(m, 50, 1) == MOSQ_ERR_SUCCESS) {
        }
        {
            std::lock_guard<std::mutex> l(mutex);
            mosquitto_disconnect(m);
        }
        // Keeps the library working so the disconnect goes out; it ends when the library reports
        // the connection closed.
        while (Takt::now() < ende && mosquitto_loop(m, 50, 1) == MOSQ_ERR_SUCCESS) {
        }
        verbunden = false;
    }

    // The client is made with a clean session, so the broker forgets the subscriptions and they
    // are renewed at each connect. The count is reset before verbunden turns true, since senden
    // may count as soon as it sees the flag.
    static void beiVerbindung(mosquitto* m, void* obj, int rc) {
        auto* i = static_cast<Innen*>(obj);
        if (rc != 0) {
            i->grund = ablehnungstext(rc);
            return;
        }
        for (const auto& t : i->rahmen.abos) mosquitto_subscribe(m, nullptr, t.c_str(), 1);
        i->unterwegs = 0;
        i->verbunden = true;
        // Once stopped, the loop may be gone: a thread that outlived the stop stays silent.
        if (!i->halt) i->melden(true, {});
    }
    // The library frees the message after the callback, so topic and payload are copied. The
    // payload has no terminating NUL, hence the copy by length.
    static void beiNachricht(mosquitto*, void* obj, const mosquitto_message* n) {
        auto* i = static_cast<Innen*>(obj);
        if (n->payloadlen < 0 || static_cast<size_t>(n->payloadlen) > Hoechstgroesse) return;
        MqttEingang e;
        e.thema = n->topic ? n->topic : "";
        if (n->payload && n->payloadlen > 0) e.text.assign(static_cast<const char*>(n->payload), static_cast<size_t>(n->payloadlen));
        e.behalten = n->retain;
        if (!i->halt) i->weiter(std::move(e));
    }
    static void beiVersand(mosquitto*, void* obj, int) {
        auto* i = static_cast<Innen*>(obj);
        // The count restarts at each connect, so a late confirmation must not push it below zero.
        if (i->unterwegs > 0) --i->unterwegs;
    }
};

MqttVerbindung::MqttVerbindung(Schleife& schleife) : schleife_(schleife) {}

// Loop tasks already queued hold their own share of lebt_ and check it before they touch this
// object.
MqttVerbindung::~MqttVerbindung() {
    stoppen();
    *lebt_ = false;
}

// The running link is stopped before the settings are checked, so a false return leaves no link at
// all. The login, will and TLS settings must be in place before the first connect, and on an early
// return the destructor of Innen frees the client.
bool MqttVerbindung::starten(const MqttRahmen& rahmen, std::string& fehler) {
    stoppen();
    if (rahmen.host.empty()) {
        fehler = "kein Broker eingetragen";
        return false;
    }
    if (rahmen.port < 1 || rahmen.port > 65535) {
        fehler = "Port " + std::to_string(rahmen.port) + " ungültig";
        return false;
    }
    std::call_once(bibliothekBereit, [] { mosquitto_lib_init(); });
    auto i = std::make_shared<Innen>();
    i->rahmen = rahmen;
    // The callbacks get this raw pointer back as obj; it stays valid because the thread holds a
    // share of the Innen. With no client id the library makes one up, which it allows only with a
    // clean session.
    i->m = mosquitto_new(rahmen.clientId.empty() ? nullptr : rahmen.clientId.c_str(), true, i.get());
    if (!i->m) {
        fehler = "MQTT-Bibliothek nicht bereit";
        return false;
    }
    // Tells the library that threads are in use although mosquitto_loop_start is not: senden
    // publishes from the loop's side while this link's thread runs mosquitto_loop.
    mosquitto_threaded_set(i->m, true);
    int rc = MOSQ_ERR_SUCCESS;
    if (!rahmen.benutzer.empty())
        rc = mosquitto_username_pw_set(i->m, rahmen.benutzer.c_str(), rahmen.passwort.empty() ? nullptr : rahmen.passwort.c_str());
    if (rc == MOSQ_ERR_SUCCESS && !rahmen.willThema.empty())
        rc = mosquitto_will_set(i->m, rahmen.willThema.c_str(), static_cast<int>(rahmen.willText.size()),
                                rahmen.willText.data(), 1, true);
    if (rc == MOSQ_ERR_SUCCESS && rahmen.tls)
        rc = mosquitto_tls_set(i->m, rahmen.ca.empty() ? nullptr : rahmen.ca.c_str(),
                               rahmen.ca.empty() ? "/etc/ssl/certs" : nullptr, nullptr, nullptr, nullptr);
    if (rc != MOSQ_ERR_SUCCESS) {
        fehler = rc == MOSQ_ERR_INVAL && rahmen.tls ? "CA-Datei \"" + rahmen.ca + "\" nicht lesbar" : fehlertext(rc, errno);
        return false;
    }
    mosquitto_connect_callback_set(i->m, &Innen::beiVerbindung);
    mosquitto_message_callback_set(i->m, &Innen::beiNachricht);
    mosquitto_publish_callback_set(i->m, &Innen::beiVersand);
    Schleife* s = &schleife_;
    // Only the thread of the link in use reaches the loop, not one stopped before.
    const uint64_t ich = ++nummer_;
    i->melden = [this, s, ich, lebt = lebt_](bool an, std::string grund) {
        s->spaeter([this, ich, lebt, an, grund = std::move(grund)] {
            if (*lebt && innen_ && nummer_ == ich) zustand(an, grund);
        });
    };
    i->weiter = [this, s, ich, lebt = lebt_, wartend = wartend_](MqttEingang e) {
        // fetch_add gives the count before this message: with 63 waiting it is taken as the 64th,
        // with 64 it is dropped and its count given back.
        if (wartend->fetch_add(1) >= Hoechstwartend) {
            --*wartend;
            return;
        }
        s->spaeter([this, ich, lebt, wartend, e = std::move(e)] {
            // Counted down before the check, because the counter is shared by successive links and
            // a stopped link's messages must free their places too.
            --*wartend;
            if (*lebt && innen_ && nummer_ == ich) eingang(e);
        });
    };
    i->ende = i->beendet.get_future();
    innen_ = i;
    std::thread([i] {
        i->lauf();
        i->beendet.set_value();
    }).detach();
    return true;
}

void MqttVerbindung::stoppen() {
    if (!innen_) return;
    const auto i = std::move(innen_);
    innen_.reset();
    ++nummer_;
    i->halt = true;
    {
        // warten tests halt and falls asleep under this mutex. Taking it once after halt is set
        // means the thread has either seen the flag or is already waiting, so the wake-up below
        // cannot be missed.
        std::lock_guard<std::mutex> l(i->mutex);
    }
    i->wecker.notify_all();
    // The thread ends within the goodbye's bound, or a resolver holds it: then it ends on
    // its own later (it holds the client), and nothing of it reaches the loop any more.
    i->ende.wait_for(std::chrono::milliseconds(Abschiedsfrist + 500));
}

bool MqttVerbindung::laeuft() const { return innen_ != nullptr; }

bool MqttVerbindung::verbunden() const { return innen_ && innen_->verbunden; }

// True means queued in the library, not delivered. At 100 unconfirmed messages it refuses until
// confirmations come in.
bool MqttVerbindung::senden(const std::string& thema, const std::string& text, bool behalten) {
    if (!innen_ || !innen_->verbunden || innen_->unterwegs >= Hoechstunterwegs) return false;
    std::lock_guard<std::mutex> l(innen_->mutex);
    const int rc = mosquitto_publish(innen_->m, nullptr, thema.c_str(), static_cast<int>(text.size()), text.data(), 1, behalten);
    if (rc != MOSQ_ERR_SUCCESS) return false;
    ++innen_->unterwegs;
    return true;
}

}  // namespace sudlino
