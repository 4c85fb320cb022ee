/*
 * Runs the recipe import page: it shows one brew from a KBH database or a recipe file, and turns
 * it into a rest program that is either saved where the brewer chooses or loaded as the current
 * one. Commands registered at construction change a position, source, filter or option; the source
 * is then read afresh, the page state z_ is refilled, and geaendert() follows. einst_ holds the
 * stored options, while z_ holds what is displayed, including text still being typed. Export and
 * import share planJetzt, which reads the brew again before building its plan. A refresh takes the
 * options back from the settings file, so a changed option has to be saved before the next one.
 */
#include "kbh/kbhseite.h"

#include <algorithm>
#include <array>
#include <system_error>

#include "base/zahltext.h"
#include "persist/rezeptdatei.h"

namespace sudlino {

namespace {
constexpr const char* KeinEintrag = "Kein Eintrag in DB vorhanden.";

// One row per kind of plan ties its two buttons to its title and file names, so the handlers need
// only a Planart to find everything else.
struct Planwahl {
    Planart art;
    Steuer importknopf, exportknopf;
    const char* titel;      // in the window title
    const char* endung;     // of the proposed export file name
    const char* tempdatei;  // of the import
};
// The rows must stand in the order of Planart's values, because wahl() uses the value as the
// index: Kochen is 1 and finds the second row. A new kind of plan needs its row at the matching
// place.
constexpr std::array<Planwahl, 3> Planwahlen = {{
    {Planart::Maischen, Steuer::Button3, Steuer::Button4, "Maischen", ".rzt", "Import\\temp.rzt"},
    {Planart::Kochen, Steuer::Button6, Steuer::Button5, "Kochen", "-Kochen.rzt", "Import\\temp2.rzt"},
    {Planart::Gesamt, Steuer::Button12, Steuer::Button7, "Gesamt", "-Gesamt.rzt", "Import\\temp3.rzt"},
}};
const Planwahl& wahl(Planart art) { return Planwahlen[static_cast<size_t>(art)]; }

// What btnOpen opens for each source, and the files its dialog offers (Linux tells the
// letter case apart).
struct Quellwahl {
    const char* knopf;
    const char* filter;
    const char* endung;
};
// Indexed by the value of Rezeptquelle, so the rows have to follow the order of that enumeration.
constexpr std::array<Quellwahl, 3> Quellwahlen = {{
    {"KBH Datenbank laden", "*.SQLite|*.SQLite *.sqlite", "SQLite"},
    {"BeerXML Datei laden", "BeerXML|*.xml *.XML|Alle Dateien|*", "xml"},
    {"MMuM Datei laden", "MMuM JSON|*.json *.JSON|Alle Dateien|*", "json"},
}};
const Quellwahl& quellwahl(Rezeptquelle q) { return Quellwahlen[static_cast<size_t>(q)]; }

// A brew's name only proposes a file name: it must not lead the dialog into a folder.
std::string dateiname(std::string name) {
    // Both kinds of slash are replaced, whatever the platform: "Hell/Dunkel" becomes
    // "Hell_Dunkel". An empty name becomes "Sud", so the proposal is more than a bare ending.
    std::replace_if(name.begin(), name.end(), [](char c) { return c == '/' || c == '\\'; }, '_');
    return name.empty() ? "Sud" : name;
}
}  // namespace

// For the boil plan of a brew called Pils this gives " - Kochen - Pils"; the leading separator
// lets it be appended to an existing title.
std::string Importtitelzusatz(Planart art, std::string_view sudname) {
    return std::string(" - ") + wahl(art).titel + " - " + std::string(sudname);
}

// Reads the stored options but opens no database or recipe file, so the plan buttons start
// disabled. They are enabled once a show has found a brew.
KbhSeite::KbhSeite(const Installation& inst, Meldungen& meldungen, Rastplan& plan, const Brauprozess& bp,
                   const Einstellungen& einst, Anzeige& anzeige, Steuerbefehle& befehle)
    : inst_(inst), meldungen_(meldungen), plan_(plan), bp_(bp), einstellungen_(einst), anzeige_(anzeige) {
    befehleEintragen(befehle);
    planknoepfe(false);
    quellknoepfe();
    if (const auto e = ImporteinstellungenLesen(inst_.pfad(Importeinstellungsdatei))) einstellungenUebernehmen(*e);
}

void KbhSeite::befehleEintragen(Steuerbefehle& b) {
    // Showing the tab counts as a click on it, which makes each visit a full refresh from the
    // settings file and the source.
    b.beiKlick(Steuer::TabSheetKBH, [this] { seiteAktualisieren(); });
    b.beiKlick(Steuer::btnOpen, [this] { datenbankLaden(); });
    for (const Planwahl& w : Planwahlen) {
        b.beiKlick(w.importknopf, [this, art = w.art] { importieren(art); });
        b.beiKlick(w.exportknopf, [this, art = w.art] { exportieren(art); });
    }
    // A click carries no state, so the new value is the opposite of the one displayed. This relies
    // on z_ and einst_ being changed together, as ruehrwerkMaischen and ruehrwerkKochen do.
    b.beiKlick(Steuer::CheckBox44, [this] { ruehrwerkMaischen(!z_.CheckBox44); });
    b.beiKlick(Steuer::CheckBox51, [this] { ruehrwerkKochen(!z_.CheckBox51); });
    for (const Steuer feld : {Steuer::Edit91, Steuer::Edit92}) b.beimVerlassen(feld, [this, feld] { feldVerlassen(feld); });
    b.beiPosition(Steuer::ScrollBar1, [this](int p) { scrollen(p); });
    // The index is checked before the cast, since a list without a selection or a caller by name
    // may deliver one that has no enumerator. Such an index is ignored.
    b.beiPosition(Steuer::ComboBox43, [this](int i) {
        if (i >= 0 && static_cast<size_t>(i) < Filtertexte.size()) filterWaehlen(static_cast<Sudfilter>(i));
    });
    b.beiPosition(Steuer::ComboBoxQuelle, [this](int i) {
        if (i >= 0 && static_cast<size_t>(i) < Quellentexte.size()) quelleWaehlen(static_cast<Rezeptquelle>(i));
    });
}

void KbhSeite::werteEintragen(Steuerwerte& w) {
    using S = Steuer;
    // The table holds pointers to members, not values: each getter reads z_ when it is asked and
    // so gives the current text.
    const std::pair<Steuer, const std::string KbhSeitenzustand::*> felder[] = {
        {S::Edit90, &KbhSeitenzustand::Edit90}, {S::Edit89, &KbhSeitenzustand::Edit89},
        {S::ebID, &KbhSeitenzustand::ebID},     {S::ebName, &KbhSeitenzustand::ebName},
        {S::Edit91, &KbhSeitenzustand::Edit91}, {S::Edit92, &KbhSeitenzustand::Edit92},
    };
    for (const auto& f : felder) w.zeigtText(f.first, [this, feld = f.second] { return z_.*feld; });
    // Only the two agitator time fields accept text; the other fields are display only.
    for (const Steuer s : {S::Edit91, S::Edit92}) w.nimmtText(s, [this, s](std::string t) { tippen(s, std::move(t)); });
    // The memo shows the plan as its lines.
    w.zeigtText(S::memMaisch, [this] {
        std::string t;
        for (size_t i = 0; i < z_.memMaisch.size(); ++i) t += (i ? "\n" : "") + z_.memMaisch[i];
        return t;
    });
    w.zeigtHaken(S::CheckBox44, [this] { return z_.CheckBox44; });
    w.zeigtHaken(S::CheckBox51, [this] { return z_.CheckBox51; });
    w.zeigtWert(S::ScrollBar1, [this] { return z_.ScrollBar1Position; });
    w.zeigtText(S::ComboBox43, [this] { return std::string(Filtertexte[static_cast<size_t>(z_.ComboBox43)]); });
    w.bietet(S::ComboBox43, [] { return std::vector<std::string>(Filtertexte.begin(), Filtertexte.end()); });
}

Einfuegevorgaben KbhSeite::einfuegevorgaben() const {
    return {einst_.RuehrwerkMaischen, std::to_string(einst_.RWEin), std::to_string(einst_.RWAus)};
}

Planoptionen KbhSeite::planoptionen() const {
    // Clamped while still 64 bits wide, so that a huge setting cannot wrap when narrowed to int. A
    // setting of 120 gives 110, one of 50 gives 90.
    const int koch = static_cast<int>(std::clamp<int64_t>(einstellungen_.ganzzahl(EZ::Kochtemperatur, 99), 90, 110));
    return {einst_.RuehrwerkMaischen, einst_.RuehrwerkKochen, einst_.RWEin, einst_.RWAus, koch};
}

// The scroll bar is switched along with the plan buttons. zeigeRezept enables it again afterwards,
// so the order of those two calls matters.
void KbhSeite::planknoepfe(bool aktiv) {
    for (const Planwahl& w : Planwahlen) {
        anzeige_.setzeAktiv(w.importknopf, aktiv);
        anzeige_.setzeAktiv(w.exportknopf, aktiv);
    }
    anzeige_.setzeAktiv(Steuer::ScrollBar1, aktiv);
}

// The filter belongs to KBH databases; the open button names what it opens.
void KbhSeite::quellknoepfe() {
    anzeige_.setzeText(Steuer::btnOpen, quellwahl(quelle_).knopf);
    anzeige_.setzeAktiv(Steuer::ComboBox43, quelle_ == Rezeptquelle::Kbh);
}

// Takes over the options in memory and on the page without saving them. The database path inside e
// is not opened here; seiteAktualisieren decides whether it can be used.
void KbhSeite::einstellungenUebernehmen(const Importeinstellungen& e) {
    einst_ = e;
    z_.CheckBox44 = e.RuehrwerkMaischen;
    z_.CheckBox51 = e.RuehrwerkKochen;
    z_.Edit91 = std::to_string(e.RWEin);
    z_.Edit92 = std::to_string(e.RWAus);
}

// The carriage return separates the lines of a message; without a reason the text stays a single
// line.
void KbhSeite::schreibfehler(const std::string& was, const std::string& grund) {
    std::string text = was + " konnte nicht gespeichert werden!";
    if (!grund.empty()) text += "\r" + grund;
    meldungen_.rueckfrage(text, Dialogart::Warnung, {"Ok"});
}

// Writes the whole of einst_, not only the option just changed. A failure is reported, and the
// value in memory stays in use.
void KbhSeite::speichern() {
    std::string grund;
    if (!ImporteinstellungenSpeichern(inst_.pfad(Importeinstellungsdatei), einst_, &grund))
        schreibfehler("KBH Einstellungen", grund);
}

// Clears what belongs to a single brew. The path in Edit90 and the wanted positions stay, because
// the callers set the path beforehand and still need the position afterwards.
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
    // A missing file empties the page without a message, so a refresh stays quiet;
    // datenbankOeffnen tells the brewer itself when the file was picked on purpose.
    if (a.dateiFehlt) return {};
    if (a.fehler) {
        geaendert();  // the notice stands over the emptied page
        meldungen_.rueckfrage("KBH Datenbank kann nicht gelesen werden:\r" + datenbank_.string() + "\r" +
                                  a.fehler->grund,
                              Dialogart::Warnung, {"Ok"});
        return {};
    }
    // The position that waehleSud settled on replaces the one asked for, so the counter, the
    // scroll bar and the next step start from the same brew.
    sudposition_ = a.position;
    // Readable but without a brew to show: the plan buttons stay off, yet datenbankOeffnen still
    // remembers the database.
    if (!a.sud) return {true, std::nullopt};
    const int anzahl = static_cast<int>(a.sude.size());
    // Positions count from 0 and the display from 1: position 2 of 7 brews reads "3 / 7", and the
    // scroll bar then ends at 6.
    z_.Edit89 = std::to_string(sudposition_ + 1) + " / " + std::to_string(anzahl);
    z_.ebID = a.sud->ID ? std::to_string(*a.sud->ID) : std::string();
    z_.ebName = a.sud->Sudname;
    z_.ScrollBar1Max = anzahl - 1;
    z_.ScrollBar1Position = sudposition_;
    z_.memMaisch = Maischeplan(*a.sud);
    planknoepfe(true);
    if (!a.sud->fehlend.empty()) geaendert();
    // One message for each missing entry, so a brew lacking two entries brings up two dialogs. The
    // brew is shown and can be exported all the same.
    for (size_t i = 0; i < a.sud->fehlend.size(); ++i)
        meldungen_.rueckfrage(KeinEintrag, Dialogart::Information, {"Ok"});
    return {true, std::move(a.sud)};
}

