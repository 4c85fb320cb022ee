#pragma once
// The message and file dialogs of the tests: every message or request shown is kept, and
// the answers come from a list (OK, or cancelled, once it is used up).
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/dateidialoge.h"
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

struct Listendateidialoge : Dateidialoge {
    std::deque<std::optional<std::filesystem::path>> antworten;
    std::vector<Dateianfrage> anfragen;
    std::optional<std::filesystem::path> zeige(const Dateianfrage& a) override {
        anfragen.push_back(a);
        if (antworten.empty()) return std::nullopt;
        auto p = antworten.front();
        antworten.pop_front();
        return p;
    }
};

// Messages placed at the origin with scale 1.
inline Meldungen meldungenFuer(Dialoge& d) {
    return Meldungen(d, [] { return Fensterlage{}; }, [] { return std::string("1.0"); });
}

}  // namespace sudlino::test
