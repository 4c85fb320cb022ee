#include "ui/einstellungsfelder.h"

#include <algorithm>
#include <array>

#include "core/rastplan.h"

namespace sudlino {

namespace {
using F = Feldart;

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
constexpr const char* Kurven = "GroupBox6";
constexpr const char* Textdatei = "GroupBox5";
constexpr const char* Digitemp = "GroupBox9";
constexpr const char* ArduinoSeite = "TabSheet8";

constexpr const char* BatchHinweis = "Pfad und Datei-Name der verwendeten Batch-Datei ";
constexpr const char* PinHinweis = "Pin zum Schalten (dezimal, 1, 2, 4, 8, 16, 32, 64, 128)";
constexpr const char* ComHinweis = "COM-Port der USB-Hardware";
constexpr const char* StufeHinweis = "Temperaturbereich für Pulsstufe";
constexpr const char* PulsHinweis = "Pulsweite im Temperaturbereich";
constexpr const char* PauseHinweis = "Pausenweite im Temperaturbereich";
constexpr const char* AutostartHinweis = "Startet die zugeordnete Batch-Datei beim Start.";

// Relay rows of the USB and LPT pages: label, relay choice, code choice.
constexpr int RelaisText = 230, RelaisWahl = 330, CodeWahl = 386;
constexpr int Reihe[] = {56, 82, 108, 134};
// Pulse bands: stage field, pulse and pause choice.
constexpr int StufeFeld = 70, PulsWahl = 130, PauseWahl = 200;
constexpr int Band[] = {126, 150, 174, 198, 222};
// Settings pages: label column and control column.
constexpr int L = 8;

const std::vector<Einstellungsfeld> tabelle = {
    {2, "USB", F::Kaestchen, "USB-Relais-Steuerung verwenden", "", Usb, L, L, 8, 300},
    {3, "LPT", F::Kaestchen, "LPT-Relais-Steuerung verwenden", "", Lpt, L, L, 8, 300},
    {4, "WLAN", F::Kaestchen, "WLAN-Relais-Steuerung verwenden", "", Wlan, L, L, 8, 300},
    {5, "BATCH", F::Kaestchen, "Batchdatei-Relais-Steuerung verwenden", "", Batch, L, L, 6, 300},
    {6, "Arduino", F::Kaestchen, "Arduino-Relais-Steuerung verwenden", "", Arduino, L, L, 8, 300},
    {7, "ComboBox8", F::EditierbareAuswahl, "LPT Port:", "Nummer des LPT-Ports (dezimal)", Lpt, L, 110, 36, 80},
    {8, "ComboBox9", F::Auswahl, "Heizung Relais:", PinHinweis, Lpt, RelaisText, RelaisWahl, Reihe[0], 50},
    {9, "ComboBox10", F::Auswahl, "Rührwerk Relais:", PinHinweis, Lpt, RelaisText, RelaisWahl, Reihe[1], 50},
    {10, "ComboBox11", F::Auswahl, "Kühlung Relais:", PinHinweis, Lpt, RelaisText, RelaisWahl, Reihe[2], 50, "Label83"},
    {11, "ComboBox12", F::Auswahl, "Alarm Relais:", PinHinweis, Lpt, RelaisText, RelaisWahl, Reihe[3], 50},
    {12, "ComboBox2", F::Auswahl, "USB-Katen-Typ:", "USB-Schalthardware-Typ", Usb, L, 110, 36, 112},
    {13, "ComboBox16", F::Auswahl, "Device-Index:",
     "Der Device-Index muss ggf. angepasst werden, wenn \r\nTemperatur- oder andere Hardware benutzt wird die\r\n"
     "den gleichen Chip benutzt wie die Denkovi-Relais-\r\nKarte.",
     Usb, L, 110, 62, 60},
    {14, "ComboBox7", F::Auswahl, "USB-COM-Port:", ComHinweis, Usb, L, 110, 88, 80},
    {15, "ComboBox3", F::Auswahl, "Heizung Relais:", "", Usb, RelaisText, RelaisWahl, Reihe[0], 50},
    {16, "ComboBox4", F::Auswahl, "Rührwerk Relais:", "", Usb, RelaisText, RelaisWahl, Reihe[1], 50},
    {17, "ComboBox5", F::Auswahl, "Kühlung Relais:", "", Usb, RelaisText, RelaisWahl, Reihe[2], 50, "Label78"},
    {18, "ComboBox6", F::Auswahl, "Alarm Relais:", "", Usb, RelaisText, RelaisWahl, Reihe[3], 50},
    {19, "Edit54", F::Feld, "Heizung Ein:", BatchHinweis, Batch, L, 95, 29, 340},
    {20, "Edit55", F::Feld, "Heizung Aus:", BatchHinweis, Batch, L, 95, 52, 340},
    {21, "Edit56", F::Feld, "Rührwerk Ein:", BatchHinweis, Batch, L, 95, 75, 340},
    {22, "Edit57", F::Feld, "Rührwerk Aus:", BatchHinweis, Batch, L, 95, 98, 340},
    {23, "Edit58", F::Feld, "Kühlung Ein:", BatchHinweis, Batch, L, 95, 121, 340, "Label69"},
    {24, "Edit59", F::Feld, "Kühlung Aus:", BatchHinweis, Batch, L, 95, 144, 340, "Label70"},
    {25, "Edit60", F::Feld, "Alarm Ein:", BatchHinweis, Batch, L, 95, 167, 340},
    {26, "Edit61", F::Feld, "Alarm Aus:", BatchHinweis, Batch, L, 95, 190, 340},
    {27, "ComboBox13", F::Auswahl, "Puls- / Gradientbereich:",
     "In dem hier definierten Bereich, vor erreichen der\r\nZieltemperatur wirkt die Gradientbegrenzung und/oder "
     "\r\ndas Takten",
     Puls, L, 150, 52, 60},
    {28, "ComboBox14", F::Auswahl, "", PulsHinweis, Puls, PulsWahl, PulsWahl, Band[0], 55},
    {29, "ComboBox15", F::Auswahl, "", PauseHinweis, Puls, PauseWahl, PauseWahl, Band[0], 55},
    {30, "ComboBox17", F::Auswahl, "", PulsHinweis, Puls, PulsWahl, PulsWahl, Band[1], 55},
    {31, "ComboBox18", F::Auswahl, "", PauseHinweis, Puls, PauseWahl, PauseWahl, Band[1], 55},
    {32, "ComboBox19", F::Auswahl, "", PulsHinweis, Puls, PulsWahl, PulsWahl, Band[2], 55},
    {33, "ComboBox20", F::Auswahl, "", PauseHinweis, Puls, PauseWahl, PauseWahl, Band[2], 55},
    {34, "ComboBox21", F::Auswahl, "", PulsHinweis, Puls, PulsWahl, PulsWahl, Band[3], 55},
    {35, "ComboBox22", F::Auswahl, "", PauseHinweis, Puls, PauseWahl, PauseWahl, Band[3], 55},
    {36, "ComboBox24", F::Auswahl, "", PulsHinweis, Puls, PulsWahl, PulsWahl, Band[4], 55},
    {37, "ComboBox23", F::Auswahl, "", PauseHinweis, Puls, PauseWahl, PauseWahl, Band[4], 55},
    {38, "ComboBox25", F::Auswahl, "Zulässiger Gradient:", "", Puls, L, 150, 78, 60},
    {39, "ComboBox26", F::Auswahl, "Heizungshysterese:", "", Hysterese, L, 130, 36, 60},
    {40, "CheckBox35", F::Kaestchen, "Batchausgabe zyklisch wiederholen", "", Batch, L, L, 214, 300},
    {41, "Edit62", F::Feld, "Name der Temperatur-Textdatei:", "", Textdatei, 440, 620, 22, 120},
    {42, "CheckBox38", F::Kaestchen, "Autostart bei Programmstart", AutostartHinweis, Textdatei, 250, 250, 48, 190},
    {43, "CheckBox39", F::Kaestchen, "Autostart bei Programmstart", AutostartHinweis, Textdatei, 250, 250, 72, 190},
    {44, "CheckBox40", F::Kaestchen, "Autostart bei Programmstart", AutostartHinweis, Textdatei, 250, 250, 96, 190},
    {45, "ComboBox27", F::Auswahl, "Aufheizrate:",
     "Eingabefeld für die Aufheizrate die zur Berechnung \r\nder ETA verwendet wird.", Kurven, L, 110, 22, 60},
    {46, "ComboBox28", F::Auswahl, "Relaisverwendung:", "", Basis, L, 125, 34, 230},
    {47, "ComboBox29", F::Auswahl, "Kühlungshysterese:", "", Hysterese, L, 130, 62, 60},
    {48, "ComboBox31", F::Auswahl, "Raststart Standard:", "", Optik, L, 135, 86, 230},
    {49, "ComboBox30", F::Auswahl, "Rastzeiteinheit:", "Einstellung für die Einheit der Rastzeit ", Basis, L, 125,
     60, 90},
    {50, "ComboBox32", F::Auswahl, "Rührzeiteinheit:", "Einstellung für die Einheit des\r\nRührwerk-Takts. ", Basis,
     L, 125, 86, 90},
    {51, "ComboBox33", F::Auswahl, "Logging-Takt:", "", Basis, L, 125, 112, 90},
    {52, "Edit83", F::Feld, "Stufe 1:", StufeHinweis, Puls, L, StufeFeld, Band[0], 40},
    {53, "Edit84", F::Feld, "Stufe 2:", StufeHinweis, Puls, L, StufeFeld, Band[1], 40},
    {54, "Edit85", F::Feld, "Stufe 3:", StufeHinweis, Puls, L, StufeFeld, Band[2], 40},
    {55, "Edit86", F::Feld, "Stufe 4:", StufeHinweis, Puls, L, StufeFeld, Band[3], 40},
    {56, "ComboBox44", F::Auswahl, "Abkühlrate:", "", Kurven, L, 110, 48, 60},
    {57, "CheckBox32", F::Kaestchen, "Brau-Log-Datei schreiben", "", Basis, 222, 222, 60, 220},
    {58, "CheckBox42", F::Kaestchen, "Rührwerk an Heizung koppeln", "", Ruehrwerk, L, L, 8, 330},
    {59, "CheckBox43", F::Kaestchen, "Rührwerk durchgehend AN in Heizphasen", "", Ruehrwerk, L, L, 34, 330},
    {60, "ComboBox45", F::Auswahl, "Einschaltverzögert:", "", Ruehrwerk, L, 135, 64, 110},
    {61, "ComboBox1", F::Auswahl, "Ausschaltverzögert:", "", Ruehrwerk, L, 135, 90, 110},
    {62, "ComboBox34", F::Auswahl, "Kochtemperatur:", "", Kurven, L, 110, 74, 60},
    {63, "Edit93", F::Feld, "Temperaturkorrekturwert:", "", Experte, L, 165, 8, 60},
    {64, "Edit94", F::Feld, "Temperaturkorrekturfaktor:", "", Experte, L, 165, 34, 60},
    {65, "Edit95", F::Feld, "Fensterskalierung:", "", Optik, L, 135, 34, 60},
    {66, "CheckBox31", F::Kaestchen, "Arduino Zusatzsteuerung ", "", Arduino, L, L, 34, 300},
    {77, "ComboBox39", F::Auswahl, "Temperaturmessung:", "", Basis, L, 125, 8, 110},
    {78, "ComboBox35", F::EditierbareAuswahl, "Sensortyp:", "", ArduinoSeite, 290, 380, 16, 130},
    {79, "ComboBox38", F::Auswahl, "Arduino-Port:", "", ArduinoSeite, 290, 380, 44, 130},
    {80, "ComboBox40", F::EditierbareAuswahl, "Port:", "", ArduinoSeite, 290, 380, 156, 130, "Label141"},
    {81, "Edit96", F::Feld, "IP-OUT:", "", ArduinoSeite, 290, 380, 72, 130, "Label138"},
    {82, "ComboBox36", F::EditierbareAuswahl, "Port-OUT:",
     "VORSICHT !!!!\r\nBitte darauf achten, dass der UDP-IN-Port \r\ndes Arduino/Wemos hier der Port-OUT ist !!!",
     ArduinoSeite, 290, 380, 100, 130},
    {83, "ComboBox37", F::EditierbareAuswahl, "Port-IN",
     "VORSICHT !!!!\r\nBitte darauf achten, dass der UDP-OUT-Port \r\ndes Arduino/Wemos hier der Port-IN ist !!!",
     ArduinoSeite, 290, 380, 128, 130},
    {84, "CheckBox46", F::Kaestchen, "Heizung", "", Wlan, L, L, Reihe[0], 88},
    {85, "CheckBox47", F::Kaestchen, "Rührwerk", "", Wlan, L, L, Reihe[1], 88},
    {86, "CheckBox48", F::Kaestchen, "Kühlung", "", Wlan, L, L, Reihe[2], 88},
    {87, "CheckBox49", F::Kaestchen, "Alarm", "", Wlan, L, L, Reihe[3], 88},
    {88, "Edit97", F::Feld, "", "", Wlan, 100, 100, Reihe[0], 120},
    {89, "Edit98", F::Feld, "", "", Wlan, 100, 100, Reihe[1], 120},
    {90, "Edit99", F::Feld, "", "", Wlan, 100, 100, Reihe[2], 120},
    {91, "Edit100", F::Feld, "", "", Wlan, 100, 100, Reihe[3], 120},
    {92, "Edit101", F::Feld, "", "", Wlan, 228, 228, Reihe[0], 100},
    {93, "Edit102", F::Feld, "", "", Wlan, 228, 228, Reihe[1], 100},
    {94, "Edit103", F::Feld, "", "", Wlan, 228, 228, Reihe[2], 100},
    {95, "Edit104", F::Feld, "", "", Wlan, 228, 228, Reihe[3], 100},
    {96, "Edit105", F::Passwortfeld, "", "", Wlan, 336, 336, Reihe[0], 100},
    {97, "Edit106", F::Passwortfeld, "", "", Wlan, 336, 336, Reihe[1], 100},
    {98, "Edit107", F::Passwortfeld, "", "", Wlan, 336, 336, Reihe[2], 100},
    {99, "Edit108", F::Passwortfeld, "", "", Wlan, 336, 336, Reihe[3], 100},
    {100, "ComboBox42", F::Auswahl, "COM-Port:", ComHinweis, Digitemp, L, 80, 22, 90},
    {101, "ComboBox41", F::Auswahl, "Meß-Takt:", "", Digitemp, L, 80, 48, 140},
    {102, "ComboBox76", F::Auswahl, "Sensor:", "", Digitemp, L, 80, 74, 100},
    {103, "CheckBox50", F::Kaestchen, "Alte DigiTemp-Version (DS9097E-Adapter oder Selbstbau-Schaltung)", "", Digitemp,
     300, 300, 22, 440},
    {104, "ComboBox46", F::Auswahl, "", "", Usb, CodeWahl, CodeWahl, Reihe[0], 55},
    {105, "ComboBox47", F::Auswahl, "", "", Usb, CodeWahl, CodeWahl, Reihe[1], 55},
    {106, "ComboBox48", F::Auswahl, "", "", Usb, CodeWahl, CodeWahl, Reihe[2], 55},
    {107, "ComboBox49", F::Auswahl, "", "", Usb, CodeWahl, CodeWahl, Reihe[3], 55},
    {108, "ComboBox50", F::Auswahl, "", "", Lpt, CodeWahl, CodeWahl, Reihe[0], 55},
    {109, "ComboBox51", F::Auswahl, "", "", Lpt, CodeWahl, CodeWahl, Reihe[1], 55},
    {110, "ComboBox52", F::Auswahl, "", "", Lpt, CodeWahl, CodeWahl, Reihe[2], 55},
    {111, "ComboBox53", F::Auswahl, "", "", Lpt, CodeWahl, CodeWahl, Reihe[3], 55},
    {112, "ComboBox54", F::Auswahl, "Fensterfarbe:", "", Optik, L, 135, 60, 100},
    {113, "CheckBox1", F::Kaestchen, "Versionsprüfung beim Programmstart", "", Basis, 222, 222, 86, 220},
    {114, "CheckBox2", F::Kaestchen, "Zum Erreichen und Halten der Kochtemperatur dauerheizen", "", Experte, L, L, 86,
     420},
    {115, "CheckBox33", F::Kaestchen, "Sensor überwachen",
     "Sensorüberwachung:\r\nÄndert sich die Temperatur-Log-Datei zu lange nicht\r\nwird ein Alarm ausgelöst.",
     Ueberwachung, 200, 200, 8, 200},
    {116, "CheckBox34", F::Kaestchen, "Gepulste Heizung verwenden", "", Puls, L, L, 6, 265},
    {117, "CheckBox36", F::Kaestchen, "Gradientbegrenzte Heizung verwenden", "", Puls, L, L, 28, 265},
    {118, "CheckBox37", F::Kaestchen, "Temperatur Hysterese verwenden", "", Hysterese, L, L, 8, 265},
    {119, "CheckBox41", F::Kaestchen, "Heizung überwachen", "", Ueberwachung, L, L, 8, 180},
    {120, "ComboBox55", F::Auswahl, "Heizalarm bei Überschwinger von:", "", Ueberwachung, L, 215, 60, 60},
    {121, "ComboBox56", F::Auswahl, "Heizalarm bei Unterschwinger von:", "", Ueberwachung, L, 215, 34, 60},
    {122, "CheckBox3", F::Kaestchen, "Hendi 2h Unterbrecher",
     "Die Heizung wird nach 100 Minuten \r\nDauerbetrieb für 5 Sekunden ausgeschaltet.", Experte, L, L, 60, 300},
    {123, "Edit1", F::Feld, "Fenstername:", "", Optik, L, 135, 8, 150},
    {124, "TrackBar2", F::Schieber, "Alarmpulsdauer:", "", Ueberwachung, L, 135, 86, 160},
    {125, "TrackBar3", F::Schieber, "Alarmpausedauer:", "", Ueberwachung, L, 135, 112, 160},
};

// ComboBox28 shows the whole use of the four relays, the value is the third one's name.
std::string relaisverwendungText(const std::string& name) { return "Heizung, Rührwerk, " + name + ", Alarm"; }

// ComboBox31 shows the start modes in this order; the value is their number.
constexpr std::array<const char*, 3> RaststartWerte{"1", "0", "2"};

// The Arduino ports offer 1000 … 1050, 2000 … 2050, … 9000 … 9050.
std::vector<std::string> arduinoPorts() {
    std::vector<std::string> l;
    for (int t = 1; t <= 9; ++t)
        for (int i = 0; i <= 50; ++i) l.push_back(std::to_string(t * 1000 + i));
    return l;
}

const std::array<std::string_view, 3> ZusatzStaemme{"ZF_HA", "ZF_RA", "ZF_RE"};

}  // namespace

const std::vector<Einstellungsfeld>& einstellungsfelder() { return tabelle; }

const Einstellungsfeld* einstellungsfeld(std::string_view name) {
    const auto it = std::find_if(tabelle.begin(), tabelle.end(), [&](const auto& f) { return f.name == name; });
    return it == tabelle.end() ? nullptr : &*it;
}

std::vector<std::string> angezeigteEintraege(const Einstellungsfeld& f) {
    if (f.zeile == EZ::Relais4) {
        std::vector<std::string> l;
        for (const auto& n : einstellungszeile(f.zeile).liste) l.push_back(relaisverwendungText(n));
        return l;
    }
    if (f.zeile == EZ::RastbeginnStandard)
        return {std::string(RastTyp::Ueber), std::string(RastTyp::Unabhaengig), std::string(RastTyp::Unter)};
    if (f.zeile == EZ::ArduinoUDPOut || f.zeile == EZ::ArduinoUDPIn) return arduinoPorts();
    return einstellungszeile(f.zeile).liste;
}

int angezeigterIndex(const Einstellungen& einst, const Einstellungsfeld& f) {
    const std::string& wert = einst.wert(f.zeile);
    if (f.zeile == EZ::RastbeginnStandard) {
        for (size_t i = 0; i < RaststartWerte.size(); ++i)
            if (wert == RaststartWerte[i]) return static_cast<int>(i);
        return -1;
    }
    const auto l = angezeigteEintraege(f);
    const std::string gesucht = f.zeile == EZ::Relais4 ? relaisverwendungText(wert) : wert;
    const auto it = std::find(l.begin(), l.end(), gesucht);
    return it == l.end() ? -1 : static_cast<int>(it - l.begin());
}

void waehleEintrag(Einstellungen& einst, const Einstellungsfeld& f, int index) {
    if (f.zeile == EZ::RastbeginnStandard) {
        einst.setzeWert(f.zeile, index >= 0 && index < 3 ? RaststartWerte[static_cast<size_t>(index)] : "");
        return;
    }
    const auto& liste = f.zeile == EZ::Relais4 ? einstellungszeile(f.zeile).liste : angezeigteEintraege(f);
    einst.setzeWert(f.zeile, index >= 0 && index < static_cast<int>(liste.size()) ? liste[static_cast<size_t>(index)]
                                                                                  : std::string());
}

const std::string& feldwert(const Einstellungen& einst, const Einstellungsfeld& f) { return einst.wert(f.zeile); }

void setzeFeldwert(Einstellungen& einst, const Einstellungsfeld& f, std::string wert) {
    einst.setzeWert(f.zeile, std::move(wert));
}

std::vector<std::string> zusatzfunktionsliste(const Einstellungen& einst) {
    std::vector<std::string> l{"keine Funktion"};
    for (int k = 0; k < 10; ++k) l.push_back(einst.wert(EZ::Funktionsbeschreibung1 + k));
    return l;
}

bool istZusatzfunktionsliste(std::string_view name) {
    for (auto stamm : ZusatzStaemme) {
        if (!name.starts_with(stamm)) continue;
        const auto nr = name.substr(stamm.size());
        for (int n = 1; n <= 10; ++n)
            if (nr == std::to_string(n)) return true;
    }
    return false;
}

}  // namespace sudlino
