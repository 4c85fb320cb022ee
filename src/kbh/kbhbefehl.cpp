#include "kbh/kbhbefehl.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <variant>
#include <system_error>

#include "base/befehlszeile.h"
#include "base/zahltext.h"
#include "kbh/kbhauswahl.h"
#include "kbh/kbhplaene.h"
#include "kbh/kbhtext.h"

namespace sudlino {

namespace {
struct Befehl {
    std::string datenbank;
    Sudfilter filter = Sudfilter::Alle;
    std::optional<int64_t> position, id;
    std::optional<Planart> plan;
    std::string datei;
    bool maischeplan = false, liste = false;
    Planoptionen optionen;
};

struct Fehler {
    std::string text;
};

constexpr const char* BlockNamen[] = {"Sud", "Rasten", "Kochdauer", "Vorderwürzhopfen", "Hopfengaben",
                                      "Nachisomerisierungszeit"};

std::optional<int64_t> zahlImBereich(const std::string& text, int64_t min, int64_t max) {
    const auto n = alsGanzzahl(text);
    if (!n || *n < min || *n > max) return std::nullopt;
    return n;
}

// "--dauerheizen" is known only to be explained.
constexpr Optionsform Optionen[] = {
    {"--filter", true},      {"--position", true},   {"--id", true},          {"--plan", true},
    {"--datei", true},       {"--maischeplan", false}, {"--liste", false},   {"--ruehrwerk", false},
    {"--ruehrwerk-kochen", false}, {"--rw-ein", true}, {"--rw-aus", true},   {"--kochtemperatur", true},
    {"--dauerheizen", false},
};

// Reads the values of the options; the text of the first fault found, or the command.
std::variant<Befehl, Fehler> lies(const std::vector<Argument>& argumente) {
    Befehl b;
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
        } else if (o == "--position") {
            if (!(b.position = zahl(1, 1'000'000'000))) return Fehler{"--position braucht eine Zahl ab 1"};
        } else if (o == "--id") {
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
            const auto s = zahl(0, 9999);
            if (!s) return Fehler{o + " braucht Sekunden von 0 bis 9999"};
            (o == "--rw-ein" ? b.optionen.RWEin : b.optionen.RWAus) = static_cast<int>(*s);
        } else if (o == "--kochtemperatur") {
            const auto t = zahl(90, 110);
            if (!t) return Fehler{"--kochtemperatur braucht °C von 90 bis 110"};
            b.optionen.Kochtemperatur = static_cast<int>(*t);
        } else if (o == "--dauerheizen") {
            return Fehler{"--dauerheizen gibt es nicht: Dauerheizen zum Kochen ist eine Einstellung von Sudlino, "
                          "keine Angabe der Rezeptdatei (Rührwerk beim Hopfenkochen: --ruehrwerk-kochen)"};
        } else {
            b.datenbank = o;
        }
    }
    if (b.datenbank.empty()) return Fehler{"keine Datenbank angegeben"};
    if (auftraege != 1) return Fehler{"genau eines von --plan, --maischeplan, --liste angeben"};
    if (b.plan && b.datei.empty()) return Fehler{"--plan braucht --datei"};
    if (!b.plan && !b.datei.empty()) return Fehler{"--datei nur mit --plan"};
    if (b.position && b.id) return Fehler{"--position oder --id, nicht beides"};
    return b;
}

std::string idText(const Sudeintrag& e) {
    const auto id = e.ID.alsGanzzahl();
    return id ? std::to_string(*id) : e.ID.text;
}
}  // namespace

std::string kbhHilfe() {
    return R"(sudlino-kbh DATENBANK [--filter F] [--position N | --id ID]
            (--plan maische|kochen|gesamt --datei DATEI | --maischeplan | --liste)
            [--ruehrwerk] [--ruehrwerk-kochen] [--rw-ein S] [--rw-aus S] [--kochtemperatur T]

Liest eine KBH Datenbank (alte Datenbanken und die des aktuellen KBH), ohne sie zu
verändern, und macht aus einem Sud dasselbe wie die Seite "KBH Rezept Import".

  --filter F        Alle (Vorgabe), ungebraut, gebraut, unverbraucht, verbraucht
  --position N      der N-te Sud des Filters (ab 1, wie "Datensatz"; darüber: der letzte)
  --id ID           der Sud mit dieser ID im Filter
                    ohne beide: der letzte Sud des Filters, wie die Seite nach dem Laden
  --plan P --datei DATEI
                    schreibt den Maische-, Koch- oder Gesamtplan als Rezeptdatei, genau
                    wie der Export der Seite
  --maischeplan     zeigt den Maische-Plan der Seite
  --liste           eine Zeile je Sud des Filters: Position, ID, Name (durch Tabulator getrennt)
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

Ende: 0 fertig; 1 die Rezeptdatei kann nicht geschrieben werden; 2 falsche Option,
Datenbank fehlt oder ist nicht lesbar, Sud unbekannt; 3 fertig, aber der Datenbank
fehlten Einträge ("Kein Eintrag in DB vorhanden.").
)";
}

int kbhBefehl(const std::vector<std::string>& argumente, std::ostream& aus, std::ostream& fehler) {
    const std::string hilfe = kbhHilfe();
    const Programmaufruf aufruf{"sudlino-kbh", SUDLINO_VERSION, hilfe, Optionen, 1};
    std::vector<Argument> formen;
    if (const auto ende = pruefeAufruf(aufruf, argumente, aus, fehler, &formen)) return *ende;
    const auto gelesen = lies(formen);
    if (const auto* f = std::get_if<Fehler>(&gelesen)) {
        fehler << "sudlino-kbh: " << f->text << "\n(sudlino-kbh --help zeigt die Optionen)\n";
        return 2;
    }
    const Befehl& b = std::get<Befehl>(gelesen);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(b.datenbank, ec)) {
        fehler << "sudlino-kbh: Datenbank nicht gefunden: " << b.datenbank << "\n";
        return 2;
    }
    KbhFehler f;
    const auto db = KbhDatenbank::oeffne(b.datenbank, &f);
    auto unlesbar = [&](const std::string& grund) {
        fehler << "sudlino-kbh: KBH Datenbank kann nicht gelesen werden: " << b.datenbank << ": " << grund << "\n";
        return 2;
    };
    if (!db) return unlesbar(f.grund);

