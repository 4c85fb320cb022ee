/*
 * Keeps the recent failures and the end of the block per address, under one mutex; gesperrt reads
 * them, fehlversuch adds to them.
 */
#include "fern/zugangssperre.h"

namespace sudlino {

bool Zugangssperre::gesperrt(const std::string& adresse, uint64_t jetzt) {
    std::lock_guard g(m_);
    const auto it = staende_.find(adresse);
    return it != staende_.end() && jetzt < it->second.gesperrtBis;
}

void Zugangssperre::fehlversuch(const std::string& adresse, uint64_t jetzt) {
    std::lock_guard g(m_);
    if (staende_.size() >= Hoechstadressen && !staende_.count(adresse)) aufraeumen(jetzt);
    // Still full after the sweep: a new address is not recorded.
    if (staende_.size() >= Hoechstadressen && !staende_.count(adresse)) return;
    Stand& s = staende_[adresse];
    while (!s.versuche.empty() && jetzt - s.versuche.front() >= Zeitraum) s.versuche.pop_front();
    s.versuche.push_back(jetzt);
    // Failures at 0, 10, 20, 30 and 59 s block until 119 s; a fifth at 60 s finds the first
    // expired and counts four.
    if (s.versuche.size() >= static_cast<size_t>(Fehlversuche)) {
        s.gesperrtBis = jetzt + Sperrdauer;
        s.versuche.clear();
    }
}

// The caller holds m_, which is not recursive.
void Zugangssperre::aufraeumen(uint64_t jetzt) {
    for (auto it = staende_.begin(); it != staende_.end();) {
        const Stand& s = it->second;
        const bool ruhig = jetzt >= s.gesperrtBis && (s.versuche.empty() || jetzt - s.versuche.back() >= Zeitraum);
        it = ruhig ? staende_.erase(it) : std::next(it);
    }
}

}  // namespace sudlino
