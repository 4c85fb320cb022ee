#pragma once
// KMTronic USB relay card: a virtual serial port; one 3-byte command per relay, relay 8
// first, each as one write.
#include <array>
#include <cstdint>

#include "io/outputs/relaisausgabe.h"
#include "io/outputs/seriellkarte.h"

namespace sudlino {

class KMTronic : public Ausgabekanal, public Seriellkarte {
public:
    using Befehl = std::array<uint8_t, 3>;
    // FF k 01 (on) or FF k 00 (off) for k = 8 … 1, taken from the on-sum.
    static std::array<Befehl, 8> befehle(int einSumme);

    void senden(const Relaiswerte& w) override;
    bool fehler() const override { return fehler_; }

private:
    bool fehler_ = false;
};

}  // namespace sudlino
