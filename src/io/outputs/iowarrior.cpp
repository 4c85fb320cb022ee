/*
 * Switches a relay card through a kit library that is loaded at run time instead of linked. The
 * first state sent loads the library, looks up its four functions, opens a device and reads its
 * product id; later ones reuse what is already open. The product id picks the report layout, and
 * the port byte goes into it inverted.
 */
#include "io/outputs/iowarrior.h"

#include <cerrno>

#include <dlfcn.h>

#include "io/outputs/usbsummen.h"

namespace sudlino {

namespace {

struct Bauart {
    unsigned long produkt;
    size_t stelle;  // byte of the report that carries the relay port
    size_t laenge;
};
constexpr Bauart bauarten[] = {
    {IOWarrior::IOWarrior40, 4, 5},  // port 3
    {IOWarrior::IOWarrior24, 1, 3},  // port 0
    {IOWarrior::IOWarrior56, 7, 8},  // port 6
};

template <class F>
bool finde(void* kit, const char* name, F& ziel) {
    ziel = reinterpret_cast<F>(dlsym(kit, name));
    return ziel != nullptr;
}

}  // namespace

IOWarrior::IOWarrior(std::vector<std::string> bibliotheken) : bibliotheken_(std::move(bibliotheken)) {}

IOWarrior::~IOWarrior() { schliessen(); }

std::vector<uint8_t> IOWarrior::bericht(unsigned long produkt, uint8_t portbyte) {
    for (const Bauart& b : bauarten) {
        if (b.produkt != produkt) continue;
        std::vector<uint8_t> r(b.laenge, 0xFF);
        r[0] = 0;
        r[b.stelle] = portbyte;
        return r;
    }
    return {};
}

bool IOWarrior::laden() {
    if (kit_) return true;
    for (const auto& name : bibliotheken_) {
        kit_ = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (kit_) break;
    }
    if (!kit_) return false;
    if (finde(kit_, "IowKitOpenDevice", open_) && finde(kit_, "IowKitGetProductId", produkt_) &&
        finde(kit_, "IowKitWrite", write_) && finde(kit_, "IowKitCloseDevice", close_))
        return true;
    schliessen();  // a library of that name without the kit's entry points
    return false;
}

// A failed open leaves the handle null, so the next state sent tries again.
bool IOWarrior::geraetOeffnen() {
    if (geraet_) return true;
    if (!laden()) return false;
    // Cleared because an EBUSY left by some earlier call would otherwise make a missing device
    // look claimed.
    errno = 0;
    geraet_ = open_();
    belegt_ = !geraet_ && errno == EBUSY;
    if (geraet_) produktId_ = produkt_(geraet_);
    return geraet_ != nullptr;
}

void IOWarrior::senden(const Relaiswerte& w) {
    fehler_ = true;
    belegt_ = false;
    if (!geraetOeffnen()) return;
    // An on-sum of 5 gives 250 (0xFA), so an IOWarrior24 is sent 00 FA FF.
    std::vector<uint8_t> r = bericht(produktId_, tiefesByte(255 - einSumme(w)));
    if (r.empty()) return;
    // The kit reports the bytes written; a short write is corrected by the next call.
    write_(geraet_, 0, reinterpret_cast<char*>(r.data()), r.size());
    fehler_ = false;
}

// Also undoes a half-done load. The device is closed before dlclose, since close_ points into the
// library; resetting the pointers lets a second call do nothing.
void IOWarrior::schliessen() {
    if (geraet_ && close_) close_(geraet_);
    geraet_ = nullptr;
    produktId_ = 0;
    if (kit_) dlclose(kit_);
    kit_ = nullptr;
    open_ = nullptr;
    produkt_ = nullptr;
    write_ = nullptr;
    close_ = nullptr;
}

}  // namespace sudlino
