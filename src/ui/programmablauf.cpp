#include "ui/programmablauf.h"

#include <system_error>
#include <utility>

#include "base/textdatei.h"
#include "io/outputs/relaisverwendung.h"

namespace sudlino {

namespace {
void loeschen(const std::filesystem::path& p) {
    std::error_code ec;
    std::filesystem::remove(p, ec);
}

// The settings files and their safe copies hold the plugs' passwords: their owner's alone.
bool einstellungenKopieren(const Installation& inst, std::string_view von, std::string_view nach) {
    return kopiereDatei(inst.pfad(von), inst.pfad(nach), nullptr, Lesbar::NurBesitzer);
}
}  // namespace

Programmablauf::Programmablauf(Schleife& schleife, const Programmteile& teile, Steuerbefehle& befehle)
    : StartTimer(schleife, "StartTimer", 500, false), schleife_(schleife), t_(teile) {
    StartTimer.setzeHandler([this] {
        StartTimer.stoppen();  // one shot
        haken.sensorAutostart();
    });
    befehle.beiKlick(Steuer::Button2, [this] { Zuruecksetzen(); });
    // Line 1 other than "Standard" moves the installation: every later relative path,
    // the rest of this reading included, is taken there.
    t_.einst.beiAnlass(EZ::Installationsverzeichnis, {Anlass::Lesen}, [this] {
        const std::string& wert = t_.einst.wert(EZ::Installationsverzeichnis);
        if (wert != "Standard") t_.inst.setzeBasis(wert);
    });
}

// A file too large for a settings file is refused, and the brewer told so.
bool Programmablauf::einlesen(std::string_view relativ) {
    if (t_.sicherung.einlesen(relativ)) return true;
    if (t_.sicherung.lesefehler().art == Lesefehler::Art::ZuGross)
        t_.meldungen.hinweis("Datei nicht gelesen: " + t_.sicherung.lesefehler().grund);
    return false;
}

// Setup.txt with its safe copy Save.txt, then Zusatz.txt with its own. Every name is
// taken against the installation as it is at that moment: line 1 of the first file may
// have moved it. One question covers both; "Ja" restores what was damaged.
bool Programmablauf::einstellungenMitSicherung() {
    const bool gelesen = einlesen(Setupdatei);
    const bool zusatzGelesen = t_.sicherung.zusatzEinlesen();
    // A good file whose safe copy could not be taken (disk full …) stays: the restore
    // below would put the older copy, or nothing, in its place.
    bool behalten = false;
    if (gelesen) {
        behalten = !einstellungenKopieren(t_.inst, Setupdatei, Sicherungsdatei) && vorhanden(t_.inst.pfad(Setupdatei));
    }
    if (zusatzGelesen && vorhanden(t_.inst.pfad(Zusatzdatei)))
        einstellungenKopieren(t_.inst, Zusatzdatei, Zusatzsicherung);
    if ((!gelesen || !zusatzGelesen) &&
        t_.meldungen.rueckfrage("Einstellungen korrupt, letzter sicherer Stand wieder herstellen?",
                                Dialogart::Information, {"Ja", "Nein"}) == Ergebnis::Abbruch)
        return false;
    if (!behalten) {
        loeschen(t_.inst.pfad(Setupdatei));
        einstellungenKopieren(t_.inst, Sicherungsdatei, Setupdatei);
    }
    einlesen(Setupdatei);
    if (!zusatzGelesen) {
        loeschen(t_.inst.pfad(Zusatzdatei));
        einstellungenKopieren(t_.inst, Zusatzsicherung, Zusatzdatei);
        t_.sicherung.zusatzEinlesen();
    }
    return true;
}

// A file left by the last run would give its last temperature as the first one.
void Programmablauf::temperaturdateiZuruecksetzen() {
    const auto pfad = t_.inst.pfad("Temperatur\\" + t_.einst.kopie().temperaturdatei);
    if (!vorhanden(pfad)) return;
    std::error_code ec;
    if (!std::filesystem::remove(pfad, ec) || ec) return;
    schreibeZeilen(pfad, {Temperatureingang::Startzeile});
}

bool Programmablauf::Programmstart() {
    // Before anything is written. A lock that cannot be had at all does not keep the
    // brewer from brewing.
    if (sperre_.nehmen(t_.inst) == Verzeichnissperre::Stand::Belegt) {
        laeuftBereits_ = true;
        t_.meldungen.hinweis(LaeuftBereitsText);
        return false;
    }
    entferneUeberreste(t_.inst.pfad("Setup"));
    t_.titel.setzeRezeptname("noname");
    t_.fenster = Fensterlage{20, 20};
    t_.rezepte.ordner = t_.inst.pfad("Rezepte");
    if (!einstellungenMitSicherung()) return false;
    // Where the program writes, once line 1 has said where the installation is.
    for (const char* ordner : {"Setup", "Temperatur", "Rezepte", "import", "log"}) entferneUeberreste(t_.inst.pfad(ordner));
    temperaturdateiZuruecksetzen();
    for (Timer* t : t_.abStart) {
        t->stoppen();
        t->starten();
    }
    t_.temperatur.Timer1.starten();
    t_.aktoren.zustand.fill(0);
    t_.ausgabe.ausgeben();
    t_.temperatur.Temperaturtakt();
    t_.temperatur.VerlaufFuellen();
    StartTimer.starten();
    t_.seiten.RelaisverwendungUebernehmen();
    t_.seiten.RastzeiteinheitAnwenden();
    t_.seiten.RuehrzeiteinheitAnwenden();
    t_.titel.titelSetzen();
    t_.rezepte.StarteinstellungenLaden();
    haken.hauptseiteGewechselt();
    if (!haken.neueInstallation.empty()) t_.meldungen.hinweis(haken.neueInstallation);
    Versionspruefung pruefung(
        t_.meldungen, [this](const std::string& text) { t_.anzeige.setzeText(Steuer::Memo2, text); },
        haken.seiteOeffnen, haken.versionsabruf);
    pruefung.server = haken.versionsserver;
    pruefung.pruefe(t_.einst.flag(EZ::Versionspruefung));
    return true;
}

bool Programmablauf::beenden() {
    if (abgeschaltet_) return true;
    const int antwort = t_.meldungen.rueckfrage("Programm wirklich beenden?", Dialogart::Warnung, {"Ok", "Abbruch"});
    if (abgeschaltet_) return true;
    if (antwort != Ergebnis::Ok) return false;
    Abschalten();
    return true;
}

void Programmablauf::Abschalten() {
    if (std::exchange(abgeschaltet_, true)) return;
    t_.meldungen.verstummen();
    t_.aktoren.zustand.fill(0);
    t_.ausgabe.ausgeben();
    // The loop runs no more: what the all-off started (a script round, the plugs' requests,
    // a card's re-initialisation) is finished here.
    t_.ausgabe.abschliessen(Abschlusszeit);
    // Until the loop has ended, no regulator, pulse or repeat may switch anything again.
    t_.ausgabe.sperren();
    for (Timer* t : schleife_.timer()) t->stoppen();
    ausgaengeAus();
    Programmende();
}

void Programmablauf::Programmende() {
    for (const auto& titel : Schliessliste) haken.fensterSchliessen(titel);
    haken.sensorskripteBeenden();
    if (t_.einst.flag(EZ::USB) && t_.einst.kopie().karte() == Kartentyp::IOWarrior) haken.iowarriorSchliessen();
}

void Programmablauf::Zuruecksetzen() {
    if (t_.meldungen.rueckfrage("Einstellungen auf Standardeinstellungen zurücksetzen?", Dialogart::Warnung,
                                {"Ok", "Abbruch"}) != Ergebnis::Ok)
        return;
    einlesen(Standarddatei);
    t_.sicherung.zusatzZuruecksetzen();
    haken.hauptseiteGewechselt();
    haken.einstellseiteGewechselt();
    // The page in front counts: the expert page shows its notice again.
    t_.seiten.EinstellungsseiteGewechselt(t_.anzeige.text(Steuer::PageControl2));
}

}  // namespace sudlino
