#pragma once
// The message dialogs of the tests: every message shown is kept, and the answers come
// from a list (OK once it is used up).
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/dialoge.h"
#include "base/meldungen.h"

namespace sudlino::test {

struct Listendialoge : Dialoge {
    std::deque<int> antworten;
    std::vector<Meldung> gezeigt;
    // What the modal loop dispatches while the next message waits; runs once.
    std::function<void()> beimZeigen;

    int zeige(const Meldung& m) override {
        gezeigt.push_back(m);
        if (auto waehrenddessen = std::exchange(beimZeigen, nullptr)) waehrenddessen();
        if (antworten.empty()) return Ergebnis::Ok;
        const int a = antworten.front();
        antworten.pop_front();
        return a;
    }
    std::vector<std::string> texte() const {
        std::vector<std::string> t;
        for (const auto& m : gezeigt) t.push_back(m.text);
        return t;
    }
    int anzahl(std::string_view text) const {
        int n = 0;
        for (const auto& m : gezeigt) n += m.text == text;
        return n;
    }
};

// Messages placed at the origin with scale 1.
inline Meldungen meldungenFuer(Dialoge& d) {
    return Meldungen(d, [] { return Fensterlage{}; }, [] { return std::string("1.0"); });
}

}  // namespace sudlino::test
