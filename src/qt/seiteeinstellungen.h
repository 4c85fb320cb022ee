#pragma once
// The page "Einstellungen" and the settings fields of the page "Arduino": every
// control of the settings with its label and hint, objectName = control name, bound
// both ways to the Einstellungen through the table of the settings fields.
#include <QHash>
#include <QList>
#include <QString>
#include <array>
#include <cstdint>

#include "base/anzeige.h"

class QComboBox;
class QWidget;

namespace sudlino {

class Sudlino;

void baueEinstellungsseite(QWidget* seite, Sudlino& logik);
void baueArduinoseite(QWidget* seite, Sudlino& logik);

// Brings every settings control below `wurzel` to the values of the model and to the
// registry's state (visible, enabled, caption, hint), and gives the add-on function
// lists ZF_HA1 … ZF_RE10 below it the current function names (their choices stay).
void gleicheEinstellungenAb(QWidget* wurzel, const Sudlino& logik);

// The same with the widgets found once: the window syncs after every loop event, and
// its pages never gain or lose a control after they are built.
struct Einstellungswidgets {
    std::array<QWidget*, Steueranzahl> eigene{};  // the settings controls
    QList<QComboBox*> funktionslisten;            // ZF_HA1 … ZF_RE10
    uint64_t wertestand = UINT64_MAX;             // the count of changes of the settings last shown
};
Einstellungswidgets sammleEinstellungswidgets(QWidget* wurzel);
void gleicheEinstellungenAb(Einstellungswidgets& widgets, const Sudlino& logik);
// Only the values, and only when the settings changed since they were last shown.
void einstellungswerteAbgleichen(Einstellungswidgets& widgets, const Sudlino& logik);
// A change of the registry that concerns a settings control; false when it is none.
bool einstellungszustandAnwenden(const Einstellungswidgets& widgets, Steuer name, const Steuerzustand& z);

}  // namespace sudlino
