#pragma once
// A pseudo-random stream written out in full (xoshiro256** seeded by splitmix64), so a
// seed gives the same numbers with every compiler and library: the seeded fault brews
// must replay byte for byte. No std:: distribution is used, as their output differs
// between library versions.
#include <array>
#include <cstdint>
#include <vector>

namespace sudlino {

class Zufall {
public:
    explicit Zufall(uint64_t samen) {
        for (auto& s : s_) s = splitmix(samen);
    }

    uint64_t naechste() {
        const uint64_t ergebnis = drehen(s_[1] * 5, 7) * 9;
        const uint64_t t = s_[1] << 17;
        s_[2] ^= s_[0];
        s_[3] ^= s_[1];
        s_[1] ^= s_[2];
        s_[0] ^= s_[3];
        s_[2] ^= t;
        s_[3] = drehen(s_[3], 45);
        return ergebnis;
    }

    // Evenly in von … bis, both included (von <= bis); the values beyond the last whole
    // multiple of the range are drawn again, so no value comes more often.
    int64_t ganz(int64_t von, int64_t bis) {
        const uint64_t spanne = static_cast<uint64_t>(bis) - static_cast<uint64_t>(von) + 1;
        if (spanne == 0) return static_cast<int64_t>(naechste());  // the whole range
        const uint64_t grenze = UINT64_MAX - UINT64_MAX % spanne;
        uint64_t x = naechste();
        while (x >= grenze) x = naechste();
        return static_cast<int64_t>(static_cast<uint64_t>(von) + x % spanne);
    }
    bool prozent(int p) { return ganz(0, 99) < p; }

    template <class T>
    const T& eines(const std::vector<T>& auswahl) {
        return auswahl[static_cast<size_t>(ganz(0, static_cast<int64_t>(auswahl.size()) - 1))];
    }
    // An index by weights (all >= 0, at least one above 0).
    size_t gewichtet(const std::vector<int>& gewichte) {
        int64_t summe = 0;
        for (const int g : gewichte) summe += g;
        int64_t x = ganz(0, summe - 1);
        for (size_t i = 0; i < gewichte.size(); ++i) {
            if (x < gewichte[i]) return i;
            x -= gewichte[i];
        }
        return gewichte.size() - 1;
    }

    // A stream of its own for a separate purpose, so drawing more in one place does not
    // shift what another draws.
    Zufall zweig(uint64_t zweck) { return Zufall(naechste() ^ (zweck * 0x9E3779B97F4A7C15ULL)); }

private:
    static uint64_t drehen(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    static uint64_t splitmix(uint64_t& z) {
        uint64_t x = (z += 0x9E3779B97F4A7C15ULL);
        x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
        x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
        return x ^ (x >> 31);
    }
    std::array<uint64_t, 4> s_{};
};

}  // namespace sudlino
