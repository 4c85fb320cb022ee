#pragma once
// A typed value a module takes from the settings, made again only when the settings
// changed (their count of changes moved), instead of parsing texts every second.
#include <cstdint>
#include <functional>
#include <utility>

#include "core/einstellungen.h"

namespace sudlino {

template <class T>
class Einstellungswert {
public:
    Einstellungswert(const Einstellungen& einst, std::function<T(const Einstellungen&)> lesen)
        : einst_(einst), lesen_(std::move(lesen)) {}

    const T& operator()() const {
        if (stand_ != einst_.aenderungen() || !gelesen_) {
            wert_ = lesen_(einst_);
            stand_ = einst_.aenderungen();
            gelesen_ = true;
        }
        return wert_;
    }

private:
    const Einstellungen& einst_;
    std::function<T(const Einstellungen&)> lesen_;
    mutable T wert_{};
    mutable uint64_t stand_ = 0;
    mutable bool gelesen_ = false;
};

}  // namespace sudlino
