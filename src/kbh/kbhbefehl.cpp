/*
 * Runs the command line that lists the recipes of a database or recipe file, shows a mash plan or
 * writes a plan file. The arguments are first read into one command, checked as a whole, and only
 * then is the input file touched. The source, given or told by the first bytes, splits the way:
 * recipe files go through the readers for foreign recipes, everything else is opened as a KBH
 * database. Both ways put results on the output stream and messages on the error stream, and
 * return the exit code.
 */
#include "kbh/kbhbefehl.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>
#include <variant>

#include "base/befehlszeile.h"
#include "base/zahltext.h"
#include "kbh/fremdrezept.h"
#include "kbh/kbhauswahl.h"
#include "kbh/kbhplaene.h"
#include "kbh/kbhtext.h"

namespace sudlino {

namespace {
// The command as typed. The optionals keep "not given" apart from a value, which the checks on
// combinations and the later defaults depend on.
struct Befehl {
    std::string datenbank;  // or the recipe file
    std::optional<Rezeptquelle> quelle;
    std::optional<std::string> rezept;
    bool mitFilter = false;
    Sudfilter filter = Sudfilter::Alle;
    std::optional<int64_t> position, id;
    std::optional<Planart> plan;
    std::string datei;
    bool maischeplan = false, liste = false;
    Planoptionen optionen;
};

// A type of its own, so that the variant returned by lies() tells a fault from a command.
struct Fehler {
    std::string text;
};

// Indexed by Sudblock, so the order here must follow that enum.
constexpr const char* BlockNamen[] = {"Sud", "Rasten", "Kochdauer", "Vorderwürzhopfen", "Hopfengaben",
                                      "Nachisomerisierungszeit"};

// Text that is no whole number and a number outside the limits give the same empty result; the
// caller's message names the permitted range.
std::optional<int64_t> zahlImBereich(const std::string& text, int64_t min, int64_t max) {
    const auto n = alsGanzzahl(text);
    if (!n || *n < min || *n > max) return std::nullopt;
    return n;
}

// "--dauerheizen" is known only to be explained.
constexpr Optionsform Optionen[] = {
    {"--filter", true},      {"--quelle", true},     {"--rezept", true},      {"--position", true},
    {"--id", true},          {"--plan", true},       {"--datei", true},       {"--maischeplan", false},
    {"--liste", false},      {"--ruehrwerk", false}, {"--ruehrwerk-kochen", false}, {"--rw-ein", true},
    {"--rw-aus", true},      {"--kochtemperatur", true}, {"--dauerheizen", false},
};

// Reads the values of the options; the text of the first fault found, or the command.
std::variant<Befehl, Fehler> lies(const std::vector<Argument>& argumente) {
    // Options are taken in the order given, and the first bad value ends the reading. Rules
    // between options wait until after the loop, so the order in which they are typed does not
    // matter.
    Befehl b;
    // Counts the tasks requested, by occurrence: --plan given twice counts as two and is refused
    // like --plan with --liste.
    int auftraege = 0;
    for (const Argument& a : argumente) {
        const std::string& o = a.name.empty() ? a.wert : a.name;
        auto wert = [&]() -> std::optional<std::string> { return a.wert; };
        auto zahl = [&](int64_t min, int64_t max) -> std::optional<int64_t> { return zahlImBereich(a.wert, min, max); };
        if (o == "--filter") {
            const auto w = wert();
            const auto f = w ? filterAusText(*w) : std::nullopt;
            if (!f) return Fehler{"--filter braucht Alle, ungebraut, gebraut, unverbraucht oder verbraucht"};
            b.filter = *f;
            b.mitFilter = true;
        } else if (o == "--quelle") {
            const auto w = wert();
            // Assigns and tests in one step: an unknown name leaves the optional empty, which is
            // the fault.
            if (!(b.quelle = w ? quelleAusName(*w) : std::nullopt)) return Fehler{"--quelle braucht beerxml, mmum oder kbh"};
        } else if (o == "--rezept") {
            const auto w = wert();
            if (!w || w->empty()) return Fehler{"--rezept braucht eine Nummer ab 1 oder einen Namen"};
            b.rezept = *w;
        } else if (o == "--position") {
            // The upper limit keeps the number within int, to which kbhBefehl converts it. A
            // position beyond the last brew is no fault.
            if (!(b.position = zahl(1, 1'000'000'000))) return Fehler{"--position braucht eine Zahl ab 1"};
        } else if (o == "--id") {
            // Every 64-bit whole number is accepted, negative ones too; whether a brew has that ID
            // shows only in the database.
            if (!(b.id = zahl(INT64_MIN, INT64_MAX))) return Fehler{"--id braucht eine ganze Zahl"};
        } else if (o == "--plan") {
            const auto w = wert();
            if (w == "maische") b.plan = Planart::Maischen;
            else if (w == "kochen") b.plan = Planart::Kochen;
            else if (w == "gesamt") b.plan = Planart::Gesamt;
            else return Fehler{"--plan braucht maische, kochen oder gesamt"};
            ++auftraege;
        } else if (o == "--datei") {
            const auto w = wert();
            if (!w || w->empty()) return Fehler{"--datei braucht einen Dateinamen"};
            b.datei = *w;
        } else if (o == "--maischeplan") {
            b.maischeplan = true;
            ++auftraege;
        } else if (o == "--liste") {
            b.liste = true;
            ++auftraege;
        } else if (o == "--ruehrwerk") {
            b.optionen.RuehrwerkMaischen = true;
        } else if (o == "--ruehrwerk-kochen") {
            b.optionen.RuehrwerkKochen = true;
        } else if (o == "--rw-ein" || o == "--rw-aus") {
            // Both times share one range check; the option's name then picks the field to set and
            // also opens the message.
            const auto s = zahl(0, 9999);
            if (!s) return Fehler{o + " braucht Sekunden von 0 bis 9999"};
            (o == "--rw-ein" ? b.optionen.RWEin : b.optionen.RWAus) = static_cast<int>(*s);
        } else if (o == "--kochtemperatur") {
            const auto t = zahl(90, 110);
            if (!t) return Fehler{"--kochtemperatur braucht °C von 90 bis 110"};
            b.optionen.Kochtemperatur = static_cast<int>(*t);
        } else if (o == "--dauerheizen") {
            // Refused with an explanation of where the setting belongs, instead of as an unknown
            // option.
            return Fehler{"--dauerheizen gibt es nicht: Dauerheizen zum Kochen ist eine Einstellung von Sudlino, "
                          "keine Angabe der Rezeptdatei (Rührwerk beim Hopfenkochen: --ruehrwerk-kochen)"};
        } else {
            // What matches no option is the path of the database or recipe file.
            b.datenbank = o;
        }
    }
    if (b.datenbank.empty()) return Fehler{"keine Datenbank oder Rezeptdatei angegeben"};
    // Exactly one task: none and several are both refused, so the code behind can treat the task
    // as --plan once the other two are ruled out.
    if (auftraege != 1) return Fehler{"genau eines von --plan, --maischeplan, --liste angeben"};
    // A plan needs a target file, and a target file makes sense only with a plan; both directions
    // are checked so that no --datei is silently ignored.
    if (b.plan && b.datei.empty()) return Fehler{"--plan braucht --datei"};
    if (!b.plan && !b.datei.empty()) return Fehler{"--datei nur mit --plan"};
    // Position, ID and recipe are three ways to choose one brew; at most one may be given, so none
    // has to outrank another.
    if (b.position && b.id) return Fehler{"--position oder --id, nicht beides"};
    if (b.rezept && (b.position || b.id)) return Fehler{"--rezept nicht zusammen mit --position oder --id"};
    return b;
}

// An ID that is no whole number is shown as the text the database holds.
std::string idText(const Sudeintrag& e) {
    const auto id = e.ID.alsGanzzahl();
    return id ? std::to_string(*id) : e.ID.text;
}
}  // namespace

std::string kbhHilfe(std::string_view programm) {
    const std::string p(programm);
    // Indents the continuation lines by the length of the program's name, so the options line up
    // below the first line whatever the program is called.
    const std::string einzug(p.size(), ' ');
    return p + R"( DATEI [--quelle kbh|beerxml|mmum] [--rezept N|NAME | --position N | --id ID]
)" + einzug + R"(  [--filter F] (--plan maische|kochen|gesamt --datei RZT | --maischeplan | --liste)
)" + einzug + R"(  [--ruehrwerk] [--ruehrwerk-kochen] [--rw-ein S] [--rw-aus S] [--kochtemperatur T]

Liest ein Rezept, ohne die Datei zu verändern, und macht daraus dasselbe wie die Seite
"Rezept Import": aus einer KBH Datenbank (alte Datenbanken und die des aktuellen KBH),
einer BeerXML Datei oder einer JSON Datei von Maische Malz und Mehr (MMuM).

  --quelle Q        kbh, beerxml oder mmum; ohne: am Inhalt der Datei erkannt
  --rezept N|NAME   das N-te Rezept (ab 1, wie "Datensatz") oder das mit diesem Namen
  --filter F        nur KBH: Alle (Vorgabe), ungebraut, gebraut, unverbraucht, verbraucht
  --position N      der N-te Sud des Filters (ab 1; darüber: der letzte)
  --id ID           nur KBH: der Sud mit dieser ID im Filter
                    ohne Wahl: der letzte Sud einer KBH Datenbank, wie die Seite nach dem
                    Laden; das erste Rezept einer Rezeptdatei
  --plan P --datei RZT
                    schreibt den Maische-, Koch- oder Gesamtplan als Rezeptdatei, genau
                    wie der Export der Seite
  --maischeplan     zeigt den Maische-Plan der Seite
  --liste           eine Zeile je Rezept: Position, ID (nur KBH), Name (durch Tabulator
                    getrennt)
  --version         Version
  --help            diese Hilfe

Optionen der Seite für die Pläne:
  --ruehrwerk       Rührwerk beim Maischen nutzen (Vorgabe: aus)
  --ruehrwerk-kochen
                    Rührwerk beim Hopfenkochen nutzen (Vorgabe: aus)
  --rw-ein S        Rührwerk EIN in Sekunden, 0 … 9999 (Vorgabe 9999)
  --rw-aus S        Rührwerk AUS in Sekunden, 0 … 9999 (Vorgabe 0)
  --kochtemperatur T
                    Solltemperatur der Kochrasten, 90 … 110 °C (Vorgabe 99)

Was ein Plan nicht enthält (Stopfhopfen, Dekoktionen von Hand), steht als "Hinweis:" in
der Fehlerausgabe.

Ende: 0 fertig; 1 die Rezeptdatei kann nicht geschrieben werden; 2 falsche Option,
Datei fehlt, ist nicht lesbar oder kein brauchbares Rezept, Sud oder Rezept unbekannt;
3 fertig, aber der KBH Datenbank fehlten Einträge ("Kein Eintrag in DB vorhanden.").
)";
}

namespace {
// The first bytes tell the source; a file shorter than the SQLite header is no database.
std::optional<Rezeptquelle> quelleVon(const std::string& pfad) {
    // An unopened or empty file yields zero bytes and thus no source; the caller then leaves it to
    // the database way to report.
    std::ifstream f(pfad, std::ios::binary);
    std::string anfang(64, '\0');
    f.read(anfang.data(), static_cast<std::streamsize>(anfang.size()));
    // Cuts the buffer to the bytes really read. Otherwise its zero padding would count as content:
    // a file holding just the 15 characters "SQLite format 3" would seem to have the full 16-byte
    // header.
    anfang.resize(static_cast<size_t>(std::max<std::streamsize>(f.gcount(), 0)));
    return quelleErkennen(anfang);
}

// Holds references to the caller's streams, so it must not outlive them.
struct Ausgabe {
    std::ostream& aus;
    std::ostream& fehler;
    std::string programm;
    // Returns the exit code it is given, so a caller can report and leave in one statement.
    // Notices pass 0 and their result is dropped.
    int melde(const std::string& text, int ende = 2) {
        fehler << programm << ": " << text << "\n";
        return ende;
    }
};

// The recipe a --rezept chooses: its number (from 1) or its name.
std::optional<size_t> rezeptWahl(const std::string& wahl, const std::vector<std::string>& namen) {
    // A choice that reads as a whole number is a position and is never compared with the names:
    // "3" means the third recipe, even when another one is called "3".
    if (const auto n = alsGanzzahl(wahl)) {
        // The test for at least 1 comes before the cast, where a negative number would turn into a
        // huge one. The result is an index from 0.
        if (*n >= 1 && static_cast<size_t>(*n) <= namen.size()) return static_cast<size_t>(*n - 1);
        return std::nullopt;
    }
    // The wanted name goes through the conversion that kbhBefehl also applies to the database's
    // names. The match is exact, and of equal names the first wins.
    const std::string gesucht = kbhText(wahl);
    for (size_t i = 0; i < namen.size(); ++i)
        if (namen[i] == gesucht) return i;
    return std::nullopt;
}

// The way for BeerXML and MMuM. Fault of the file, list, choice of the recipe and task follow in
// this order, so --liste also shows recipes that give no plan.
int dateiBefehl(const Befehl& b, Rezeptquelle quelle, Ausgabe& a) {
    // Tests whether --filter was typed, because its value alone cannot tell: the default is Alle
    // as well.
    if (b.mitFilter || b.id) return a.melde("--filter und --id gibt es nur für KBH Datenbanken");
    const Fremddatei d = fremddateiLesen(b.datenbank, quelle);
    // A fault of the whole file ends here; a fault of a single recipe matters only once that
    // recipe is chosen.
    if (!d.fehler.empty()) return a.melde(d.fehler + " (" + b.datenbank + ")");
    for (const auto& h : d.hinweise) a.melde("Hinweis: " + h, 0);
    if (b.liste) {
        for (size_t i = 0; i < d.rezepte.size(); ++i) a.aus << i + 1 << '\t' << d.rezepte[i].sud.Sudname << '\n';
        return 0;
    }
    std::vector<std::string> namen;
    for (const auto& r : d.rezepte) namen.push_back(r.sud.Sudname);
    // --position as with a database: beyond the last, the last.
    size_t i = b.position ? std::min(static_cast<size_t>(*b.position - 1), d.rezepte.size() - 1) : 0;
    if (b.rezept) {
        const auto w = rezeptWahl(*b.rezept, namen);
        if (!w)
            return a.melde("kein Rezept \"" + *b.rezept + "\" in der Datei (" + std::to_string(d.rezepte.size()) +
                           " Rezepte, --liste zeigt sie)");
        // Replaces the default of the first recipe; lies() has already ruled out --position
        // together with --rezept.
        i = *w;
    }
    const Fremdrezept& r = d.rezepte[i];
    // Notices come before the task, so the brewer sees them even if the recipe then turns out
    // unusable.
    for (const auto& h : r.hinweise) a.melde("Hinweis: " + h, 0);
    if (b.maischeplan) {
        // The display does not pass through fremdplan, which makes this test for the written
        // plans, so the recipe's fault is checked here.
        if (!r.fehler.empty()) return a.melde(r.fehler);
        for (const auto& z : Maischeplan(r.sud)) a.aus << z << '\n';
        return 0;
    }
    std::string grund;
    const auto plan = fremdplan(*b.plan, r, b.optionen, &grund);
    if (!plan) return a.melde(grund + " Nichts geschrieben.");
    // Exit code 1 is kept for a target that cannot be written; a recipe without the wanted plan
    // gives 2 through melde's default.
    if (!planSchreiben(b.datei, *plan, &grund)) return a.melde(b.datei + " kann nicht geschrieben werden: " + grund, 1);
    return 0;
}
}  // namespace

// Checks the call, reads the command, chooses the source and, for a database, finds the brew and
// carries out the task. Exit code 3 means done, with entries missing from the database.
int kbhBefehl(const std::vector<std::string>& argumente, std::ostream& aus, std::ostream& fehler,
              std::string_view programm) {
    Ausgabe ausgabe{aus, fehler, std::string(programm)};
    const std::string hilfe = kbhHilfe(programm);
    const Programmaufruf aufruf{programm, SUDLINO_VERSION, hilfe, Optionen, 1};
    std::vector<Argument> formen;
    // A value means the call is settled already, and it is the exit code; otherwise formen holds
    // the arguments for lies().
    if (const auto ende = pruefeAufruf(aufruf, argumente, aus, fehler, &formen)) return *ende;
    const auto gelesen = lies(formen);
    if (const auto* f = std::get_if<Fehler>(&gelesen)) {
        fehler << programm << ": " << f->text << "\n(" << programm << " --help zeigt die Optionen)\n";
        return 2;
    }
    const Befehl& b = std::get<Befehl>(gelesen);
    std::error_code ec;
    // A folder is refused like a missing file. With the error code passed in, a failing lookup
    // gives false instead of throwing.
    if (!std::filesystem::is_regular_file(b.datenbank, ec)) return ausgabe.melde("Rezeptdatei oder Datenbank nicht gefunden: " + b.datenbank);
    // What is neither XML nor JSON goes to SQLite, which tells what it lacks.
    const auto quelle = b.quelle ? b.quelle : quelleVon(b.datenbank);
    // An unrecognised source goes on to the database as well. A given --quelle skips the look at
    // the content, so it also decides for a file that seems to be something else.
    if (quelle && *quelle != Rezeptquelle::Kbh) return dateiBefehl(b, *quelle, ausgabe);

    KbhFehler f;
    const auto db = KbhDatenbank::oeffne(b.datenbank, &f);
    // Opening and both selections can fail the same way; this gives them one message with the path
    // and the reason.
    auto unlesbar = [&](const std::string& grund) {
        return ausgabe.melde("KBH Datenbank kann nicht gelesen werden: " + b.datenbank + ": " + grund);
    };
    if (!db) return unlesbar(f.grund);

    // Typed positions count from 1, the selection from 0. Without a choice, the start value lies
    // beyond ordinary lists, and waehleSud brings it back to the last brew.
    int position = b.position ? static_cast<int>(*b.position - 1) : SudpositionAnfang;
    if (b.id || b.rezept) {
        // A first pass just to get the filter's list: an ID or name has to become a position in it
        // before the brew can be read. The position passed here has no influence on the search.
        const Sudauswahl alle = waehleSud(*db, b.filter, SudpositionAnfang);
        if (alle.fehler) return unlesbar(alle.fehler->grund);
        std::optional<size_t> gefunden;
        if (b.id) {
            // Stops at the first match. An ID that is no whole number gives an empty optional and
            // so cannot equal the one wanted.
            for (size_t i = 0; i < alle.sude.size() && !gefunden; ++i)
                if (alle.sude[i].ID.alsGanzzahl() == b.id) gefunden = i;
        } else {
            std::vector<std::string> namen;
            // Names are converted as in the --liste output, so a name copied from there is found.
            for (const auto& s : alle.sude) namen.push_back(kbhText(s.Sudname.text));
            gefunden = rezeptWahl(*b.rezept, namen);
        }
        // The message names the filter, because the brew may exist in the database and merely be
        // filtered out.
        if (!gefunden)
            return ausgabe.melde((b.id ? "kein Sud mit der ID " + std::to_string(*b.id) : "kein Sud \"" + *b.rezept + "\"") +
                                 " im Filter " + std::string(Filtertexte[static_cast<size_t>(b.filter)]));
        position = static_cast<int>(*gefunden);
    }
    // The selection that counts: the filter runs again and the brew at the position is read with
    // its rests and hops.
    const Sudauswahl a = waehleSud(*db, b.filter, position);
    if (a.fehler) return unlesbar(a.fehler->grund);

    // Comes before the tests on the brew, so an empty result prints nothing and ends with 0, and
    // missing entries are not reported.
    if (b.liste) {
        for (size_t i = 0; i < a.sude.size(); ++i)
            aus << i + 1 << '\t' << idText(a.sude[i]) << '\t' << kbhText(a.sude[i].Sudname.text) << '\n';
        return 0;
    }
    if (!a.sud)
        return ausgabe.melde("der Filter " + std::string(Filtertexte[static_cast<size_t>(b.filter)]) +
                             " findet keinen Sud");
    // Missing blocks do not stop the work: each is reported by name, and the task is still carried
    // out with what the brew has.
    for (const Sudblock blk : a.sud->fehlend)
        ausgabe.melde("Kein Eintrag in DB vorhanden. (" + std::string(BlockNamen[static_cast<size_t>(blk)]) + ")", 0);
    // Fixed before the task and returned after it. A plan file that cannot be written outranks it
    // with 1.
    const int ende = a.sud->fehlend.empty() ? 0 : 3;
    if (b.maischeplan) {
        for (const auto& z : Maischeplan(*a.sud)) aus << z << '\n';
        return ende;
    }
    std::string grund;
    // Calls exportplan directly: the tests in fremdplan concern faults and flags that only a
    // Fremdrezept carries.
    if (!planSchreiben(b.datei, exportplan(*b.plan, *a.sud, b.optionen), &grund))
        return ausgabe.melde(b.datei + " kann nicht geschrieben werden: " + grund, 1);
    return ende;
}

}  // namespace sudlino
