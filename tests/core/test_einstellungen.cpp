#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "core/einstellungen.h"
#include "core/einstellungswert.h"

using namespace sudlino;

TEST(Einstellungstabelle, HundertfuenfundzwanzigZeilenInFesterOrdnung) {
    const auto& t = einstellungstabelle();
    ASSERT_EQ(t.size(), 125u);
    for (size_t i = 0; i < t.size(); ++i) EXPECT_EQ(t[i].zeile, static_cast<int>(i + 1));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(einstellungszeile(88 + i).schluessel, einstellungszeile(84 + i).schluessel);
    EXPECT_EQ(einstellungszeile(102).schluessel, einstellungszeile(101).schluessel);
    EXPECT_EQ(einstellungszeile(2).schluessel, "Steuerung über \"USB\"");
    EXPECT_EQ(einstellungszeile(12).schluessel,
              "USB-Karten-Typ \"Denkovi\", \"KMTronic\", \"ICStation\", \"IOWarrior\" oder \"SainSmart\"");
    EXPECT_EQ(einstellungszeile(36).schluessel, "Einschaltpuls bis 100°C");
    EXPECT_EQ(einstellungszeile(38).schluessel, "Überschwingungsdämpfung");
    EXPECT_EQ(einstellungszeile(50).schluessel, "Rührzeiteinheit");

    std::set<int> kodiert;
    for (const auto& z : t)
        if (z.kodiert) kodiert.insert(z.zeile);
    const std::set<int> erwartet{19, 20, 21, 22, 23, 24, 25, 26, 41, 51, 60, 61, 67, 68, 69,
                                 70, 71, 72, 73, 74, 75, 76, 79, 101, 102, 112, 123};
    EXPECT_EQ(kodiert, erwartet);

    // A choice starts on one of its entries, except the two that start without selection.
    for (const auto& z : t) {
        if (z.art != Einstellungsart::Auswahl && z.art != Einstellungsart::EditierbareAuswahl) continue;
        if (z.zeile == 13 || z.zeile == 14) {
            EXPECT_EQ(z.initial, "") << z.zeile;
            continue;
        }
        EXPECT_NE(std::find(z.liste.begin(), z.liste.end(), z.initial), z.liste.end()) << z.zeile;
    }
}

TEST(Einstellungstabelle, ErzeugteListen) {
    struct Fall {
        int zeile;
        size_t anzahl;
        const char* erster;
        const char* letzter;
    };
    const Fall faelle[] = {{27, 1000, "0.0", "99.9"}, {28, 101, "0", "100"},    {38, 30, "0.1", "3.0"},
                           {39, 31, "0.0", "3.0"},    {120, 41, "0.0", "4.0"},  {62, 21, "110", "90"},
                           {104, 256, "1", "256"},    {14, 10, "COM1", "COM10"}, {80, 20, "COM1", "COM20"},
                           {7, 15, "888", "36855"},   {15, 9, "1", "Code"},     {102, 10, "ungenutzt", "Sensor 9"},
                           {13, 6, "0", "5"}};
    for (const auto& f : faelle) {
        const auto& l = einstellungszeile(f.zeile).liste;
        ASSERT_EQ(l.size(), f.anzahl) << f.zeile;
        EXPECT_EQ(l.front(), f.erster) << f.zeile;
        EXPECT_EQ(l.back(), f.letzter) << f.zeile;
    }
    EXPECT_EQ(einstellungszeile(27).liste[25], "2.5");
}

TEST(Einstellungen, AnfangswerteUndZugriffe) {
    Einstellungen e;
    for (const auto& z : einstellungstabelle()) EXPECT_EQ(e.wert(z.zeile), z.initial) << z.zeile;
    EXPECT_TRUE(e.flag(EZ::LogDateiSchreiben));
    EXPECT_FALSE(e.flag(EZ::USB));
    EXPECT_EQ(e.position(EZ::AlarmPulsDauer), 1);
    EXPECT_EQ(e.position(EZ::AlarmPauseDauer), 5);
    EXPECT_EQ(e.wert(EZ::PasswordHeizung), "1234");
    EXPECT_EQ(e.auswahlIndex(EZ::Kartentyp), 1);  // "Denkovi"
    EXPECT_EQ(e.auswahlIndex(EZ::DeviceIndex), -1);
    EXPECT_EQ(e.ganzzahl(EZ::Kochtemperatur), 99);
    EXPECT_EQ(e.ganzzahl(EZ::DeviceIndex, -7), -7);
    EXPECT_DOUBLE_EQ(e.zahl(EZ::Temperaturkorrekturfaktor), 1.0);
    EXPECT_EQ(e.kopie().batchDateien[0], "C:\\Sudlino\\Batch\\Heizung-Ein.bat");
    EXPECT_EQ(e.kopie().batchDateien[7], "C:\\Sudlino\\Batch\\Alarm-Aus.bat");
    EXPECT_EQ(zeileZuSchluessel("IP-Heizung"), 84);
    EXPECT_EQ(zeileZuSchluessel("DIGITEMP-Takt"), 101);
    EXPECT_EQ(zeileZuSchluessel("Kessel-Name"), 123);
    EXPECT_EQ(zeileZuSchluessel("gibt es nicht"), std::nullopt);
}

