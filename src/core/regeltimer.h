#pragma once
// The timers of the control loops: per output a once-a-second regulator (…Set) that
// chooses the intervals of an alternating on/off pair, whose interval pair is the output's
// mode; the alarm's pulse pair; the induction-plate break.
#include "base/schleife.h"

namespace sudlino {

struct Regeltimer {
    explicit Regeltimer(Schleife& s)
        : TimerHSet(s, "TimerHSet", 1000, false),
          TimerHEin(s, "TimerHEin", 100, false),
          TimerHAus(s, "TimerHAus", 1000, false),
          // Its 100-minute count begins with the first switching-on of the heater.
          HendiTimer(s, "HendiTimer", 6000000, false),
          HendiBreakTimer(s, "HendiBreakTimer", 5000, false),
          TimerKSet(s, "TimerKSet", 1000, false),
          TimerKEin(s, "TimerKEin", 100, false),
          TimerKAus(s, "TimerKAus", 1000, false),
          TimerRSet(s, "TimerRSet", 1000, false),
          TimerREin(s, "TimerREin", 1000, false),
          TimerRAus(s, "TimerRAus", 1000, false),
          TimerAEin(s, "TimerAEin", 4000, false),
          TimerAAus(s, "TimerAAus", 1000, false) {}

    Timer TimerHSet, TimerHEin, TimerHAus, HendiTimer, HendiBreakTimer;
    Timer TimerKSet, TimerKEin, TimerKAus;
    Timer TimerRSet, TimerREin, TimerRAus;
    Timer TimerAEin, TimerAAus;
};

}  // namespace sudlino
