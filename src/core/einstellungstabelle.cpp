// The 125 lines of the settings file in their fixed order. Lines are identified by
// position; the keys are written byte-exactly as they stand here.
#include <string>
#include <vector>

#include "core/einstellungen.h"

namespace sudlino {

namespace {
using Liste = std::vector<std::string>;
using A = Einstellungsart;

// "0.0", "0.1" … in tenths, from von/10 to bis/10.
Liste zehntel(int von, int bis) {
    Liste l;
    for (int i = von; i <= bis; ++i) l.push_back(std::to_string(i / 10) + "." + std::to_string(i % 10));
    return l;
}

// Whole numbers from von to bis, counting down when bis < von.
Liste ganze(int von, int bis) {
    Liste l;
    const int schritt = bis < von ? -1 : 1;
    for (int i = von;; i += schritt) {
        l.push_back(std::to_string(i));
        if (i == bis) break;
    }
    return l;
}

Liste mitVorsatz(const char* vorsatz, int von, int bis) {
    Liste l;
    for (auto& n : ganze(von, bis)) l.push_back(vorsatz + n);
    return l;
}

Liste relais() {
    Liste l = ganze(1, 8);
    l.push_back("Code");
    return l;
}

Liste lptAdressen() {
    Liste l{"888", "632", "956"};
    for (auto& n : ganze(36856, 36863)) l.push_back(n);
    for (auto& n : ganze(36852, 36855)) l.push_back(n);
    return l;
}

Liste sensoren() {
    Liste l{"ungenutzt"};
    for (auto& n : mitVorsatz("Sensor ", 1, 9)) l.push_back(n);
    return l;
}

const Liste zeitabstaende{"0 Sekunden", "5 Sekunden", "10 Sekunden", "30 Sekunden",
                          "1 Minute",   "2 Minuten",  "5 Minuten"};

std::vector<Einstellungszeile> baue() {
    const Liste puls = ganze(0, 100);
    const Liste bis3 = zehntel(0, 30);
    const Liste bis4 = zehntel(0, 40);
    const Liste codes = ganze(1, 256);
    const Liste com10 = mitVorsatz("COM", 1, 10);
    // clang-format off
    return {
        {1, "Installationsverzeichnis", A::Fest, false, {}, "Standard", ""},
        {2, "Steuerung über \"USB\"", A::FlagFrueh, false, {}, "0", "USB"},
        {3, "Steuerung über \"LPT\"", A::FlagFrueh, false, {}, "0", "LPT"},
        {4, "Steuerung über \"WLAN\"", A::FlagFrueh, false, {}, "0", "WLAN"},
        {5, "Steuerung über \"BATCH\"", A::FlagFrueh, false, {}, "0", "BATCH"},
        {6, "Steuerung über \"Arduino\"", A::FlagFrueh, false, {}, "0", "Arduino"},
        {7, "LPT-Port", A::EditierbareAuswahl, false, lptAdressen(), "888", "ComboBox8"},
        {8, "LPT-Heizung", A::Auswahl, false, relais(), "1", "ComboBox9"},
        {9, "LPT-Ruehrwerk", A::Auswahl, false, relais(), "2", "ComboBox10"},
        {10, "LPT-Pumpe", A::Auswahl, false, relais(), "3", "ComboBox11"},
        {11, "LPT-Alarm", A::Auswahl, false, relais(), "4", "ComboBox12"},
        {12, "USB-Karten-Typ \"Denkovi\", \"KMTronic\", \"ICStation\", \"IOWarrior\" oder \"SainSmart\"", A::Auswahl, false,
         {"KMTronic", "Denkovi", "SainSmart", "IO-Warrior-Basis", "ICStation"}, "Denkovi", "ComboBox2"},
        {13, "Device-Index", A::Auswahl, false, ganze(0, 5), "", "ComboBox16"},
        {14, "USB-Port", A::Auswahl, false, com10, "", "ComboBox7"},
        {15, "USB-Heizung", A::Auswahl, false, relais(), "1", "ComboBox3"},
        {16, "USB-Ruehrwerk", A::Auswahl, false, relais(), "2", "ComboBox4"},
        {17, "USB-Pumpe", A::Auswahl, false, relais(), "3", "ComboBox5"},
        {18, "USB-Alarm", A::Auswahl, false, relais(), "4", "ComboBox6"},
        {19, "Batch-Heizung-Ein", A::Text, true, {}, "C:\\Sudlino\\Batch\\Heizung-Ein.bat", "Edit54"},
        {20, "Batch-Heizung-Aus", A::Text, true, {}, "C:\\Sudlino\\Batch\\Heizung-Aus.bat", "Edit55"},
        {21, "Batch-Ruehrwerk-Ein", A::Text, true, {}, "C:\\Sudlino\\Batch\\Ruehrwerk-Ein.bat", "Edit56"},
        {22, "Batch-Ruehrwerk-Aus", A::Text, true, {}, "C:\\Sudlino\\Batch\\Ruehrwerk-Aus.bat", "Edit57"},
        {23, "Batch-Pumpe-Ein", A::Text, true, {}, "C:\\Sudlino\\Batch\\Pumpe-Ein.bat", "Edit58"},
        {24, "Batch-Pumpe-Aus", A::Text, true, {}, "C:\\Sudlino\\Batch\\Pumpe-Aus.bat", "Edit59"},
        {25, "Batch-Alarm-Ein", A::Text, true, {}, "C:\\Sudlino\\Batch\\Alarm-Ein.bat", "Edit60"},
        {26, "Batch-Alarm-Aus", A::Text, true, {}, "C:\\Sudlino\\Batch\\Alarm-Aus.bat", "Edit61"},
        {27, "Taktungstemperatur", A::Auswahl, false, zehntel(0, 999), "2.0", "ComboBox13"},
        {28, "Einschaltpuls Stufe 1", A::Auswahl, false, puls, "5", "ComboBox14"},
        {29, "Ausschaltpuls Stufe 1", A::Auswahl, false, puls, "5", "ComboBox15"},
        {30, "Einschaltpuls Stufe 2", A::Auswahl, false, puls, "5", "ComboBox17"},
        {31, "Ausschaltpuls Stufe 2", A::Auswahl, false, puls, "5", "ComboBox18"},
        {32, "Einschaltpuls Stufe 3", A::Auswahl, false, puls, "5", "ComboBox19"},
        {33, "Ausschaltpuls Stufe 3", A::Auswahl, false, puls, "5", "ComboBox20"},
        {34, "Einschaltpuls Stufe 4", A::Auswahl, false, puls, "5", "ComboBox21"},
        {35, "Ausschaltpuls Stufe 4", A::Auswahl, false, puls, "5", "ComboBox22"},
        {36, "Einschaltpuls bis 100°C", A::Auswahl, false, puls, "5", "ComboBox24"},
        {37, "Ausschaltpuls bis 100°C", A::Auswahl, false, puls, "5", "ComboBox23"},
        {38, "Überschwingungsdämpfung", A::Auswahl, false, zehntel(1, 30), "1.0", "ComboBox25"},
        {39, "Schalthysterese Heizung", A::Auswahl, false, bis3, "2.0", "ComboBox26"},
        {40, "Batchwiederholung", A::Flag, false, {}, "0", "CheckBox35"},
        {41, "Temperatur-Textdatei", A::Text, true, {}, "log.txt", "Edit62"},
        {42, "Autostart Digitemp.bat", A::Flag, false, {}, "0", "CheckBox38"},
        {43, "Autostart Digitemp_variabel.bat", A::Flag, false, {}, "0", "CheckBox39"},
        {44, "Autostart Externe_Sensorsoftware.bat", A::Flag, false, {}, "0", "CheckBox40"},
        {45, "Aufheizrate pro Minute", A::Auswahl, false, bis3, "2.0", "ComboBox27"},
        // The value is the third output's name; ComboBox28 shows "Heizung, Rührwerk, " + name + ", Alarm".
        {46, "Relais4", A::Auswahl, false, {"Kühlung", "Pumpe"}, "Kühlung", "ComboBox28"},
        {47, "Schalthysterese Kühlung", A::Auswahl, false, bis3, "2.0", "ComboBox29"},
        // The value is the number of the default start mode: 0 Temperaturunabhängig,
        // 1 Bei Rasttemperaturüberschreitung, 2 Bei Rasttemperaturunterschreitung.
        {48, "Rastbegin temperaturabhängig", A::Auswahl, false, {"0", "1", "2"}, "1", "ComboBox31"},
        {49, "Rastzeiteinheit", A::Auswahl, false, {"Minuten", "Stunden"}, "Minuten", "ComboBox30"},
        {50, "Rührzeiteinheit", A::Auswahl, false, {"Sekunden", "Minuten", "Stunden"}, "Sekunden", "ComboBox32"},
        {51, "Logging-Takt", A::Auswahl, true, {"5 Sekunden", "30 Sekunden", "1 Minute", "5 Minuten"}, "5 Sekunden", "ComboBox33"},
        {52, "Pulstemperatur Stufe 1", A::Text, false, {}, "60", "Edit83"},
        {53, "Pulstemperatur Stufe 2", A::Text, false, {}, "70", "Edit84"},
        {54, "Pulstemperatur Stufe 3", A::Text, false, {}, "80", "Edit85"},
        {55, "Pulstemperatur Stufe 4", A::Text, false, {}, "90", "Edit86"},
        {56, "Abkühlrate pro Minute", A::Auswahl, false, bis3, "2.0", "ComboBox44"},
        {57, "Log-Datei schreiben", A::Flag, false, {}, "1", "CheckBox32"},
        {58, "Rührwerk mit Heizung koppeln", A::Flag, false, {}, "0", "CheckBox42"},
        {59, "Rührwerk bei Heizung durchgehend AN", A::Flag, false, {}, "0", "CheckBox43"},
        {60, "Rührwerk-Zeitabstand1", A::Auswahl, true, zeitabstaende, "0 Sekunden", "ComboBox45"},
        {61, "Rührwerk-Zeitabstand2", A::Auswahl, true, zeitabstaende, "0 Sekunden", "ComboBox1"},
        {62, "Kochtemperatur", A::Auswahl, false, ganze(110, 90), "99", "ComboBox34"},
        {63, "Temperaturkorrekturwert", A::Text, false, {}, "0.0", "Edit93"},
        {64, "Temperaturkorrekturfaktor", A::Text, false, {}, "1.0", "Edit94"},
        {65, "Fensterskalierungsfaktor", A::Text, false, {}, "1.0", "Edit95"},
        {66, "Arduino-Zusatzfunktionen", A::Flag, false, {}, "0", "CheckBox31"},
        // Entries 1 … 10 of every add-on function list; written from ZF_HA1.
        {67, "Funktionsbeschreibung 1", A::Text, true, {}, "Funktion 1", "ZF_HA1"},
        {68, "Funktionsbeschreibung 2", A::Text, true, {}, "Funktion 2", "ZF_HA1"},
        {69, "Funktionsbeschreibung 3", A::Text, true, {}, "Funktion 3", "ZF_HA1"},
        {70, "Funktionsbeschreibung 4", A::Text, true, {}, "Funktion 4", "ZF_HA1"},
        {71, "Funktionsbeschreibung 5", A::Text, true, {}, "Funktion 5", "ZF_HA1"},
        {72, "Funktionsbeschreibung 6", A::Text, true, {}, "Funktion 6", "ZF_HA1"},
        {73, "Funktionsbeschreibung 7", A::Text, true, {}, "Funktion 7", "ZF_HA1"},
        {74, "Funktionsbeschreibung 8", A::Text, true, {}, "Funktion 8", "ZF_HA1"},
        {75, "Funktionsbeschreibung 9", A::Text, true, {}, "Funktion 9", "ZF_HA1"},
        {76, "Funktionsbeschreibung 10", A::Text, true, {}, "Funktion 10", "ZF_HA1"},
        {77, "Temperaturmessung", A::Auswahl, false, {"Textdatei", "DIGITEMP", "ARDUINO"}, "Textdatei", "ComboBox39"},
        {78, "Arduino-Sensor-Typ", A::EditierbareAuswahl, false, {"NTC10000", "DS18B20", "Display"}, "NTC10000", "ComboBox35"},
        {79, "Arduino-Port-Typ", A::Auswahl, true, {"LAN / WLAN", "USB"}, "LAN / WLAN", "ComboBox38"},
        {80, "Arduino-USB-Port-Nummer", A::EditierbareAuswahl, false, mitVorsatz("COM", 1, 20), "COM4", "ComboBox40"},
        {81, "Arduino-IP-Port-Nummer", A::Text, false, {}, "192.168.178.255", "Edit96"},
        {82, "Arduino-UDP-Port-OUT", A::EditierbareAuswahl, false, {"5000"}, "5000", "ComboBox36"},
        {83, "Arduino-UDP-Port-IN", A::EditierbareAuswahl, false, {"5001"}, "5001", "ComboBox37"},
        {84, "IP-Heizung", A::Flag, false, {}, "0", "CheckBox46"},
        {85, "IP-Ruehrwerk", A::Flag, false, {}, "0", "CheckBox47"},
        {86, "IP-Pumpe", A::Flag, false, {}, "0", "CheckBox48"},
        {87, "IP-Alarm", A::Flag, false, {}, "0", "CheckBox49"},
        {88, "IP-Heizung", A::Text, false, {}, "192.168.178.56", "Edit97"},
        {89, "IP-Ruehrwerk", A::Text, false, {}, "192.168.178.56", "Edit98"},
        {90, "IP-Pumpe", A::Text, false, {}, "192.168.178.56", "Edit99"},
        {91, "IP-Alarm", A::Text, false, {}, "192.168.178.56", "Edit100"},
        {92, "User-Name-Heizung", A::Text, false, {}, "admin", "Edit101"},
        {93, "User-Name-Ruehrwerk", A::Text, false, {}, "admin", "Edit102"},
        {94, "User-Name-Pumpe", A::Text, false, {}, "admin", "Edit103"},
        {95, "User-Name-Alarm", A::Text, false, {}, "admin", "Edit104"},
        // The plugs' factory password until the user sets his own.
        {96, "Password-Heizung", A::Passwort, false, {}, "1234", "Edit105"},
        {97, "Password-Ruehrwerk", A::Passwort, false, {}, "1234", "Edit106"},
        {98, "Password-Pumpe", A::Passwort, false, {}, "1234", "Edit107"},
        {99, "Password-Alarm", A::Passwort, false, {}, "1234", "Edit108"},
        {100, "DIGITEMP-Port", A::Auswahl, false, com10, "COM1", "ComboBox42"},
        {101, "DIGITEMP-Takt", A::Auswahl, true,
         {"5 Sekunde Takt", "10 Sekunde Takt", "30 Sekunde Takt", "60 Sekunde Takt", "5 Minuten Takt",
          "10 Minuten Takt", "30 Minuten Takt", "60 Minuten Takt"}, "5 Sekunde Takt", "ComboBox41"},
        {102, "DIGITEMP-Takt", A::Auswahl, true, sensoren(), "Sensor 1", "ComboBox76"},
        {103, "alte DIGITEMP-Version", A::Flag, false, {}, "0", "CheckBox50"},
        {104, "USBCode1", A::Auswahl, false, codes, "1", "ComboBox46"},
        {105, "USBCode2", A::Auswahl, false, codes, "1", "ComboBox47"},
        {106, "USBCode3", A::Auswahl, false, codes, "1", "ComboBox48"},
        {107, "USBCode4", A::Auswahl, false, codes, "2", "ComboBox49"},
        {108, "LPTCode1", A::Auswahl, false, codes, "1", "ComboBox50"},
        {109, "LPTCode2", A::Auswahl, false, codes, "1", "ComboBox51"},
        {110, "LPTCode3", A::Auswahl, false, codes, "1", "ComboBox52"},
        {111, "LPTCode4", A::Auswahl, false, codes, "1", "ComboBox53"},
        {112, "Fensterfarbe", A::Auswahl, true, {"grau", "weiß", "grün", "blau", "rot"}, "grau", "ComboBox54"},
        {113, "Versionsprüfung", A::Flag, false, {}, "0", "CheckBox1"},
        {114, "Dauerheizen zum Kochen", A::Flag, false, {}, "0", "CheckBox2"},
        {115, "Sensorueberwachung", A::Flag, false, {}, "1", "CheckBox33"},
        {116, "Gepulste Heizung", A::Flag, false, {}, "1", "CheckBox34"},
        {117, "Gradientbegrenzte Heizung", A::Flag, false, {}, "1", "CheckBox36"},
        {118, "Hysterese verwenden", A::Flag, false, {}, "1", "CheckBox37"},
        {119, "Heizung ueberwachen", A::Flag, false, {}, "1", "CheckBox41"},
        {120, "Überschwingungstemperatur", A::Auswahl, false, bis4, "3.0", "ComboBox55"},
        {121, "Unterschwingungstemperatur", A::Auswahl, false, bis4, "3.0", "ComboBox56"},
        {122, "HendiBreak", A::Flag, false, {}, "1", "CheckBox3"},
        {123, "Kessel-Name", A::Text, true, {}, "Kessel 1", "Edit1"},
        {124, "AlarmPulsDauer", A::Position, false, {}, "1", "TrackBar2"},
        {125, "AlarmPauseDauer", A::Position, false, {}, "5", "TrackBar3"},
    };
    // clang-format on
}
}  // namespace

const std::vector<Einstellungszeile>& einstellungstabelle() {
    static const std::vector<Einstellungszeile> tabelle = baue();
    return tabelle;
}

}  // namespace sudlino
