#pragma once
// The Arduinoprotokoll shown in Memo1: one line per event, at the end. The program may
// run for days, so only the last Hoechstzeilen lines are kept; `gesamt` counts every
// line ever added, so a view appends just what it has not shown yet.
#include <cstdint>
#include <deque>
#include <string>

namespace sudlino {

class Arduinoprotokoll {
public:
    static constexpr size_t Hoechstzeilen = 10000;

    void hinzufuegen(std::string zeile);

    const std::deque<std::string>& zeilen() const { return zeilen_; }
    uint64_t gesamt() const { return gesamt_; }
    // Line number `nr` (0 = the first ever added), if it is still kept.
    const std::string* zeile(uint64_t nr) const;
    // The kept lines, separated by "\n".
    std::string text() const;

private:
    std::deque<std::string> zeilen_;
    uint64_t gesamt_ = 0;
};

}  // namespace sudlino
