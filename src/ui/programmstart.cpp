#include "ui/programmstart.h"

#include <system_error>

#include "base/installation.h"
#include "base/textdatei.h"
#include "io/outputs/relaisverwendung.h"
#include "persist/einstellungsdatei.h"
#include "ui/einstellungsseiten.h"
#include "ui/einstellungssicherung.h"
#include "ui/rezeptbefehle.h"
#include "ui/sudlino.h"

namespace sudlino {

namespace {
void loeschen(const std::filesystem::path& p) {
    std::error_code ec;
    std::filesystem::remove(p, ec);
}

void anfangswerte(Sudlino& s) {
    s.Rezeptname = "noname";
    s.fenster = Fensterlage{20, 20};
    s.rezeptbefehle.ordner = s.inst.pfad("Rezepte");
}

// Setup.txt with its safe copy Save.txt. Every name is taken against the installation
// as it is at that moment: line 1 of the first file may have moved it.
Startergebnis einstellungenMitSicherung(Sudlino& s) {
    const bool gelesen = EinstellungenEinlesen(Setupdatei, s);
    // A good file whose safe copy could not be taken (disk full …) stays: the restore
    // below would put the older copy, or nothing, in its place.
    bool behalten = false;
    if (gelesen) {
        behalten = !kopiereDatei(s.inst.pfad(Setupdatei), s.inst.pfad(Sicherungsdatei)) &&
                   vorhanden(s.inst.pfad(Setupdatei));
    } else if (s.meldungen.rueckfrage("Einstellungen korrupt, letzter sicherer Stand wieder herstellen?",
                                      Dialogart::Information, {"Ja", "Nein"}) == Ergebnis::Abbruch) {
        return Startergebnis::Beenden;
    }
    if (!behalten) {
        loeschen(s.inst.pfad(Setupdatei));
        kopiereDatei(s.inst.pfad(Sicherungsdatei), s.inst.pfad(Setupdatei));
    }
    EinstellungenEinlesen(Setupdatei, s);
    return Startergebnis::Laeuft;
}

// A file left by the last run would give its last temperature as the first one.
void temperaturdateiZuruecksetzen(Sudlino& s) {
    const auto pfad = s.inst.pfad("Temperatur\\" + s.einst.kopie.temperaturdatei);
    if (!vorhanden(pfad)) return;
    std::error_code ec;
    if (!std::filesystem::remove(pfad, ec) || ec) return;
    schreibeZeilen(pfad, {Temperatureingang::Startzeile});
}

}  // namespace

Startergebnis Programmstart(Sudlino& s) {
    anfangswerte(s);
    if (einstellungenMitSicherung(s) == Startergebnis::Beenden) return Startergebnis::Beenden;
    temperaturdateiZuruecksetzen(s);
    s.temperatur.Timer1.starten();
    s.aktoren.zustand.fill(0);
    s.relaisausgabe.ausgeben();
    s.temperatur.Temperaturtakt();
    s.temperatur.VerlaufFuellen();
    s.StartTimer.starten();
    RelaisverwendungAnwenden(s.einst, s.aktoren, s.anzeige, s.handsteuerung);
    RastzeiteinheitAnwenden(s);
    RuehrzeiteinheitAnwenden(s);
    s.programmhaken.loggingtaktAnwenden();
    s.titelSetzen();
    s.rezeptbefehle.StarteinstellungenLaden();
    s.programmhaken.hauptseiteGewechselt();
    Versionspruefung pruefung(
        s.meldungen, [&s](const std::string& t) { s.anzeige.setzeText(Steuer::Memo2, t); },
        s.programmhaken.seiteOeffnen, s.programmhaken.versionsabruf);
    pruefung.server = s.programmhaken.versionsserver;
    pruefung.pruefe(s.einst.flag(EZ::Versionspruefung));
    return Startergebnis::Laeuft;
}

void Programmende(Sudlino& s) {
    for (const auto& titel : Schliessliste) s.programmhaken.fensterSchliessen(titel);
    if (s.einst.flag(EZ::USB) && s.einst.kopie.kartentyp == "IO-Warrior-Basis") s.programmhaken.iowarriorSchliessen();
}

void Zuruecksetzen(Sudlino& s) {
    if (s.meldungen.rueckfrage("Einstellungen auf Standardeinstellungen zurücksetzen?", Dialogart::Warnung,
                               {"Ok", "Abbruch"}) != Ergebnis::Ok)
        return;
    EinstellungenEinlesen(Standarddatei, s);
    s.programmhaken.hauptseiteGewechselt();
    s.programmhaken.einstellseiteGewechselt();
    // The page in front counts: the expert page shows its notice again.
    EinstellungsseiteGewechselt(s, s.anzeige.text(Steuer::PageControl2));
}

}  // namespace sudlino
