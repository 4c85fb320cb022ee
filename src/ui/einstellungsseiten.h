#pragma once
// What the settings pages do at once when a value changes: window scale, colour and
// title, the name of the third output, unit labels, hystereses, exclusive stirrer
// options, the pulse-stage check, the expert-page notice, the add-on function panel
// and the dialog "Funktionsbezeichnungen".
#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "base/anzeige.h"

namespace sudlino {

class Sudlino;

// The main window's outer size and the last factor its contents were scaled by
// (relative to the size before). The window follows it when told.
struct Fenstergroesse {
    static constexpr int Breite = 985, Hoehe = 663;
    int breite = Breite, hoehe = Hoehe;
    double inhaltsfaktor = 1.0;
    std::function<void()> geaendert = [] {};
};

// The dialog "Funktionsbezeichnungen": exists from program start, only shown and hidden.
struct Funktionsdialog {
    static constexpr int Breite = 500, Hoehe = 250;
    bool sichtbar = false;
    int links = 0, oben = 0, breite = Breite, hoehe = Hoehe;
    double inhaltsfaktor = 1.0;
    std::array<std::string, 10> felder;  // Edit1 … Edit10 of the dialog
    std::function<void()> geaendert = [] {};
};

// The background of the main window for an entry of ComboBox54; no entry counts as "grau".
Farbe fensterfarbe(std::string_view eintrag);

void FensterskalierungAnwenden(Sudlino& s);  // leaving Edit95, settings reading
void FensterfarbeAnwenden(Sudlino& s);       // ComboBox54, end of settings reading
void RelaisverwendungUebernehmen(Sudlino& s);  // ComboBox28, start-up
void RastzeiteinheitAnwenden(Sudlino& s);    // ComboBox30, start-up
void RuehrzeiteinheitAnwenden(Sudlino& s);   // ComboBox32, start-up
void ZusatzfunktionenAnzeigen(Sudlino& s);   // CheckBox31, settings reading
// Stage 1 … 4 (Edit83 … Edit86) after the field was left.
void PulsstufePruefen(Sudlino& s, int stufe);
// The settings page control changed to the page with this title (also "Zurücksetzen").
void EinstellungsseiteGewechselt(Sudlino& s, std::string_view seite);

void FunktionspanelOeffnen(Sudlino& s);    // BitBtn65
void FunktionspanelSchliessen(Sudlino& s);  // BitBtn66
void FunktionsdialogZeigen(Sudlino& s);    // BitBtn67
// OK: the fields become entries 1 … 10 of all thirty function lists.
void FunktionsdialogOk(Sudlino& s, const std::array<std::string, 10>& felder);
// Abort or the close box: nothing changes.
void FunktionsdialogSchliessen(Sudlino& s);

// Dispatch by control name; false when the name is none of these pages' own.
bool einstellungGeaendert(Sudlino& s, Steuer name);
bool einstellungsfeldVerlassen(Sudlino& s, Steuer name);
bool einstellungsklick(Sudlino& s, Steuer name);

}  // namespace sudlino