// A recipe file is read anew for every show, as a database is: the page shows what the
// file holds now. Its recipes cannot be filtered; the scroll bar steps through them.
KbhSeite::Gezeigt KbhSeite::zeigeRezept() {
    z_.Edit90 = rezeptdatei_.string();
    z_.ComboBoxQuelle = static_cast<int>(quelle_);
    leeren();
    // Dropped before anything can fail, so that no recipe of an earlier read is left behind when
    // this one ends early.
    rezept_.reset();
    if (rezeptdatei_.empty()) return {};
    Fremddatei d = fremddateiLesen(rezeptdatei_, quelle_);
    if (!d.fehler.empty()) {
        geaendert();
        meldungen_.rueckfrage("Rezeptdatei kann nicht gelesen werden:\r" + rezeptdatei_.string() + "\r" + d.fehler,
                              Dialogart::Warnung, {"Ok"});
        return {};
    }
    const int anzahl = static_cast<int>(d.rezepte.size());
    // The file may hold fewer recipes than at the last show: position 5 with three recipes left
    // becomes 2 and reads "3 / 3". The clamp needs at least one recipe, as its upper bound would
    // otherwise fall below 0.
    rezeptposition_ = std::clamp(rezeptposition_, 0, anzahl - 1);
    Fremdrezept& r = d.rezepte[static_cast<size_t>(rezeptposition_)];
    z_.Edit89 = std::to_string(rezeptposition_ + 1) + " / " + std::to_string(anzahl);
    z_.ebName = r.sud.Sudname;
    z_.ScrollBar1Max = anzahl - 1;
    z_.ScrollBar1Position = rezeptposition_;
    if (r.fehler.empty()) z_.memMaisch = Maischeplan(r.sud);
    // Hints go into the memo below the plan instead of into dialogs, so stepping through many
    // recipes is not interrupted. Those for the whole file come first, then those of this recipe,
    // and last the reason why there is no plan.
    std::vector<std::string> hinweise = d.hinweise;
    hinweise.insert(hinweise.end(), r.hinweise.begin(), r.hinweise.end());
    if (!r.fehler.empty()) hinweise.push_back("Kein Plan möglich: " + r.fehler);
    if (!hinweise.empty()) {
        z_.memMaisch.insert(z_.memMaisch.end(), {"", "Hinweise :"});
        z_.memMaisch.insert(z_.memMaisch.end(), hinweise.begin(), hinweise.end());
    }
    planknoepfe(r.fehler.empty());
    // A recipe no plan comes from must not bar the way to the next one.
    anzeige_.setzeAktiv(Steuer::ScrollBar1, true);
    // Must come last, because r refers into d and is emptied by the move. The brew is returned
    // even if the recipe has an error, which is why planJetzt also has to check the result of
    // fremdplan.
    rezept_ = std::move(r);
    return {true, rezept_->sud};
}

