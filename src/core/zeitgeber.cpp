/*
 * Builds the timers on one Schleife, each with its name, its interval in milliseconds and whether
 * it runs from the start. MessageTimer, Ueberwachungstimer and ArduinoTimer do; the others wait to
 * be started. No handlers are set here. The constructor also gathers pointers to the timers in
 * alle_, which serves both the search by name and alle().
 */
#include "core/zeitgeber.h"

namespace sudlino {

// HendiTimer starts stopped: its 100-minute count begins with the first switching-on
// of the heater, not with the program.
Zeitgeber::Zeitgeber(Schleife& s)
    : Timer1(s, "Timer1", 1000, false),
      Timer2(s, "Timer2", 1000, false),
      GesUpdateTimer(s, "GesUpdateTimer", 1000, false),
      MessageTimer(s, "MessageTimer", 1000, true),
      TimerAEin(s, "TimerAEin", 4000, false),
      TimerAAus(s, "TimerAAus", 1000, false),
      TimerHSet(s, "TimerHSet", 1000, false),
      TimerHEin(s, "TimerHEin", 100, false),
      TimerHAus(s, "TimerHAus", 1000, false),
      HendiTimer(s, "HendiTimer", 6000000, false),
      HendiBreakTimer(s, "HendiBreakTimer", 5000, false),
      TimerKSet(s, "TimerKSet", 1000, false),
      TimerKEin(s, "TimerKEin", 100, false),
      TimerKAus(s, "TimerKAus", 1000, false),
      TimerRSet(s, "TimerRSet", 1000, false),
      TimerREin(s, "TimerREin", 1000, false),
      TimerRAus(s, "TimerRAus", 1000, false),
      Ueberwachungstimer(s, "Ueberwachungstimer", 60000, true),
      Timer3(s, "Timer3", 10000, false),
      ArduinoTimer(s, "ArduinoTimer", 500, true),
      Tmr_Rcv(s, "Tmr_Rcv", 1000, false),
      DigitempTimer(s, "DigitempTimer", 5000, false),
      USB_Update_Tmr(s, "USB_Update_Tmr", 5000, false),
      Batch_Update_Tmr(s, "Batch_Update_Tmr", 5000, false),
      LogTimer(s, "LogTimer", 5000, false),
      LogUpdateTimer(s, "LogUpdateTimer", 30000, false),
      StartTimer(s, "StartTimer", 500, false),
      TimerTimer(s, "TimerTimer", 1000, false),
      TimerDlgMove(s, "TimerDlgMove", 50, false) {
    // Kept by hand: a new timer member needs an entry here too, or nachName and alle() miss it.
    // The pointers lead into this very object, so they are valid only as long as it lives and
    // stays in place.
    alle_ = {&Timer1,     &Timer2,          &GesUpdateTimer, &MessageTimer,       &TimerAEin,     &TimerAAus,
             &TimerHSet,  &TimerHEin,       &TimerHAus,      &HendiTimer,         &HendiBreakTimer, &TimerKSet,
             &TimerKEin,  &TimerKAus,       &TimerRSet,      &TimerREin,          &TimerRAus,     &Ueberwachungstimer,
             &Timer3,     &ArduinoTimer,    &Tmr_Rcv,        &DigitempTimer,      &USB_Update_Tmr, &Batch_Update_Tmr,
             &LogTimer,   &LogUpdateTimer,  &StartTimer,     &TimerTimer,         &TimerDlgMove};
}

// Compares the names given in the constructor one after the other. An unknown name gives nullptr,
// which the caller has to check; a timer found still belongs to this object.
Timer* Zeitgeber::nachName(std::string_view name) {
    for (Timer* t : alle_)
        if (t->name() == name) return t;
    return nullptr;
}

}  // namespace sudlino
