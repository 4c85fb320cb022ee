#pragma once
// Five wrong tokens from one address within a minute block that address for a minute,
// so a token of 128 bits cannot be guessed by trying. Times are milliseconds of any
// steady clock; the server's threads share one lock-out.
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string>

namespace sudlino {

class Zugangssperre {
public:
    static constexpr int Fehlversuche = 5;
    static constexpr uint64_t Zeitraum = 60000, Sperrdauer = 60000;
    // Addresses remembered at most; beyond that the oldest calm ones are forgotten, so a
    // flood of senders cannot make the list grow without end.
    static constexpr size_t Hoechstadressen = 4096;

    bool gesperrt(const std::string& adresse, uint64_t jetzt);
    // A wrong or missing token.
    void fehlversuch(const std::string& adresse, uint64_t jetzt);

private:
    struct Stand {
        std::deque<uint64_t> versuche;
        uint64_t gesperrtBis = 0;
    };
    void aufraeumen(uint64_t jetzt);

    std::mutex m_;
    std::map<std::string, Stand> staende_;
};

}  // namespace sudlino
