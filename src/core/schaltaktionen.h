#pragma once
// The switch actions of the four outputs. Each changes its Aktor only while that output
// is under automatic control, loads the output's status picture, calls RelaisAusgabe,
// stops its own timer and starts its partner.
#include <functional>

#include "base/anzeige.h"
#include "core/aktoren.h"
#include "core/einstellungen.h"
#include "core/zeitgeber.h"

namespace sudlino {

class Schaltaktionen {
public:
    Schaltaktionen(Aktoren& aktoren, Anzeige& anzeige, Zeitgeber& zeit, Einstellungen& einst);

    void HeizungEinschalten();
    void HeizungAusschalten();
    void KuehlungEinschalten();
    void KuehlungAusschalten();
    void RuehrwerkEinschalten();
    void RuehrwerkAusschalten();
    void AlarmEinschalten();
    void AlarmAusschalten();

    // The output's on value (Einwert): item index + 1 of its parallel-port relay choice.
    int einwert(Ausgang a) const;

    // Wired by the owner: sends all four states to every channel in use.
    std::function<void()> relaisAusgabe = [] {};
    // Wired by the owner: the alarm sound (start looping / stop).
    std::function<void(bool)> alarmton = [](bool) {};

private:
    void setze(Ausgang a, bool ein, const char* bildEin, const char* bildAus, const char* bild);

    Aktoren& aktoren_;
    Anzeige& anzeige_;
    Zeitgeber& zeit_;
    Einstellungen& einst_;
};

}  // namespace sudlino
