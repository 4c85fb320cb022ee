#include "ui/anfangszustand.h"

#include <string>

namespace sudlino {

namespace {
struct Text {
    const char* name;
    const char* text;
};

const Text texte[] = {
    {"Hauptfenster", "Sudlino"},
    {"Taskleiste", "Sudlino"},
    {"Button1", "Alarm pulsen"},
    {"Button17", "Settings speichern"},
    {"Button31", "Gesamtrast"},
    {"Button8", "Rührwerk Ein"},
    {"Button9", "Heizung Ein"},
    {"Button10", "Kühlung Ein"},
    {"Button11", "Alarm Ein"},
    {"Button13", "Manuell"},
    {"Button14", "Manuell"},
    {"Button15", "Manuell"},
    {"Button16", "Manuell"},
    {"Button20", "Simulation Ein"},
    {"Button29", "Rast- und Brauerruftext"},
    {"Button30", "Rasteinstellungen"},
    {"BitBtn8", "  Laden    "},
    {"BitBtn9", "Speichern"},
    {"BitBtn10", "  Manuell  "},
    {"BitBtn11", "Automatik "},
    {"Panel1", "21.0 °C"},
    {"Panel4", "72.0 °C"},
    {"Label63", "IST"},
    {"Label64", "SOLL"},
    {"Label66", "Temperaturmessung simuliert"},
    {"Edit53", "90"},
    {"Label60", "min."},
    {"Edit51", "0"},
    {"Edit52", "0"},
};

const Text bilder[] = {
    {"Image1", "Graphics\\Thermo21.jpg"},
    {"Image2", "Graphics\\Feuer-aus.bmp"},
    {"Image3", "Graphics\\Ruehrwerk-aus.bmp"},
    {"Image4", "Graphics\\Kühlung-aus.bmp"},
    {"Image5", "Graphics\\Automatik-inaktiv.bmp"},
    {"Image6", "Graphics\\Alarm-aus.bmp"},
    {"Image7", "Graphics\\Fehler85.bmp"},
    {"BitBtn1", "Graphics\\play.bmp"},
    {"BitBtn2", "Graphics\\pause.bmp"},
    {"BitBtn3", "Graphics\\stop.bmp"},
    {"BitBtn4", "Graphics\\zurueck.bmp"},
    {"BitBtn5", "Graphics\\vor.bmp"},
    {"BitBtn6", "Graphics\\plus.bmp"},
    {"BitBtn7", "Graphics\\minus.bmp"},
    {"BitBtn16", "Graphics\\timer.bmp"},
    {"BitBtn17", "Graphics\\multistart.bmp"},
    {"BitBtn65", "Graphics\\arduino_rot.bmp"},
};

const char* const verborgen[] = {"Panel12", "Panel8",  "Panel10", "Panel14",  "Panel5",  "Label66",
                                 "TrackBar1", "Image7", "UpDown2", "UpDown1", "BitBtn11", "Button30",
                                 "BitBtn65", "BitBtn66", "Label136"};

// The log viewer's update buttons are usable only while a logged process runs.
const char* const gesperrt[] = {"Button18", "Button23"};

const Text hinweise[] = {
    {"BitBtn1", "Start-Button:\r\nBrauprozeß beginnen."},
    {"BitBtn2", "Pause-Button:\r\nBrauprozeß pausieren."},
    {"BitBtn3", "Stop-Button:\r\nBrauprozeß abbrechen."},
    {"BitBtn4",
     "Rast-Sprung rückwärts:\r\nBei Betätigung wird zum Begin der Rast gesprungen.\r\nBei erneuter Betätigung wird "
     "zur vorigen Rast gesprungen."},
    {"BitBtn5", "Rast-Sprung vorwärts:\r\nBei Betätigung wird zur nächsten Rast gesprungen."},
    {"BitBtn6", "Rast-Verlängerung:\r\nBei Betätigung wird die Rast um 1 Minute verlängert."},
    {"BitBtn7", "Rast-Verkürzung:\r\nBei Betätigung wird die Rast um 1 Minute verkürzt."},
    {"BitBtn8", "Rezept laden"},
    {"BitBtn9", "Rezept speichern"},
    {"BitBtn10", "Umschaltung zwischen der Ansicht für \r\nmanuellen und automatischen Betrieb."},
    {"BitBtn11", "Umschaltung zwischen der Ansicht für \r\nmanuellen und automatischen Betrieb."},
    {"BitBtn65", "Arduino-Zusatzfunktionen öffnen"},
    {"BitBtn66", "Arduino-Zusatzfunktionen schließen"},
    {"Button1", "Umschaltung zwischen \r\nAlarm still\r\nAlarm gepulst\r\nAlarm aktiv"},
    {"Button20",
     "Simulation Ein/Aus:\r\nSimulation einer Temperaturmessung \r\nkann ein- bzw. ausgeschaltet werden."},
    {"Button29", "Umschaltung zwischen:\r\nRasteinstellungen\r\nRast- und Brauerruf Texten"},
    {"Button30", "Umschaltung zwischen:\r\nRasteinstellungen\r\nRast- und Brauerruf Texten"},
    {"Button31",
     "Umschaltung der Anzeige zwischen \r\nGesamtrast - Restrastzeit & Rastzeitfortschritt\r\nGesamtheizzeit - "
     "Restheizzeit & Heizzeitforttschritt\r\nGesamtprozeß - Gesamtrestzeit & Gesamtfortschritt\r\nETA - Estimated "
     "time of \"abmaischen\" / Hochgerechnete Abmaischzeit"},
    {"Image1",
     "Analoge Ist-Temperatur-Anzeige:\r\nDurch Doppel-Klick auf diese Anzeige kann die Temperatur-\r\nmessung im "
     "Störungsfall neu gestartet werden."},
    {"Panel1", "Digitale Ist-Temperatur-Anzeige"},
    {"Panel4", "Digitale Soll-Temperatur-Anzeige"},
};
}  // namespace

void setzeAnfangszustand(Anzeige& a) {
    for (const auto& t : texte) a.setzeText(t.name, t.text);
    for (const auto& b : bilder) a.setzeBild(b.name, b.text);
    for (const auto* n : verborgen) a.verbergen(n);
    for (const auto* n : gesperrt) a.setzeAktiv(n, false);
    for (const auto& h : hinweise) a.setzeHinweis(h.name, h.text);
    a.setzeWert("TrackBar1", 790);
    for (int n = 1; n <= 10; ++n) {
        const std::string k = std::to_string(n);
        a.setzeText("Rastwahl" + k, "Rast " + k);
        a.setzeText("Rastname" + k, "Rast " + k);
        a.setzeBild("RastTypBtn" + k, "Graphics\\Feuer.bmp");
        a.setzeHinweis("RastTypBtn" + k,
                       "Feuer : Raststart bei Rasttemperaturüberschreitung\r\nUhr   : Raststart bei "
                       "Temperaturunabhängig\r\nEis   : Raststart bei Rasttemperaturunterschreitung");
        a.setzeText("Label" + std::to_string(25 + n), "min.");
        a.setzeFarbe("Rastwahl" + k, Farbe::schaltflaeche());
        a.setzeFarbe("Rastname" + k, Farbe::schaltflaeche());
        a.setzeFarbe("Gauge" + k, Farbe::weiss());
        a.setzeBalkenfarbe("Gauge" + k, Farbe::rgb(192, 220, 192));
    }
    a.setzeBalkenfarbe("Gauge11", Farbe::rgb(192, 220, 192));
}

}  // namespace sudlino