TEST(Einstellungen, AnwendenNachArt) {
    struct Fall {
        int zeile;
        const char* dateiwert;
        bool gelingt;
        const char* wert;  // value afterwards
    };
    const Fall faelle[] = {
        {2, "ja", true, "1"},     // early flags: on unless exactly "0"
        {2, "", true, "1"},
        {2, "0", true, "0"},
        {57, "ja", true, "0"},    // later flags: on only if exactly "1"
        {57, "1", true, "1"},
        {123, "Kessel€€€2", true, "Kessel 2"},
        {51, "1€€€Minute", true, "1 Minute"},
        {123, "A", true, "A"},
        {27, "2,5", false, "2.0"},  // comma decimal fails, value unchanged
        {27, "2.5", true, "2.5"},
        {48, "7", true, "0"},
        {48, "2", true, "2"},
        {48, "eins", false, "1"},
        {7, "1000", true, "1000"},  // editable: any text
        {7, "LPT1", false, "888"},
        {78, "Eigenbau", true, "Eigenbau"},
        {13, "3", true, "3"},
        {13, "7", true, ""},        // no entry equals: no selection
        {13, "", false, ""},
        {28, "101", true, ""},
        {49, "minuten", true, ""},  // comparison is case-sensitive
        {15, "", false, "1"},
        {124, "3", true, "3"},
        {124, "x", false, "1"},
        {125, "15", true, "10"},    // the track bar's range
        {96, "geheim", true, "geheim"},
        {1, "D:\\Kessel\\", true, "D:\\Kessel\\"},
    };
    for (const auto& f : faelle) {
        Einstellungen e;
        EXPECT_EQ(e.anwenden(f.zeile, f.dateiwert), f.gelingt) << f.zeile << " " << f.dateiwert;
        EXPECT_EQ(e.wert(f.zeile), f.wert) << f.zeile << " " << f.dateiwert;
    }
}

TEST(Einstellungen, ArbeitskopienBeimAnwenden) {
    Einstellungen e;
    ASSERT_TRUE(e.anwenden(EZ::USBRelais[1], "Code"));
    EXPECT_EQ(e.kopie().usbRelais[1], 19);
    ASSERT_TRUE(e.anwenden(EZ::SchalthystereseHeizung, "1.5"));
    EXPECT_DOUBLE_EQ(e.kopie().heizungshysterese, 1.5);
    EXPECT_DOUBLE_EQ(e.kopie().ueberschwingungsdaempfung, 1.0);
    EXPECT_EQ(e.wert(EZ::Ueberschwingungsdaempfung), "1.0");
    ASSERT_TRUE(e.anwenden(EZ::RastbeginnStandard, "7"));
    EXPECT_EQ(e.kopie().raststartStandard, 0);
    ASSERT_TRUE(e.anwenden(EZ::LPTPort, "1000"));
    EXPECT_EQ(e.kopie().lptAdresse, 1000);
    ASSERT_TRUE(e.anwenden(EZ::DeviceIndex, "7"));
    EXPECT_EQ(e.kopie().deviceIndex, 7);
    ASSERT_TRUE(e.anwenden(EZ::TemperaturTextdatei, "mein€€€log.txt"));
    EXPECT_EQ(e.kopie().temperaturdatei, "mein log.txt");
    ASSERT_TRUE(e.anwenden(EZ::Batchdateien[3], "C:\\Eigene€€€Dateien\\aus.bat"));
    EXPECT_EQ(e.kopie().batchDateien[3], "C:\\Eigene Dateien\\aus.bat");
    ASSERT_TRUE(e.anwenden(EZ::Relais4, "Pumpe"));
    EXPECT_EQ(e.kopie().relais4, "Pumpe");
    EXPECT_EQ(e.auswahlIndex(EZ::Relais4), 1);

    // The card type's apply operation resets the relay choices before line 15.
    e.setzeWert(EZ::USBRelais[2], "8");
    ASSERT_TRUE(e.anwenden(EZ::USBHeizung, "5"));
    EXPECT_EQ(e.wert(EZ::USBRelais[2]), "3");

    // Stage-1 pulses are taken only after line 125.
    ASSERT_TRUE(e.anwenden(EZ::Einschaltpuls1, "12"));
    EXPECT_EQ(e.kopie().puls1Ein, 5);
    ASSERT_TRUE(e.nachLetzterZeile());
    EXPECT_EQ(e.kopie().puls1Ein, 12);
    ASSERT_TRUE(e.anwenden(EZ::Ausschaltpuls1, "200"));
    EXPECT_FALSE(e.nachLetzterZeile());
}

