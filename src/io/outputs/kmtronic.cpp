/*
 * Splits the card's on-sum into one command per relay and writes all eight over a connection that
 * is opened and closed within each call.
 */
#include "io/outputs/kmtronic.h"

#include "io/outputs/usbsummen.h"

namespace sudlino {

std::array<KMTronic::Befehl, 8> KMTronic::befehle(int einSumme) {
    std::array<Befehl, 8> b{};
    int v = einSumme;
    for (int k = 8; k >= 1; --k) {
        // Subtracting relay by relay: a code above 255 switches every relay on.
        const int bit = 1 << (k - 1);
        // With the sum 5, relay 3 takes 4 and relay 1 the remaining 1; the others get an off
        // command.
        const bool ein = v >= bit;
        if (ein) v -= bit;
        b[static_cast<size_t>(8 - k)] = {0xFF, static_cast<uint8_t>(k), static_cast<uint8_t>(ein ? 1 : 0)};
    }
    return b;
}

void KMTronic::senden(const Relaiswerte& w) {
    fehler_ = !oeffnen(w.usbPort);
    if (fehler_) return;
    for (const Befehl& b : befehle(einSumme(w))) {
        if (!schreiben(std::string_view(reinterpret_cast<const char*>(b.data()), b.size()))) {
            fehler_ = true;
            break;
        }
    }
    schliessen();
}

}  // namespace sudlino