void KbhSeite::quelleWaehlen(Rezeptquelle q) {
    // Choosing the current source again only refreshes. On a real change the recipe file is
    // forgotten but datenbank_ is kept, so going back to KBH shows its path at once.
    if (q != quelle_) {
        // Nothing of the other source stays on the page.
        quelle_ = q;
        rezeptdatei_.clear();
        rezeptposition_ = 0;
        rezept_.reset();
        leeren();
        z_.Edit90 = q == Rezeptquelle::Kbh ? datenbank_.string() : std::string();
    }
    z_.ComboBoxQuelle = static_cast<int>(q);
    quellknoepfe();
    seiteAktualisieren();
}

// Unlike a database, the recipe file is not entered in the settings; it is known only until the
// source changes. If the full path cannot be worked out, the path is used as given.
void KbhSeite::rezeptdateiOeffnen(const std::filesystem::path& pfad) {
    std::error_code ec;
    rezeptdatei_ = std::filesystem::weakly_canonical(std::filesystem::absolute(pfad, ec), ec);
    if (ec) rezeptdatei_ = pfad;
    rezeptposition_ = 0;
    zeigeRezept();
    geaendert();
}

void KbhSeite::seiteAktualisieren() {
    if (quelle_ != Rezeptquelle::Kbh) {
        if (const auto e = ImporteinstellungenLesen(inst_.pfad(Importeinstellungsdatei))) einstellungenUebernehmen(*e);
        zeigeRezept();
        geaendert();
        return;
    }
    // Without readable settings the brew on the page is left as it is and only the change is
    // announced.
    if (const auto e = ImporteinstellungenLesen(inst_.pfad(Importeinstellungsdatei))) {
        einstellungenUebernehmen(*e);
        std::error_code ec;
        // A remembered database that has since been moved or deleted is replaced by the
        // placeholder path in the installation. The error code keeps an inaccessible path from
        // throwing; it simply counts as not there.
        datenbank_ = std::filesystem::is_regular_file(e->Datenbank, ec) ? std::filesystem::path(e->Datenbank)
                                                                        : inst_.pfad(KeineDatenbank);
        zeigeSud();
    }
    geaendert();
}

