#pragma once
#include <string>

namespace sudlino {

// A source that hands the tick its value text itself instead of the file (the Arduino
// link: the last plausible temperature it received).
class Messwertgeber {
public:
    virtual const std::string& Messwerttext() const = 0;

protected:
    ~Messwertgeber() = default;
};

}  // namespace sudlino
