// What the phone page costs the once-a-second step: handing the state to the push
// stream, with no client, with 20 clients reading the stream, and with one more that
// connects and never reads. The step only replaces a text under a lock and wakes the
// stream threads; a slow client holds its own thread, never the loop.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "fern/fernserver.h"
#include "gemeinsam/echtzeitschleife.h"

using namespace sudlino;

namespace {

constexpr const char* Token = "0123456789abcdef0123456789abcdef";

struct Fernplatz {
    test::Echtzeitschleife schleife;
    Fernserver server{schleife, {[] { return std::string("{}"); }, [](const Fernauftrag&, const std::string&) {
                                     return Fernantwort{};
                                 }}};
    std::atomic<bool> ende{false};
    std::vector<std::thread> leser;
    int stumm = -1;

    Fernplatz(int lesende, bool stummer) {
        std::string fehler;
        Fernserver::Rahmen r;
        r.adresse = "127.0.0.1";
        r.port = 0;
        r.token = Token;
        server.starten(r, fehler);
        for (int i = 0; i < lesende; ++i)
            leser.emplace_back([this] {
                httplib::Client c("127.0.0.1", server.port());
                c.Get("/api/ereignisse", {{"Authorization", std::string("Bearer ") + Token}},
                      [this](const char*, size_t) { return !ende.load(); });
            });
        if (stummer) {
            stumm = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in a{};
            a.sin_family = AF_INET;
            a.sin_port = htons(static_cast<uint16_t>(server.port()));
            a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            int klein = 1024;
            ::setsockopt(stumm, SOL_SOCKET, SO_RCVBUF, &klein, sizeof klein);
            ::connect(stumm, reinterpret_cast<sockaddr*>(&a), sizeof a);
            const std::string anfrage = std::string("GET /api/ereignisse?token=") + Token + " HTTP/1.1\r\nHost: x\r\n\r\n";
            (void)::send(stumm, anfrage.data(), anfrage.size(), MSG_NOSIGNAL);
        }
    }
    ~Fernplatz() {
        ende = true;
        server.veroeffentlichen("{}");
        server.stoppen();
        for (auto& t : leser) t.join();
        if (stumm >= 0) ::close(stumm);
    }
};

// A state line of the trace's size.
const std::string zustand = "{\"t\":1234,\"Zustand\":\"Laeuft\"," + std::string(1400, 'x') + "}";

void BM_FernVeroeffentlichen(benchmark::State& st) {
    Fernplatz p(static_cast<int>(st.range(0)), st.range(1) != 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // the clients are connected
    for (auto _ : st) p.server.veroeffentlichen(zustand);
}
BENCHMARK(BM_FernVeroeffentlichen)->Args({0, 0})->Args({20, 0})->Args({20, 1})->Unit(benchmark::kMicrosecond);

// The step itself on the loop, with the clients connected: a timer that publishes the
// state each period, as FernTimer does each second; how late each step comes after the
// one before (the target: within 5 ms of its second), the worst and the mean.
void BM_FernTaktVerspaetung(benchmark::State& st) {
    Fernplatz p(static_cast<int>(st.range(0)), st.range(1) != 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    constexpr int Takt = 100;
    Timer takt(p.schleife, "FernTimer", Takt);
    using Uhr = std::chrono::steady_clock;
    Uhr::time_point vorher{};
    double schlimmste = 0, summe = 0;
    int schritte = 0;
    takt.setzeHandler([&] {
        const auto jetzt = Uhr::now();
        if (vorher != Uhr::time_point{}) {
            const double spaet = std::chrono::duration<double, std::milli>(jetzt - vorher).count() - Takt;
            schlimmste = std::max(schlimmste, spaet);
            summe += spaet;
            ++schritte;
        }
        vorher = jetzt;
        p.server.veroeffentlichen(zustand);
    });
    takt.starten();
    for (auto _ : st) p.schleife.laufe(Takt);
    takt.stoppen();
    st.counters["spaet_max_ms"] = schlimmste;
    st.counters["spaet_mittel_ms"] = schritte ? summe / schritte : 0;
}
BENCHMARK(BM_FernTaktVerspaetung)->Args({0, 0})->Args({20, 1})->Iterations(30)->Unit(benchmark::kMillisecond);

}  // namespace