void KbhSeite::datenbankLaden() {
    const Quellwahl& w = quellwahl(quelle_);
    const bool kbh = quelle_ == Rezeptquelle::Kbh;
    if (kbh) sudposition_ = SudpositionAnfang;
    Dateianfrage a;
    a.titel = w.knopf;
    a.filter = w.filter;
    a.standardendung = w.endung;
    // The dialog starts in the folder of the file last used for this source, or in the import
    // folder when there is none yet.
    const std::filesystem::path& zuletzt = kbh ? datenbank_ : rezeptdatei_;
    a.ordner = zuletzt.empty() ? inst_.pfad("import") : zuletzt.parent_path();
    const auto pfad = dialoge_->zeige(a);
    if (!pfad) return;
    if (kbh)
        datenbankOeffnen(*pfad);
    else
        rezeptdateiOeffnen(*pfad);
}

void KbhSeite::datenbankOeffnen(const std::filesystem::path& pfad) {
    sudposition_ = SudpositionAnfang;
    std::error_code ec;
    datenbank_ = std::filesystem::weakly_canonical(std::filesystem::absolute(pfad, ec), ec);  // the full path
    if (ec) datenbank_ = pfad;
    // Reported here because zeigeSud says nothing about a missing file. It still runs afterwards,
    // to empty the page under the new path.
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
    // When a page change handler is set, it takes over the refresh; otherwise the page refreshes
    // itself.
    if (seitenwechsel) seitenwechsel();
    else seiteAktualisieren();
}