// A line's reaction runs on its own occasions only, on reading only after a successful
// line, several in the order they were registered.
TEST(Einstellungen, ReaktionenJeZeileUndAnlass) {
    Einstellungen e;
    std::vector<std::string> gemeldet;
    for (const int z : {EZ::Fensterskalierungsfaktor, EZ::Taktungstemperatur, EZ::KesselName})
        e.beiAnlass(z, {Anlass::Lesen}, [&, z] { gemeldet.push_back("L" + std::to_string(z)); });
    e.beiAnlass(EZ::KesselName, {Anlass::Aenderung, Anlass::Lesen}, [&] { gemeldet.push_back("Titel"); });
    e.anwenden(EZ::Fensterskalierungsfaktor, "1.2");
    e.anwenden(EZ::Taktungstemperatur, "2,5");
    e.anwenden(EZ::KesselName, "Sud€€€2");
    EXPECT_EQ(gemeldet, (std::vector<std::string>{"L65", "L123", "Titel"}));
    gemeldet.clear();
    EXPECT_TRUE(e.reagieren(EZ::KesselName, Anlass::Aenderung));
    EXPECT_FALSE(e.reagieren(EZ::KesselName, Anlass::Verlassen));
    EXPECT_FALSE(e.reagieren(EZ::USB, Anlass::Lesen));
    EXPECT_EQ(gemeldet, (std::vector<std::string>{"Titel"}));
}

// What is made from the settings is made again only when the count of changes moved.
TEST(Einstellungen, AenderungenZaehlen) {
    Einstellungen e;
    uint64_t stand = e.aenderungen();
    auto bewegt = [&] {
        const bool b = e.aenderungen() != stand;
        stand = e.aenderungen();
        return b;
    };
    e.setzeWert(EZ::KesselName, "Kessel 1");  // the value it has
    EXPECT_FALSE(bewegt());
    e.setzeWert(EZ::KesselName, "Kessel 2");
    EXPECT_TRUE(bewegt());
    e.arbeitskopienAuffrischen();  // copies as they are
    EXPECT_FALSE(bewegt());
    e.setzeWert(EZ::Aufheizrate, "1.5");
    e.arbeitskopienAuffrischen();
    EXPECT_TRUE(bewegt());
    e.kopieAendern().relais4 = "Pumpe";
    EXPECT_TRUE(bewegt());
    EXPECT_FALSE(e.anwenden(EZ::USBHeizung, ""));  // resets lines 15 … 18 before it fails
    EXPECT_TRUE(bewegt());
}

TEST(Einstellungen, Dateiwerte) {
    Einstellungen e;
    e.anwenden(EZ::Installationsverzeichnis, "D:\\Kessel\\");
    EXPECT_EQ(e.dateiwert(EZ::Installationsverzeichnis), "Standard");
    e.setzeWert(EZ::KesselName, "Sud 7");
    EXPECT_EQ(e.dateiwert(EZ::KesselName), "Sud€€€7");
    e.setzeWert(EZ::Temperaturkorrekturwert, "0 5");
    EXPECT_EQ(e.dateiwert(EZ::Temperaturkorrekturwert), "0 5");  // not a coded line
    e.setzeWert(EZ::USB, "ja");
    EXPECT_EQ(e.dateiwert(EZ::USB), "0");
    e.setzeFlag(EZ::USB, true);
    EXPECT_EQ(e.dateiwert(EZ::USB), "1");
    EXPECT_EQ(e.dateiwert(EZ::Passwoerter[3]), "1234");
}

