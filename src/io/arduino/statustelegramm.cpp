/*
 * Packs Statuswerte into a fixed 19-byte frame and takes such a frame apart again, both directions
 * sharing the bit tables for outputs, state and sensor type. Statusleser does this for a stream:
 * bytes are appended to a buffer, and naechstes tries statusLesen at one "C" after another until a
 * frame fits or too few bytes are left. Writing loses detail: a free-text sensor type or a
 * negative temperature comes back as something else.
 */
#include "io/arduino/statustelegramm.h"

#include <algorithm>
#include <cmath>

#include "base/zahltext.h"

namespace sudlino {

namespace {

struct Typeintrag {
    Sensortyp typ;
    uint8_t bit;
};
constexpr Typeintrag typen[] = {{Sensortyp::NTC10000, 0x80}, {Sensortyp::DS18B20, 0x40}, {Sensortyp::Display, 0x20}};

struct Zustandseintrag {
    Zustand zustand;
    uint8_t bit;
};
constexpr Zustandseintrag zustaende[] = {
    {Zustand::Laeuft, 0x01}, {Zustand::Pausiert, 0x02}, {Zustand::Beendet, 0x04}};

constexpr uint8_t ausgangsbits[4] = {0x01, 0x02, 0x04, 0x08};

uint8_t typbit(Sensortyp t) {
    for (const auto& e : typen)
        if (e.typ == t) return e.bit;
    return 0x80;  // a free text is taken for an NTC
}

// A reading far off any scale (or none) must not overflow the rounding.
int64_t ganz(double x) { return std::isfinite(x) ? runde(std::clamp(x, -1e12, 1e12)) : 0; }

char byte(int64_t x) { return static_cast<char>(static_cast<uint8_t>(x & 0xFF)); }

}  // namespace

std::string Statustelegramm(const Statuswerte& w) {
    std::string t(Statuslaenge, '\0');
    t[0] = 'C';
    uint8_t aus = 0;
    for (size_t i = 0; i < 4; ++i)
        if (w.ausgaenge[i]) aus |= ausgangsbits[i];
    t[1] = static_cast<char>(aus);
    uint8_t zustand = 0;
    for (const auto& e : zustaende)
        if (e.zustand == w.zustand) zustand = e.bit;
    // Running with a DS18B20 gives 0x10 + 0x01 + 0x40 = 0x51. The 0x10 is in every frame, and
    // statusLesen refuses one without it.
    t[2] = static_cast<char>(0x10 + zustand + typbit(w.sensortyp));
    t[3] = byte(ganz(w.Solltemperatur));
    // Below zero only the low byte goes out, in two's complement.
    const int64_t t10 = ganz(w.Isttemperatur * 10.0);
    // 63.5 °C gives t10 = 635, sent as the bytes 2 and 123 (2 * 256 + 123).
    t[4] = t10 >= 0 ? byte(t10 / 256) : '\0';
    t[5] = t10 >= 0 ? byte(t10 % 256) : byte(t10);
    uint8_t f18 = 0;
    // Function 1 takes the top bit 0x80, function 8 the lowest; 9 and 10 go into the next byte.
    for (int k = 1; k <= 8; ++k)
        if (w.zusatzfunktionen[static_cast<size_t>(k - 1)]) f18 |= static_cast<uint8_t>(0x80 >> (k - 1));
    t[6] = static_cast<char>(f18);
    t[7] = static_cast<char>((w.zusatzfunktionen[8] ? 0x02 : 0) | (w.zusatzfunktionen[9] ? 0x01 : 0));
    // The eleven characters from byte 8 on fill the frame to exactly 19; an end mark of another
    // length would break Statuslaenge.
    t.replace(8, Statusende.size(), Statusende);
    return t;
}

std::optional<Statuswerte> statusLesen(std::string_view b) {
    if (b.size() != Statuslaenge || b[0] != 'C' || b.substr(8) != Statusende) return std::nullopt;
    const auto u = [&](size_t i) { return static_cast<uint8_t>(b[i]); };
    // Bits that Statustelegramm leaves at zero must be zero here too, which helps to weed out a
    // "C" that starts no frame.
    if ((u(1) & 0xF0) != 0 || (u(7) & 0xFC) != 0) return std::nullopt;
    const uint8_t z = u(2);
    if ((z & 0x10) == 0) return std::nullopt;
    Statuswerte w;
    // The state and type bits must each match one table entry exactly: 0x03 or 0xC0 matches none,
    // and the frame is refused.
    const auto zustand = std::find_if(std::begin(zustaende), std::end(zustaende),
                                      [&](const Zustandseintrag& e) { return (z & 0x0F) == e.bit; });
    const auto typ = std::find_if(std::begin(typen), std::end(typen),
                                  [&](const Typeintrag& e) { return (z & 0xE0) == e.bit; });
    if (zustand == std::end(zustaende) || typ == std::end(typen)) return std::nullopt;
    w.zustand = zustand->zustand;
    w.sensortyp = typ->typ;
    for (size_t i = 0; i < 4; ++i) w.ausgaenge[i] = (u(1) & ausgangsbits[i]) != 0;
    w.Solltemperatur = u(3);
    // The format does not tell -1.0 (00 F6) from 24.6 °C: the board reads it unsigned.
    w.Isttemperatur = (u(4) * 256 + u(5)) / 10.0;
    for (int k = 1; k <= 8; ++k) w.zusatzfunktionen[static_cast<size_t>(k - 1)] = (u(6) & (0x80 >> (k - 1))) != 0;
    w.zusatzfunktionen[8] = (u(7) & 0x02) != 0;
    w.zusatzfunktionen[9] = (u(7) & 0x01) != 0;
    return w;
}

void Statusleser::hinzufuegen(std::string_view bytes) {
    puffer_.append(bytes);
}

std::optional<Statuswerte> Statusleser::naechstes() {
    for (size_t anfang = 0;; ++anfang) {
        // A "C" can also be data: a target of 67 °C puts 0x43 into byte 3. After a refused try the
        // search therefore goes on just one byte further, not a whole frame.
        anfang = puffer_.find('C', anfang);
        if (anfang == std::string::npos) {
            // Counts the whole buffer, including each "C" already tried and refused.
            uebersprungen_ += puffer_.size();
            puffer_.clear();
            return std::nullopt;
        }
        if (puffer_.size() - anfang < Statuslaenge) {
            // Keep the possible start of a frame; what lies before it is none.
            uebersprungen_ += anfang;
            puffer_.erase(0, anfang);
            return std::nullopt;
        }
        if (auto w = statusLesen(std::string_view(puffer_).substr(anfang, Statuslaenge))) {
            uebersprungen_ += anfang;
            puffer_.erase(0, anfang + Statuslaenge);
            return w;
        }
    }
}

}  // namespace sudlino