void KbhSeite::scrollen(int position) {
    (quelle_ == Rezeptquelle::Kbh ? sudposition_ : rezeptposition_) = std::max(0, position);
    zeige();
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

// Typed text reaches only the display. einst_, and with it every plan, keeps the old number until
// feldVerlassen has checked the field.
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
    // Saved after a rejected entry too, since the replacement 60 is then the valid setting;
    // otherwise the next refresh would bring back the older number.
    speichern();
}

// Gives nothing when there is no brew or no plan can be made of it; the brewer has been told by
// then where there is a reason to tell. name is set only once a brew has been read.
std::optional<Exportplan> KbhSeite::planJetzt(Planart art, std::string& name) {
    // The brew is read at the press, so the file holds the brew the page shows now.
    const auto g = zeige();
    geaendert();
    if (!g.sud) return std::nullopt;
    name = g.sud->Sudname;
    if (quelle_ == Rezeptquelle::Kbh) return exportplan(art, *g.sud, planoptionen());
    std::string grund;
    // rezept_ may be dereferenced because zeigeRezept fills it whenever it returns a brew.
    auto plan = fremdplan(art, *rezept_, planoptionen(), &grund);
    if (!plan) meldungen_.rueckfrage(grund + "\rEs wurde nichts geschrieben.", Dialogart::Warnung, {"Ok"});
    return plan;
}

