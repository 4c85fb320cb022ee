/*
 * Constructing a Mosquittobroker picks two ports, writes certificates, password file and
 * configuration into a temporary directory, spawns the process and waits until both ports answer;
 * bereit() tells whether that chain succeeded. toeten() followed by starten() reuses the same
 * files and ports. A Mithoerer logs in on the port it is given with the broker's constants and
 * waits for its subscriptions to be confirmed. From then on libmosquitto's thread fills a list
 * under a mutex, and the test reads copies of it.
 */
#pragma once
// A real Mosquitto broker for the tests, on free loopback ports: one with a password file
// (no anonymous clients), one with TLS under a CA the fixture makes with openssl. It can
// be killed and started again on the same ports, as a broker that dies mid-brew. A
// listener on the other side (libmosquitto) subscribes and publishes like Home
// Assistant or a sensor would.
#include <arpa/inet.h>
#include <mosquitto.h>
#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "gemeinsam/tempordner.h"

// POSIX leaves this declaration to the program; the broker inherits the tests' environment through
// it.
extern char** environ;

namespace sudlino::test {

// Makes a full TCP connection and drops it at once, so true means that a listener accepts, not
// merely that the port is taken.
inline bool portOffen(uint16_t port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    ::close(fd);
    return ok;
}

class Mosquittobroker {
public:
    static constexpr const char* Benutzer = "brauer";
    // The blank and the semicolon would split the shell command that stores the password, hence
    // the single quotes there; a single quote in the password itself would end them early.
    static constexpr const char* Passwort = "hopfen;malz 1";

    Mosquittobroker() {
        freiePorts();
        const auto d = ordner_.pfad.string();
        const std::string ext = d + "/ext.cnf";
        std::ofstream(ext) << "subjectAltName=DNS:localhost,IP:127.0.0.1\n";
        const std::string ec = " -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes ";
        // Each command needs the files of those before it: the CA signs the server's request. The
        // first failure stops the chain and leaves bereit_ false. With -nodes the keys carry no
        // passphrase, so nothing waits for input.
        bereit_ = befehl("openssl req -x509" + ec + "-keyout " + d + "/ca.key -out " + d +
                         "/ca.crt -days 2 -subj /CN=Sudlino-Test-CA") &&
                  befehl("openssl req" + ec + "-keyout " + d + "/server.key -out " + d +
                         "/server.csr -subj /CN=localhost") &&
                  befehl("openssl x509 -req -in " + d + "/server.csr -CA " + d + "/ca.crt -CAkey " + d +
                         "/ca.key -CAcreateserial -out " + d + "/server.crt -days 2 -extfile " + ext) &&
                  befehl("mosquitto_passwd -b -c " + d + "/passwd " + Benutzer + " '" + Passwort + "'");
        // Without per-listener settings the password file and the ban on anonymous clients hold
        // for both ports. With persistence off, a broker started again has forgotten retained
        // messages and sessions.
        std::ofstream(d + "/mosquitto.conf")
            << "per_listener_settings false\nallow_anonymous false\npassword_file " << d
            << "/passwd\npersistence false\nlog_dest file " << d << "/broker.log\n"
            // Started as root it would switch to the user "mosquitto", who cannot read here.
            << "user " << (::getpwuid(::getuid()) ? ::getpwuid(::getuid())->pw_name : "root") << "\n"
            << "listener " << port_ << " 127.0.0.1\n"
            << "listener " << tlsPort_ << " 127.0.0.1\ncafile " << d << "/ca.crt\ncertfile " << d
            << "/server.crt\nkeyfile " << d << "/server.key\n";
        bereit_ = bereit_ && starten();
    }
    ~Mosquittobroker() { toeten(); }
    Mosquittobroker(const Mosquittobroker&) = delete;
    Mosquittobroker& operator=(const Mosquittobroker&) = delete;

    bool bereit() const { return bereit_; }
    uint16_t port() const { return port_; }
    uint16_t tlsPort() const { return tlsPort_; }
    std::string ca() const { return (ordner_.pfad / "ca.crt").string(); }

