/*
 * Gives the window's controls their fixed starting look. Tables hold the captions, pictures, hints
 * and the hidden or disabled controls; a loop then sets up the ten rest rows, whose controls are
 * found by row kind and number. Nothing is read from settings or from the process, so a later call
 * would write the same values again over whatever had been set in between.
 */
#include "ui/anfangszustand.h"

#include <string>

namespace sudlino {

namespace {
using S = Steuer;

// Shared by three tables: text is a caption, a picture path or a hint, depending on the table. The
// pointers refer to string literals and so stay valid for the whole run.
struct Text {
    Steuer name;
    const char* text;
};

// The blanks around some captions, as in "  Manuell  ", are part of the text that is passed on.
// Label66 gets its caption here although it starts hidden.
const Text texte[] = {
    {S::Hauptfenster, "Sudlino"},
    {S::Taskleiste, "Sudlino"},
    {S::Button1, "Alarm pulsen"},
    {S::Button17, "Settings speichern"},
    {S::Button31, "Gesamtrast"},
    {S::Button20, "Simulation Ein"},
    {S::Button29, "Rast- und Brauerruftext"},
    {S::Button30, "Rasteinstellungen"},
    {S::BitBtn8, "  Laden    "},
    {S::BitBtn9, "Speichern"},
    {S::BitBtn10, "  Manuell  "},
    {S::BitBtn11, "Automatik "},
    {S::Panel1, "21.0 °C"},
    {S::Panel4, "72.0 °C"},
    {S::Label63, "IST"},
    {S::Label64, "SOLL"},
    {S::Label66, "Temperaturmessung simuliert"},
    {S::Edit53, "90"},
    {S::Label60, "min."},
    {S::Edit51, "0"},
    {S::Edit52, "0"},
};

// The paths are relative, with a backslash that the literal writes doubled. Image7 and BitBtn65
// are given a picture although they start hidden.
const Text bilder[] = {
    {S::Image1, "Graphics\\Thermo21.jpg"},
    {S::Image2, "Graphics\\Feuer-aus.bmp"},
    {S::Image3, "Graphics\\Ruehrwerk-aus.bmp"},
    {S::Image4, "Graphics\\Kühlung-aus.bmp"},
    {S::Image5, "Graphics\\Automatik-inaktiv.bmp"},
    {S::Image6, "Graphics\\Alarm-aus.bmp"},
    {S::Image7, "Graphics\\Fehler85.bmp"},
    {S::BitBtn1, "Graphics\\play.bmp"},
    {S::BitBtn2, "Graphics\\pause.bmp"},
    {S::BitBtn3, "Graphics\\stop.bmp"},
    {S::BitBtn4, "Graphics\\zurueck.bmp"},
    {S::BitBtn5, "Graphics\\vor.bmp"},
    {S::BitBtn6, "Graphics\\plus.bmp"},
    {S::BitBtn7, "Graphics\\minus.bmp"},
    {S::BitBtn16, "Graphics\\timer.bmp"},
    {S::BitBtn17, "Graphics\\multistart.bmp"},
    {S::BitBtn65, "Graphics\\arduino_rot.bmp"},
};

// Where two buttons share a hint, one of them starts hidden: BitBtn11 while BitBtn10 stays,
// Button30 while Button29 stays. BitBtn65 and BitBtn66 both start hidden. A control missing here
// is not touched, so it keeps the visibility it already has.
const Steuer verborgen[] = {S::Panel12, S::Panel8,  S::Panel10, S::Panel14,  S::Panel5,  S::Label66,
                                 S::TrackBar1, S::Image7, S::UpDown2, S::UpDown1, S::BitBtn11, S::Button30,
                                 S::BitBtn65, S::BitBtn66, S::Label136};

// The log viewer's update buttons are usable only while a logged process runs.
const Steuer gesperrt[] = {S::Button18, S::Button23};

// Each \r\n starts a new line within the hint. BitBtn10 and BitBtn11, like Button29 and Button30,
// carry the same words, so a change to one belongs in the other too.
const Text hinweise[] = {
    {S::BitBtn1, "Start-Button:\r\nBrauprozeß beginnen."},
    {S::BitBtn2, "Pause-Button:\r\nBrauprozeß pausieren."},
    {S::BitBtn3, "Stop-Button:\r\nBrauprozeß abbrechen."},
    {S::BitBtn4,
     "Rast-Sprung rückwärts:\r\nBei Betätigung wird zum Begin der Rast gesprungen.\r\nBei erneuter Betätigung wird "
     "zur vorigen Rast gesprungen."},
    {S::BitBtn5, "Rast-Sprung vorwärts:\r\nBei Betätigung wird zur nächsten Rast gesprungen."},
    {S::BitBtn6, "Rast-Verlängerung:\r\nBei Betätigung wird die Rast um 1 Minute verlängert."},
    {S::BitBtn7, "Rast-Verkürzung:\r\nBei Betätigung wird die Rast um 1 Minute verkürzt."},
    {S::BitBtn8, "Rezept laden"},
    {S::BitBtn9, "Rezept speichern"},
    {S::BitBtn10, "Umschaltung zwischen der Ansicht für \r\nmanuellen und automatischen Betrieb."},
    {S::BitBtn11, "Umschaltung zwischen der Ansicht für \r\nmanuellen und automatischen Betrieb."},
    {S::BitBtn65, "Arduino-Zusatzfunktionen öffnen"},
    {S::BitBtn66, "Arduino-Zusatzfunktionen schließen"},
    {S::Button1, "Umschaltung zwischen \r\nAlarm still\r\nAlarm gepulst\r\nAlarm aktiv"},
    {S::Button20,
     "Simulation Ein/Aus:\r\nSimulation einer Temperaturmessung \r\nkann ein- bzw. ausgeschaltet werden."},
    {S::Button29, "Umschaltung zwischen:\r\nRasteinstellungen\r\nRast- und Brauerruf Texten"},
    {S::Button30, "Umschaltung zwischen:\r\nRasteinstellungen\r\nRast- und Brauerruf Texten"},
    {S::Button31,
     "Umschaltung der Anzeige zwischen \r\nGesamtrast - Restrastzeit & Rastzeitfortschritt\r\nGesamtheizzeit - "
     "Restheizzeit & Heizzeitforttschritt\r\nGesamtprozeß - Gesamtrestzeit & Gesamtfortschritt\r\nETA - Estimated "
     "time of \"abmaischen\" / Hochgerechnete Abmaischzeit"},
    {S::Image1,
     "Analoge Ist-Temperatur-Anzeige:\r\nDurch Doppel-Klick auf diese Anzeige kann die Temperatur-\r\nmessung im "
     "Störungsfall neu gestartet werden."},
    {S::Panel1, "Digitale Ist-Temperatur-Anzeige"},
    {S::Panel4, "Digitale Soll-Temperatur-Anzeige"},
};
}  // namespace

void setzeAnfangszustand(Anzeige& a) {
    for (const auto& t : texte) a.setzeText(t.name, t.text);
    for (const auto& b : bilder) a.setzeBild(b.name, b.text);
    for (const Steuer n : verborgen) a.verbergen(n);
    for (const Steuer n : gesperrt) a.setzeAktiv(n, false);
    for (const auto& h : hinweise) a.setzeHinweis(h.name, h.text);
    a.setzeWert(Steuer::TrackBar1, 790);
    // Rows count from 1, and the bound is written out here, so a different number of rows has to
    // be entered here as well. Row 3 gets "Rast 3" both as its Rastwahl and as its Rastname text.
    for (int n = 1; n <= 10; ++n) {
        const std::string k = std::to_string(n);
        a.setzeText(zeile(Reihe::Rastwahl, n), "Rast " + k);
        a.setzeText(zeile(Reihe::Rastname, n), "Rast " + k);
        // Sets only the picture on the button; no rest plan is touched here. The hint below
        // explains all three kinds, so it is the same in every row.
        a.setzeBild(zeile(Reihe::RastTypBtn, n), "Graphics\\Feuer.bmp");
        a.setzeHinweis(zeile(Reihe::RastTypBtn, n),
                       "Feuer : Raststart bei Rasttemperaturüberschreitung\r\nUhr   : Raststart bei "
                       "Temperaturunabhängig\r\nEis   : Raststart bei Rasttemperaturunterschreitung");
        a.setzeText(zeile(Reihe::Resteinheit, n), "min.");
        a.setzeFarbe(zeile(Reihe::Rastwahl, n), Farbe::schaltflaeche());
        a.setzeFarbe(zeile(Reihe::Rastname, n), Farbe::schaltflaeche());
        a.setzeFarbe(zeile(Reihe::Balken, n), Farbe::weiss());
        a.setzeBalkenfarbe(zeile(Reihe::Balken, n), Farbe::rgb(192, 220, 192));
    }
    // Gauge11 belongs to no row and is therefore set outside the loop, with the same bar colour as
    // the ten rows.
    a.setzeBalkenfarbe(Steuer::Gauge11, Farbe::rgb(192, 220, 192));
}

}  // namespace sudlino
