// A stand-in for the IO-Warrior kit library, found by the driver through dlopen under
// the kit's name. It records every call in the file IOWKIT_PROTOKOLL and offers one
// device with the product id IOWKIT_PRODUKT (none when unset or 0), held by another
// process (EBUSY, as the system's driver answers a second open) while IOWKIT_BELEGT is set.
#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace {

void protokoll(const char* text) {
    const char* pfad = std::getenv("IOWKIT_PROTOKOLL");
    if (!pfad) return;
    if (FILE* f = std::fopen(pfad, "a")) {
        std::fputs(text, f);
        std::fputc('\n', f);
        std::fclose(f);
    }
}

unsigned long produkt() {
    const char* p = std::getenv("IOWKIT_PRODUKT");
    return p ? std::strtoul(p, nullptr, 0) : 0;
}

int geraet = 1;

}  // namespace

extern "C" {

void* IowKitOpenDevice() {
    protokoll("open");
    if (std::getenv("IOWKIT_BELEGT")) {
        errno = EBUSY;
        return nullptr;
    }
    return produkt() != 0 ? &geraet : nullptr;
}

unsigned long IowKitGetProductId(void*) {
    protokoll("pid");
    return produkt();
}

unsigned long IowKitWrite(void*, unsigned long pipe, char* puffer, unsigned long laenge) {
    char zeile[128];
    int n = std::snprintf(zeile, sizeof zeile, "write %lu", pipe);
    for (unsigned long i = 0; i < laenge && n < 120; ++i)
        n += std::snprintf(zeile + n, sizeof zeile - static_cast<size_t>(n), " %02X",
                           static_cast<unsigned>(static_cast<unsigned char>(puffer[i])));
    protokoll(zeile);
    return laenge;
}

void IowKitCloseDevice(void*) { protokoll("close"); }

}  // extern "C"
