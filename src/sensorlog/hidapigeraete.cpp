/*
 * Reads the open HID device on a thread of its own and passes what arrives to the loop's thread.
 * oeffnen() starts the reader, lesen() queues reports or the loss of the device through
 * schleife_.spaeter(), and schliessen() joins the thread before it closes the device. Queued calls
 * reach the handler through a weak pointer and compare opening numbers, so one left over from a
 * closed device or a destroyed object does nothing.
 */
#include "sensorlog/hidapigeraete.h"

#include <hidapi/hidapi.h>

#include <algorithm>
#include <cerrno>

#include "base/systemfehler.h"
#include "sensorlog/sensorbericht.h"

namespace sudlino {

namespace {

class EchteHidapi : public Hidapi {
public:
    EchteHidapi() { ::hid_init(); }
    ~EchteHidapi() override { ::hid_exit(); }

    std::vector<Geraeteeintrag> aufzaehlen() override {
        std::vector<Geraeteeintrag> liste;
        // Vendor and product 0 match every device. The entries are copied out because the list is
        // freed afterwards.
        hid_device_info* alle = ::hid_enumerate(0, 0);
        for (const hid_device_info* d = alle; d; d = d->next)
            liste.push_back({d->path ? d->path : "", d->vendor_id, d->product_id, breitNachUtf8(d->manufacturer_string),
                             breitNachUtf8(d->product_string), breitNachUtf8(d->serial_number)});
        ::hid_free_enumeration(alle);
        return liste;
    }

    void* oeffnen(const std::string& pfad, std::string* fehler) override {
        // Cleared so that an error left by an earlier call is not taken for the reason of this
        // one.
        errno = 0;
        hid_device* g = ::hid_open_path(pfad.c_str());
        // The hidraw backend fails at open(2): its errno says why, in German; hidapi's own
        // text is English.
        const int nr = errno;
        if (!g && fehler) {
            *fehler = nr != 0 ? systemfehlertext(nr) : breitNachUtf8(::hid_error(nullptr));
            if (fehler->empty()) *fehler = "unbekannter Fehler";
        }
        return g;
    }

    int lesen(void* geraet, uint8_t* puffer, size_t laenge, int wartezeitMs) override {
        return ::hid_read_timeout(static_cast<hid_device*>(geraet), puffer, laenge, wartezeitMs);
    }

    void schliessen(void* geraet) override { ::hid_close(static_cast<hid_device*>(geraet)); }
};

// Appends one code point as one to four bytes, six bits in each byte after the first. U+00B0
// becomes C2 B0: 0xB0 >> 6 is 2, and 0xB0 & 0x3F is 0x30.
void alsUtf8(char32_t c, std::string& aus) {
    // Surrogates and values past the Unicode range are replaced before the length is chosen, so
    // they take the three-byte branch.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
    if (c < 0x80) {
        aus += static_cast<char>(c);
    } else if (c < 0x800) {
        aus += static_cast<char>(0xC0 | (c >> 6));
        aus += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        aus += static_cast<char>(0xE0 | (c >> 12));
        aus += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        aus += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        aus += static_cast<char>(0xF0 | (c >> 18));
        aus += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        aus += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        aus += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

std::unique_ptr<Hidapi> echteHidapi() { return std::make_unique<EchteHidapi>(); }

std::string breitNachUtf8(const wchar_t* text) {
    std::string aus;
    if (!text) return aus;
    static_assert(sizeof(wchar_t) == 4, "hidapi's wide strings are UTF-32 on this platform");
    for (; *text; ++text) alsUtf8(static_cast<char32_t>(static_cast<uint32_t>(*text)), aus);
    return aus;
}

HidapiGeraete::HidapiGeraete(Schleife& schleife, std::unique_ptr<Hidapi> api)
    : schleife_(schleife), api_(std::move(api)) {}

HidapiGeraete::~HidapiGeraete() { schliessen(); }

std::vector<Geraeteeintrag> HidapiGeraete::suchen() { return api_->aufzaehlen(); }

bool HidapiGeraete::oeffnen(const Geraeteeintrag& e, std::string* fehler) {
    // There is one reader thread, and assigning to a std::thread that is still joinable ends the
    // program.
    schliessen();
    void* g = api_->oeffnen(e.pfad, fehler);
    if (!g) return false;
    geraet_ = g;
    // Must be reset before the thread starts, or the new reader would leave its loop at once.
    halt_ = false;
    leser_ = std::thread([this, g, n = zustand_->oeffnung, z = std::weak_ptr<Zustand>(zustand_)] { lesen(g, n, z); });
    return true;
}

void HidapiGeraete::schliessen() {
    if (!geraet_) return;
    // Flag, join, close, in this order: the reader may still be inside a read with this handle,
    // for up to Lesewartezeit.
    halt_ = true;
    leser_.join();
    api_->schliessen(geraet_);
    geraet_ = nullptr;
    // Calls still queued carry the old number and are dropped from here on.
    ++zustand_->oeffnung;
}

void HidapiGeraete::setzeHandler(Hidhandler h) { zustand_->handler = std::move(h); }

// On the reader thread: only the device, the stop flag and the loop's queue are touched.
void HidapiGeraete::lesen(void* geraet, uint64_t oeffnung, const std::weak_ptr<Zustand>& zustand) {
    std::vector<uint8_t> puffer(Berichtslaenge);
    while (!halt_) {
        const int n = api_->lesen(geraet, puffer.data(), puffer.size(), Lesewartezeit);
        if (n == 0) continue;
        if (n < 0) {
            // Unplugged (or another read error): the device sends nothing any more.
            if (!halt_)
                schleife_.spaeter([zustand, oeffnung] {
                    const auto z = zustand.lock();
                    if (!z || z->oeffnung != oeffnung) return;
                    if (auto f = z->handler.getrennt) f();
                });
            // The thread ends here but stays joinable; schliessen() still has to join it and close
            // the device.
            return;
        }
        // A library that claims more than the buffer held gets no further than the buffer.
        std::vector<uint8_t> bericht(puffer.begin(), puffer.begin() + std::min<size_t>(n, puffer.size()));
        // The call owns its bytes, as the next read overwrites puffer. Copying the handler into f
        // keeps it alive even if it gets replaced while it runs.
        schleife_.spaeter([zustand, oeffnung, bericht = std::move(bericht)] {
            const auto z = zustand.lock();
            if (!z || z->oeffnung != oeffnung) return;
            if (auto f = z->handler.bericht) f(bericht);
        });
    }
}

}  // namespace sudlino
