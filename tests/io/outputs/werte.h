#pragma once
// The values one call of the dispatcher hands a driver, for driver tests.
#include <array>
#include <string>

#include "io/outputs/relaisausgabe.h"

namespace sudlino::test {

inline Relaiswerte relaiswerte(std::array<int, 4> zustand, std::array<int, 4> usb = {1, 2, 4, 8}) {
    Relaiswerte w;
    w.zustand = zustand;
    w.USBRelaiswert = usb;
    return w;
}

}  // namespace sudlino::test
