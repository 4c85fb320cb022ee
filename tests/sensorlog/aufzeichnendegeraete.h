#pragma once
// The HID library of the tests: it records every call, offers the devices a test puts
// in, and delivers what the test "sends" while a device is open, on the caller's
// thread, as the real one does on the loop's thread.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sensorlog/hidgeraete.h"
#include "sensorlog/sensorbericht.h"

namespace sudlino::test {

struct Aufzeichnendegeraete : Hidgeraete {
    std::vector<Geraeteeintrag> vorhanden;
    std::optional<std::string> oeffnenFehler;  // set: opening fails for this reason
    std::vector<std::string> aufrufe;
    Hidhandler handler;
    bool offen = false;

    std::vector<Geraeteeintrag> suchen() override {
        aufrufe.push_back("suchen");
        return vorhanden;
    }
    bool oeffnen(const Geraeteeintrag& e, std::string* fehler) override {
        aufrufe.push_back("oeffnen " + e.pfad);
        if (oeffnenFehler) {
            if (fehler) *fehler = *oeffnenFehler;
            return false;
        }
        offen = true;
        return true;
    }
    void schliessen() override {
        aufrufe.push_back("schliessen");
        offen = false;
    }
    void setzeHandler(Hidhandler h) override {
        aufrufe.push_back(h.bericht ? "handler" : "kein handler");
        handler = std::move(h);
    }

    void sende(const std::vector<uint8_t>& bytes) {
        if (offen && handler.bericht) handler.bericht(bytes);
    }
    void trenne() {
        if (offen && handler.getrennt) handler.getrennt();
    }
};

inline Geraeteeintrag geraet(std::string pfad, std::string produkt, uint16_t vid = 0x16C0, uint16_t pid = 0x05DF) {
    return {std::move(pfad), vid, pid, "www.example.org", std::move(produkt), "1234"};
}

// A 64-byte report of `anzahl` sensors for `sensor` with the value in tenths.
inline std::vector<uint8_t> bericht(int sensor, unsigned zehntel, int anzahl = 2) {
    std::vector<uint8_t> b(Berichtslaenge, 0);
    b[0] = static_cast<uint8_t>(anzahl);
    b[1] = static_cast<uint8_t>(sensor);
    b[4] = static_cast<uint8_t>(zehntel & 0xFF);
    b[5] = static_cast<uint8_t>(zehntel >> 8);
    return b;
}

}  // namespace sudlino::test
