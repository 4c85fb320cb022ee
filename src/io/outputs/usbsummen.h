#pragma once
// The two sums the USB cards send: over the outputs that are on, and over those that are off.
#include "io/outputs/relaisausgabe.h"

namespace sudlino {

inline int einSumme(const Relaiswerte& w) {
    int s = 0;
    for (size_t i = 0; i < w.zustand.size(); ++i)
        if (w.zustand[i] != 0) s += w.USBRelaiswert[i];
    return s;
}

inline int ausSumme(const Relaiswerte& w) {
    int s = 0;
    for (size_t i = 0; i < w.zustand.size(); ++i)
        if (w.zustand[i] == 0) s += w.USBRelaiswert[i];
    return s;
}

// Where a card takes one byte, it gets the low eight bits.
inline uint8_t tiefesByte(int v) { return static_cast<uint8_t>(v & 0xFF); }

}  // namespace sudlino