TEST(Einstellungen, PasswortschutzUeberHaken) {
    Einstellungen e;
    int aufrufe = 0;
    e.passwortSchuetzen = [&](std::string_view k) {
        ++aufrufe;
        return "GESCHUETZT:" + std::to_string(aufrufe) + ":" + std::string(k);
    };
    e.passwortEntschluesseln = [](std::string_view d) {
        return d.starts_with("GESCHUETZT:") ? std::string(d.substr(11)) : std::string(d);
    };
    EXPECT_EQ(e.dateiwert(EZ::PasswordHeizung), "GESCHUETZT:1:1234");
    EXPECT_EQ(e.dateiwert(EZ::PasswordHeizung), "GESCHUETZT:1:1234") << "unchanged: same text";
    ASSERT_TRUE(e.anwenden(EZ::PasswordHeizung, "GESCHUETZT:9876"));
    EXPECT_EQ(e.wert(EZ::PasswordHeizung), "9876");
    EXPECT_EQ(e.dateiwert(EZ::PasswordHeizung), "GESCHUETZT:9876") << "the text read is kept";
    e.setzeWert(EZ::PasswordHeizung, "neu");
    EXPECT_EQ(e.dateiwert(EZ::PasswordHeizung), "GESCHUETZT:2:neu");
    ASSERT_TRUE(e.anwenden(EZ::Passwoerter[1], "klar"));  // clear text from an older file
    EXPECT_EQ(e.wert(EZ::Passwoerter[1]), "klar");
    EXPECT_EQ(e.dateiwert(EZ::Passwoerter[1]), "GESCHUETZT:3:klar");
    EXPECT_EQ(aufrufe, 3);
}

// Without a key nothing can be protected: the file keeps what it held for the line (a
// good token is never replaced by an empty value), the session keeps its password, and
// the settings say so until a save can protect it again.
TEST(Einstellungen, OhneSchluesselBleibtDerTextDerDatei) {
    Einstellungen e;
    bool schluessel = false;
    e.passwortSchuetzen = [&](std::string_view k) { return schluessel ? "T:" + std::string(k) : std::string(); };
    e.passwortEntschluesseln = [](std::string_view d) {
        return d.starts_with("T:") ? std::string(d.substr(2)) : std::string(d);
    };
    ASSERT_TRUE(e.anwenden(EZ::PasswordHeizung, "T:4711"));  // protected in an earlier run
    ASSERT_TRUE(e.anwenden(EZ::Passwoerter[1], "1234"));  // clear, as the factory file has it
    EXPECT_EQ(e.dateiwert(EZ::PasswordHeizung), "T:4711");
    EXPECT_FALSE(e.passwoerterOffen());
    EXPECT_EQ(e.dateiwert(EZ::Passwoerter[1]), "1234");
    EXPECT_TRUE(e.passwoerterOffen());

    e.setzeWert(EZ::PasswordHeizung, "neu");
    EXPECT_EQ(e.dateiwert(EZ::PasswordHeizung), "T:4711");
    EXPECT_EQ(e.wert(EZ::PasswordHeizung), "neu");  // the session switches with the new one

    schluessel = true;
    EXPECT_EQ(e.dateiwert(EZ::PasswordHeizung), "T:neu");
    EXPECT_EQ(e.dateiwert(EZ::Passwoerter[1]), "T:1234");
    EXPECT_FALSE(e.passwoerterOffen());
}

// A list left without a selection is written with the value in force, so that the
// next reading of a numeric line does not fail.
TEST(Einstellungen, OhneAuswahlWirdDerGeltendeWertGeschrieben) {
    struct Fall {
        int zeile;
        const char* dateiwert;
        const char* geschrieben;
    };
    const Fall faelle[] = {{EZ::DeviceIndex, "7", "7"},           {EZ::Taktungstemperatur, "2.55", "2.55"},
                           {EZ::Ueberschwingungsdaempfung, "0.0", "0"}, {EZ::SchalthystereseHeizung, "5", "5"},
                           {EZ::Aufheizrate, "3.5", "3.5"},        {EZ::SchalthystereseKuehlung, "-1", "-1"},
                           {EZ::Abkuehlrate, "12.25", "12.25"},   {EZ::USBRelais[1], "9", "9"},
                           {EZ::Kartentyp, "Conrad", "Conrad"},
                           {EZ::Relais4, "Lüfter", "Lüfter"}};
    for (const auto& f : faelle) {
        Einstellungen e;
        ASSERT_TRUE(e.anwenden(f.zeile, f.dateiwert)) << f.zeile;
        EXPECT_EQ(e.wert(f.zeile), "") << f.zeile;
        e.arbeitskopienAuffrischen();  // an empty list keeps the copy in force
        EXPECT_EQ(e.dateiwert(f.zeile), f.geschrieben) << f.zeile;
        Einstellungen neu;
        EXPECT_TRUE(neu.anwenden(f.zeile, e.dateiwert(f.zeile))) << f.zeile;
    }
    // Stage-1 pulses: the copy in force before the unknown value.
    Einstellungen e;
    ASSERT_TRUE(e.anwenden(EZ::Einschaltpuls1, "101"));
    EXPECT_EQ(e.dateiwert(EZ::Einschaltpuls1), "5");
    // An address typed empty: the address in force.
    e.setzeWert(EZ::LPTPort, "");
    EXPECT_EQ(e.dateiwert(EZ::LPTPort), "888");
    // A fresh program writes its device index rather than an empty line.
    EXPECT_EQ(Einstellungen().dateiwert(EZ::DeviceIndex), "0");
}

