#pragma once
// Relay board on the parallel port: the low eight bits of the LPT sum on the data pins.
// The port is reached through ppdev on the /dev/parportN whose base address is the
// setting, else by direct port access where the process may; a port reached neither
// way is a failure ("Err"), not a silent nothing.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "io/outputs/relaisausgabe.h"

namespace sudlino {

// The system's side of the parallel port, in the few calls the output needs.
struct Parallelport {
    struct Geraet {
        std::string pfad;  // /dev/parportN
        int basis;         // its base address
    };
    virtual ~Parallelport() = default;
    virtual std::vector<Geraet> geraete() = 0;
    // open + claim; the descriptor or -1.
    virtual int oeffnen(const std::string& pfad) = 0;
    virtual bool datenSchreiben(int fd, uint8_t byte) = 0;
    virtual void schliessen(int fd) = 0;  // release + close
    // Direct access to one port address (ioperm); false where the process may not.
    virtual bool zugriff(int adresse) = 0;
    virtual void ausgeben(int adresse, uint8_t byte) = 0;  // outb
};

// The real port: ppdev, and ioperm/outb on x86.
std::unique_ptr<Parallelport> systemParallelport();

class LPTAusgabe : public Ausgabekanal {
public:
    explicit LPTAusgabe(std::unique_ptr<Parallelport> port) : port_(std::move(port)) {}
    ~LPTAusgabe() override;
    LPTAusgabe(const LPTAusgabe&) = delete;
    LPTAusgabe& operator=(const LPTAusgabe&) = delete;

    void senden(const Relaiswerte& w) override;
    bool fehler() const override { return fehler_; }
    // The claimed ppdev descriptor (-1 without one) and how often the port was connected,
    // so the guardian gets each new one.
    int descriptor() const { return weg_ == Weg::Ppdev ? fd_ : -1; }
    uint64_t verbindungen() const { return verbindungen_; }

private:
    enum class Weg { Keiner, Ppdev, Direkt };
    bool verbinden(int adresse);
    void trennen();

    std::unique_ptr<Parallelport> port_;
    Weg weg_ = Weg::Keiner;
    int adresse_ = -1;
    int fd_ = -1;
    bool fehler_ = false;
    uint64_t verbindungen_ = 0;
};

}  // namespace sudlino
