#include "kbh/kbhseite.h"

#include <algorithm>
#include <array>
#include <system_error>

#include "base/zahltext.h"
#include "persist/rezeptdatei.h"

namespace sudlino {

namespace {
constexpr const char* KeinEintrag = "Kein Eintrag in DB vorhanden.";

struct Planwahl {
    Planart art;
    Steuer importknopf, exportknopf;
    const char* titel;      // in the window title
    const char* endung;     // of the proposed export file name
    const char* tempdatei;  // of the import
};
constexpr std::array<Planwahl, 3> Planwahlen = {{
    {Planart::Maischen, Steuer::Button3, Steuer::Button4, "Maischen", ".rzt", "Import\\temp.rzt"},
    {Planart::Kochen, Steuer::Button6, Steuer::Button5, "Kochen", "-Kochen.rzt", "Import\\temp2.rzt"},
    {Planart::Gesamt, Steuer::Button12, Steuer::Button7, "Gesamt", "-Gesamt.rzt", "Import\\temp3.rzt"},
}};
const Planwahl& wahl(Planart art) { return Planwahlen[static_cast<size_t>(art)]; }

// A brew's name only proposes a file name: it must not lead the dialog into a folder.
std::string dateiname(std::string name) {
    std::replace_if(name.begin(), name.end(), [](char c) { return c == '/' || c == '\\'; }, '_');
    return name.empty() ? "Sud" : name;
}
}  // namespace

std::string Importtitelzusatz(Planart art, std::string_view sudname) {
    return std::string(" - ") + wahl(art).titel + " - " + std::string(sudname);
}

KbhSeite::KbhSeite(const Installation& inst, Meldungen& meldungen, Rastplan& plan, const Brauprozess& bp,
                   const Einstellungen& einst, Anzeige& anzeige, Steuerbefehle& befehle)
    : inst_(inst), meldungen_(meldungen), plan_(plan), bp_(bp), einstellungen_(einst), anzeige_(anzeige) {
    befehleEintragen(befehle);
    planknoepfe(false);
    if (const auto e = ImporteinstellungenLesen(inst_.pfad(Importeinstellungsdatei))) einstellungenUebernehmen(*e);
}

void KbhSeite::befehleEintragen(Steuerbefehle& b) {
    b.beiKlick(Steuer::TabSheetKBH, [this] { seiteAktualisieren(); });
    b.beiKlick(Steuer::btnOpen, [this] { datenbankLaden(); });
    for (const Planwahl& w : Planwahlen) {
        b.beiKlick(w.importknopf, [this, art = w.art] { importieren(art); });
        b.beiKlick(w.exportknopf, [this, art = w.art] { exportieren(art); });
    }
    b.beiKlick(Steuer::CheckBox44, [this] { ruehrwerkMaischen(!z_.CheckBox44); });
    b.beiKlick(Steuer::CheckBox51, [this] { ruehrwerkKochen(!z_.CheckBox51); });
    for (const Steuer feld : {Steuer::Edit91, Steuer::Edit92}) b.beimVerlassen(feld, [this, feld] { feldVerlassen(feld); });
    b.beiPosition(Steuer::ScrollBar1, [this](int p) { scrollen(p); });
    b.beiPosition(Steuer::ComboBox43, [this](int i) {
        if (i >= 0 && static_cast<size_t>(i) < Filtertexte.size()) filterWaehlen(static_cast<Sudfilter>(i));
    });
}

Einfuegevorgaben KbhSeite::einfuegevorgaben() const {
    return {einst_.RuehrwerkMaischen, std::to_string(einst_.RWEin), std::to_string(einst_.RWAus)};
}

Planoptionen KbhSeite::planoptionen() const {
    const int koch = static_cast<int>(std::clamp<int64_t>(einstellungen_.ganzzahl(EZ::Kochtemperatur, 99), 90, 110));
    return {einst_.RuehrwerkMaischen, einst_.RuehrwerkKochen, einst_.RWEin, einst_.RWAus, koch};
}

void KbhSeite::planknoepfe(bool aktiv) {
    for (const Planwahl& w : Planwahlen) {
        anzeige_.setzeAktiv(w.importknopf, aktiv);
        anzeige_.setzeAktiv(w.exportknopf, aktiv);
    }
    anzeige_.setzeAktiv(Steuer::ScrollBar1, aktiv);
}

void KbhSeite::einstellungenUebernehmen(const Importeinstellungen& e) {
    einst_ = e;
    z_.CheckBox44 = e.RuehrwerkMaischen;
    z_.CheckBox51 = e.RuehrwerkKochen;
    z_.Edit91 = std::to_string(e.RWEin);
    z_.Edit92 = std::to_string(e.RWAus);
}

void KbhSeite::schreibfehler(const std::string& was, const std::string& grund) {
    std::string text = was + " konnte nicht gespeichert werden!";
    if (!grund.empty()) text += "\r" + grund;
    meldungen_.rueckfrage(text, Dialogart::Warnung, {"Ok"});
}

void KbhSeite::speichern() {
    std::string grund;
    if (!ImporteinstellungenSpeichern(inst_.pfad(Importeinstellungsdatei), einst_, &grund))
        schreibfehler("KBH Einstellungen", grund);
}

void KbhSeite::leeren() {
    z_.Edit89 = "0 / 0";
    z_.ebID.clear();
    z_.ebName.clear();
    z_.ScrollBar1Max = z_.ScrollBar1Position = 0;
    z_.memMaisch.clear();
    planknoepfe(false);
}

// Every show opens the database anew; the fields then belong to one brew only, or are
// empty when there is none to show (also after a database that cannot be read, so the
// page never shows a brew of another file than the one it names).
KbhSeite::Gezeigt KbhSeite::zeigeSud() {
    z_.Edit90 = datenbank_.string();
    z_.ComboBox43 = static_cast<int>(filter_);
    Sudauswahl a = waehleSud(datenbank_, filter_, sudposition_);
    leeren();
    if (a.dateiFehlt) return {};
    if (a.fehler) {
        geaendert();  // the notice stands over the emptied page
        meldungen_.rueckfrage("KBH Datenbank kann nicht gelesen werden:\r" + datenbank_.string() + "\r" +
                                  a.fehler->grund,
                              Dialogart::Warnung, {"Ok"});
        return {};
    }
    sudposition_ = a.position;
    if (!a.sud) return {true, std::nullopt};
    const int anzahl = static_cast<int>(a.sude.size());
    z_.Edit89 = std::to_string(sudposition_ + 1) + " / " + std::to_string(anzahl);
    z_.ebID = a.sud->ID ? std::to_string(*a.sud->ID) : std::string();
    z_.ebName = a.sud->Sudname;
    z_.ScrollBar1Max = anzahl - 1;
    z_.ScrollBar1Position = sudposition_;
    z_.memMaisch = Maischeplan(*a.sud);
    planknoepfe(true);
    if (!a.sud->fehlend.empty()) geaendert();
    for (size_t i = 0; i < a.sud->fehlend.size(); ++i)
        meldungen_.rueckfrage(KeinEintrag, Dialogart::Information, {"Ok"});
    return {true, std::move(a.sud)};
}

void KbhSeite::seiteAktualisieren() {
    if (const auto e = ImporteinstellungenLesen(inst_.pfad(Importeinstellungsdatei))) {
        einstellungenUebernehmen(*e);
        std::error_code ec;
        datenbank_ = std::filesystem::is_regular_file(e->Datenbank, ec) ? std::filesystem::path(e->Datenbank)
                                                                        : inst_.pfad(KeineDatenbank);
        zeigeSud();
    }
    geaendert();
}

void KbhSeite::datenbankLaden() {
    sudposition_ = SudpositionAnfang;
    Dateianfrage a;
    a.titel = "KBH Datenbank laden";
    // Linux tells the letter case apart; KBH names its files ".sqlite".
    a.filter = "*.SQLite|*.SQLite *.sqlite";
    a.standardendung = "SQLite";
    a.ordner = datenbank_.empty() ? inst_.pfad("import") : datenbank_.parent_path();
    if (const auto pfad = dialoge_->zeige(a)) datenbankOeffnen(*pfad);
}

void KbhSeite::datenbankOeffnen(const std::filesystem::path& pfad) {
    sudposition_ = SudpositionAnfang;
    std::error_code ec;
    datenbank_ = std::filesystem::weakly_canonical(std::filesystem::absolute(pfad, ec), ec);  // the full path
    if (ec) datenbank_ = pfad;
    if (!vorhanden(datenbank_)) {
        meldungen_.rueckfrage("KBH Datenbank kann nicht gelesen werden:\r" + datenbank_.string() +
                                  "\rDie Datei gibt es nicht.",
                              Dialogart::Warnung, {"Ok"});
    }
    // A database that cannot be read is not remembered: the next refresh goes back to
    // the last good one.
    if (zeigeSud().lesbar) {
        einst_.Datenbank = datenbank_.string();
        speichern();
    }
    geaendert();
}

void KbhSeite::filterWaehlen(Sudfilter f) {
    filter_ = f;
    z_.ComboBox43 = static_cast<int>(f);
    seiteAktualisieren();
}

void KbhSeite::scrollen(int position) {
    sudposition_ = std::max(0, position);
    zeigeSud();
    geaendert();
}

void KbhSeite::ruehrwerkMaischen(bool an) {
    einst_.RuehrwerkMaischen = z_.CheckBox44 = an;
    speichern();
    geaendert();
}

void KbhSeite::ruehrwerkKochen(bool an) {
    einst_.RuehrwerkKochen = z_.CheckBox51 = an;
    speichern();
    geaendert();
}

void KbhSeite::tippen(Steuer feld, std::string text) {
    if (feld == Steuer::Edit91) z_.Edit91 = std::move(text);
    if (feld == Steuer::Edit92) z_.Edit92 = std::move(text);
}

// As the rest editor checks its numbers: empty is 0, anything else must be a whole
// number of 0 … 9999, or it becomes 60 and the brewer is told.
bool KbhSeite::zahlPruefen(std::string& text, int& wert) {
    if (text.empty()) text = "0";
    const auto n = alsGanzzahl(text);
    if (!n || *n < 0 || *n > 9999) {
        text = "60";
        wert = 60;
        return false;
    }
    text = std::to_string(*n);
    wert = static_cast<int>(*n);
    return true;
}

void KbhSeite::feldVerlassen(Steuer feld) {
    const bool ein = feld == Steuer::Edit91;
    std::string& text = ein ? z_.Edit91 : z_.Edit92;
    int& wert = ein ? einst_.RWEin : einst_.RWAus;
    const bool gut = zahlPruefen(text, wert);
    geaendert();
    if (!gut) meldungen_.hinweis("Unerlaubte Eingabe!");
    speichern();
}

void KbhSeite::exportieren(Planart art) {
    // The brew is read at the press, so the file holds the brew the page shows now.
    const auto g = zeigeSud();
    geaendert();
    if (!g.sud) return;
    const Exportplan plan = exportplan(art, *g.sud, planoptionen());

    Dateianfrage a;
    a.speichern = true;
    a.titel = "KBH Rezept exportieren";
    a.filter = "*.rzt|*.rzt";
    a.standardendung = "rzt";
    a.ordner = einst_.Exportordner.empty() ? inst_.pfad("Rezepte") : std::filesystem::path(einst_.Exportordner);
    a.vorschlag = dateiname(z_.ebName) + wahl(art).endung;
    const auto gewaehlt = dialoge_->zeige(a);
    if (!gewaehlt) return;
    const auto pfad = mitStandardendung(*gewaehlt, a);
    const bool gab = vorhanden(pfad);
    std::string grund;
    if (!planSchreiben(pfad, plan, &grund)) {
        schreibfehler("Rezept", grund);
        return;
    }
    if (gab) meldungen_.rueckfrage("Rezept wurde überschrieben!", Dialogart::Information, {"Ok"}, 50, 50);
    anzeige_.setzeText(Steuer::lblImport, std::string(wahl(art).titel) + "-Plan von „" + g.sud->Sudname +
                                              "“ gespeichert: " + pfad.string());
    einst_.Exportordner = pfad.parent_path().string();
    speichern();
}

void KbhSeite::importieren(Planart art) {
    // The page is hidden while a process runs; a click by name (the dry run) must not
    // replace the rests under a running process either.
    if (bp_.zustand != Zustand::Beendet) return;
    const auto g = zeigeSud();
    geaendert();
    if (!g.sud) return;
    const auto pfad = inst_.pfad(wahl(art).tempdatei);
    std::error_code ec;
    std::filesystem::create_directories(pfad.parent_path(), ec);
    std::string grund;
    if (!planSchreiben(pfad, exportplan(art, *g.sud, planoptionen()), &grund)) {
        anzeige_.setzeText(Steuer::lblImport, "Nicht importiert: " + grund);
        schreibfehler("Rezept", grund);
        return;
    }
    // The import loads what it wrote, through the recipe reader like any recipe.
    RezeptLaden(pfad, plan_);
    anzeige_.setzeText(Steuer::lblImport, std::string(wahl(art).titel) + "-Plan von „" + g.sud->Sudname +
                                              "“ als Rastprogramm geladen (" + wahl(art).tempdatei + ")");
    importiert({art, g.sud->Sudname, pfad});
    einstellansichtZeigen();
}

}  // namespace sudlino