// The serial ports take "COM1" … and any device path as typed, through reading and writing.
TEST(Einstellungen, GeraetepfadeDerSeriellenPortsBleiben) {
    for (const int zeile : {EZ::USBPort, EZ::ArduinoUSBPort, EZ::DigitempPort}) {
        for (const char* port : {"COM7", "/dev/ttyUSB0", "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0"}) {
            Einstellungen e;
            ASSERT_TRUE(e.anwenden(zeile, port)) << zeile;
            EXPECT_EQ(e.wert(zeile), port) << zeile;
            EXPECT_EQ(e.dateiwert(zeile), port) << zeile;
            Einstellungen neu;
            ASSERT_TRUE(neu.anwenden(zeile, e.dateiwert(zeile)));
            EXPECT_EQ(neu.wert(zeile), port) << zeile;
        }
    }
    Einstellungen e;
    e.setzeWert(EZ::USBPort, "/dev/ttyACM1");
    e.arbeitskopienAuffrischen();
    EXPECT_EQ(e.kopie().usbPort, "/dev/ttyACM1");
}

TEST(Einstellungen, AuffrischenNachDemSpeichern) {
    Einstellungen e;
    e.setzeWert(EZ::SchalthystereseHeizung, "0.5");
    e.setzeWert(EZ::LPTPort, "632");
    e.setzeWert(EZ::USBHeizung, "Code");
    e.setzeWert(EZ::BatchHeizungEin, "/opt/ein.sh");
    e.setzeWert(EZ::TemperaturTextdatei, "anders.txt");
    e.setzeWert(EZ::RastbeginnStandard, "2");
    e.arbeitskopienAuffrischen();
    EXPECT_DOUBLE_EQ(e.kopie().heizungshysterese, 0.5);
    EXPECT_EQ(e.kopie().lptAdresse, 632);
    EXPECT_EQ(e.kopie().usbRelais[0], 19);
    EXPECT_EQ(e.kopie().batchDateien[0], "/opt/ein.sh");
    EXPECT_EQ(e.kopie().temperaturdatei, "log.txt");  // not refreshed after a save
    EXPECT_EQ(e.kopie().raststartStandard, 1);
}

// A typed value from the settings is read once and again only after a change.
TEST(Einstellungswert, FolgtDerAenderungUndLiestSonstNicht) {
    Einstellungen e;
    int gelesen = 0;
    const Einstellungswert<int> koch(e, [&](const Einstellungen& x) {
        ++gelesen;
        return x.ganzzahl(EZ::Kochtemperatur, 99);
    });
    EXPECT_EQ(koch(), 99);
    EXPECT_EQ(koch(), 99);
    EXPECT_EQ(gelesen, 1);
    e.setzeWert(EZ::Kochtemperatur, "95");
    EXPECT_EQ(koch(), 95);
    EXPECT_EQ(gelesen, 2);
    e.anwenden(EZ::Kochtemperatur, "101");
    EXPECT_EQ(koch(), 101);
}

