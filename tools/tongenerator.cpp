// Writes the alarm sound: two alternating tones (660 Hz, 880 Hz), half a second each,
// with soft edges so that the one-second sound loops without a click.
// 16-bit mono PCM at 22 050 Hz.  Usage: tongenerator <file.wav>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <numbers>
#include <vector>

namespace {

constexpr uint32_t Abtastrate = 22050;
constexpr double Tonlaenge = 0.5;   // s per tone
constexpr double Flanke = 0.03;     // s of rise and fall
constexpr double Lautstaerke = 0.45;

void schreibe16(std::ostream& o, uint16_t v) {
    const char b[2] = {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
    o.write(b, 2);
}
void schreibe32(std::ostream& o, uint32_t v) {
    schreibe16(o, static_cast<uint16_t>(v & 0xFFFF));
    schreibe16(o, static_cast<uint16_t>(v >> 16));
}

// A sine with a little second harmonic: clear, but not as sharp as a square wave.
void ton(std::vector<int16_t>& proben, double frequenz) {
    const auto n = static_cast<size_t>(Tonlaenge * Abtastrate);
    const auto flanke = static_cast<size_t>(Flanke * Abtastrate);
    for (size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / Abtastrate;
        double huelle = 1.0;
        const size_t rand = std::min(i, n - 1 - i);
        if (rand < flanke) huelle = 0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(rand) / flanke);
        const double w = 2 * std::numbers::pi * frequenz * t;
        const double wert = (0.85 * std::sin(w) + 0.15 * std::sin(2 * w)) * huelle * Lautstaerke;
        proben.push_back(static_cast<int16_t>(std::lround(wert * 32767)));
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "Aufruf: tongenerator <datei.wav>\n";
        return 2;
    }
    std::vector<int16_t> proben;
    ton(proben, 660.0);
    ton(proben, 880.0);

    const std::filesystem::path ziel = argv[1];
    if (ziel.has_parent_path()) std::filesystem::create_directories(ziel.parent_path());
    std::ofstream o(ziel, std::ios::binary);
    const auto daten = static_cast<uint32_t>(proben.size() * 2);
    o.write("RIFF", 4);
    schreibe32(o, 36 + daten);
    o.write("WAVEfmt ", 8);
    schreibe32(o, 16);
    schreibe16(o, 1);  // PCM
    schreibe16(o, 1);  // mono
    schreibe32(o, Abtastrate);
    schreibe32(o, Abtastrate * 2);
    schreibe16(o, 2);
    schreibe16(o, 16);
    o.write("data", 4);
    schreibe32(o, daten);
    for (int16_t p : proben) schreibe16(o, static_cast<uint16_t>(p));
    if (!o) {
        std::cerr << "Schreibfehler: " << ziel << "\n";
        return 1;
    }
    return 0;
}
