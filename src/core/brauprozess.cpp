/*
 * Gives each process state its text; a value outside the enum reads "Beendet".
 */
#include "core/brauprozess.h"

namespace sudlino {

const char* zustandText(Zustand z) {
    switch (z) {
        case Zustand::Laeuft: return "Laeuft";
        case Zustand::Pausiert: return "Pausiert";
        case Zustand::Beendet: break;
    }
    return "Beendet";
}

}  // namespace sudlino