    // Call it again only after toeten(): pid_ holds one process, and a second start would lose
    // track of the first.
    bool starten() {
        const std::string conf = (ordner_.pfad / "mosquitto.conf").string();
        // Debian puts the broker in /usr/sbin, which an ordinary user's PATH lacks.
        const std::string programm = ::access("/usr/sbin/mosquitto", X_OK) == 0 ? "/usr/sbin/mosquitto" : "mosquitto";
        const char* argv[] = {programm.c_str(), "-c", conf.c_str(), nullptr};
        if (posix_spawnp(&pid_, programm.c_str(), nullptr, nullptr, const_cast<char**>(argv), environ) != 0) {
            pid_ = -1;
            return false;
        }
        // Up to 1500 waits of 10 ms, about 15 seconds. On a timeout pid_ stays set, so toeten()
        // still ends the process.
        for (int i = 0; i < 1500; ++i) {
            if (portOffen(port_) && portOffen(tlsPort_)) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    // SIGKILL leaves the broker no time to say goodbye to its clients. Waiting for its end reaps
    // the process and ensures that it is gone before starten() needs the ports. The guard matters
    // because kill() with 0 or -1 would reach whole groups of processes.
    void toeten() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

    // What the broker said, for a test that fails.
    std::string protokoll() const { return leseRoh(ordner_.pfad / "broker.log"); }

private:
    // Two TCP ports free at once (held together, so they differ).
    void freiePorts() {
        int fd[2];
        uint16_t* ziel[2] = {&port_, &tlsPort_};
        for (int i = 0; i < 2; ++i) {
            fd[i] = ::socket(AF_INET, SOCK_STREAM, 0);
            // The zeroed port asks the kernel for a free one, which getsockname then reports.
            sockaddr_in a{};
            a.sin_family = AF_INET;
            a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            socklen_t l = sizeof a;
            ::bind(fd[i], reinterpret_cast<sockaddr*>(&a), sizeof a);
            ::getsockname(fd[i], reinterpret_cast<sockaddr*>(&a), &l);
            *ziel[i] = ntohs(a.sin_port);
        }
        for (const int f : fd) ::close(f);
    }
    static bool befehl(const std::string& b) { return std::system((b + " >/dev/null 2>&1").c_str()) == 0; }

    Tempordner ordner_{"sudlino-mosquitto"};
    uint16_t port_ = 0, tlsPort_ = 0;
    pid_t pid_ = -1;
    bool bereit_ = false;
};

// The other side: a client that records every message it hears (with the retain flag)
// and publishes. Its library thread only appends under the lock.
class Mithoerer {
public:
    struct Nachricht {
        std::string thema, text;
        // True for a stored message delivered on subscribing; one published while the subscription
        // already stands normally arrives with false.
        bool behalten;
    };

    Mithoerer(uint16_t port, std::vector<std::string> abos) : abos_(std::move(abos)) {
        mosquitto_lib_init();
        // No client ID and a clean session: each listener gets an ID of its own, so several can
        // run side by side. The callbacks get this object back as their second argument.
        m_ = mosquitto_new(nullptr, true, this);
        mosquitto_username_pw_set(m_, Mosquittobroker::Benutzer, Mosquittobroker::Passwort);
        // Subscribing here rather than once after connecting renews the topics when the library
        // reconnects, since a clean session forgets them. A refused login leaves verbunden_ false.
        mosquitto_connect_callback_set(m_, [](mosquitto* m, void* obj, int rc) {
            auto* self = static_cast<Mithoerer*>(obj);
            if (rc != 0) return;
            for (const auto& a : self->abos_) mosquitto_subscribe(m, nullptr, a.c_str(), 1);
            std::lock_guard<std::mutex> l(self->mutex_);
            self->verbunden_ = true;
        });
        mosquitto_subscribe_callback_set(m_, [](mosquitto*, void* obj, int, int, const int*) {
            auto* self = static_cast<Mithoerer*>(obj);
            std::lock_guard<std::mutex> l(self->mutex_);
            ++self->abonniert_;
        });
        mosquitto_message_callback_set(m_, [](mosquitto*, void* obj, const mosquitto_message* n) {
            auto* self = static_cast<Mithoerer*>(obj);
            std::lock_guard<std::mutex> l(self->mutex_);
            // The library frees the message after the callback, so topic and payload are copied;
            // the payload has no terminating zero and needs its length.
            self->gehoert_.push_back({n->topic, std::string(static_cast<const char*>(n->payload),
                                                            static_cast<size_t>(n->payloadlen)),
                                      n->retain});
        });
        mosquitto_connect(m_, "127.0.0.1", port, 30);
        mosquitto_loop_start(m_);
        // Waits at most about 5 seconds and returns either way, so the test should check bereit().
        // Something published before the subscriptions stand would be missed unless retained.
        for (int i = 0; i < 500 && !bereit(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ~Mithoerer() {
        // Disconnecting lets the library thread finish, and loop_stop without force waits for
        // that; only then may the client and the fields its callbacks use go.
        mosquitto_disconnect(m_);
        mosquitto_loop_stop(m_, false);
        mosquitto_destroy(m_);
    }

    bool bereit() {
        std::lock_guard<std::mutex> l(mutex_);
        // Each topic is confirmed separately, so two topics need a count of 2. Reconnecting counts
        // further, hence at least; neither value is reset when the connection drops.
        return verbunden_ && abonniert_ >= static_cast<int>(abos_.size());
    }
    void senden(const std::string& thema, const std::string& text, bool behalten = false) {
        // Quality of service 1; the call only queues the message, so a test must wait for its
        // effect.
        mosquitto_publish(m_, nullptr, thema.c_str(), static_cast<int>(text.size()), text.data(), 1, behalten);
    }
    std::vector<Nachricht> gehoert() {
        std::lock_guard<std::mutex> l(mutex_);
        return gehoert_;
    }
    // Compares the exact topic in order of arrival; a wildcard such as "a/+" works as a
    // subscription but finds nothing here.
    std::vector<Nachricht> auf(const std::string& thema) {
        std::vector<Nachricht> aus;
        for (auto& n : gehoert())
            if (n.thema == thema) aus.push_back(n);
        return aus;
    }
    void vergessen() {
        std::lock_guard<std::mutex> l(mutex_);
        gehoert_.clear();
    }

private:
    std::vector<std::string> abos_;
    mosquitto* m_ = nullptr;
    // Guards the three fields below; abos_ stays unchanged after construction and is read without
    // it.
    std::mutex mutex_;
    bool verbunden_ = false;
    int abonniert_ = 0;
    std::vector<Nachricht> gehoert_;
};

}  // namespace sudlino::test