void KbhSeite::exportieren(Planart art) {
    std::string name;
    const auto erstellt = planJetzt(art, name);
    if (!erstellt) return;
    const Exportplan& plan = *erstellt;

    Dateianfrage a;
    a.speichern = true;
    a.titel = quelle_ == Rezeptquelle::Kbh ? "KBH Rezept exportieren" : "Rezept exportieren";
    a.filter = "*.rzt|*.rzt";
    a.standardendung = "rzt";
    a.ordner = einst_.Exportordner.empty() ? inst_.pfad("Rezepte") : std::filesystem::path(einst_.Exportordner);
    a.vorschlag = dateiname(name) + wahl(art).endung;
    const auto gewaehlt = dialoge_->zeige(a);
    if (!gewaehlt) return;
    // The ending is added before the check for an existing file, so the check looks at the name
    // that is really written. That check in turn has to precede the writing, after which the file
    // would exist in any case.
    const auto pfad = mitStandardendung(*gewaehlt, a);
    const bool gab = vorhanden(pfad);
    std::string grund;
    if (!planSchreiben(pfad, plan, &grund)) {
        schreibfehler("Rezept", grund);
        return;
    }
    if (gab) meldungen_.rueckfrage("Rezept wurde überschrieben!", Dialogart::Information, {"Ok"}, 50, 50);
    anzeige_.setzeText(Steuer::lblImport, std::string(wahl(art).titel) + "-Plan von „" + name +
                                              "“ gespeichert: " + pfad.string());
    // The folder is remembered only after a successful export, so a cancelled dialog or a failed
    // write leaves the earlier proposal in place.
    einst_.Exportordner = pfad.parent_path().string();
    speichern();
}

void KbhSeite::importieren(Planart art) {
    // The page is hidden while a process runs; a click by name (the dry run) must not
    // replace the rests under a running process either.
    if (bp_.zustand != Zustand::Beendet) return;
    std::string name;
    const auto plan = planJetzt(art, name);
    if (!plan) return;
    const auto pfad = inst_.pfad(wahl(art).tempdatei);
    std::error_code ec;
    // The error code is not evaluated: if the folder could not be made, the write below fails and
    // supplies the reason.
    std::filesystem::create_directories(pfad.parent_path(), ec);
    std::string grund;
    if (!planSchreiben(pfad, *plan, &grund)) {
        anzeige_.setzeText(Steuer::lblImport, "Nicht importiert: " + grund);
        schreibfehler("Rezept", grund);
        return;
    }
    // The import loads what it wrote, through the recipe reader like any recipe.
    RezeptLaden(pfad, plan_);
    anzeige_.setzeText(Steuer::lblImport, std::string(wahl(art).titel) + "-Plan von „" + name +
                                              "“ als Rastprogramm geladen (" + wahl(art).tempdatei + ")");
    // Called once plan_ holds the new rests, so whoever listens finds the imported program in
    // place before the view changes to the settings.
    importiert({art, name, pfad});
    einstellansichtZeigen();
}

}  // namespace sudlino