// The lists of the choice lines come from the enums and device kinds; other tools read
// these texts, so they stand here word for word.
TEST(Auswahlen, DieListenDerDateiStehenWortFuerWort) {
    using L = std::vector<std::string>;
    const struct {
        int zeile;
        L liste;
    } faelle[] = {
        {EZ::Kartentyp, {"KMTronic", "Denkovi", "SainSmart", "IO-Warrior-Basis", "ICStation"}},
        {EZ::Relais4, {"Kühlung", "Pumpe"}},
        {EZ::Rastzeiteinheit, {"Minuten", "Stunden"}},
        {EZ::Ruehrzeiteinheit, {"Sekunden", "Minuten", "Stunden"}},
        {EZ::Temperaturmessung, {"Textdatei", "DIGITEMP", "ARDUINO"}},
        {EZ::ArduinoSensorTyp, {"NTC10000", "DS18B20", "Display"}},
        {EZ::ArduinoPortTyp, {"LAN / WLAN", "USB"}},
        {EZ::Fensterfarbe, {"grau", "weiß", "grün", "blau", "rot"}},
        {EZ::LoggingTakt, {"5 Sekunden", "30 Sekunden", "1 Minute", "5 Minuten"}},
        {EZ::DigitempTakt,
         {"5 Sekunde Takt", "10 Sekunde Takt", "30 Sekunde Takt", "60 Sekunde Takt", "5 Minuten Takt",
          "10 Minuten Takt", "30 Minuten Takt", "60 Minuten Takt"}},
        {EZ::RuehrwerkZeitabstand1,
         {"0 Sekunden", "5 Sekunden", "10 Sekunden", "30 Sekunden", "1 Minute", "2 Minuten", "5 Minuten"}},
    };
    for (const auto& f : faelle) EXPECT_EQ(einstellungszeile(f.zeile).liste, f.liste) << f.zeile;
    for (const int zeile : EZ::Steckdosentypen)
        EXPECT_EQ(einstellungszeile(zeile).liste, (L{"Edimax", "Tasmota", "Shelly", "Shelly Plus"})) << zeile;
}

// Every entry reads back as its enum, whatever table it comes from; a text that no entry
// has (a list left without a selection) as none.
template <class E>
void jederEintragLiestSichZurueck(int zeile) {
    Einstellungen einst;
    for (const auto& t : auswahltexte(E{})) {
        ASSERT_TRUE(einst.anwenden(zeile, t.datei)) << zeile;
        EXPECT_EQ(einst.auswahl<E>(zeile), t.wert) << t.datei;
        EXPECT_EQ(dateitext(t.wert), t.datei);
        ASSERT_TRUE(einst.anwenden(zeile, einst.dateiwert(zeile)));  // written and read again
        EXPECT_EQ(einst.auswahl<E>(zeile), t.wert) << t.datei;
    }
    ASSERT_TRUE(einst.anwenden(zeile, "unbekannt")) << zeile;
    EXPECT_FALSE(einst.auswahl<E>(zeile).has_value()) << zeile;
}

TEST(Auswahlen, JederEintragLiestSichAlsSeinWert) {
    jederEintragLiestSichZurueck<Kartentyp>(EZ::Kartentyp);
    jederEintragLiestSichZurueck<Relaisverwendung>(EZ::Relais4);
    jederEintragLiestSichZurueck<Zeiteinheit>(EZ::Ruehrzeiteinheit);
    jederEintragLiestSichZurueck<Temperaturmessung>(EZ::Temperaturmessung);
    jederEintragLiestSichZurueck<Arduinoanschluss>(EZ::ArduinoPortTyp);
    jederEintragLiestSichZurueck<Fensterfarbe>(EZ::Fensterfarbe);
    jederEintragLiestSichZurueck<Logtakt>(EZ::LoggingTakt);
    jederEintragLiestSichZurueck<Digitemptakt>(EZ::DigitempTakt);
    jederEintragLiestSichZurueck<Sensortyp>(EZ::ArduinoSensorTyp);
    jederEintragLiestSichZurueck<Zeitabstand>(EZ::RuehrwerkZeitabstand2);
    for (const int zeile : EZ::Steckdosentypen) jederEintragLiestSichZurueck<Steckdosentyp>(zeile);
}

TEST(Auswahlen, DieArbeitskopienSprechenTypisiert) {
    Einstellungen einst;
    EXPECT_TRUE(einst.kopie().kuehlung());  // the initial role of the third output
    einst.kopieAendern().relais4 = "Pumpe";
    EXPECT_FALSE(einst.kopie().kuehlung());
    EXPECT_EQ(einst.kopie().karte(), Kartentyp::Denkovi);
    einst.kopieAendern().kartentyp = "Conrad";
    EXPECT_FALSE(einst.kopie().karte().has_value());
    EXPECT_EQ(steckdosentypHinweis(),
              "Steckdosentyp: Edimax (ohne Selbstabschaltung), Tasmota,\r\nShelly (1. Generation) oder Shelly Plus "
              "(2. Generation und neuer)");
}
