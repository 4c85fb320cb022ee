/*
 * Switches an FTDI relay card by running one whole device session per state: open by index, set up
 * bit-bang, write a single byte, close. The wrapper turns libftdi's return codes into bools, and
 * the sender stops at the first false. Whether a device stayed open is remembered across calls, so
 * the following one can close it before opening.
 */
#include "io/outputs/ftdikarte.h"

#include <ftdi.h>

#include "io/outputs/usbsummen.h"

namespace sudlino {

namespace {

class Libftdi : public Ftdi {
public:
    Libftdi() : ftdi_(ftdi_new()) {}
    ~Libftdi() override {
        if (ftdi_) ftdi_free(ftdi_);  // closes a device left open
    }
    Libftdi(const Libftdi&) = delete;
    Libftdi& operator=(const Libftdi&) = delete;

    bool oeffnen(int index) override {
        belegt_ = false;
        if (!ftdi_ || index < 0) return false;
        ftdi_device_list* liste = nullptr;
        // Vendor and product 0: every chip with one of FTDI's own product ids.
        const int anzahl = ftdi_usb_find_all(ftdi_, &liste, 0, 0);
        bool ok = false;
        // The count is negative when the search fails, so with an index of at least 0 this test
        // rejects errors too; index 1 needs two devices.
        if (anzahl > index) {
            ftdi_device_list* e = liste;
            for (int i = 0; i < index && e; ++i) e = e->next;
            const int r = e ? ftdi_usb_open_dev(ftdi_, e->dev) : -1;
            ok = r == 0;
            // -5: the interface is claimed by another process.
            belegt_ = r == -5;
        }
        ftdi_list_free(&liste);
        return ok;
    }
    bool baudrate(int baud) override { return ftdi_ && ftdi_set_baudrate(ftdi_, baud) == 0; }
    bool bitmodus(uint8_t maske, uint8_t modus) override {
        return ftdi_ && ftdi_set_bitmode(ftdi_, maske, modus) == 0;
    }
    bool schreiben(uint8_t byte) override { return ftdi_ && ftdi_write_data(ftdi_, &byte, 1) == 1; }
    bool schliessen() override { return ftdi_ && ftdi_usb_close(ftdi_) == 0; }
    bool belegt() const override { return belegt_; }

private:
    ftdi_context* ftdi_;
    bool belegt_ = false;
};

}  // namespace

static_assert(FtdiKarte::SynchronesBitbang == BITMODE_SYNCBB);

std::unique_ptr<Ftdi> libftdi() { return std::make_unique<Libftdi>(); }

void FtdiKarte::senden(const Relaiswerte& w) {
    if (offen_ && ftdi_->schliessen()) offen_ = false;
    // Assumed failed until the final close has succeeded, so every early return leaves the error
    // set.
    fehler_ = true;
    if (!ftdi_->oeffnen(w.deviceIndex)) return;
    offen_ = true;
    if (!ftdi_->baudrate(Baudrate) || !ftdi_->bitmodus(AlleAusgaenge, SynchronesBitbang) ||
        !ftdi_->schreiben(tiefesByte(einSumme(w))) || !ftdi_->schliessen())
        return;
    offen_ = false;
    fehler_ = false;
}

}  // namespace sudlino