    int position = b.position ? static_cast<int>(*b.position - 1) : SudpositionAnfang;
    if (b.id) {
        const Sudauswahl alle = waehleSud(*db, b.filter, SudpositionAnfang);
        if (alle.fehler) return unlesbar(alle.fehler->grund);
        position = -1;
        for (size_t i = 0; i < alle.sude.size() && position < 0; ++i)
            if (alle.sude[i].ID.alsGanzzahl() == b.id) position = static_cast<int>(i);
        if (position < 0) {
            fehler << "sudlino-kbh: kein Sud mit der ID " << *b.id << " im Filter "
                   << Filtertexte[static_cast<size_t>(b.filter)] << "\n";
            return 2;
        }
    }
    const Sudauswahl a = waehleSud(*db, b.filter, position);
    if (a.fehler) return unlesbar(a.fehler->grund);

    if (b.liste) {
        for (size_t i = 0; i < a.sude.size(); ++i)
            aus << i + 1 << '\t' << idText(a.sude[i]) << '\t' << kbhText(a.sude[i].Sudname.text) << '\n';
        return 0;
    }
    if (!a.sud) {
        fehler << "sudlino-kbh: der Filter " << Filtertexte[static_cast<size_t>(b.filter)] << " findet keinen Sud\n";
        return 2;
    }
    for (const Sudblock blk : a.sud->fehlend)
        fehler << "sudlino-kbh: Kein Eintrag in DB vorhanden. (" << BlockNamen[static_cast<size_t>(blk)] << ")\n";
    const int ende = a.sud->fehlend.empty() ? 0 : 3;
    if (b.maischeplan) {
        for (const auto& z : Maischeplan(*a.sud)) aus << z << '\n';
        return ende;
    }
    std::string grund;
    if (!planSchreiben(b.datei, exportplan(*b.plan, *a.sud, b.optionen), &grund)) {
        fehler << "sudlino-kbh: " << b.datei << " kann nicht geschrieben werden: " << grund << "\n";
        return 1;
    }
    return ende;
}

}  // namespace sudlino
