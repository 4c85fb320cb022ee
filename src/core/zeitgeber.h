#pragma once
// The timers of the main window, by the names the rest of the program uses, with
// their intervals and initial states.
#include <string_view>
#include <vector>

#include "base/schleife.h"

namespace sudlino {

struct Zeitgeber {
    explicit Zeitgeber(Schleife& s);

    Timer Timer1, Timer2, GesUpdateTimer, MessageTimer;
    Timer TimerAEin, TimerAAus;
    Timer TimerHSet, TimerHEin, TimerHAus, HendiTimer, HendiBreakTimer;
    Timer TimerKSet, TimerKEin, TimerKAus;
    Timer TimerRSet, TimerREin, TimerRAus;
    Timer Ueberwachungstimer, Timer3, ArduinoTimer, Tmr_Rcv, DigitempTimer;
    Timer USB_Update_Tmr, Batch_Update_Tmr, LogTimer, LogUpdateTimer, StartTimer, TimerTimer, TimerDlgMove;

    Timer* nachName(std::string_view name);
    const std::vector<Timer*>& alle() const { return alle_; }

private:
    std::vector<Timer*> alle_;
};

}  // namespace sudlino
