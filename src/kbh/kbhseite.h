#pragma once
// The page "Rezept Import": browsing the brews of a KBH database or the recipes of a
// BeerXML or MMuM JSON file (the source choice ComboBoxQuelle), its options, and the
// three plans exported as recipe files or imported as the current rest program. The
// page's data live here (the Qt page shows them and follows `geaendert`); what its
// controls do is registered by control; the enabled state of the plan buttons and the
// scroll bar is kept in the window's registry.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/anzeige.h"
#include "base/dateidialoge.h"
#include "base/installation.h"
#include "base/meldungen.h"
#include "base/signal.h"
#include "base/steuerbefehle.h"
#include "base/steuerwerte.h"
#include "core/brauprozess.h"
#include "core/einfuegevorgaben.h"
#include "core/einstellungen.h"
#include "core/rastplan.h"
#include "kbh/fremdrezept.h"
#include "kbh/importeinstellungen.h"
#include "kbh/kbhauswahl.h"
#include "kbh/kbhplaene.h"

namespace sudlino {

// What the data controls of the page show.
struct KbhSeitenzustand {
    int ComboBoxQuelle = 0;              // the source, an index into Quellentexte
    std::string Edit90;                  // the database or recipe file path (read-only)
    int ComboBox43 = 0;                  // the filter, an index into Filtertexte
    std::string Edit89, ebID, ebName;    // "3 / 12", the shown brew's ID and name
    int ScrollBar1Max = 0, ScrollBar1Position = 0;
    std::vector<std::string> memMaisch;  // Maischeplan, one entry per line
    bool CheckBox44 = false, CheckBox51 = false;
    std::string Edit91 = "9999", Edit92 = "0";
};

// A plan that became the current rest program.
struct KbhImport {
    Planart art = Planart::Maischen;
    std::string Sudname;
    std::filesystem::path datei;  // the temporary recipe file that was loaded
};

// What the window title shows after the kettle name: " - Maischen - " + the brew's name.
std::string Importtitelzusatz(Planart art, std::string_view sudname);

class KbhSeite {
public:
    // Reads the options of "import\file.txt" at once, so the rest editor has them
    // before the page is ever shown. The boil plan's target is the boil temperature of
    // the settings (line 62).
    KbhSeite(const Installation& inst, Meldungen& meldungen, Rastplan& plan, const Brauprozess& bp,
             const Einstellungen& einst, Anzeige& anzeige, Steuerbefehle& befehle);
    KbhSeite(const KbhSeite&) = delete;
    KbhSeite& operator=(const KbhSeite&) = delete;

    void setzeDateidialoge(Dateidialoge& d) { dialoge_ = &d; }
    // How the page's data controls read and take their values (the dry run, the window).
    void werteEintragen(Steuerwerte& w);

    const KbhSeitenzustand& zustand() const { return z_; }
    int Sudposition() const { return sudposition_; }
    Sudfilter filter() const { return filter_; }
    Rezeptquelle quelle() const { return quelle_; }
    const std::filesystem::path& datenbank() const { return datenbank_; }
    const std::string& Exportordner() const { return einst_.Exportordner; }
    // The rest editor's defaults for a new or refilled row: CheckBox44, Edit91, Edit92 as
    // last accepted.
    Einfuegevorgaben einfuegevorgaben() const;
    Planoptionen planoptionen() const;

    // The page was selected (TabSheetKBH); also after a filter change.
    void seiteAktualisieren();
    // btnOpen "KBH Datenbank laden": OpenDialog2, then the chosen database.
    void datenbankLaden();
    // A database chosen by path: shown from its last brew; the settings remember it.
    void datenbankOeffnen(const std::filesystem::path& pfad);
    void filterWaehlen(Sudfilter f);  // ComboBox43
    // ComboBoxQuelle: a KBH database or a recipe file; the page shows what it last
    // opened of that source.
    void quelleWaehlen(Rezeptquelle q);
    // A recipe file chosen by path: shown from its first recipe.
    void rezeptdateiOeffnen(const std::filesystem::path& pfad);
    void scrollen(int position);      // ScrollBar1
    void ruehrwerkMaischen(bool an);  // CheckBox44
    void ruehrwerkKochen(bool an);    // CheckBox51
    // Text typed into Edit91 or Edit92; checked when the field is left.
    void tippen(Steuer feld, std::string text);
    void feldVerlassen(Steuer feld);
    // Button4, Button5, Button7: the plan into a file chosen in SaveDialog2.
    void exportieren(Planart art);
    // Button3, Button6, Button12: the plan into "Import\temp*.rzt", loaded at once.
    void importieren(Planart art);

    // A new filter runs the window's page-change handler (which ends in seiteAktualisieren);
    // unset, the page only refreshes itself.
    std::function<void()> seitenwechsel;

    // After every change of what the page shows.
    Signal<> geaendert;
    // After a plan was loaded into the rest plan: the owner sets `Rezeptname` "temp",
    // the title with Importtitelzusatz and the rest-type pictures.
    Signal<const KbhImport&> importiert;
    // After an import: the rest table shows its settings view.
    Signal<> einstellansichtZeigen;

private:
    struct Gezeigt {
        bool lesbar = false;  // the database could be read (a filter may still find nothing)
        std::optional<KbhSud> sud;
    };
    void befehleEintragen(Steuerbefehle& befehle);
    Gezeigt zeigeSud();
    Gezeigt zeigeRezept();
    Gezeigt zeige() { return quelle_ == Rezeptquelle::Kbh ? zeigeSud() : zeigeRezept(); }
    // The plan of what the page shows, read anew at the press; nothing after the
    // brewer was told why.
    std::optional<Exportplan> planJetzt(Planart art, std::string& name);
    void quellknoepfe();
    void leeren();
    void planknoepfe(bool aktiv);
    void einstellungenUebernehmen(const Importeinstellungen& e);
    void speichern();
    bool zahlPruefen(std::string& text, int& wert);
    void schreibfehler(const std::string& was, const std::string& grund);

    const Installation& inst_;
    Meldungen& meldungen_;
    Rastplan& plan_;
    const Brauprozess& bp_;
    const Einstellungen& einstellungen_;
    Anzeige& anzeige_;
    KeineDateidialoge keine_;
    Dateidialoge* dialoge_ = &keine_;

    Importeinstellungen einst_;
    std::filesystem::path datenbank_;
    Sudfilter filter_ = Sudfilter::Alle;
    int sudposition_ = SudpositionAnfang;
    Rezeptquelle quelle_ = Rezeptquelle::Kbh;
    std::filesystem::path rezeptdatei_;  // the recipe file of the file sources
    int rezeptposition_ = 0;
    std::optional<Fremdrezept> rezept_;  // the recipe shown
    KbhSeitenzustand z_;
};

}  // namespace sudlino
