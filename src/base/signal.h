#pragma once
// A hook with any number of listeners, called in the order they were connected. A
// second listener never replaces the first; a listener leaves with its connection.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace sudlino {

template <class... A>
class Signal {
public:
    using Empfaenger = std::function<void(A...)>;

    // The number to give to trennen().
    uint64_t verbinden(Empfaenger e) {
        empfaenger_.push_back({++letzte_, std::move(e)});
        return letzte_;
    }
    void trennen(uint64_t verbindung) {
        for (auto& e : empfaenger_)
            if (e.nummer == verbindung) e.fn = nullptr;
    }

    // A listener may connect others meanwhile; they hear the next call.
    void operator()(A... a) const {
        const size_t anzahl = empfaenger_.size();
        for (size_t i = 0; i < anzahl; ++i)
            if (empfaenger_[i].fn) empfaenger_[i].fn(a...);
    }
    bool leer() const {
        for (const auto& e : empfaenger_)
            if (e.fn) return false;
        return true;
    }

private:
    struct Eintrag {
        uint64_t nummer;
        Empfaenger fn;
    };
    std::vector<Eintrag> empfaenger_;
    uint64_t letzte_ = 0;
};

}  // namespace sudlino
