/*
 * Puts the low byte of the LPT sum on a parallel port, through a claimed ppdev device or by direct
 * port output. Each senden() goes through verbinden(), which keeps an existing connection to the
 * same address and otherwise releases it and tries ppdev first, then direct access. The way,
 * descriptor and address change together, and trennen() resets all three. A failed ppdev write
 * also ends in trennen(), so that the next call searches afresh.
 */
#include "io/outputs/lptausgabe.h"

#include <fcntl.h>
#include <linux/parport.h>
#include <linux/ppdev.h>
#include <sys/ioctl.h>
#include <unistd.h>
#if defined(__x86_64__) || defined(__i386__)
#include <sys/io.h>
#endif

#include <filesystem>

#include "base/textdatei.h"
#include "base/zahltext.h"

namespace sudlino {

namespace {

class Systemport : public Parallelport {
public:
    std::vector<Geraet> geraete() override {
        namespace fs = std::filesystem;
        std::vector<Geraet> liste;
        std::error_code ec;
        // With the error code a missing directory ends the loop instead of throwing, and the list
        // stays empty.
        for (auto it = fs::directory_iterator("/proc/sys/dev/parport", ec); !ec && it != fs::directory_iterator();
             it.increment(ec)) {
            const std::string name = it->path().filename().string();
            if (!name.starts_with("parport")) continue;
            // "888\t1912": the base address first.
            const auto text = leseBytes(it->path() / "base-addr");
            if (!text) continue;
            const std::string erstes = text->substr(0, text->find_first_of(" \t\n"));
            if (const auto basis = alsGanzzahl(erstes)) liste.push_back({"/dev/" + name, static_cast<int>(*basis)});
        }
        return liste;
    }
    int oeffnen(const std::string& pfad) override {
        const int fd = ::open(pfad.c_str(), O_RDWR | O_CLOEXEC);
        if (fd < 0) return -1;
        // ppdev refuses data writes on a port that is not claimed, so a failed claim counts as a
        // failed open and the descriptor is closed here.
        if (::ioctl(fd, PPCLAIM) != 0) {
            ::close(fd);
            return -1;
        }
        return fd;
    }
    bool datenSchreiben(int fd, uint8_t byte) override {
        unsigned char b = byte;
        return ::ioctl(fd, PPWDATA, &b) == 0;
    }
    void schliessen(int fd) override {
        ::ioctl(fd, PPRELEASE);
        ::close(fd);
    }
#if defined(__x86_64__) || defined(__i386__)
    // Asks for the data register alone. The permission belongs to the calling thread, and outb
    // without it ends the process with a fault, so ausgeben() must follow a successful zugriff()
    // in the same thread.
    bool zugriff(int adresse) override { return ::ioperm(static_cast<unsigned long>(adresse), 1, 1) == 0; }
    void ausgeben(int adresse, uint8_t byte) override { ::outb(byte, static_cast<unsigned short>(adresse)); }
#else
    bool zugriff(int) override { return false; }
    void ausgeben(int, uint8_t) override {}
#endif
};

}  // namespace

std::unique_ptr<Parallelport> systemParallelport() { return std::make_unique<Systemport>(); }

LPTAusgabe::~LPTAusgabe() { trennen(); }

void LPTAusgabe::trennen() {
    if (fd_ >= 0) port_->schliessen(fd_);
    fd_ = -1;
    weg_ = Weg::Keiner;
    adresse_ = -1;
}

bool LPTAusgabe::verbinden(int adresse) {
    if (weg_ != Weg::Keiner && adresse == adresse_) return true;
    trennen();
    // The old port is already released here, so an address out of range also leaves no connection.
    if (adresse < 0 || adresse > 0xFFFF) return false;
    for (const auto& g : port_->geraete()) {
        if (g.basis != adresse) continue;
        fd_ = port_->oeffnen(g.pfad);
        if (fd_ >= 0) weg_ = Weg::Ppdev;
        // Only the first device with this base is tried; if it cannot be opened, direct access is
        // still attempted below.
        break;
    }
    if (weg_ == Weg::Keiner && port_->zugriff(adresse)) weg_ = Weg::Direkt;
    if (weg_ != Weg::Keiner) {
        adresse_ = adresse;
        ++verbindungen_;
    }
    return weg_ != Weg::Keiner;
}

void LPTAusgabe::senden(const Relaiswerte& w) {
    fehler_ = !verbinden(w.lptAdresse);
    if (fehler_) return;
    // Relay codes can add up past one byte: 300 is sent as 44.
    const auto byte = static_cast<uint8_t>(w.LPTSumme & 0xFF);
    if (weg_ == Weg::Direkt) {
        port_->ausgeben(adresse_, byte);
        return;
    }
    // A port that went away is looked for again by the next call.
    if (!port_->datenSchreiben(fd_, byte)) {
        trennen();
        fehler_ = true;
    }
}

}  // namespace sudlino
