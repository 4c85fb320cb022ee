/*
 * Keeps a bounded tail of log lines whose numbers stay valid while old lines drop out.
 */
#include "io/arduino/arduinoprotokoll.h"

namespace sudlino {

void Arduinoprotokoll::hinzufuegen(std::string zeile) {
    if (zeilen_.size() == Hoechstzeilen) zeilen_.pop_front();
    zeilen_.push_back(std::move(zeile));
    ++gesamt_;
}

const std::string* Arduinoprotokoll::zeile(uint64_t nr) const {
    // After 10005 lines with 10000 kept, the front line is number 5; 0 to 4 give nullptr.
    const uint64_t erste = gesamt_ - zeilen_.size();
    if (nr < erste || nr >= gesamt_) return nullptr;
    return &zeilen_[static_cast<size_t>(nr - erste)];
}

std::string Arduinoprotokoll::text() const {
    std::string t;
    for (size_t i = 0; i < zeilen_.size(); ++i) {
        if (i > 0) t += '\n';
        t += zeilen_[i];
    }
    return t;
}

}  // namespace sudlino
