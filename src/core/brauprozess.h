#pragma once
// The state of the automatic process and the values it shares with the control loops.
#include <cstdint>

namespace sudlino {

enum class Zustand { Beendet, Laeuft, Pausiert };

const char* zustandText(Zustand z);

struct Brauprozess {
    Zustand zustand = Zustand::Beendet;
    int AktuelleRast = 0;
    uint32_t Raststartzeit = 0;
    uint32_t Pausenbeginn = 0;
    bool Rastende = false;
    bool NullrastVorhanden = false;
    bool Brauerrufoffen = false;
    int Heizungszwang = 0;  // 0 automatic, 1 forced off, 2 forced on
    int Startzeittemperatur = 0;
    bool Fernstopp = false;
    // A resumed rest whose phase has to begin again keeps the time it had already run:
    // rest number (0: none) and milliseconds.
    int Guthabenrast = 0;
    uint32_t Guthaben = 0;
    // After a resume at start-up: no start condition counts before the first reading (the
    // start-up's placeholder temperature is none).
    bool MessungAbwarten = false;
    // Which of TimerKEin, TimerKAus, TimerKSet, TimerHEin, TimerHAus, TimerHSet ran at the pause.
    bool gemerkt[6] = {false, false, false, false, false, false};
};

// Temperatures and derived values published once a second.
struct Messwerte {
    double Isttemperatur = 21.0;
    bool Messwertgueltig = true;  // the last tick gave a reading (else Isttemperatur is older)
    double Gradient = 0.0;
    double Solltemperatur = 0.0;
    int PulsEin = 5;   // Pulsstufe: pulse width in s
    int PulsAus = 5;   // Pulsstufe: pause width in s
};

}  // namespace sudlino
