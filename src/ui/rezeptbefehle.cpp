/*
 * Carries rest programs between files and the shared rest plan, and brings the table pictures,
 * window title and mode displays into line after a load. Three button clicks start the work: a
 * dialog yields a path, the file functions read or write the plan, and messages report the
 * outcome. A corrupt recipe leads on to the start-up program, which also carries the two display
 * modes and the timed-start options. The dialogs must be set before the buttons can offer real
 * file choices, since a placeholder stands in until then.
 */
#include "ui/rezeptbefehle.h"

#include "persist/rezeptdatei.h"

namespace sudlino {

// The click handlers capture this object, so it must outlive any click that `befehle` can still
// deliver.
Rezeptbefehle::Rezeptbefehle(Rastplan& plan, const Installation& inst, Meldungen& meldungen, Fenstertitel& titel,
                             Rasttabelle& tabelle, Brauerruf& brauerruf, Prozessansicht& ansicht,
                             Steuerbefehle& befehle)
    : plan_(plan), inst_(inst), meldungen_(meldungen), titel_(titel), tabelle_(tabelle), brauerruf_(brauerruf),
      ansicht_(ansicht) {
    befehle.beiKlick(Steuer::BitBtn8, [this] { Laden(); });
    befehle.beiKlick(Steuer::BitBtn9, [this] { Speichern(); });
    befehle.beiKlick(Steuer::Button17, [this] { SettingsSpeichern(); });
}

Dateianfrage Rezeptbefehle::anfrage(bool speichern, std::string titel) const {
    Dateianfrage a;
    a.speichern = speichern;
    a.titel = std::move(titel);
    a.ordner = ordner;
    return a;
}

// The old file stays when the new one cannot be written (atomic replace), so the
// brewer must hear of it: his recipe is not where he thinks it is.
void Rezeptbefehle::schreibfehler(const std::string& was, const std::string& grund) {
    std::string text = was + " konnte nicht gespeichert werden!";
    if (!grund.empty()) text += "\r" + grund;
    meldungen_.rueckfrage(text, Dialogart::Warnung, {"Ok"});
}

// A file too large for a recipe is not read; the brewer hears why.
void Rezeptbefehle::zuGrossMelden(const Lesefehler& f) {
    // Other kinds of read error pass silently here; a corrupt recipe is still told by rezeptLaden.
    if (f.art == Lesefehler::Art::ZuGross) meldungen_.hinweis("Datei nicht gelesen: " + f.grund);
}

void Rezeptbefehle::Speichern() {
    const Dateianfrage a = anfrage(true, "Rezept speichern");
    const auto wahl = dialoge_->zeige(a);
    if (!wahl) return;
    const auto pfad = mitStandardendung(*wahl, a);
    // Asked before writing, because afterwards the file exists in either case; the path already
    // has its standard ending, so the check concerns the file really written.
    const bool gab = vorhanden(pfad);
    std::string grund;
    if (!RezeptSpeichern(pfad, plan_, &grund)) {
        schreibfehler("Rezept", grund);
        return;
    }
    if (gab) meldungen_.rueckfrage("Rezept wurde überschrieben!", Dialogart::Information, {"Ok"});
    titel_.setzeRezeptname(Rezeptname(pfad.generic_string()));
    titel_.titelSetzen();
}

std::optional<std::filesystem::path> Rezeptbefehle::rezeptWaehlen() {
    const Dateianfrage a = anfrage(false, "Rezept laden");
    const auto wahl = dialoge_->zeige(a);
    if (!wahl) return std::nullopt;
    return mitStandardendung(*wahl, a);
}

void Rezeptbefehle::Laden() {
    if (const auto wahl = rezeptWaehlen()) rezeptLaden(*wahl);
    // Emitted after a cancelled dialog too, so the click always ends by requesting the settings
    // view.
    einstellansichtZeigen();
}

// The title carries the file's name while the corrupt message is open and changes to "noname" only
// afterwards. The result is false even if the start-up program then loads.
bool Rezeptbefehle::rezeptLaden(const std::filesystem::path& pfad) {
    const RezeptErgebnis e = RezeptLaden(pfad, plan_);
    datei = e.RezeptKorrupt ? std::filesystem::path() : pfad;
    tabelle_.TypbilderZeigen();
    titel_.setzeRezeptname(Rezeptname(pfad.generic_string()));
    titel_.titelSetzen();
    if (!e.RezeptKorrupt) return true;
    zuGrossMelden(e.lesefehler);
    meldungen_.rueckfrage("Rezept korrupt, Sandardrezept wird geladen", Dialogart::Information, {"Ja"});
    titel_.setzeRezeptname("noname");
    titel_.titelSetzen();
    StarteinstellungenLaden();
    return false;
}

void Rezeptbefehle::SettingsSpeichern() {
    const auto pfad = inst_.pfad(Starteinstellungsdatei);
    const bool gab = vorhanden(pfad);
    std::string grund;
    if (!StarteinstellungenSpeichern(pfad, plan_, text(brauerruf_.modus()), text(ansicht_.modus()),
                                     Sensorstartwahl, Vorlaufzeit, &grund)) {
        schreibfehler("Settings", grund);
        return;
    }
    if (gab) meldungen_.rueckfrage("Settings wurden überschrieben!", Dialogart::Information, {"Ok"});
}

bool Rezeptbefehle::StarteinstellungenLaden() {
    const auto pfad = inst_.pfad(Starteinstellungsdatei);
    // Checked before anything changes: without the file, `datei`, the modes and the options keep
    // their values.
    if (!vorhanden(pfad)) return false;
    datei.clear();
    const Starteinstellungen bisher{std::string(text(brauerruf_.modus())), std::string(text(ansicht_.modus())),
                                    Sensorstartwahl, Vorlaufzeit};
    // The qualifier is needed because the member function of the same name hides the free one.
    const auto e = sudlino::StarteinstellungenLaden(pfad, plan_, bisher);
    zuGrossMelden(e.lesefehler);
    tabelle_.TypbilderZeigen();
    // The reader takes only known modes.
    if (const auto m = alarmmodus(e.werte.Alarmmodus)) brauerruf_.setzeModus(*m);
    ansicht_.setzeModus(anzeigemodus(e.werte.Anzeigemodus));
    Sensorstartwahl = e.werte.Sensorstartwahl;
    Vorlaufzeit = e.werte.Vorlaufzeit;
    ansicht_.anzeigeform();
    return true;
}

}  // namespace sudlino
