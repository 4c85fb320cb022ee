#pragma once
// Recording stand-ins for the libraries of the cards that are not here: the FTDI calls and
// the system's side of the parallel port.
#include <cstdint>
#include <string>
#include <vector>

#include "io/outputs/ftdikarte.h"
#include "io/outputs/lptausgabe.h"

namespace sudlino::test {

// Records the library calls; the call numbered `scheitertBei` (1 = the first) fails, and
// with `haeltAnderer` every open fails as on a device another process has claimed.
struct Aufzeichnung : Ftdi {
    std::vector<std::string>& protokoll;
    int scheitertBei = 0;
    int nummer = 0;
    explicit Aufzeichnung(std::vector<std::string>& p) : protokoll(p) {}
    bool rufe(std::string was) {
        protokoll.push_back(std::move(was));
        return ++nummer != scheitertBei;
    }
    bool oeffnen(int index) override { return rufe("open " + std::to_string(index)) && !haeltAnderer; }
    bool baudrate(int baud) override { return rufe("baud " + std::to_string(baud)); }
    bool bitmodus(uint8_t maske, uint8_t modus) override {
        return rufe("bitmode " + std::to_string(maske) + " " + std::to_string(modus));
    }
    bool schreiben(uint8_t byte) override { return rufe("write " + std::to_string(byte)); }
    bool schliessen() override { return rufe("close"); }
    bool belegt() const override { return haeltAnderer; }
    bool haeltAnderer = false;
};

// The system's side of the port, recorded: which ppdev devices there are, whether they
// open, whether direct access is allowed.
struct Port : Parallelport {
    std::vector<std::string>& protokoll;
    std::vector<Geraet> vorhanden;
    bool oeffnenGeht = true, schreibenGeht = true, direktErlaubt = false;
    explicit Port(std::vector<std::string>& p) : protokoll(p) {}

    std::vector<Geraet> geraete() override { return vorhanden; }
    int oeffnen(const std::string& pfad) override {
        protokoll.push_back("open " + pfad);
        return oeffnenGeht ? 7 : -1;
    }
    bool datenSchreiben(int fd, uint8_t byte) override {
        protokoll.push_back("data " + std::to_string(fd) + " " + std::to_string(byte));
        return schreibenGeht;
    }
    void schliessen(int fd) override { protokoll.push_back("close " + std::to_string(fd)); }
    bool zugriff(int adresse) override {
        protokoll.push_back("ioperm " + std::to_string(adresse));
        return direktErlaubt;
    }
    void ausgeben(int adresse, uint8_t byte) override {
        protokoll.push_back("outb " + std::to_string(adresse) + " " + std::to_string(byte));
    }
};

}  // namespace sudlino::test
