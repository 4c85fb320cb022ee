#pragma once
// IO-Warrior relay card through the vendor's kit library, loaded by name at the first
// output and found by its entry points' names. The device stays open from the first
// output that finds one to the end of the program, where schliessen() closes it and
// unloads the kit. Port pins are high while off: the port byte is 255 − on-sum.
#include <cstdint>
#include <string>
#include <vector>

#include "io/outputs/relaisausgabe.h"

namespace sudlino {

class IOWarrior : public Ausgabekanal {
public:
    static constexpr unsigned long IOWarrior40 = 0x1500, IOWarrior24 = 0x1501, IOWarrior56 = 0x1503;

    explicit IOWarrior(std::vector<std::string> bibliotheken = {"libiowkit.so", "libiowkit.so.1"});
    ~IOWarrior() override;
    IOWarrior(const IOWarrior&) = delete;
    IOWarrior& operator=(const IOWarrior&) = delete;

    // The report for a device: report id 0, the port byte where the device has its
    // relay port, 0xFF elsewhere, in the length the device takes; empty for a device
    // of another product id.
    static std::vector<uint8_t> bericht(unsigned long produkt, uint8_t portbyte);

    // Loads the kit and opens the device if that has not happened yet, then writes.
    // No kit, no device, or a device of another kind: nothing is written, "Err".
    void senden(const Relaiswerte& w) override;
    bool fehler() const override { return fehler_; }
    // The kit found the device but could not open it: another process has it open (the
    // system's driver opens each IO-Warrior once).
    bool belegt() const override { return belegt_; }

    // The end of the program: closes the device and unloads the kit.
    void schliessen();
    bool geladen() const { return kit_ != nullptr; }
    bool geraetOffen() const { return geraet_ != nullptr; }

private:
    using Handle = void*;
    bool laden();
    bool geraetOeffnen();

    std::vector<std::string> bibliotheken_;
    void* kit_ = nullptr;
    Handle (*open_)() = nullptr;
    unsigned long (*produkt_)(Handle) = nullptr;
    unsigned long (*write_)(Handle, unsigned long, char*, unsigned long) = nullptr;
    void (*close_)(Handle) = nullptr;
    Handle geraet_ = nullptr;
    unsigned long produktId_ = 0;
    bool fehler_ = false;
    bool belegt_ = false;
};

}  // namespace sudlino
