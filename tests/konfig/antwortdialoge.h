#pragma once
// Dialogs answered from a list; every message shown is kept for the assertions.
#include <deque>
#include <vector>

#include "base/dialoge.h"
#include "base/meldungen.h"

namespace sudlino::test {

struct Antwortdialoge : Dialoge {
    std::deque<int> antworten;
    std::vector<Meldung> gezeigt;
    int zeige(const Meldung& m) override {
        gezeigt.push_back(m);
        if (antworten.empty()) return Ergebnis::Ok;
        const int a = antworten.front();
        antworten.pop_front();
        return a;
    }
};

inline Meldungen meldungenFuer(Dialoge& d) {
    return Meldungen(d, [] { return Fensterlage{}; }, [] { return std::string("1.0"); });
}

}  // namespace sudlino::test
