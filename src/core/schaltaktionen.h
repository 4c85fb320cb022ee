#pragma once
// The switch actions of the four outputs. Each changes its Aktor only while that output
// is under automatic control, loads the output's status picture, calls RelaisAusgabe,
// stops its own timer and starts its partner.
#include <array>
#include <functional>
#include <string>

#include "base/anzeige.h"
#include "core/aktoren.h"
#include "core/einstellungen.h"
#include "core/einstellungswert.h"
#include "core/regeltimer.h"

namespace sudlino {

class Schaltaktionen {
public:
    Schaltaktionen(Aktoren& aktoren, Anzeige& anzeige, Regeltimer& zeit, Einstellungen& einst);

    void HeizungEinschalten();   // TimerHEin
    void HeizungAusschalten();   // TimerHAus
    void KuehlungEinschalten();  // TimerKEin
    void KuehlungAusschalten();  // TimerKAus
    void RuehrwerkEinschalten(); // TimerREin
    void RuehrwerkAusschalten(); // TimerRAus
    void AlarmEinschalten();     // TimerAEin
    void AlarmAusschalten();     // TimerAAus

    // The output's on value (Einwert): item index + 1 of its parallel-port relay choice.
    // With no choice selected it is 1, so that switching on never stores "off".
    int einwert(Ausgang a) const;

    // Name of the third output ("Kühlung" or "Pumpe") and its status pictures.
    std::string relais4Name() const;
    std::string relais4Bild(bool ein) const;

    // Wired by the owner: sends all four states to every channel in use.
    std::function<void()> relaisAusgabe = [] {};
    // Wired by the owner: the alarm sound (start looping / stop).
    std::function<void(bool)> alarmton = [](bool) {};

private:
    // Sets the output's state and picture unless it is under manual control.
    void setze(Ausgang a, bool ein, const std::string& bild);

    Aktoren& aktoren_;
    Anzeige& anzeige_;
    Regeltimer& zeit_;
    Einstellungen& einst_;
    Einstellungswert<std::array<int, 4>> einwerte_;
};

}  // namespace sudlino
