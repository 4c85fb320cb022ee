// Requests from the LAN. Half the inputs are a command body for the command parser: a
// body it takes must name a command of the table. The other half go as raw bytes to the
// real server over loopback (request line, headers, body as the sender wrote them); the
// server must answer or close within bounded time, and nothing but a well-formed
// command with the token ever reaches the program.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "fern/fernauftrag.h"
#include "fern/fernserver.h"

namespace {

using namespace sudlino;

// A loop that only runs what the server hands over, on a thread of its own.
class Postschleife : public Schleife {
public:
    Postschleife() : faden_([this] { laufen(); }) { faden_.detach(); }
    void planen(Timer&, uint32_t) override {}
    void abbrechen(Timer&) override {}
    void spaeter(std::function<void()> fn) override {
        std::lock_guard g(m_);
        post_.push_back(std::move(fn));
        cv_.notify_one();
    }

private:
    [[noreturn]] void laufen() {
        for (;;) {
            std::unique_lock l(m_);
            cv_.wait(l, [this] { return !post_.empty(); });
            auto fn = std::move(post_.front());
            post_.pop_front();
            l.unlock();
            fn();
        }
    }
    std::mutex m_;
    std::condition_variable cv_;
    std::deque<std::function<void()>> post_;
    std::thread faden_;
};

constexpr const char* Token = "0123456789abcdef0123456789abcdef";

struct Umgebung {
    Postschleife schleife;
    Fernserver server{schleife,
                      {[] { return std::string("{}"); },
                       [](const Fernauftrag& b, const std::string&) {
                           if (fernauftragseintrag(b.art).name.empty()) __builtin_trap();
                           return Fernantwort{200, "{}"};
                       }}};
    Umgebung() {
        std::string fehler;
        Fernserver::Rahmen r;
        r.adresse = "127.0.0.1";
        r.port = 0;
        r.token = Token;
        if (!server.starten(r, fehler)) __builtin_trap();
    }
};

void senden(int port, std::string_view bytes) {
    const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0) return;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    timeval frist{10, 0};
    ::setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, &frist, sizeof frist);
    if (::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) {
        (void)::send(s, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        ::shutdown(s, SHUT_WR);
        char puffer[4096];
        while (::recv(s, puffer, sizeof puffer, 0) > 0) {
        }
    }
    ::close(s);
}

// Made once before the first input and never destroyed: the server's threads outlive
// every input, and a loop thread may not meet a destroyed loop at the exit.
Umgebung* umgebung = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    umgebung = new Umgebung;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
    if (groesse < 1) return 0;
    const std::string_view rest(reinterpret_cast<const char*>(daten + 1), groesse - 1);
    if (daten[0] & 1) {
        senden(umgebung->server.port(), rest);
        return 0;
    }
    const auto b = fernauftragLesen(rest);
    if (const auto* a = std::get_if<Fernauftrag>(&b)) {
        const auto& e = fernauftragseintrag(a->art);
        if (rest.find(e.name) == std::string_view::npos) __builtin_trap();
    }
    return 0;
}
