/*
 * Ties numbered settings lines to the control, label, hint, page and position that show them, and
 * translates between a setting's stored text and the index of a choice in its list. A caller walks
 * the table or looks a row up by control name, then passes that row to the other functions, which
 * reach the value through the row's line number. Building a list, finding the current index and
 * storing a picked index are separate functions that must agree on order and on the same special
 * lines. The table is constant; the values themselves live in the Einstellungen object handed in.
 */
#include "ui/einstellungsfelder.h"

#include <algorithm>
#include <array>

#include "core/rastplan.h"
#include "io/seriell/seriellerport.h"

namespace sudlino {

namespace {
using F = Feldart;
using S = Steuer;

constexpr const char* Basis = "Basisparameter";
constexpr const char* Optik = "Optik";
constexpr const char* Ruehrwerk = "Rührwerk";
constexpr const char* Ueberwachung = "Überwachung";
constexpr const char* Experte = "Erweiterte Parameter";
constexpr const char* Usb = "USB-Relais";
constexpr const char* Lpt = "LPT-Relais";
constexpr const char* Wlan = "WLAN-Relais";
constexpr const char* Batch = "Batch-Datei";
constexpr const char* Arduino = "Arduino";
constexpr const char* Puls = "Puls / Gradient";
constexpr const char* Hysterese = "Hysterese";
constexpr const char* PidSeite = "PID";
// Used by three rows: heat-up rate, cool-down rate and boiling temperature. The text has the form
// of a control name, unlike the German page titles above, so it is not meant as wording for the
// user.
constexpr const char* Kurven = "GroupBox6";
// The groups of fields each temperature source needs.
constexpr std::string_view Textdatei = beschreibung(Temperaturmessung::Textdatei).felder;
// Taken from the description of the temperature source instead of being spelled again here, so the
// rows and the source cannot name different groups. As a constexpr view it needs text that lasts
// for the whole program.
constexpr std::string_view Digitemp = beschreibung(Temperaturmessung::Digitemp).felder;
constexpr std::string_view ArduinoSeite = beschreibung(Temperaturmessung::Arduino).felder;
constexpr const char* Fern = "Fernzugriff";

// Shared by the eight batch rows, on and off for each of four outputs.
constexpr const char* BatchHinweis = "Pfad und Datei-Name der verwendeten Batch-Datei ";
// The eight values are the single bits of one byte: 1 is bit 0, 8 is bit 3, 128 is bit 7. A choice
// is therefore a bit value and not a running number from 1 to 8.
constexpr const char* PinHinweis = "Pin zum Schalten (dezimal, 1, 2, 4, 8, 16, 32, 64, 128)";
// Serves the USB relay port and the DigiTemp port alike, so its wording has to suit both.
constexpr const char* ComHinweis = "COM-Port der USB-Hardware";
// Shown at four rows, while the pulse and pause hints below are shown at five each: the fifth band
// has no stage field of its own.
constexpr const char* StufeHinweis = "Temperaturbereich für Pulsstufe";
constexpr const char* PulsHinweis = "Pulsweite im Temperaturbereich";
constexpr const char* PauseHinweis = "Pausenweite im Temperaturbereich";
constexpr const char* AutostartHinweis = "Startet die zugeordnete Batch-Datei beim Start.";

// The rows of the WLAN page: user, password and plug kind (wide enough for "Shelly Plus").
constexpr int NutzerSpalte = 224, PasswortSpalte = 298, TypSpalte = 350;
// Relay rows of the USB and LPT pages: label, relay choice, code choice.
constexpr int RelaisText = 230, RelaisWahl = 330, CodeWahl = 386;
// Vertical positions shared by the USB, LPT and WLAN pages, always in the order heating, stirrer,
// cooling, alarm. The index ties the parts of a row together: on the USB page, Relaisreihe[2]
// places both the cooling relay choice and its code choice. Moving one value moves that output on
// all three pages. The columns are tight too: a relay choice starts at 330 and is 50 wide, ending
// at 380, just before the code choice at 386.
constexpr int Relaisreihe[] = {56, 82, 108, 134};
// Pulse bands: stage field, pulse and pause choice.
constexpr int StufeFeld = 70, PulsWahl = 130, PauseWahl = 200;
// Vertical positions of the five pulse bands. Stufe 1 to 4 use the first four, whereas pulse and
// pause choices use all five. The columns leave no overlap: the stage field runs from 70 to 110,
// the pulse choice from 130 to 185 and the pause choice from 200 to 255.
constexpr int Band[] = {126, 150, 174, 198, 222};
// Settings pages: label column and control column.
constexpr int L = 8;

const std::vector<Einstellungsfeld> tabelle = {
    {2, S::USB, F::Kaestchen, "USB-Relais-Steuerung verwenden", "", Usb, L, L, 8, 300},
    {3, S::LPT, F::Kaestchen, "LPT-Relais-Steuerung verwenden", "", Lpt, L, L, 8, 300},
    {4, S::WLAN, F::Kaestchen, "WLAN-Relais-Steuerung verwenden", "", Wlan, L, L, 8, 300},
    {5, S::BATCH, F::Kaestchen, "Batchdatei-Relais-Steuerung verwenden", "", Batch, L, L, 6, 300},
    {6, S::Arduino, F::Kaestchen, "Arduino-Relais-Steuerung verwenden", "", Arduino, L, L, 8, 300},
    {7, S::ComboBox8, F::EditierbareAuswahl, "LPT Port:", "Nummer des LPT-Ports (dezimal)", Lpt, L, 110, 36, 80},
    {8, S::ComboBox9, F::Auswahl, "Heizung Relais:", PinHinweis, Lpt, RelaisText, RelaisWahl, Relaisreihe[0], 50},
    {9, S::ComboBox10, F::Auswahl, "Rührwerk Relais:", PinHinweis, Lpt, RelaisText, RelaisWahl, Relaisreihe[1], 50},
    {10, S::ComboBox11, F::Auswahl, "Kühlung Relais:", PinHinweis, Lpt, RelaisText, RelaisWahl, Relaisreihe[2], 50, S::Label83},
    {11, S::ComboBox12, F::Auswahl, "Alarm Relais:", PinHinweis, Lpt, RelaisText, RelaisWahl, Relaisreihe[3], 50},
    {12, S::ComboBox2, F::Auswahl, "USB-Katen-Typ:", "USB-Schalthardware-Typ", Usb, L, 110, 36, 112},
    {13, S::ComboBox16, F::Auswahl, "Device-Index:",
     "Der Device-Index muss ggf. angepasst werden, wenn \r\nTemperatur- oder andere Hardware benutzt wird die\r\n"
     "den gleichen Chip benutzt wie die Denkovi-Relais-\r\nKarte.",
     Usb, L, 110, 62, 60, S::Label111},
    {14, S::ComboBox7, F::EditierbareAuswahl, "USB-COM-Port:", ComHinweis, Usb, L, 110, 88, 112, S::Label76},
    {15, S::ComboBox3, F::Auswahl, "Heizung Relais:", "", Usb, RelaisText, RelaisWahl, Relaisreihe[0], 50},
    {16, S::ComboBox4, F::Auswahl, "Rührwerk Relais:", "", Usb, RelaisText, RelaisWahl, Relaisreihe[1], 50},
    {17, S::ComboBox5, F::Auswahl, "Kühlung Relais:", "", Usb, RelaisText, RelaisWahl, Relaisreihe[2], 50, S::Label78},
    {18, S::ComboBox6, F::Auswahl, "Alarm Relais:", "", Usb, RelaisText, RelaisWahl, Relaisreihe[3], 50},
    {19, S::Edit54, F::Feld, "Heizung Ein:", BatchHinweis, Batch, L, 95, 29, 340},
    {20, S::Edit55, F::Feld, "Heizung Aus:", BatchHinweis, Batch, L, 95, 52, 340},
    {21, S::Edit56, F::Feld, "Rührwerk Ein:", BatchHinweis, Batch, L, 95, 75, 340},
    {22, S::Edit57, F::Feld, "Rührwerk Aus:", BatchHinweis, Batch, L, 95, 98, 340},
    {23, S::Edit58, F::Feld, "Kühlung Ein:", BatchHinweis, Batch, L, 95, 121, 340, S::Label69},
    {24, S::Edit59, F::Feld, "Kühlung Aus:", BatchHinweis, Batch, L, 95, 144, 340, S::Label70},
    {25, S::Edit60, F::Feld, "Alarm Ein:", BatchHinweis, Batch, L, 95, 167, 340},
    {26, S::Edit61, F::Feld, "Alarm Aus:", BatchHinweis, Batch, L, 95, 190, 340},
    {27, S::ComboBox13, F::Auswahl, "Puls- / Gradientbereich:",
     "In dem hier definierten Bereich, vor erreichen der\r\nZieltemperatur wirkt die Gradientbegrenzung und/oder "
     "\r\ndas Takten",
     Puls, L, 150, 52, 60},
    {28, S::ComboBox14, F::Auswahl, "", PulsHinweis, Puls, PulsWahl, PulsWahl, Band[0], 55},
    {29, S::ComboBox15, F::Auswahl, "", PauseHinweis, Puls, PauseWahl, PauseWahl, Band[0], 55},
    {30, S::ComboBox17, F::Auswahl, "", PulsHinweis, Puls, PulsWahl, PulsWahl, Band[1], 55},
    {31, S::ComboBox18, F::Auswahl, "", PauseHinweis, Puls, PauseWahl, PauseWahl, Band[1], 55},
    {32, S::ComboBox19, F::Auswahl, "", PulsHinweis, Puls, PulsWahl, PulsWahl, Band[2], 55},
    {33, S::ComboBox20, F::Auswahl, "", PauseHinweis, Puls, PauseWahl, PauseWahl, Band[2], 55},
    {34, S::ComboBox21, F::Auswahl, "", PulsHinweis, Puls, PulsWahl, PulsWahl, Band[3], 55},
    {35, S::ComboBox22, F::Auswahl, "", PauseHinweis, Puls, PauseWahl, PauseWahl, Band[3], 55},
    {36, S::ComboBox24, F::Auswahl, "", PulsHinweis, Puls, PulsWahl, PulsWahl, Band[4], 55},
    {37, S::ComboBox23, F::Auswahl, "", PauseHinweis, Puls, PauseWahl, PauseWahl, Band[4], 55},
    {38, S::ComboBox25, F::Auswahl, "Zulässiger Gradient:", "", Puls, L, 150, 78, 60},
    {39, S::ComboBox26, F::Auswahl, "Heizungshysterese:", "", Hysterese, L, 130, 36, 60},
    {40, S::CheckBox35, F::Kaestchen, "Batchausgabe zyklisch wiederholen", "", Batch, L, L, 214, 300},
    {41, S::Edit62, F::Feld, "Name der Temperatur-Textdatei:", "", Textdatei, 440, 620, 22, 120},
    {42, S::CheckBox38, F::Kaestchen, "Autostart bei Programmstart", AutostartHinweis, Textdatei, 250, 250, 48, 190},
    {43, S::CheckBox39, F::Kaestchen, "Autostart bei Programmstart", AutostartHinweis, Textdatei, 250, 250, 72, 190},
    {44, S::CheckBox40, F::Kaestchen, "Autostart bei Programmstart", AutostartHinweis, Textdatei, 250, 250, 96, 190},
    {45, S::ComboBox27, F::Auswahl, "Aufheizrate:",
     "Eingabefeld für die Aufheizrate die zur Berechnung \r\nder ETA verwendet wird.", Kurven, L, 110, 22, 60},
    {46, S::ComboBox28, F::Auswahl, "Relaisverwendung:", "", Basis, L, 125, 34, 230},
    {47, S::ComboBox29, F::Auswahl, "Kühlungshysterese:", "", Hysterese, L, 130, 62, 60},
    {48, S::ComboBox31, F::Auswahl, "Raststart Standard:", "", Optik, L, 135, 86, 230},
    {49, S::ComboBox30, F::Auswahl, "Rastzeiteinheit:", "Einstellung für die Einheit der Rastzeit ", Basis, L, 125,
     60, 90},
    {50, S::ComboBox32, F::Auswahl, "Rührzeiteinheit:", "Einstellung für die Einheit des\r\nRührwerk-Takts. ", Basis,
     L, 125, 86, 90},
    {51, S::ComboBox33, F::Auswahl, "Logging-Takt:", "", Basis, L, 125, 112, 90},
    {52, S::Edit83, F::Feld, "Stufe 1:", StufeHinweis, Puls, L, StufeFeld, Band[0], 40},
    {53, S::Edit84, F::Feld, "Stufe 2:", StufeHinweis, Puls, L, StufeFeld, Band[1], 40},
    {54, S::Edit85, F::Feld, "Stufe 3:", StufeHinweis, Puls, L, StufeFeld, Band[2], 40},
    {55, S::Edit86, F::Feld, "Stufe 4:", StufeHinweis, Puls, L, StufeFeld, Band[3], 40},
    {56, S::ComboBox44, F::Auswahl, "Abkühlrate:", "", Kurven, L, 110, 48, 60},
    {57, S::CheckBox32, F::Kaestchen, "Brau-Log-Datei schreiben", "", Basis, 222, 222, 60, 220},
    {58, S::CheckBox42, F::Kaestchen, "Rührwerk an Heizung koppeln", "", Ruehrwerk, L, L, 8, 330},
    {59, S::CheckBox43, F::Kaestchen, "Rührwerk durchgehend AN in Heizphasen", "", Ruehrwerk, L, L, 34, 330},
    {60, S::ComboBox45, F::Auswahl, "Einschaltverzögert:", "", Ruehrwerk, L, 135, 64, 110},
    {61, S::ComboBox1, F::Auswahl, "Ausschaltverzögert:", "", Ruehrwerk, L, 135, 90, 110},
    {62, S::ComboBox34, F::Auswahl, "Kochtemperatur:", "", Kurven, L, 110, 74, 60},
    {63, S::Edit93, F::Feld, "Temperaturkorrekturwert:", "", Experte, L, 165, 8, 60},
    {64, S::Edit94, F::Feld, "Temperaturkorrekturfaktor:", "", Experte, L, 165, 34, 60},
    {65, S::Edit95, F::Feld, "Fensterskalierung:", "", Optik, L, 135, 34, 60},
    {66, S::CheckBox31, F::Kaestchen, "Arduino Zusatzsteuerung ", "", Arduino, L, L, 34, 300},
    {77, S::ComboBox39, F::Auswahl, "Temperaturmessung:", "", Basis, L, 125, 8, 110},
    {78, S::ComboBox35, F::EditierbareAuswahl, "Sensortyp:", "", ArduinoSeite, 290, 380, 16, 130},
    {79, S::ComboBox38, F::Auswahl, "Arduino-Port:", "", ArduinoSeite, 290, 380, 44, 130},
    {80, S::ComboBox40, F::EditierbareAuswahl, "Port:", "", ArduinoSeite, 290, 380, 156, 130, S::Label141},
    {81, S::Edit96, F::Feld, "IP-OUT:",
     "Am besten die eigene Adresse des Arduino/Wemos (z. B. 192.168.178.23).\r\nBei einer Broadcast-Adresse "
     "(...255) gilt der erste Absender einer Temperatur\r\nals Arduino, bis die Verbindung neu aufgebaut wird.",
     ArduinoSeite, 290, 380, 72, 130, S::Label138},
    {82, S::ComboBox36, F::EditierbareAuswahl, "Port-OUT:",
     "VORSICHT !!!!\r\nBitte darauf achten, dass der UDP-IN-Port \r\ndes Arduino/Wemos hier der Port-OUT ist !!!",
     ArduinoSeite, 290, 380, 100, 130},
    {83, S::ComboBox37, F::EditierbareAuswahl, "Port-IN",
     "VORSICHT !!!!\r\nBitte darauf achten, dass der UDP-OUT-Port \r\ndes Arduino/Wemos hier der Port-IN ist !!!",
     ArduinoSeite, 290, 380, 128, 130},
    {84, S::CheckBox46, F::Kaestchen, "Heizung", "", Wlan, L, L, Relaisreihe[0], 88},
    {85, S::CheckBox47, F::Kaestchen, "Rührwerk", "", Wlan, L, L, Relaisreihe[1], 88},
    {86, S::CheckBox48, F::Kaestchen, "Kühlung", "", Wlan, L, L, Relaisreihe[2], 88},
    {87, S::CheckBox49, F::Kaestchen, "Alarm", "", Wlan, L, L, Relaisreihe[3], 88},
    {88, S::Edit97, F::Feld, "", "", Wlan, 100, 100, Relaisreihe[0], 120},
    {89, S::Edit98, F::Feld, "", "", Wlan, 100, 100, Relaisreihe[1], 120},
    {90, S::Edit99, F::Feld, "", "", Wlan, 100, 100, Relaisreihe[2], 120},
    {91, S::Edit100, F::Feld, "", "", Wlan, 100, 100, Relaisreihe[3], 120},
    {92, S::Edit101, F::Feld, "", "", Wlan, NutzerSpalte, NutzerSpalte, Relaisreihe[0], 62},
    {93, S::Edit102, F::Feld, "", "", Wlan, NutzerSpalte, NutzerSpalte, Relaisreihe[1], 62},
    {94, S::Edit103, F::Feld, "", "", Wlan, NutzerSpalte, NutzerSpalte, Relaisreihe[2], 62},
    {95, S::Edit104, F::Feld, "", "", Wlan, NutzerSpalte, NutzerSpalte, Relaisreihe[3], 62},
    {96, S::Edit105, F::Passwortfeld, "", "", Wlan, PasswortSpalte, PasswortSpalte, Relaisreihe[0], 48},
    {97, S::Edit106, F::Passwortfeld, "", "", Wlan, PasswortSpalte, PasswortSpalte, Relaisreihe[1], 48},
    {98, S::Edit107, F::Passwortfeld, "", "", Wlan, PasswortSpalte, PasswortSpalte, Relaisreihe[2], 48},
    {99, S::Edit108, F::Passwortfeld, "", "", Wlan, PasswortSpalte, PasswortSpalte, Relaisreihe[3], 48},
    {100, S::ComboBox42, F::EditierbareAuswahl, "COM-Port:", ComHinweis, Digitemp, L, 80, 22, 200},
    {101, S::ComboBox41, F::Auswahl, "Meß-Takt:", "", Digitemp, L, 80, 48, 140},
    {102, S::ComboBox76, F::Auswahl, "Sensor:", "", Digitemp, L, 80, 74, 100},
    {103, S::CheckBox50, F::Kaestchen, "Alte DigiTemp-Version (DS9097E-Adapter oder Selbstbau-Schaltung)", "", Digitemp,
     300, 300, 22, 440},
    {104, S::ComboBox46, F::Auswahl, "", "", Usb, CodeWahl, CodeWahl, Relaisreihe[0], 55},
    {105, S::ComboBox47, F::Auswahl, "", "", Usb, CodeWahl, CodeWahl, Relaisreihe[1], 55},
    {106, S::ComboBox48, F::Auswahl, "", "", Usb, CodeWahl, CodeWahl, Relaisreihe[2], 55},
    {107, S::ComboBox49, F::Auswahl, "", "", Usb, CodeWahl, CodeWahl, Relaisreihe[3], 55},
    {108, S::ComboBox50, F::Auswahl, "", "", Lpt, CodeWahl, CodeWahl, Relaisreihe[0], 55},
    {109, S::ComboBox51, F::Auswahl, "", "", Lpt, CodeWahl, CodeWahl, Relaisreihe[1], 55},
    {110, S::ComboBox52, F::Auswahl, "", "", Lpt, CodeWahl, CodeWahl, Relaisreihe[2], 55},
    {111, S::ComboBox53, F::Auswahl, "", "", Lpt, CodeWahl, CodeWahl, Relaisreihe[3], 55},
    {112, S::ComboBox54, F::Auswahl, "Fensterfarbe:", "", Optik, L, 135, 60, 100},
    {113, S::CheckBox1, F::Kaestchen, "Versionsprüfung beim Programmstart", "", Basis, 222, 222, 86, 220},
    {114, S::CheckBox2, F::Kaestchen, "Zum Erreichen und Halten der Kochtemperatur dauerheizen", "", Experte, L, L, 86,
     420},
    {115, S::CheckBox33, F::Kaestchen, "Sensor überwachen",
     "Sensorüberwachung:\r\nÄndert sich die Temperatur-Log-Datei zu lange nicht\r\nwird ein Alarm ausgelöst.",
     Ueberwachung, 200, 200, 8, 200},
    {116, S::CheckBox34, F::Kaestchen, "Gepulste Heizung verwenden", "", Puls, L, L, 6, 265},
    {117, S::CheckBox36, F::Kaestchen, "Gradientbegrenzte Heizung verwenden", "", Puls, L, L, 28, 265},
    {118, S::CheckBox37, F::Kaestchen, "Temperatur Hysterese verwenden", "", Hysterese, L, L, 8, 265},
    {119, S::CheckBox41, F::Kaestchen, "Heizung überwachen", "", Ueberwachung, L, L, 8, 180},
    {120, S::ComboBox55, F::Auswahl, "Heizalarm bei Überschwinger von:", "", Ueberwachung, L, 215, 60, 60},
    {121, S::ComboBox56, F::Auswahl, "Heizalarm bei Unterschwinger von:", "", Ueberwachung, L, 215, 34, 60},
    {122, S::CheckBox3, F::Kaestchen, "Hendi 2h Unterbrecher",
     "Die Heizung wird nach 100 Minuten \r\nDauerbetrieb für 5 Sekunden ausgeschaltet.", Experte, L, L, 60, 300},
    {123, S::Edit1, F::Feld, "Fenstername:", "", Optik, L, 135, 8, 150},
    {124, S::TrackBar2, F::Schieber, "Alarmpulsdauer:", "", Ueberwachung, L, 135, 86, 160},
    {125, S::TrackBar3, F::Schieber, "Alarmpausedauer:", "", Ueberwachung, L, 135, 112, 160},
    {126, S::ComboBoxSteckdose1, F::Auswahl, "", steckdosentypHinweis(), Wlan, TypSpalte, TypSpalte, Relaisreihe[0], 92},
    {127, S::ComboBoxSteckdose2, F::Auswahl, "", steckdosentypHinweis(), Wlan, TypSpalte, TypSpalte, Relaisreihe[1], 92},
    {128, S::ComboBoxSteckdose3, F::Auswahl, "", steckdosentypHinweis(), Wlan, TypSpalte, TypSpalte, Relaisreihe[2], 92},
    {129, S::ComboBoxSteckdose4, F::Auswahl, "", steckdosentypHinweis(), Wlan, TypSpalte, TypSpalte, Relaisreihe[3], 92},
    {130, S::EditSelbstabschaltung, F::Feld, "Selbstabschaltung nach:",
     "Tasmota- und Shelly-Steckdosen schalten sich so viele Sekunden\r\nnach dem letzten Befehl des Programms selbst ab\r\n"
     "(5 … 600 Sekunden; Edimax-Steckdosen können das nicht).",
     Wlan, L, 150, 172, 50},
    {131, S::EditHerzschlag, F::Feld, "Notabschaltung nach:",
     "Steht das Programm so viele Sekunden still, schaltet der Wächter\r\nalle Ausgänge aus "
     "(2 … 600 Sekunden).",
     Wlan, L, 150, 198, 50},
    // The PID heater mode, a page beside pulses and hysteresis.
    {132, S::CheckBoxPid, F::Kaestchen, "PID-Regelung statt Stufen verwenden",
     "Die Heizung wird von einem PID-Regler in einem Zeitfenster\r\ngetaktet (Puls, Gradient und Hysterese ruhen dann).",
     PidSeite, L, L, 8, 270},
    {133, S::EditPidKp, F::Feld, "Verstärkung (% je K):", "", PidSeite, L, 165, 34, 60},
    {134, S::EditPidTn, F::Feld, "Nachstellzeit (s):", "", PidSeite, L, 165, 60, 60},
    {135, S::EditPidTv, F::Feld, "Vorhaltezeit (s):", "", PidSeite, L, 165, 86, 60},
    {136, S::EditPidGewichtung, F::Feld, "Sollwertgewichtung (%):", "", PidSeite, L, 165, 112, 60},
    {137, S::EditPidFenster, F::Feld, "Schaltfenster (s):", "", PidSeite, L, 165, 138, 60},
    {138, S::EditPidMindestzeit, F::Feld, "Mindestschaltzeit (s):",
     "So lange bleibt das Relais mindestens ein oder aus\r\n(ein Schütz oder mechanisches Relais: 15 s oder mehr).",
     PidSeite, L, 165, 164, 60},
    {139, S::CheckBoxFernzugriff, F::Kaestchen, "Fernzugriff aus dem lokalen Netz",
     "Zeigt den Brauvorgang im Browser des Telefons (Adresse und Token als QR-Code).", Fern, L, L, 6, 230},
    {140, S::EditFernPort, F::Feld, "Port:", "Port des Servers (Standard 8017)", Fern, L, 90, 30, 60},
    {141, S::EditFernAdresse, F::Feld, "Adresse:",
     "Leer: alle Schnittstellen, nur Geräte des lokalen Netzes.\r\nSonst nur diese Adresse (auch eine öffentliche).", Fern,
     L, 90, 54, 130},
    {142, S::EditFernToken, F::Feld, "Token:", "Zugangsschlüssel (128 Bit, beim ersten Einschalten erzeugt, geschützt gespeichert;\r\n"
     "ein hier getippter Schlüssel wird übernommen)", Fern, L,
     90, 78, 140},
    {143, S::CheckBoxFernSteuern, F::Kaestchen, "Steuern erlauben",
     "Brauerruf beantworten, Pause, Fortsetzen, Stopp und Alarmmodus vom Telefon", Fern, L, L, 102, 230},
    {144, S::CheckBoxFernStart, F::Kaestchen, "Start erlauben", "Einen neuen Brauvorgang vom Telefon starten", Fern, L,
     L, 124, 230},
    {145, S::EditPushURL, F::Feld, "Push-Server:", "ntfy-Server, z. B. https://ntfy.sh", Fern, L, 90, 150, 140},
    {146, S::EditPushThema, F::Feld, "Push-Thema:", "Thema (Topic), das das Telefon abonniert", Fern, L, 90, 174, 140},
    {147, S::EditPushToken, F::Feld, "Push-Token:", "Zugangs-Token des Push-Servers (optional)", Fern, L, 90, 198, 140},
    // Below the phone page (the page scrolls): the home-automation broker.
    {148, S::CheckBoxMqtt, F::Kaestchen, "MQTT (Hausautomation, Home Assistant)",
     "Zustand, Ereignisse und Home-Assistant-Erkennung an einen MQTT-Broker;\r\nBefehle mit den Rechten oben.",
     Fern, L, L, 250, 300},
    {149, S::EditMqttHost, F::Feld, "Broker:", "Rechnername oder Adresse des Brokers", Fern, L, 120, 274, 160},
    {150, S::EditMqttPort, F::Feld, "Port:", "Port des Brokers (1883, mit TLS meist 8883)", Fern, L, 120, 298, 60},
    {151, S::EditMqttBenutzer, F::Feld, "Benutzer:", "Benutzername am Broker (optional)", Fern, L, 120, 322, 160},
    {152, S::EditMqttPasswort, F::Passwortfeld, "Passwort:", "Passwort am Broker (geschützt gespeichert)", Fern, L,
     120, 346, 160},
    {153, S::CheckBoxMqttTls, F::Kaestchen, "TLS verwenden", "Verschlüsselt, der Broker mit Zertifikat geprüft", Fern, L,
     L, 370, 230},
    {154, S::EditMqttCa, F::Feld, "CA-Datei:", "Leer: die Zertifizierungsstellen des Systems", Fern, L, 120, 394, 160},
    {155, S::EditMqttPraefix, F::Feld, "Themen-Präfix:", "Leer: sudlino/<Kessel-Name>", Fern, L, 120, 418, 160},
    {156, S::EditMqttThema, F::Feld, "Temperatur-Thema:",
     "Thema eines MQTT-Sensors, z. B. tele/kessel/SENSOR;\r\nleer: die Temperatur kommt nicht über MQTT", Fern, L, 120,
     442, 160},
    {157, S::EditMqttPfad, F::Feld, "JSON-Pfad:", "Bei JSON-Nachrichten der Pfad der Zahl, z. B. DS18B20.Temperature;\r\n"
     "leer: die Nachricht ist die Zahl", Fern, L, 120, 466, 160},
    {158, S::EditMqttClientId, F::Feld, "Client-ID:", "Leer: sudlino-<Kessel-Name>", Fern, L, 120, 490, 160},
};

// ComboBox31 shows the start modes in this order; the value is their number.
constexpr std::array<const char*, 3> RaststartWerte{"1", "0", "2"};

// The Arduino ports offer 1000 … 1050, 2000 … 2050, … 9000 … 9050.
std::vector<std::string> arduinoPorts() {
    std::vector<std::string> l;
    // Both bounds are inclusive, which gives 9 times 51, or 459 entries. The index of a port is (t
    // - 1) * 51 + i: 1000 has index 0, 2000 has 51, 2010 has 61 and 9050 has 458. A port such as
    // 1883 falls in a gap and is not in the list.
    for (int t = 1; t <= 9; ++t)
        for (int i = 0; i <= 50; ++i) l.push_back(std::to_string(t * 1000 + i));
    return l;
}

}  // namespace

// Hands out the table itself, not a copy, so references and pointers to its rows stay valid while
// the program runs. The vector is filled during static initialisation; an initialiser of a static
// object in another source file must not call this, because the order between files is not fixed.
const std::vector<Einstellungsfeld>& einstellungsfelder() { return tabelle; }

// Searches from the front and stops at the first match, so a control name used twice would hide
// the later row.
const Einstellungsfeld* einstellungsfeld(Steuer name) {
    const auto it = std::find_if(tabelle.begin(), tabelle.end(), [&](const auto& f) { return f.name == name; });
    // Null means that the control has no row in the table, and the caller has to check for it.
    // Otherwise the pointer leads into the constant table and must not be deleted.
    return it == tabelle.end() ? nullptr : &*it;
}

// Returns the texts in display order as a list of the caller's own. The position in it is what
// angezeigterIndex returns and waehleEintrag takes, so a new special case or a changed order here
// has to be matched in both.
std::vector<std::string> angezeigteEintraege(const Einstellungsfeld& f) {
    // ComboBox28 shows the whole use of the four relays, the value is the third one's name.
    if (f.zeile == EZ::Relais4) return angezeigteTexte(RelaisverwendungTexte);
    // The shown texts are words but the stored values are digits, paired by position with
    // RaststartWerte: Ueber belongs to "1", Unabhaengig to "0" and Unter to "2". Reordering one
    // side alone would store a different start mode from the one picked.
    if (f.zeile == EZ::RastbeginnStandard)
        return {std::string(RastTyp::Ueber), std::string(RastTyp::Unabhaengig), std::string(RastTyp::Unter)};
    // These lists are computed, so shown text and stored value are the same digits and the general
    // lookup by text works for them.
    if (f.zeile == EZ::ArduinoUDPOut || f.zeile == EZ::ArduinoUDPIn) return arduinoPorts();
    // The devices are asked for anew on each call, so a device plugged in later appears when the
    // list is next built. The length can therefore differ between two calls.
    if (f.zeile == EZ::USBPort || f.zeile == EZ::ArduinoUSBPort || f.zeile == EZ::DigitempPort) {
        // "COM1" … and the serial devices of this machine.
        auto l = einstellungszeile(f.zeile).liste;
        // Appended behind the fixed entries, so those keep their index whatever is plugged in. The
        // copy taken above is what grows, not the setting's own list. No duplicates are removed: a
        // name in both parts would appear twice, and a lookup by text finds the first. The strings
        // are moved, so vorhandene() has to return a list made for the caller.
        for (auto& g : SeriellerPort::vorhandene()) l.push_back(std::move(g));
        return l;
    }
    return einstellungszeile(f.zeile).liste;
}

// Gives the position of the stored value in the list from angezeigteEintraege, or -1 when the
// value is not among the entries. Nothing is changed in the settings.
int angezeigterIndex(const Einstellungen& einst, const Einstellungsfeld& f) {
    const std::string& wert = einst.wert(f.zeile);
    if (f.zeile == EZ::RastbeginnStandard) {
        // Compares the stored digit with each value in display order: "1" gives 0, "0" gives 1 and
        // "2" gives 2. The digit must not be used as the index directly, since the first two are
        // swapped.
        for (size_t i = 0; i < RaststartWerte.size(); ++i)
            if (wert == RaststartWerte[i]) return static_cast<int>(i);
        // An empty or unknown start mode selects nothing instead of falling back to a default.
        return -1;
    }
    // The shown texts describe all four relays while the value is one relay's name, so searching
    // the shown list for the value would not work. The index comes from the setting's own list,
    // which must therefore keep the order of RelaisverwendungTexte.
    if (f.zeile == EZ::Relais4) return einst.auswahlIndex(f.zeile);
    const auto l = angezeigteEintraege(f);
    // The comparison is exact, including case and spaces. With the port list, "2010" is found at
    // 61.
    const auto it = std::find(l.begin(), l.end(), wert);
    // In an editable choice, -1 can be an ordinary result: a port typed by hand need not be in the
    // list. The text to show then comes from feldwert.
    return it == l.end() ? -1 : static_cast<int>(it - l.begin());
}

// The reverse of angezeigterIndex: stores the value that belongs to a shown position. An index
// outside the list, such as -1 for no selection, stores an empty text and so replaces the previous
// value.
void waehleEintrag(Einstellungen& einst, const Einstellungsfeld& f, int index) {
    if (f.zeile == EZ::RastbeginnStandard) {
        // Index 0 stores "1", which angezeigterIndex turns back into 0. The bound 3 is the size of
        // RaststartWerte and has to change with it; the range test comes before the cast because a
        // negative index would become a huge size_t.
        einst.setzeWert(f.zeile, index >= 0 && index < 3 ? RaststartWerte[static_cast<size_t>(index)] : "");
        return;
    }
    // For Relais4 the index was picked from the descriptive texts, but the relay name at the same
    // position is stored. One branch names an existing list and the other makes a new one, so the
    // expression yields a temporary; binding it to a const reference keeps it alive to the end of
    // the function. For the port settings the list is built again here, so the index must refer to
    // the same set of devices as the list on display.
    const auto& liste = f.zeile == EZ::Relais4 ? einstellungszeile(f.zeile).liste : angezeigteEintraege(f);
    einst.setzeWert(f.zeile, index >= 0 && index < static_cast<int>(liste.size()) ? liste[static_cast<size_t>(index)]
                                                                                  : std::string());
}

// Returns the stored text as it is, without translating it to what a choice shows: for the start
// mode this is the digit, for the relay use the relay's name. The reference belongs to the
// settings, so copy it before changing or destroying them.
const std::string& feldwert(const Einstellungen& einst, const Einstellungsfeld& f) { return einst.wert(f.zeile); }

// Hands the text on without checking it against the field's list or a range. This suits text
// fields and typed entries of editable choices; a picked position goes through waehleEintrag,
// which turns it into the value to store.
void setzeFeldwert(Einstellungen& einst, const Einstellungsfeld& f, std::string wert) {
    einst.setzeWert(f.zeile, std::move(wert));
}

// Index 0 is always "keine Funktion"; the descriptions follow in the order of
// EZ::Funktionsbeschreibungen, so the entry at index n is the nth description.
std::vector<std::string> zusatzfunktionsliste(const Einstellungen& einst) {
    std::vector<std::string> l{"keine Funktion"};
    // An empty description is added as well, because leaving it out would shift the index of those
    // behind it. The texts are copied, so the list has to be built again after a description is
    // edited.
    for (const int zeile : EZ::Funktionsbeschreibungen) l.push_back(einst.wert(zeile));
    return l;
}

// Decides by the series recorded for the control in its catalogue entry and not by the table
// above, so the control needs no row there. A further series of such lists has to be added to the
// comparison by hand.
bool istZusatzfunktionsliste(Steuer name) {
    const Reihe r = eintrag(name).reihe;
    return r == Reihe::ZF_HA || r == Reihe::ZF_RA || r == Reihe::ZF_RE;
}

}  // namespace sudlino
