/*
 * Formats a scanned device as output lines and finds the sensor in a scan by its exact product
 * name.
 */
#include "sensorlog/geraeteliste.h"

#include <cstdio>

namespace sudlino {

namespace {
// Pads with zeros to four upper-case digits: 1003 gives "03EB".
std::string hex4(uint16_t v) {
    char b[8];
    std::snprintf(b, sizeof b, "%04X", static_cast<unsigned>(v));
    return b;
}
}  // namespace

std::vector<std::string> geraetebeschreibung(size_t index, const Geraeteeintrag& e) {
    return {
        "Gerätenummer  : " + std::to_string(index),
        "VID           : 0x" + hex4(e.vendorId),
        "PID           : 0x" + hex4(e.productId),
        "Hersteller    : " + e.hersteller,
        "Produktname   : " + e.produkt,
        "Seriennummer  : " + e.seriennummer,
        " ",
    };
}

// The search runs to the end, so matches at 0 and 2 give 2.
std::optional<size_t> letzterSensor(const std::vector<Geraeteeintrag>& liste) {
    std::optional<size_t> gefunden;
    for (size_t i = 0; i < liste.size(); ++i)
        if (liste[i].produkt == Sensorprodukt) gefunden = i;
    return gefunden;
}

}  // namespace sudlino
