// The 125 lines of the settings file in their fixed order. Lines are identified by
// position; the keys are written byte-exactly as they stand here. Then the settings of
// "Setup\Zusatz.txt", identified by their keys.
#include <string>
#include <vector>

#include "core/einstellungen.h"
#include "core/geraetearten.h"

namespace sudlino {

namespace {
using Liste = std::vector<std::string>;
using A = Einstellungsart;

// "0.0", "0.1" … in tenths, from von/10 to bis/10.
Liste zehntel(int von, int bis) {
    Liste l;
    // Each text is put together from whole tenths, so no floating-point rounding gets into it: i =
    // 27 gives 27 / 10 = 2 and 27 % 10 = 7, hence "2.7", and i = 999 gives "99.9". This works from
    // 0 upwards only, as -5 would become "0.-5". Unlike in ganze, a von above bis gives an empty
    // list.
    for (int i = von; i <= bis; ++i) l.push_back(std::to_string(i / 10) + "." + std::to_string(i % 10));
    return l;
}

// Whole numbers from von to bis, counting down when bis < von.
Liste ganze(int von, int bis) {
    Liste l;
    const int schritt = bis < von ? -1 : 1;
    // The loop header has no end condition, as neither i <= bis nor i >= bis would fit both
    // directions. With steps of one towards bis, i is sure to meet it exactly.
    for (int i = von;; i += schritt) {
        l.push_back(std::to_string(i));
        // Tested after the text is added, so bis itself is in the list and the result holds at
        // least one text. Leaving before the next step also keeps i from running past bis, even at
        // the limit of int.
        if (i == bis) break;
    }
    return l;
}

// Puts the prefix before each number from ganze, in the same order and with both ends included.
// Nothing is set between the two, so a wanted blank belongs to the prefix: "Sensor " gives "Sensor
// 1", "COM" gives "COM1".
Liste mitVorsatz(const char* vorsatz, int von, int bis) {
    Liste l;
    // The vector returned by ganze lives until the loop ends, so the references into it stay
    // valid. The + works because n is a std::string; it makes a new string and leaves n as it was.
    for (auto& n : ganze(von, bis)) l.push_back(vorsatz + n);
    return l;
}

Liste relais() {
    Liste l = ganze(1, 8);
    // Added last, so relay n keeps index n - 1 and "Code" follows at index 8. It is the one entry
    // that is not a number, so whoever converts the chosen text has to tell it apart first.
    l.push_back("Code");
    return l;
}

Liste lptAdressen() {
    Liste l{"888", "632", "956"};
    // The two ranges meet without gap or overlap, but the upper one goes in first: "36856" is at
    // index 3 and "36852" at index 11. Joining them into one call of ganze would change the order
    // of the list.
    for (auto& n : ganze(36856, 36863)) l.push_back(n);
    for (auto& n : ganze(36852, 36855)) l.push_back(n);
    return l;
}

Liste sensoren() {
    Liste l{"ungenutzt"};
    for (auto& n : mitVorsatz("Sensor ", 1, 9)) l.push_back(n);
    return l;
}

std::vector<Einstellungszeile> baue() {
    const Liste puls = ganze(0, 100);
    const Liste bis3 = zehntel(0, 30);
    const Liste bis4 = zehntel(0, 40);
    const Liste codes = ganze(1, 256);
    const Liste com10 = mitVorsatz("COM", 1, 10);
    const Liste zeitabstaende = dateitexte(ZeitabstandTexte);
    // clang-format off
    return {
        {1, "Installationsverzeichnis", A::Fest, false, {}, "Standard"},
        {2, "Steuerung über \"USB\"", A::FlagFrueh, false, {}, "0"},
        {3, "Steuerung über \"LPT\"", A::FlagFrueh, false, {}, "0"},
        {4, "Steuerung über \"WLAN\"", A::FlagFrueh, false, {}, "0"},
        {5, "Steuerung über \"BATCH\"", A::FlagFrueh, false, {}, "0"},
        {6, "Steuerung über \"Arduino\"", A::FlagFrueh, false, {}, "0"},
        {7, "LPT-Port", A::EditierbareAuswahl, false, lptAdressen(), "888"},
        {8, "LPT-Heizung", A::Auswahl, false, relais(), "1"},
        {9, "LPT-Ruehrwerk", A::Auswahl, false, relais(), "2"},
        {10, "LPT-Pumpe", A::Auswahl, false, relais(), "3"},
        {11, "LPT-Alarm", A::Auswahl, false, relais(), "4"},
        {12, "USB-Karten-Typ \"Denkovi\", \"KMTronic\", \"ICStation\", \"IOWarrior\" oder \"SainSmart\"", A::Auswahl, false,
         dateitexte(Kartenarten), "Denkovi"},
        {13, "Device-Index", A::Auswahl, false, ganze(0, 5), ""},
        // The serial ports: "COM1" … or a device path as typed (the page also offers the devices present).
        {14, "USB-Port", A::EditierbareAuswahl, false, com10, ""},
        {15, "USB-Heizung", A::Auswahl, false, relais(), "1"},
        {16, "USB-Ruehrwerk", A::Auswahl, false, relais(), "2"},
        {17, "USB-Pumpe", A::Auswahl, false, relais(), "3"},
        {18, "USB-Alarm", A::Auswahl, false, relais(), "4"},
        {19, "Batch-Heizung-Ein", A::Text, true, {}, "C:\\Sudlino\\Batch\\Heizung-Ein.bat"},
        {20, "Batch-Heizung-Aus", A::Text, true, {}, "C:\\Sudlino\\Batch\\Heizung-Aus.bat"},
        {21, "Batch-Ruehrwerk-Ein", A::Text, true, {}, "C:\\Sudlino\\Batch\\Ruehrwerk-Ein.bat"},
        {22, "Batch-Ruehrwerk-Aus", A::Text, true, {}, "C:\\Sudlino\\Batch\\Ruehrwerk-Aus.bat"},
        {23, "Batch-Pumpe-Ein", A::Text, true, {}, "C:\\Sudlino\\Batch\\Pumpe-Ein.bat"},
        {24, "Batch-Pumpe-Aus", A::Text, true, {}, "C:\\Sudlino\\Batch\\Pumpe-Aus.bat"},
        {25, "Batch-Alarm-Ein", A::Text, true, {}, "C:\\Sudlino\\Batch\\Alarm-Ein.bat"},
        {26, "Batch-Alarm-Aus", A::Text, true, {}, "C:\\Sudlino\\Batch\\Alarm-Aus.bat"},
        {27, "Taktungstemperatur", A::Auswahl, false, zehntel(0, 999), "2.0"},
        {28, "Einschaltpuls Stufe 1", A::Auswahl, false, puls, "5"},
        {29, "Ausschaltpuls Stufe 1", A::Auswahl, false, puls, "5"},
        {30, "Einschaltpuls Stufe 2", A::Auswahl, false, puls, "5"},
        {31, "Ausschaltpuls Stufe 2", A::Auswahl, false, puls, "5"},
        {32, "Einschaltpuls Stufe 3", A::Auswahl, false, puls, "5"},
        {33, "Ausschaltpuls Stufe 3", A::Auswahl, false, puls, "5"},
        {34, "Einschaltpuls Stufe 4", A::Auswahl, false, puls, "5"},
        {35, "Ausschaltpuls Stufe 4", A::Auswahl, false, puls, "5"},
        {36, "Einschaltpuls bis 100°C", A::Auswahl, false, puls, "5"},
        {37, "Ausschaltpuls bis 100°C", A::Auswahl, false, puls, "5"},
        {38, "Überschwingungsdämpfung", A::Auswahl, false, zehntel(1, 30), "1.0"},
        {39, "Schalthysterese Heizung", A::Auswahl, false, bis3, "2.0"},
        {40, "Batchwiederholung", A::Flag, false, {}, "0"},
        {41, "Temperatur-Textdatei", A::Text, true, {}, "log.txt"},
        {42, "Autostart Digitemp.bat", A::Flag, false, {}, "0"},
        {43, "Autostart Digitemp_variabel.bat", A::Flag, false, {}, "0"},
        {44, "Autostart Externe_Sensorsoftware.bat", A::Flag, false, {}, "0"},
        {45, "Aufheizrate pro Minute", A::Auswahl, false, bis3, "2.0"},
        // The value is the third output's name; ComboBox28 shows "Heizung, Rührwerk, " + name + ", Alarm".
        {46, "Relais4", A::Auswahl, false, dateitexte(RelaisverwendungTexte), "Kühlung"},
        {47, "Schalthysterese Kühlung", A::Auswahl, false, bis3, "2.0"},
        // The value is the number of the default start mode: 0 Temperaturunabhängig,
        // 1 Bei Rasttemperaturüberschreitung, 2 Bei Rasttemperaturunterschreitung.
        {48, "Rastbegin temperaturabhängig", A::Auswahl, false, {"0", "1", "2"}, "1"},
        {49, "Rastzeiteinheit", A::Auswahl, false, dateitexte(RastzeiteinheitTexte), "Minuten"},
        {50, "Rührzeiteinheit", A::Auswahl, false, dateitexte(RuehrzeiteinheitTexte), "Sekunden"},
        {51, "Logging-Takt", A::Auswahl, true, dateitexte(LogtaktTexte), "5 Sekunden"},
        {52, "Pulstemperatur Stufe 1", A::Text, false, {}, "60"},
        {53, "Pulstemperatur Stufe 2", A::Text, false, {}, "70"},
        {54, "Pulstemperatur Stufe 3", A::Text, false, {}, "80"},
        {55, "Pulstemperatur Stufe 4", A::Text, false, {}, "90"},
        {56, "Abkühlrate pro Minute", A::Auswahl, false, bis3, "2.0"},
        {57, "Log-Datei schreiben", A::Flag, false, {}, "1"},
        {58, "Rührwerk mit Heizung koppeln", A::Flag, false, {}, "0"},
        {59, "Rührwerk bei Heizung durchgehend AN", A::Flag, false, {}, "0"},
        {60, "Rührwerk-Zeitabstand1", A::Auswahl, true, zeitabstaende, "0 Sekunden"},
        {61, "Rührwerk-Zeitabstand2", A::Auswahl, true, zeitabstaende, "0 Sekunden"},
        {62, "Kochtemperatur", A::Auswahl, false, ganze(110, 90), "99"},
        {63, "Temperaturkorrekturwert", A::Text, false, {}, "0.0"},
        {64, "Temperaturkorrekturfaktor", A::Text, false, {}, "1.0"},
        {65, "Fensterskalierungsfaktor", A::Text, false, {}, "1.0"},
        {66, "Arduino-Zusatzfunktionen", A::Flag, false, {}, "0"},
        // Entries 1 … 10 of every add-on function list; written from ZF_HA1.
        {67, "Funktionsbeschreibung 1", A::Text, true, {}, "Funktion 1"},
        {68, "Funktionsbeschreibung 2", A::Text, true, {}, "Funktion 2"},
        {69, "Funktionsbeschreibung 3", A::Text, true, {}, "Funktion 3"},
        {70, "Funktionsbeschreibung 4", A::Text, true, {}, "Funktion 4"},
        {71, "Funktionsbeschreibung 5", A::Text, true, {}, "Funktion 5"},
        {72, "Funktionsbeschreibung 6", A::Text, true, {}, "Funktion 6"},
        {73, "Funktionsbeschreibung 7", A::Text, true, {}, "Funktion 7"},
        {74, "Funktionsbeschreibung 8", A::Text, true, {}, "Funktion 8"},
        {75, "Funktionsbeschreibung 9", A::Text, true, {}, "Funktion 9"},
        {76, "Funktionsbeschreibung 10", A::Text, true, {}, "Funktion 10"},
        {77, "Temperaturmessung", A::Auswahl, false, dateitexte(Quellenarten), "Textdatei"},
        {78, "Arduino-Sensor-Typ", A::EditierbareAuswahl, false, dateitexte(SensortypTexte), "NTC10000"},
        {79, "Arduino-Port-Typ", A::Auswahl, true, dateitexte(ArduinoanschlussTexte), "LAN / WLAN"},
        {80, "Arduino-USB-Port-Nummer", A::EditierbareAuswahl, false, mitVorsatz("COM", 1, 20), "COM4"},
        {81, "Arduino-IP-Port-Nummer", A::Text, false, {}, "192.168.178.255"},
        {82, "Arduino-UDP-Port-OUT", A::EditierbareAuswahl, false, {"5000"}, "5000"},
        {83, "Arduino-UDP-Port-IN", A::EditierbareAuswahl, false, {"5001"}, "5001"},
        {84, "IP-Heizung", A::Flag, false, {}, "0"},
        {85, "IP-Ruehrwerk", A::Flag, false, {}, "0"},
        {86, "IP-Pumpe", A::Flag, false, {}, "0"},
        {87, "IP-Alarm", A::Flag, false, {}, "0"},
        {88, "IP-Heizung", A::Text, false, {}, "192.168.178.56"},
        {89, "IP-Ruehrwerk", A::Text, false, {}, "192.168.178.56"},
        {90, "IP-Pumpe", A::Text, false, {}, "192.168.178.56"},
        {91, "IP-Alarm", A::Text, false, {}, "192.168.178.56"},
        {92, "User-Name-Heizung", A::Text, false, {}, "admin"},
        {93, "User-Name-Ruehrwerk", A::Text, false, {}, "admin"},
        {94, "User-Name-Pumpe", A::Text, false, {}, "admin"},
        {95, "User-Name-Alarm", A::Text, false, {}, "admin"},
        // The plugs' factory password until the user sets his own.
        {96, "Password-Heizung", A::Passwort, false, {}, "1234"},
        {97, "Password-Ruehrwerk", A::Passwort, false, {}, "1234"},
        {98, "Password-Pumpe", A::Passwort, false, {}, "1234"},
        {99, "Password-Alarm", A::Passwort, false, {}, "1234"},
        {100, "DIGITEMP-Port", A::EditierbareAuswahl, false, com10, "COM1"},
        {101, "DIGITEMP-Takt", A::Auswahl, true, dateitexte(DigitemptaktTexte), "5 Sekunde Takt"},
        {102, "DIGITEMP-Takt", A::Auswahl, true, sensoren(), "Sensor 1"},
        {103, "alte DIGITEMP-Version", A::Flag, false, {}, "0"},
        {104, "USBCode1", A::Auswahl, false, codes, "1"},
        {105, "USBCode2", A::Auswahl, false, codes, "1"},
        {106, "USBCode3", A::Auswahl, false, codes, "1"},
        {107, "USBCode4", A::Auswahl, false, codes, "2"},
        {108, "LPTCode1", A::Auswahl, false, codes, "1"},
        {109, "LPTCode2", A::Auswahl, false, codes, "1"},
        {110, "LPTCode3", A::Auswahl, false, codes, "1"},
        {111, "LPTCode4", A::Auswahl, false, codes, "1"},
        {112, "Fensterfarbe", A::Auswahl, true, dateitexte(FensterfarbeTexte), "grau"},
        {113, "Versionsprüfung", A::Flag, false, {}, "0"},
        {114, "Dauerheizen zum Kochen", A::Flag, false, {}, "0"},
        {115, "Sensorueberwachung", A::Flag, false, {}, "1"},
        {116, "Gepulste Heizung", A::Flag, false, {}, "1"},
        {117, "Gradientbegrenzte Heizung", A::Flag, false, {}, "1"},
        {118, "Hysterese verwenden", A::Flag, false, {}, "1"},
        {119, "Heizung ueberwachen", A::Flag, false, {}, "1"},
        {120, "Überschwingungstemperatur", A::Auswahl, false, bis4, "3.0"},
        {121, "Unterschwingungstemperatur", A::Auswahl, false, bis4, "3.0"},
        {122, "HendiBreak", A::Flag, false, {}, "1"},
        {123, "Kessel-Name", A::Text, true, {}, "Kessel 1"},
        {124, "AlarmPulsDauer", A::Position, false, {}, "1"},
        {125, "AlarmPauseDauer", A::Position, false, {}, "5"},
    };
    // clang-format on
}
}  // namespace

const std::vector<Einstellungszeile>& einstellungstabelle() {
    // Filled at the first call and once only; a second thread that arrives meanwhile waits until
    // the rows are complete. As the table is const, later calls only read it.
    static const std::vector<Einstellungszeile> tabelle = baue();
    return tabelle;
}

const std::vector<Einstellungszeile>& zusatztabelle() {
    // Has to stand before tabelle, whose first four rows take it while they are built. A plug kind
    // added to Steckdosenarten thus reaches the lines of heater, stirrer, pump and alarm alike.
    static const Liste arten = dateitexte(Steckdosenarten);
    // clang-format off
    static const std::vector<Einstellungszeile> tabelle = {
        {126, "Steckdosentyp-Heizung", A::Auswahl, false, arten, "Edimax"},
        {127, "Steckdosentyp-Ruehrwerk", A::Auswahl, false, arten, "Edimax"},
        {128, "Steckdosentyp-Pumpe", A::Auswahl, false, arten, "Edimax"},
        {129, "Steckdosentyp-Alarm", A::Auswahl, false, arten, "Edimax"},
        {130, "Steckdosen-Selbstabschaltung", A::Text, false, {}, "30"},
        {131, "Notabschaltung-Herzschlag", A::Text, false, {}, "10"},
        // The PID heater mode; whole numbers as the file takes them: the gain in percent
        // of the heater's power per K, the times in seconds, the setpoint weight in percent.
        {132, "PID-Regler", A::Flag, false, {}, "0"},
        {133, "PID-Verstaerkung", A::Text, false, {}, "150"},
        {134, "PID-Nachstellzeit", A::Text, false, {}, "1500"},
        {135, "PID-Vorhaltezeit", A::Text, false, {}, "20"},
        {136, "PID-Sollwertgewichtung", A::Text, false, {}, "100"},
        {137, "PID-Fenster", A::Text, false, {}, "15"},
        {138, "PID-Mindestschaltzeit", A::Text, false, {}, "15"},
        // Remote access from the LAN: off until the brewer switches it on; the token is
        // made at first use.
        {139, "Fernzugriff", A::Flag, false, {}, "0"},
        {140, "Fernzugriff-Port", A::Text, false, {}, "8017"},
        {141, "Fernzugriff-Adresse", A::Text, false, {}, ""},
        {142, "Fernzugriff-Token", A::Text, false, {}, ""},
        {143, "Fernzugriff-Steuern", A::Flag, false, {}, "0"},
        {144, "Fernzugriff-Start", A::Flag, false, {}, "0"},
        {145, "Push-URL", A::Text, false, {}, ""},
        {146, "Push-Thema", A::Text, false, {}, ""},
        {147, "Push-Token", A::Text, false, {}, ""},
        // The home-automation broker: off until switched on; the password stored protected,
        // an empty prefix is "sudlino/<Kessel-Name>", an empty client ID is made from it.
        {148, "MQTT", A::Flag, false, {}, "0"},
        {149, "MQTT-Host", A::Text, false, {}, ""},
        {150, "MQTT-Port", A::Text, false, {}, "1883"},
        {151, "MQTT-Benutzer", A::Text, false, {}, ""},
        {152, "MQTT-Passwort", A::Text, false, {}, ""},
        {153, "MQTT-TLS", A::Flag, false, {}, "0"},
        {154, "MQTT-CA", A::Text, false, {}, ""},
        {155, "MQTT-Praefix", A::Text, false, {}, ""},
        {156, "MQTT-Temperatur-Thema", A::Text, false, {}, ""},
        {157, "MQTT-Temperatur-Pfad", A::Text, false, {}, ""},
        {158, "MQTT-Client-ID", A::Text, false, {}, ""},
    };
    // clang-format on
    return tabelle;
}

}  // namespace sudlino
