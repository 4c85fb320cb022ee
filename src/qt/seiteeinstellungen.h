#pragma once
// The page "Einstellungen" and the settings fields of the page "Arduino": every
// control of the settings with its label and hint, objectName = control name, bound
// both ways to the Einstellungen through the table of the settings fields.
#include <QHash>
#include <QList>
#include <QString>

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
    QHash<QString, QWidget*> eigene;   // the settings controls, by name
    QList<QComboBox*> funktionslisten; // ZF_HA1 … ZF_RE10
};
Einstellungswidgets sammleEinstellungswidgets(QWidget* wurzel);
void gleicheEinstellungenAb(const Einstellungswidgets& widgets, const Sudlino& logik);

}  // namespace sudlino
