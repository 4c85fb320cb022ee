#pragma once
// HTTP requests on a worker thread of their own (libcurl multi), so the loop never waits
// for a slow or dead device. Each request has a time-out; the requests of one order go
// out one after the other. The result of an order is handed to `fertig` on the worker
// thread; the owner passes it on to the loop's thread.
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace sudlino {

struct HttpAnfrage {
    enum class Anmeldung { Keine, Basic, Digest };
    enum class Methode { Post, Get };
    std::string url;
    std::string koerper;  // sent as POST
    Anmeldung anmeldung = Anmeldung::Keine;
    // Passed to libcurl as they are: never part of the URL, never logged.
    std::string benutzer, passwort;
    Methode methode = Methode::Post;
    // Extra header lines ("Authorization: Bearer …"); never logged.
    std::vector<std::string> kopfzeilen = {};
    // Also https (a push service on the internet); the plugs speak plain http only.
    bool https = false;
};

struct HttpErgebnis {
    bool beantwortet = false;  // an HTTP answer came
    long status = 0;
    std::string koerper;       // at most Hoechstlaenge bytes
};

class HttpArbeiter {
public:
    static constexpr size_t Hoechstlaenge = 64 * 1024;
    using Fertig = std::function<void(uint64_t auftrag, std::vector<HttpErgebnis> antworten)>;

    HttpArbeiter(Fertig fertig, long zeitlimitMs);
    // Drops what is in flight and waits for the thread.
    ~HttpArbeiter();
    HttpArbeiter(const HttpArbeiter&) = delete;
    HttpArbeiter& operator=(const HttpArbeiter&) = delete;

    // After a request that reached nobody (no such host, refused, timed out) the rest
    // of the order is dropped: the device is not there.
    void auftrag(uint64_t id, std::vector<HttpAnfrage> anfragen);

private:
    struct Lauf;
    void arbeiten();
    void starteNaechste(Lauf* lauf);
    void beende(void* easy, int ergebnis);

    Fertig fertig_;
    long zeitlimitMs_;
    void* multi_;
    std::mutex mutex_;
    std::deque<std::pair<uint64_t, std::vector<HttpAnfrage>>> neu_;
    bool stopp_ = false;
    std::set<void*> unterwegs_;  // easy handles in flight; the worker's own
    std::thread faden_;
};

}  // namespace sudlino
