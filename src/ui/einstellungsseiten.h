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
#include "base/meldungen.h"
#include "base/steuerbefehle.h"
#include "core/aktoren.h"
#include "core/einstellungen.h"
#include "io/outputs/handsteuerung.h"
#include "ui/prozessansicht.h"

namespace sudlino {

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
Farbe fensterfarbe(std::optional<Fensterfarbe> wahl);

class Einstellungsseiten {
public:
    Einstellungsseiten(Einstellungen& einst, Anzeige& anzeige, Meldungen& meldungen, const Aktoren& aktoren,
                       Handsteuerung& hand, Prozessansicht& ansicht, Steuerbefehle& befehle);
    Einstellungsseiten(const Einstellungsseiten&) = delete;
    Einstellungsseiten& operator=(const Einstellungsseiten&) = delete;

    void FensterskalierungAnwenden();    // leaving Edit95, settings reading
    // The space the desktop leaves for windows (without its panels); a larger scale than
    // fits is taken down to the largest that does, the setting stays as chosen.
    void bildschirmSetzen(int breite, int hoehe);
    void FensterfarbeAnwenden();         // ComboBox54, end of a full settings reading
    void RelaisverwendungUebernehmen();  // ComboBox28, start-up
    void RastzeiteinheitAnwenden();      // ComboBox30, start-up
    void RuehrzeiteinheitAnwenden();     // ComboBox32, start-up
    void ZusatzfunktionenAnzeigen();     // CheckBox31, settings reading
    // Stage 1 … 4 (Edit83 … Edit86) after the field was left.
    void PulsstufePruefen(int stufe);
    // The settings page control changed to the page with this title (also "Zurücksetzen").
    void EinstellungsseiteGewechselt(std::string_view seite);

    void FunktionspanelOeffnen();    // BitBtn65
    void FunktionspanelSchliessen(); // BitBtn66
    void FunktionsdialogZeigen();    // BitBtn67
    // OK: the fields become entries 1 … 10 of all thirty function lists.
    void FunktionsdialogOk(const std::array<std::string, 10>& felder);
    // Abort or the close box: nothing changes.
    void FunktionsdialogSchliessen();

    Fenstergroesse fenstergroesse;
    // The factor in effect: the setting's, or the largest that fits the screen.
    double wirksameSkala() const { return wirksameSkala_; }
    Funktionsdialog funktionsdialog;

private:
    int bildschirmBreite_ = 0, bildschirmHoehe_ = 0;  // 0: not known
    double wirksameSkala_ = 1.0;
    void registrieren(Steuerbefehle& befehle);
    void ganzzahlPruefen(int zeile);
    void ausschliessen(int zeile, int andere);
    void hystereseUebernehmen(int zeile, double Arbeitskopien::*kopie);

    Einstellungen& einst_;
    Anzeige& anzeige_;
    Meldungen& meldungen_;
    const Aktoren& aktoren_;
    Handsteuerung& hand_;
    Prozessansicht& ansicht_;
};

}  // namespace sudlino
