#pragma once
// Denkovi and SainSmart USB relay cards: an FTDI chip in synchronous bit-bang mode, the
// eight data pins driven by one byte, the on-sum. Both differ only in the relay order,
// which the dispatcher maps.
#include <cstdint>
#include <memory>

#include "io/outputs/relaisausgabe.h"

namespace sudlino {

// The few calls of the FTDI library these cards need; each true on success.
struct Ftdi {
    virtual ~Ftdi() = default;
    // The n-th FTDI device found (0 = the first).
    virtual bool oeffnen(int index) = 0;
    virtual bool baudrate(int baud) = 0;
    virtual bool bitmodus(uint8_t maske, uint8_t modus) = 0;
    virtual bool schreiben(uint8_t byte) = 0;
    virtual bool schliessen() = 0;
    // The last oeffnen() failed because another process has claimed the device.
    virtual bool belegt() const { return false; }
};

// Ftdi over libftdi1.
std::unique_ptr<Ftdi> libftdi();

class FtdiKarte : public Ausgabekanal {
public:
    static constexpr int Baudrate = 921600;
    static constexpr uint8_t AlleAusgaenge = 0xFF;
    static constexpr uint8_t SynchronesBitbang = 0x04;

    explicit FtdiKarte(std::unique_ptr<Ftdi> ftdi) : ftdi_(std::move(ftdi)) {}

    // Open, configure, write one byte, close; the first call that fails ends it with
    // "Err", and a device it left open is closed by the next call.
    void senden(const Relaiswerte& w) override;
    bool fehler() const override { return fehler_; }
    bool belegt() const override { return fehler_ && ftdi_->belegt(); }

private:
    std::unique_ptr<Ftdi> ftdi_;
    bool offen_ = false;
    bool fehler_ = false;
};

}  // namespace sudlino
